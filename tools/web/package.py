#!/usr/bin/python3
"""Makes the web build's served folder from emcc's output and the assets.

    package.py --linked DIR --assets DIR --font FILE --platform DIR --cache DIR --out DIR
               --words FILE [--language-file CODE=PATH=FILE]... [--pack-file PACK=PATH=FILE]...

- The assets are made small without a visible change: every picture has the
  colour of its fully transparent pixels cleared (never seen, as the game
  draws premultiplied) and is recompressed losslessly by optipng; a picture
  becomes a palette one (pngquant) only where no pixel of it, premultiplied,
  moves by more than PALETTE_THRESHOLD of 255. Sounds are encoded again by
  lame at a phone speaker's bitrate. Results are kept in the cache folder by
  their source's hash, so a rebuild redoes only what changed.
- They are laid into packs by the asset manifest's scene families, in the
  order a player meets them (PACK_ORDER): the loading screen's for the
  first frame, the title's, the level select's, then each activity's, with
  what --pack-file adds to them (the invitation's lettering goes with the
  title, so it is there before any screen shows a name). The index,
  packs.json, gives every file's place and every picture's size.
- The build's id is a hash of all the files served; the page, the service
  worker and every URL the page asks for carry it, so no cache mixes two
  builds.
- The page's own lines (its loading panel, the bar while a pack comes, its
  notices, its last line) come in every language from the game's table of
  words (--words): the rows whose place begins with "web page", written
  into the page as PAGE_WORDS. Every line the page says (say('...')) must
  have its row, or the build stops.
- Every text or binary file that compresses is also written as .gz, which
  the server (tools/web/serve.sh: nginx's gzip_static) sends as it is.
"""

import argparse
import gzip
import hashlib
import json
import multiprocessing
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

# How far a pixel may move (of 255, in any premultiplied channel) for a
# picture to be kept with a palette: below what a player can tell on a phone.
PALETTE_THRESHOLD = 6
# A phone speaker's bitrate, mono (the sounds are mono already).
SOUND_KBITS = 48
# Bump when a recipe changes, so the cache forgets what the old one made.
RECIPE = "2"

# The packs in the order they are wanted, each the manifest's scene families
# it holds. `before_start` packs are there before the first frame.
PACK_ORDER = [
    ("boot", ["loading", "particles"], True),
    ("title", ["title", "sounds", "menus", "grownups", "keepsakes"], False),
    ("levels", ["levels", "hints", "feedback"], False),
    ("mandap", ["mandap"], False),
    ("dressup", ["dressup"], False),
    ("dressup_boy", ["dressup_boy"], False),
    ("mehndi", ["mehndi"], False),
    ("gajra", ["gajra"], False),
    ("haldi", ["haldi"], False),
    ("invitation", ["invitation"], False),
    ("ring", ["ring"], False),
    ("spa", ["spa"], False),
]
# The pictures drawn in another language (the manifest's scene families
# "hi-title" and so on) go to a pack of the language's own, fetched only when
# a file of it is asked for: an English player never downloads it. With them
# go the language folder's list of its pictures and its table of words
# (LANGUAGE_FILES), and what --language-file adds: the font of its script,
# the shaper its script needs.
LANGUAGE_PACKS = ["hi"]
LANGUAGE_FILES = ["index.txt", "words.tsv"]
# Never packed: the desktop's and the page's icons (served as files).
NOT_PACKED = {"icon", "web_icon"}
WEB_ICONS = ["icon_192.png", "icon_512.png", "icon_maskable_512.png"]
# The rows of the table of words that are the page's own, by their place.
PAGE_WORDS_PLACE = "web page"
# The columns of the table after the English one, by language.
WORDS_COLUMNS = {"hi": 1}
GZIP_SUFFIXES = (".html", ".js", ".wasm", ".json", ".webmanifest", ".pack")


# ---- the assets made small ----------------------------------------------------------

def premultiplied(path):
    import numpy
    from PIL import Image
    pixels = numpy.asarray(Image.open(path).convert("RGBA")).astype(numpy.int32)
    alpha = pixels[..., 3:4]
    return numpy.concatenate([pixels[..., :3] * alpha // 255, alpha], axis=2)


def largest_change(a_path, b_path):
    import numpy
    a, b = premultiplied(a_path), premultiplied(b_path)
    if a.shape != b.shape:
        return 255
    return int(numpy.abs(a - b).max()) if a.size else 0


def clear_hidden_colour(source, target):
    """The picture with fully transparent pixels made transparent black."""
    import numpy
    from PIL import Image
    image = Image.open(source)
    if image.mode != "RGBA":
        shutil.copyfile(source, target)
        return
    pixels = numpy.array(image)
    pixels[pixels[..., 3] == 0] = 0
    Image.fromarray(pixels, "RGBA").save(target, compress_level=1)


def optimise_picture(source, target, work):
    cleared = os.path.join(work, "cleared.png")
    clear_hidden_colour(source, cleared)
    best = os.path.join(work, "lossless.png")
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", "-out", best, cleared], check=True)
    palette = os.path.join(work, "palette.png")
    quant = subprocess.run(["pngquant", "--nofs", "--speed", "3", "--strip", "--output", palette,
                            "--", cleared], capture_output=True)
    change = palette_bytes = None
    if quant.returncode == 0 and os.path.getsize(palette) < os.path.getsize(best):
        change = largest_change(source, palette)
        palette_bytes = os.path.getsize(palette)
        if change <= PALETTE_THRESHOLD:
            squeezed = os.path.join(work, "palette-opt.png")
            subprocess.run(["optipng", "-quiet", "-o2", "-out", squeezed, palette], check=True)
            best = squeezed
    shutil.copyfile(best, target)
    # The palette's size and largest change are kept for the report, to
    # weigh the threshold by.
    return {"palette": best.endswith("palette-opt.png"), "change": change,
            "palette_bytes": palette_bytes, "lossless_bytes": os.path.getsize(
                os.path.join(work, "lossless.png"))}


def optimise_sound(source, target, work):
    encoded = os.path.join(work, "sound.mp3")
    subprocess.run(["lame", "--quiet", "--mp3input", "-m", "m", "-b", str(SOUND_KBITS),
                    source, encoded], check=True)
    best = encoded if os.path.getsize(encoded) < os.path.getsize(source) else source
    shutil.copyfile(best, target)
    return {}


def sha256_of(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def optimise(job):
    """One asset made small, from the cache when its source was seen before."""
    source, cache = job
    digest = hashlib.sha256((RECIPE + str(PALETTE_THRESHOLD) + str(SOUND_KBITS)).encode()
                            + open(source, "rb").read()).hexdigest()
    suffix = os.path.splitext(source)[1]
    target = os.path.join(cache, digest + suffix)
    note = target + ".json"
    if os.path.exists(target) and os.path.exists(note):
        with open(note) as f:
            return source, target, json.load(f)
    with tempfile.TemporaryDirectory(dir=cache) as work:
        if suffix == ".png":
            info = optimise_picture(source, target + ".tmp", work)
        elif suffix == ".mp3":
            info = optimise_sound(source, target + ".tmp", work)
        else:
            shutil.copyfile(source, target + ".tmp")
            info = {}
    info["before"] = os.path.getsize(source)
    info["after"] = os.path.getsize(target + ".tmp")
    os.replace(target + ".tmp", target)
    with open(note, "w") as f:
        json.dump(info, f)
    return source, target, info


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return 0, 0
    return struct.unpack(">II", head[16:24])


# ---- the packs ------------------------------------------------------------------------

def pack_of_scene():
    table = {}
    for name, scenes, _ in PACK_ORDER:
        for scene in scenes:
            table[scene] = name
            for language in LANGUAGE_PACKS:
                table[language + "-" + scene] = language
    return table


def added_files(assets, asset_root, added):
    """What each language's pack holds besides its pictures, and what
    --language-file and --pack-file add to any pack: (path, file)."""
    files = {name: [] for name, _, _ in PACK_ORDER}
    files.update({language: [] for language in LANGUAGE_PACKS})
    for language in LANGUAGE_PACKS:
        for name in LANGUAGE_FILES:
            local = os.path.join(assets, language, name)
            if not os.path.isfile(local):
                raise SystemExit("package.py: %s is missing: the generator writes it" % local)
            files[language].append((asset_root + "/" + language + "/" + name, local))
    for pair in added:
        pack, path, local = (pair.split("=", 2) + ["", ""])[:3]
        if pack not in files or not path.startswith("/") or not os.path.isfile(local):
            raise SystemExit("package.py: --language-file or --pack-file %r: not PACK=PATH=FILE "
                             "with a pack of PACK_ORDER or LANGUAGE_PACKS and a file that is "
                             "there" % pair)
        files[pack].append((path, local))
    return files


def write_packs(entries, optimised, font, asset_root, out, extra):
    """The packs and their index; returns the index."""
    by_scene = pack_of_scene()
    members = {name: [] for name, _, _ in PACK_ORDER}
    members.update({language: [] for language in LANGUAGE_PACKS})
    for e in entries:
        if e["family"] in NOT_PACKED or e["name"].startswith("contact_"):
            continue
        scene = e.get("scene")
        if scene not in by_scene:
            raise SystemExit("package.py: no pack for the scene family %r (%s): add it to "
                             "PACK_ORDER" % (scene, e["name"]))
        members[by_scene[scene]].append((asset_root + "/" + e["name"], optimised[e["name"]]))
    members["boot"].append(("/fonts/" + os.path.basename(font), font))
    for pack, files in extra.items():
        members[pack] += files
    os.makedirs(os.path.join(out, "packs"), exist_ok=True)
    index = {"packs": []}
    orders = [(name, before_start) for name, _, before_start in PACK_ORDER]
    for name, before_start in orders + [(language, False) for language in LANGUAGE_PACKS]:
        blob = bytearray()
        files = []
        for path, local in sorted(members[name]):
            with open(local, "rb") as f:
                data = f.read()
            width, height = png_size(local) if local.endswith(".png") else (0, 0)
            files.append([path, len(blob), len(data), width, height])
            blob += data
        url = "packs/%s.pack" % name
        with open(os.path.join(out, url), "wb") as f:
            f.write(blob)
        index["packs"].append({"name": name, "url": url, "bytes": len(blob),
                               "sha256": hashlib.sha256(blob).hexdigest(),
                               "beforeStart": before_start, "files": files,
                               "onDemand": name in LANGUAGE_PACKS})
    with open(os.path.join(out, "packs.json"), "w") as f:
        json.dump(index, f, separators=(",", ":"), sort_keys=True)
    return index


# ---- the page's words ---------------------------------------------------------------

def page_words(words_file, page_file):
    """{language: {english: words}} of the page's rows of the table; stops
    the build when a line the page says has no row."""
    rows = {}
    with open(words_file, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if line.startswith("#") or len(fields) < 3:
                continue
            if fields[-1].startswith(PAGE_WORDS_PLACE):
                rows[fields[0]] = fields
    with open(page_file, encoding="utf-8") as f:
        page = f.read()
    said = set(re.findall(r"\bsay\('((?:[^'\\]|\\.)*)'", page))
    missing = sorted(said - set(rows))
    if missing:
        raise SystemExit("package.py: the page says %s with no row in %s (place %r)"
                         % (", ".join(repr(m) for m in missing), words_file, PAGE_WORDS_PLACE))
    return {code: {english: fields[column] for english, fields in sorted(rows.items())
                   if fields[column] not in ("", "=")}
            for code, column in WORDS_COLUMNS.items()}


# ---- the served folder ---------------------------------------------------------------

def build_id(out, names):
    h = hashlib.sha256()
    for name in sorted(names):
        h.update(name.encode() + b"\0")
        with open(os.path.join(out, name), "rb") as f:
            h.update(f.read())
    return h.hexdigest()[:16]


def fill(template, out, values):
    with open(template, encoding="utf-8") as f:
        text = f.read()
    for key, value in values.items():
        text = text.replace(key, value)
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


def compress(out):
    """A .gz beside every file that it makes smaller by a twentieth at least."""
    for folder, _, names in os.walk(out):
        for name in names:
            path = os.path.join(folder, name)
            if not name.endswith(GZIP_SUFFIXES):
                continue
            with open(path, "rb") as f:
                data = f.read()
            packed = gzip.compress(data, compresslevel=9, mtime=0)
            if len(packed) < len(data) * 0.95:
                with open(path + ".gz", "wb") as f:
                    f.write(packed)
            elif os.path.exists(path + ".gz"):
                os.remove(path + ".gz")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for name in ("linked", "assets", "font", "platform", "cache", "out"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--asset-root", default="/assets")
    parser.add_argument("--words", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "assetgen", "words.tsv"))
    parser.add_argument("--language-file", action="append", default=[],
                        metavar="CODE=PATH=FILE")
    parser.add_argument("--pack-file", action="append", default=[], dest="language_file",
                        metavar="PACK=PATH=FILE")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get(
        "CMAKE_BUILD_PARALLEL_LEVEL", "2") or 2))
    args = parser.parse_args()

    with open(os.path.join(args.assets, "manifest.json")) as f:
        entries = json.load(f)["files"]
    os.makedirs(args.cache, exist_ok=True)
    packed = [e for e in entries
              if e["family"] not in NOT_PACKED and not e["name"].startswith("contact_")]
    jobs = [(os.path.join(args.assets, e["name"]), args.cache) for e in packed]
    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        results = pool.map(optimise, jobs)
    # By the name in the manifest: hi/NAME and NAME are two pictures.
    optimised = {os.path.relpath(source, args.assets): target for source, target, _ in results}
    report = {os.path.relpath(source, args.assets): info for source, _, info in results}

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    os.makedirs(os.path.join(args.out, "icons"))
    extra = added_files(args.assets, args.asset_root, args.language_file)
    index = write_packs(entries, optimised, args.font, args.asset_root, args.out, extra)
    for name in ("shaadi.js", "shaadi.wasm"):
        shutil.copyfile(os.path.join(args.linked, name), os.path.join(args.out, name))
    for name in WEB_ICONS:
        shutil.copyfile(os.path.join(args.assets, name), os.path.join(args.out, "icons", name))
    shutil.copyfile(os.path.join(args.platform, "shaadi.webmanifest"),
                    os.path.join(args.out, "shaadi.webmanifest"))

    # The build is what it serves: the id covers every file and the
    # templates of the two that carry it.
    served = ["shaadi.js", "shaadi.wasm", "packs.json", "shaadi.webmanifest"]
    served += ["icons/" + n for n in WEB_ICONS] + [p["url"] for p in index["packs"]]
    # The page's words are part of the page: in it before the id is taken.
    words = page_words(args.words, os.path.join(args.platform, "index.html"))
    # Inside the page's script: no "</script>" can come of a row.
    page_words_json = json.dumps(words, ensure_ascii=False,
                                 sort_keys=True).replace("<", "\\u003c")
    fill(os.path.join(args.platform, "index.html"), os.path.join(args.out, "page.in"),
         {"@SHAADI_PAGE_WORDS@": page_words_json})
    shutil.copyfile(os.path.join(args.platform, "sw.js"), os.path.join(args.out, "sw.in"))
    build = build_id(args.out, served + ["page.in", "sw.in"])
    os.remove(os.path.join(args.out, "page.in"))
    os.remove(os.path.join(args.out, "sw.in"))
    # What the service worker keeps at its install: all but the packs, which
    # the page keeps as they arrive.
    shell = [["shaadi.html", None]]
    shell += [[name, sha256_of(os.path.join(args.out, name))]
              for name in served if not name.startswith("packs/")]
    values = {"@SHAADI_BUILD@": build, "@SHAADI_SHELL@": json.dumps(shell),
              "@SHAADI_PAGE_WORDS@": page_words_json}
    fill(os.path.join(args.platform, "index.html"), os.path.join(args.out, "shaadi.html"), values)
    fill(os.path.join(args.platform, "sw.js"), os.path.join(args.out, "sw.js"), values)
    compress(args.out)

    with open(os.path.join(args.out, "assets-report.json"), "w") as f:
        json.dump({"build": build, "files": report}, f, indent=1, sort_keys=True)
    before = sum(i["before"] for i in report.values())
    after = sum(i["after"] for i in report.values())
    palettes = sum(1 for i in report.values() if i.get("palette"))
    print("web build %s: assets %.1f MB -> %.1f MB (%d pictures with a palette), %d packs"
          % (build, before / 1e6, after / 1e6, palettes, len(index["packs"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
