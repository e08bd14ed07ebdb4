// The asset packs' streamer, the page's side of WebAssetStream: linked with
// --pre-js, so it runs before the runtime starts. The page names the packs'
// index (Module.packIndexUrl), the build it belongs to (Module.buildId, added
// to every URL so that no cache can hand out a file of another build) and,
// where it keeps them offline, a Cache Storage name (Module.packCacheName).
//
// The index lists the packs in the order they are wanted: those marked
// `beforeStart` are fetched while the page shows its loading bar and the
// runtime waits for them; the others follow one at a time in the
// background. A pack is one file of the assets laid end to end; the index
// gives each asset's path, offset, size and, for a picture, its width and
// height, so the game can lay out a screen before its pictures arrive. A
// file the game asks for moves its pack to the front of the queue.
//
// Every pack is checked against its size and SHA-256 in the index before its
// files are written into the virtual file system: a server that has a newer
// build than the page never gets its files mixed into this one.

(function () {
  const packs = [];
  const files = new Map();
  const queue = [];
  const waiters = new Map();
  let started = false;
  const retrySeconds = 3;

  const streamer = {
    // 0: no pack holds the path; 1: its pack is on the way; 2: it is there.
    state: function (path) {
      const file = files.get(path);
      if (!file) return 0;
      return file.pack.present ? 2 : 1;
    },
    size: function (path) {
      const file = files.get(path);
      return file ? [file.width || 0, file.height || 0] : [0, 0];
    },
    // Moves the pack of the path to the front of the queue; it counts as
    // waited for until it is there.
    want: function (path) {
      const file = files.get(path);
      if (!file || file.pack.present) return;
      file.pack.wanted = true;
      const at = queue.indexOf(file.pack);
      if (at > 0) {
        queue.splice(at, 1);
        queue.unshift(file.pack);
      } else if (at < 0 && !inFlight.has(file.pack)) {
        queue.unshift(file.pack); // a pack fetched on demand, asked for the first time
      }
      fetchNext();
    },
    // What has arrived of the packs waited for (0 to 1), or -1 when none is
    // waited for any more.
    waiting: function () {
      let bytes = 0;
      let received = 0;
      for (const pack of packs) {
        if (!pack.wanted || pack.present) continue;
        bytes += pack.bytes;
        received += pack.received;
      }
      return bytes > 0 ? received / bytes : -1;
    },
    // A promise of the path's arrival (at once when it is there or no pack
    // holds it).
    whenPresent: function (path) {
      const file = files.get(path);
      if (!file || file.pack.present) return Promise.resolve();
      streamer.want(path);
      return new Promise((resolve) => {
        const list = waiters.get(file.pack) || [];
        list.push(resolve);
        waiters.set(file.pack, list);
      });
    },
    allPresent: function () {
      return packs.length > 0 && packs.every((pack) => pack.present || (pack.onDemand && !pack.wanted));
    },
    packs: packs,
  };
  Module.stagePacks = streamer;

  const versioned = (url) => (Module.buildId ? url + '?v=' + Module.buildId : url);
  const tell = (hook, value) => {
    if (Module[hook]) Module[hook](value);
  };

  // Cache Storage, where the page has one: a private window or a refused
  // storage gives none, and the packs then come from the network each time.
  let cache = null;
  async function openCache() {
    if (!Module.packCacheName || typeof caches === 'undefined') return null;
    try {
      return await caches.open(Module.packCacheName);
    } catch (e) {
      console.log('the packs are not kept offline here: ' + e);
      return null;
    }
  }

  async function cached(url) {
    if (!cache) return null;
    try {
      const response = await cache.match(url);
      return response ? new Uint8Array(await response.arrayBuffer()) : null;
    } catch (e) {
      return null;
    }
  }

  async function keep(url, bytes, type) {
    if (!cache) return;
    try {
      await cache.put(url, new Response(bytes, { headers: { 'Content-Type': type } }));
    } catch (e) {
      // A full or refused storage: the game goes on from memory; the page
      // says once that it will need the network next time.
      tell('onStorageProblem', 'offline copy: ' + e);
    }
  }

  // The body, with the bytes received so far reported to `progress`.
  async function download(url, progress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ' answered ' + response.status);
    if (!response.body || !response.body.getReader) {
      const whole = new Uint8Array(await response.arrayBuffer());
      progress(whole.length);
      return whole;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const next = await reader.read();
      if (next.done) break;
      chunks.push(next.value);
      length += next.value.length;
      progress(length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  async function sha256(bytes) {
    if (typeof crypto === 'undefined' || !crypto.subtle) return null;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
  }

  async function fetchPack(pack) {
    const url = versioned(pack.url);
    let bytes = await cached(url);
    const fromCache = bytes !== null;
    if (!fromCache) {
      bytes = await download(url, (received) => {
        pack.received = Math.min(received, pack.bytes);
        tell('onPackProgress', pack);
      });
    }
    const digest = await sha256(bytes);
    if (bytes.length !== pack.bytes || (digest !== null && digest !== pack.sha256)) {
      // Another build's file under this build's name: never used.
      throw new Error('the pack ' + pack.name + ' is not the one this page was built with');
    }
    if (!fromCache) await keep(url, bytes, 'application/octet-stream');
    for (const file of pack.files) {
      FS.mkdirTree(file.path.substring(0, file.path.lastIndexOf('/')) || '/');
      FS.writeFile(file.path, bytes.subarray(file.offset, file.offset + file.size));
    }
    pack.received = pack.bytes;
    pack.present = true;
    for (const resolve of waiters.get(pack) || []) resolve();
    waiters.delete(pack);
    tell('onPackProgress', pack);
  }

  // One pack at a time, the front of the queue first, but a pack waited
  // for does not wait behind another: it comes at once beside it. A pack
  // that fails (no network) is tried again after a pause, and said on the
  // page.
  const inFlight = new Set();
  function fetchNext() {
    if (!started) return;
    for (const pack of queue) {
      if (inFlight.has(pack)) continue;
      if (inFlight.size > 0 && !(pack.wanted && Array.from(inFlight).every((p) => !p.wanted))) return;
      fetchOne(pack);
      return;
    }
  }

  async function fetchOne(pack) {
    inFlight.add(pack);
    try {
      await fetchPack(pack);
      queue.splice(queue.indexOf(pack), 1);
    } catch (e) {
      pack.received = 0;
      tell('onPackProblem', pack.name + ': ' + e.message);
      await new Promise((resolve) => setTimeout(resolve, retrySeconds * 1000));
    }
    inFlight.delete(pack);
    if (queue.length === 0) tell('onAllPacks', packs);
    fetchNext();
  }

  async function readIndex() {
    const url = versioned(Module.packIndexUrl);
    let bytes = await cached(url);
    if (bytes === null) {
      bytes = await download(url, () => {});
      await keep(url, bytes, 'application/json');
    }
    const index = JSON.parse(new TextDecoder().decode(bytes));
    for (const entry of index.packs) {
      const pack = {
        name: entry.name, url: entry.url, bytes: entry.bytes, sha256: entry.sha256,
        beforeStart: !!entry.beforeStart, onDemand: !!entry.onDemand, files: [], received: 0,
        present: false, wanted: false,
      };
      for (const f of entry.files) {
        const file = { path: f[0], offset: f[1], size: f[2], width: f[3], height: f[4], pack: pack };
        pack.files.push(file);
        files.set(file.path, file);
      }
      packs.push(pack);
      // A language's pack waits until a file of it is wanted.
      if (!entry.onDemand) queue.push(pack);
    }
  }

  // The loading bar follows the packs the start waits for, in the words of
  // emscripten's own loader ("Downloading data... (done/total)").
  function reportStart() {
    let bytes = 0;
    let received = 0;
    for (const pack of packs) {
      if (!pack.beforeStart) continue;
      bytes += pack.bytes;
      received += pack.received;
    }
    if (Module.setStatus) Module.setStatus('Downloading data... (' + received + '/' + bytes + ')');
  }

  async function start() {
    cache = await openCache();
    await readIndex();
    started = true;
    const first = packs.filter((pack) => pack.beforeStart);
    for (const pack of first) pack.wanted = true;
    const progress = Module.onPackProgress;
    Module.onPackProgress = (pack) => {
      if (pack.beforeStart) reportStart();
      if (progress) progress(pack);
    };
    fetchNext();
    await Promise.all(first.map((pack) => new Promise((resolve) => {
      const list = waiters.get(pack) || [];
      list.push(resolve);
      waiters.set(pack, list);
    })));
  }

  if (!Module.packIndexUrl) return;
  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    addRunDependency('stage-packs');
    start().then(
      () => removeRunDependency('stage-packs'),
      (e) => tell('onPackProblem', 'the packs cannot be read: ' + e.message));
  });
})();
