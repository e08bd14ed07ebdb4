#!/usr/bin/env bash
# Prints the configuration under which nginx (Debian's nginx-light) serves
# the web build's folder on localhost: tools/web/nginx-conf.sh FOLDER PORT
# STATE_DIR. ./play --web (serve.sh) and the browser test both use it.
#
# The build writes a .gz beside every file that compresses (the wasm, the
# scripts, the page, the index, the packs); gzip_static sends it as it is to
# a browser that takes gzip, with the original's type. The page and the
# service worker are revalidated on every visit, so a new build is found;
# the other files carry the build in their URLs and never change under one.
set -euo pipefail
folder=$1 port=$2 state=$3
# Started by root, nginx hands its workers to "nobody", who cannot read a
# build in a private folder (a clone made with mktemp -d, a home of mode
# 700): the workers keep the starting user instead. They serve one static
# folder on 127.0.0.1 only.
if [ "$(id -u)" -eq 0 ]; then
    echo "user root;"
fi
cat <<CONF
daemon off;
worker_processes 1;
pid $state/nginx.pid;
error_log stderr warn;
events {
    worker_connections 64;
}
http {
    types {
        text/html html;
        application/javascript js;
        application/json json;
        application/manifest+json webmanifest;
        application/wasm wasm;
        application/octet-stream pack;
        image/png png;
        audio/mpeg mp3;
        font/ttf ttf;
    }
    default_type application/octet-stream;
    charset utf-8;
    charset_types application/javascript application/json application/manifest+json;
    access_log off;
    client_body_temp_path $state/body;
    proxy_temp_path $state/proxy;
    fastcgi_temp_path $state/fastcgi;
    uwsgi_temp_path $state/uwsgi;
    scgi_temp_path $state/scgi;
    sendfile on;
    gzip_static on;
    gzip_vary on;
    server {
        listen 127.0.0.1:$port;
        root $folder;
        index shaadi.html;
        location = /shaadi.html {
            add_header Cache-Control "no-cache";
        }
        location = /sw.js {
            add_header Cache-Control "no-cache";
        }
        location / {
            try_files \$uri =404;
        }
    }
}
CONF
