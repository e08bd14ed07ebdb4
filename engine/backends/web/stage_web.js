// The page's side of the web backend: what C++ cannot reach but through
// JavaScript (the page's events, Web Audio, localStorage, opening a page).
// Linked with --js-library; the C++ side declares these functions extern "C"
// (engine/backends/web/WebJs.h) and calls them like any other. emcc 3.1.6's
// optimiser reprints this code and loses destructuring patterns and
// shorthand properties: neither is used here.

mergeInto(LibraryManager.library, {
  // ---- the page -----------------------------------------------------------

  // The page's typing field, wired to the game (see stage_web_keyboard).
  $stageListenToTyping: function (canvas) {
    const input = document.getElementById('typing');
    if (!input) return null;
    let asked = false;
    let composing = false;
    const sendText = (text) => {
      if (!text) return;
      const size = lengthBytesUTF8(text) + 1;
      const at = _malloc(size);
      stringToUTF8(text, at, size);
      Module._stage_web_text(at);
      _free(at);
    };
    const sendKey = (code) => Module._stage_web_edit_key(code);
    const editCode = (key) => (key === 'Backspace' ? 0 : key === 'Enter' ? 1 : key === 'Escape' ? 2 : -1);
    input.addEventListener('keydown', (e) => {
      const code = editCode(e.key);
      if (code < 0 || composing) return;
      e.preventDefault();
      e.stopPropagation(); // Escape here is no back key
      if (code === 0 || !e.repeat) sendKey(code);
    });
    input.addEventListener('keyup', (e) => {
      if (editCode(e.key) >= 0) e.stopPropagation();
    });
    // Phones whose keyboards send no key for Backspace say it here.
    input.addEventListener('beforeinput', (e) => {
      if (!composing && e.inputType === 'deleteContentBackward' && input.value === '') {
        e.preventDefault();
        sendKey(0);
      }
    });
    input.addEventListener('compositionstart', () => {
      composing = true;
    });
    input.addEventListener('compositionend', (e) => {
      composing = false;
      sendText(e.data || input.value);
      input.value = '';
    });
    input.addEventListener('input', (e) => {
      if (composing || e.isComposing) return;
      sendText(input.value);
      input.value = '';
    });
    input.addEventListener('blur', (e) => {
      if (!asked) return;
      if (e.relatedTarget === canvas) {
        input.focus({ preventScroll: true }); // the game decides what its touch does
        return;
      }
      if (!document.hasFocus()) return; // another tab or window: typing goes on after
      asked = false;
      sendKey(1); // the phone's "done"
    });
    // While typing, a touch on the game must not move the focus to the canvas.
    for (const type of ['mousedown', 'touchend']) {
      canvas.addEventListener(type, (e) => {
        if (asked) e.preventDefault();
      });
    }
    return {
      show: (on, x, y, w, h) => {
        if (!on) {
          asked = false;
          input.value = '';
          input.blur();
          return;
        }
        const box = canvas.getBoundingClientRect();
        input.style.left = box.left + x + 'px';
        input.style.top = box.top + y + 'px';
        input.style.width = Math.max(1, w) + 'px';
        input.style.height = Math.max(1, h) + 'px';
        asked = true;
        if (document.activeElement !== input) input.focus({ preventScroll: false });
      },
      input: input,
    };
  },
  stage_web_listen__deps: ['$stageListenToTyping', 'malloc', 'free'],

  // Pointer events make a finger and the mouse one path; the first pointer
  // down owns the touch until it lifts, and keeps it while it leaves the
  // canvas (pointer capture). Coordinates are CSS pixels from the canvas's
  // top-left corner, fractions included. Every coalesced motion is sent as
  // a move of its own.
  stage_web_listen: function (selectorPointer) {
    const canvas = document.querySelector(UTF8ToString(selectorPointer));
    let owner = null;
    const send = (phase, e) => {
      const box = canvas.getBoundingClientRect();
      Module._stage_web_pointer(phase, e.clientX - box.left, e.clientY - box.top);
    };
    canvas.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      if (owner !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      owner = e.pointerId;
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (ignored) {
        // A pointer the browser has let go of already: no capture needed.
      }
      send(0, e);
    });
    canvas.addEventListener('pointermove', (e) => {
      if (e.pointerId !== owner) return;
      e.preventDefault();
      const each = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
      for (const m of each.length ? each : [e]) send(1, m);
    });
    const lift = (phase) => (e) => {
      if (e.pointerId !== owner) return;
      owner = null;
      send(phase, e);
    };
    canvas.addEventListener('pointerup', lift(2));
    canvas.addEventListener('pointercancel', lift(3));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    const keyCode = (e) => (e.key === 'Escape' ? 1 : e.key === 'ContextMenu' ? 2 : 0);
    const listenToKeys = (type, down) => {
      window.addEventListener(type, (e) => {
        const code = keyCode(e);
        if (!code || (down && e.repeat)) return;
        e.preventDefault();
        Module._stage_web_key(down, code);
      });
    };
    listenToKeys('keydown', 1);
    listenToKeys('keyup', 0);
    Module.stageTyping = stageListenToTyping(canvas);
    window.addEventListener('blur', () => {
      owner = null;
      Module._stage_web_pointer(3, 0, 0);
    });
    document.addEventListener('visibilitychange', () =>
      Module._stage_web_visibility(document.hidden ? 1 : 0));
    window.addEventListener('resize', () => Module._stage_web_layout());
    window.addEventListener('pagehide', () => Module._stage_web_pagehide());
  },

  // Typing, through the page's hidden field (#typing in index.html), so that
  // a phone opens its own keyboard: focused while the game asks for typing
  // (inside the touch that asked, which a phone requires), placed over the
  // game's field, blurred when the game gives the keyboard back. Committed
  // text goes to the game and the field is emptied again; an input method's
  // composition goes once it ends. Backspace, Enter and Escape are the
  // editing keys (edit codes 0, 1, 2). The phone's own "done", which blurs
  // the field, is Enter; a touch on the game while typing does not take the
  // focus away (the game decides what that touch does).
  stage_web_keyboard: function (show, x, y, w, h) {
    const t = Module.stageTyping;
    if (t) t.show(show !== 0, x, y, w, h);
  },

  // The page's own hooks (platform/web/index.html): the loading bar goes
  // when the first frame is shown; the end of the game is said on the page.
  stage_web_first_frame: function () {
    if (Module.onFirstFrame) Module.onFirstFrame();
  },
  // An empty reason: the player ended the game.
  stage_web_game_ended: function (reasonPointer) {
    if (Module.onGameEnded) Module.onGameEnded(UTF8ToString(reasonPointer));
  },

  // An older browser has navigator.language alone.
  stage_web_languages: function (bufferPointer, size) {
    const list = (navigator.languages && navigator.languages.length
      ? Array.from(navigator.languages) : [navigator.language || '']).join(',');
    stringToUTF8(list, bufferPointer, size);
  },
  // A fixed, known URL in a new tab, with no way back to this page.
  stage_web_open_url: function (urlPointer) {
    window.open(UTF8ToString(urlPointer), '_blank', 'noopener,noreferrer');
  },

  // ---- localStorage -----------------------------------------------------------

  // A storage that cannot be used (a private window's, a full or refused
  // one) is no fault of the game's: said in the console and, once, on the
  // page (Module.onStorageProblem), while the game plays on from memory.
  $storageProblem: function (text) {
    console.log(text);
    if (Module.onStorageProblem) Module.onStorageProblem(text);
  },
  stage_web_storage_get__deps: ['malloc', '$storageProblem'],
  stage_web_storage_set__deps: ['$storageProblem'],
  stage_web_storage_remove__deps: ['$storageProblem'],
  stage_web_storage_copy__deps: ['$storageProblem'],

  // The text under a key, as bytes the caller frees (with a NUL after them);
  // null when there is none. The bytes are the ones the desktop's file would
  // hold: the UTF-8 of each character, a lone surrogate as the three bytes a
  // lenient writer gives it and a NUL as a zero byte, the length in *length,
  // so the settings reader drops only those, as it does on the desktop.
  // (stringToUTF8 would stop at the NUL and join a lone surrogate with the
  // character after it.) -1 in *status when storage cannot be used at all
  // (disabled, blocked, a private window), with the reason in the console.
  stage_web_storage_get: function (keyPointer, statusPointer, lengthPointer) {
    HEAP32[statusPointer >> 2] = 0;
    HEAP32[lengthPointer >> 2] = 0;
    let text;
    try {
      text = window.localStorage.getItem(UTF8ToString(keyPointer));
    } catch (e) {
      HEAP32[statusPointer >> 2] = -1;
      storageProblem('localStorage cannot be read: ' + e);
      return 0;
    }
    if (text === null) return 0;
    const bytes = new Uint8Array(text.length * 3);
    let n = 0;
    for (let i = 0; i < text.length; ++i) {
      let c = text.charCodeAt(i);
      if (c >= 0xd800 && c <= 0xdbff && i + 1 < text.length) {
        const low = text.charCodeAt(i + 1);
        if (low >= 0xdc00 && low <= 0xdfff) {
          c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
          ++i;
        }
      }
      if (c < 0x80) {
        bytes[n++] = c;
      } else if (c < 0x800) {
        bytes[n++] = 0xc0 | (c >> 6);
        bytes[n++] = 0x80 | (c & 0x3f);
      } else if (c < 0x10000) {
        bytes[n++] = 0xe0 | (c >> 12);
        bytes[n++] = 0x80 | ((c >> 6) & 0x3f);
        bytes[n++] = 0x80 | (c & 0x3f);
      } else {
        bytes[n++] = 0xf0 | (c >> 18);
        bytes[n++] = 0x80 | ((c >> 12) & 0x3f);
        bytes[n++] = 0x80 | ((c >> 6) & 0x3f);
        bytes[n++] = 0x80 | (c & 0x3f);
      }
    }
    const copy = _malloc(n + 1);
    HEAPU8.set(bytes.subarray(0, n), copy);
    HEAPU8[copy + n] = 0;
    HEAP32[lengthPointer >> 2] = n;
    return copy;
  },

  // Whether the text of one key was stored under another, as it is (a full
  // quota refuses it); a damaged text is kept aside this way, whole.
  stage_web_storage_copy: function (fromPointer, toPointer) {
    try {
      const text = window.localStorage.getItem(UTF8ToString(fromPointer));
      if (text === null) return 0;
      window.localStorage.setItem(UTF8ToString(toPointer), text);
      return 1;
    } catch (e) {
      storageProblem('localStorage refuses the copy: ' + e);
      return 0;
    }
  },

  // Whether the text was stored (a full quota or blocked storage refuse it).
  stage_web_storage_set: function (keyPointer, textPointer) {
    try {
      window.localStorage.setItem(UTF8ToString(keyPointer), UTF8ToString(textPointer));
      return 1;
    } catch (e) {
      storageProblem('localStorage refuses the write: ' + e);
      return 0;
    }
  },
  stage_web_storage_remove: function (keyPointer) {
    try {
      window.localStorage.removeItem(UTF8ToString(keyPointer));
    } catch (e) {
      storageProblem('localStorage refuses the removal: ' + e);
    }
  },

  // ---- the asset packs (stage_packs.js streams them) ----------------------------

  stage_packs_file: function (pathPointer, widthPointer, heightPointer) {
    const packs = Module.stagePacks;
    if (!packs) return 0;
    const path = UTF8ToString(pathPointer);
    const state = packs.state(path);
    if (state === 1) {
      packs.want(path);
      const size = packs.size(path);
      if (widthPointer) HEAP32[widthPointer >> 2] = size[0];
      if (heightPointer) HEAP32[heightPointer >> 2] = size[1];
    }
    return state;
  },
  stage_packs_waiting: function () {
    return Module.stagePacks ? Module.stagePacks.waiting() : -1;
  },
  stage_packs_show_wait: function (fraction) {
    if (Module.onPackWait) Module.onPackWait(fraction);
  },
  stage_packs_then__deps: ['$whenPackPresent'],
  stage_packs_then: function (pathPointer, functionPointer) {
    const name = '_' + UTF8ToString(functionPointer);
    whenPackPresent(UTF8ToString(pathPointer), () => Module[name]());
  },
  stage_packs_reload_with__deps: ['$whenPackPresent'],
  stage_packs_reload_with: function (pathPointer) {
    const path = UTF8ToString(pathPointer);
    if (!Module.stagePacks || Module.stagePacks.state(path) !== 1) return;
    whenPackPresent(path, () => window.location.reload());
  },
  // The pack's progress on the page's bar until it is there.
  $whenPackPresent: function (path, then) {
    const packs = Module.stagePacks;
    if (!packs || packs.state(path) !== 1) {
      then();
      return;
    }
    const show = (fraction) => {
      if (Module.onPackWait) Module.onPackWait(fraction);
    };
    const timer = setInterval(() => show(packs.waiting()), 100);
    packs.whenPresent(path).then(() => {
      clearInterval(timer);
      show(-1);
      then();
    });
  },

  // ---- the text shaper ---------------------------------------------------------

  // HarfBuzz in a standalone WebAssembly module (engine/backends/web/shaper),
  // instantiated from its file in the virtual file system: it imports next
  // to nothing of the system (no file, no clock), so every import it names
  // is given a stub. Its memory is its own: text and fonts are copied in,
  // glyphs copied out.
  $stageShaper: { exports: null },
  stage_shaper_load__deps: ['$stageShaper', '$FS'],
  stage_shaper_load: function (pathPointer, functionPointer) {
    const name = '_' + UTF8ToString(functionPointer);
    const path = UTF8ToString(pathPointer);
    const then = () => Module[name]();
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      console.log('the text shaper ' + path + ' is not there: Hindi is set letter by letter');
      then();
      return;
    }
    const stubs = (module) => {
      const imports = {};
      for (const wanted of WebAssembly.Module.imports(module)) {
        if (wanted.kind !== 'function') continue;
        imports[wanted.module] = imports[wanted.module] || {};
        imports[wanted.module][wanted.name] = () => {
          throw new Error('the text shaper called ' + wanted.module + '.' + wanted.name);
        };
      }
      if (imports.env && imports.env.emscripten_notify_memory_growth) {
        imports.env.emscripten_notify_memory_growth = () => {};
      }
      return imports;
    };
    WebAssembly.compile(bytes).then((module) => WebAssembly.instantiate(module, stubs(module)))
      .then((instance) => {
        stageShaper.exports = instance.exports;
        if (instance.exports._initialize) instance.exports._initialize();
        then();
      }, (e) => {
        console.log('the text shaper cannot start: ' + e);
        then();
      });
  },
  stage_shaper_open__deps: ['$stageShaper'],
  stage_shaper_open: function (bytesPointer, size) {
    const shaper = stageShaper.exports;
    if (!shaper) return -1;
    const copy = shaper.malloc(size);
    new Uint8Array(shaper.memory.buffer).set(HEAPU8.subarray(bytesPointer, bytesPointer + size), copy);
    const font = shaper.shaper_open(copy, size);
    if (!font) shaper.free(copy);
    return font ? font : -1;
  },
  stage_shaper_shape__deps: ['$stageShaper'],
  stage_shaper_shape: function (face, textPointer, size, glyphsPointer, max) {
    const shaper = stageShaper.exports;
    if (!shaper || face < 0) return 0;
    const text = shaper.malloc(size + 1);
    new Uint8Array(shaper.memory.buffer).set(HEAPU8.subarray(textPointer, textPointer + size), text);
    const count = shaper.shaper_shape(face, text, size);
    shaper.free(text);
    const placed = shaper.shaper_glyphs() >> 2;
    const fields = new Int32Array(shaper.memory.buffer);
    const kept = Math.min(count, max);
    HEAP32.set(fields.subarray(placed, placed + kept * 4), glyphsPointer >> 2);
    return kept;
  },
  stage_shaper_glyph_name__deps: ['$stageShaper'],
  stage_shaper_glyph_name: function (face, glyph, namePointer, size) {
    const shaper = stageShaper.exports;
    if (!shaper || size <= 0) return;
    const at = shaper.shaper_glyph_name(face, glyph);
    const bytes = new Uint8Array(shaper.memory.buffer);
    let end = at;
    while (bytes[end] !== 0) end++;
    stringToUTF8(new TextDecoder().decode(bytes.subarray(at, end)), namePointer, size);
  },

  // ---- Web Audio ---------------------------------------------------------------

  // One object on the Module holds the context, the decoded buffers by path
  // (as promises, so a file is decoded once however often it is asked for
  // before it is ready), the effects playing by id and the music. A paused
  // source is stopped and remembers where it was, to start again from there.
  //
  // Browsers let sound start only from the player's touch or key, and warn
  // of a context made before one: the context is made on the first gesture
  // (navigator.userActivation says which events are one). Until then the
  // music asked for and the looping effects wait in `held`; one-off effects
  // are let go, as heard late they would belong to nothing.
  stage_audio_open__deps: ['$FS'],
  stage_audio_open: function () {
    if (Module.stageAudio) return Module.stageAudio.Context ? 1 : 0;
    const Context = window.AudioContext || window.webkitAudioContext;
    const a = (Module.stageAudio = {
      Context: Context || null,
      context: null,
      buffers: new Map(),
      effects: new Map(),
      music: null,
      musicVolume: 1,
      held: { music: null, loops: new Map() },
    });
    if (!Context) return 0;
    const wake = () => {
      if (navigator.userActivation && !navigator.userActivation.isActive) return;
      if (!a.context) {
        a.context = new Context();
        a.musicGain = a.context.createGain();
        a.musicGain.gain.value = a.musicVolume;
        a.musicGain.connect(a.context.destination);
        a.startHeld();
      }
      if (a.context.state !== 'running') a.context.resume();
    };
    for (const type of ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown']) {
      window.addEventListener(type, wake, { capture: true });
    }
    a.startHeld = () => {
      const music = a.held.music;
      a.held.music = null;
      if (music) {
        a.playMusic(music.path, music.loop);
        if (music.paused) a.pause(a.music);
      }
      const loops = a.held.loops;
      a.held.loops = new Map();
      loops.forEach((e, id) => {
        a.playEffect(id, e.path, true, e.pan, e.gain);
        if (e.paused) a.pause(a.effects.get(id));
      });
    };
    // A sound whose pack is on the way is decoded once it is there.
    const arrival = (path) => (Module.stagePacks ? Module.stagePacks.whenPresent(path)
                                                 : Promise.resolve());
    a.buffer = (path) => {
      if (!a.buffers.has(path)) {
        const decoded = arrival(path).then(() => {
          const bytes = FS.readFile(path);
          return a.context.decodeAudioData(
            bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
        });
        a.buffers.set(path, decoded.catch((e) => {
          err("cannot decode sound '" + path + "': " + e);
          return null;
        }));
      }
      return a.buffers.get(path);
    };
    // Where a source has got to, in seconds into its buffer.
    a.position = (s) => {
      if (!s.node) return s.offset;
      const played = a.context.currentTime - s.startedAt;
      const length = s.buffer.duration;
      return s.loop ? played % length : Math.min(played, length);
    };
    a.start = (s, offset) => {
      const node = a.context.createBufferSource();
      node.buffer = s.buffer;
      node.loop = s.loop;
      node.connect(s.input);
      node.onended = () => {
        if (s.node === node && s.onFinished) s.onFinished();
      };
      node.start(0, offset);
      s.node = node;
      s.startedAt = a.context.currentTime - offset;
    };
    a.halt = (s) => {
      if (!s.node) return;
      const node = s.node;
      s.node = null;
      node.onended = null;
      node.stop();
      node.disconnect();
    };
    a.pause = (s) => {
      if (s.paused) return;
      s.offset = a.position(s);
      s.paused = true;
      a.halt(s);
    };
    a.resume = (s) => {
      if (!s.paused) return;
      s.paused = false;
      if (s.buffer) a.start(s, s.offset);
    };
    // A new source into `input`: it starts once its buffer is decoded,
    // unless it was stopped or paused meanwhile.
    a.play = (path, loop, input, output) => {
      const s = {
        loop: loop, input: input, output: output, node: null, offset: 0, paused: false,
        stopped: false, buffer: null,
      };
      a.buffer(path).then((buffer) => {
        s.buffer = buffer;
        if (buffer && !s.stopped && !s.paused) a.start(s, 0);
      });
      return s;
    };
    a.stop = (s) => {
      s.stopped = true;
      a.halt(s);
      s.output.disconnect();
    };
    a.playEffect = (id, path, loop, pan, gain) => {
      const volume = a.context.createGain();
      volume.gain.value = gain;
      let output = volume;
      if (a.context.createStereoPanner) {
        output = a.context.createStereoPanner();
        output.pan.value = pan;
        volume.connect(output);
      }
      output.connect(a.context.destination);
      const s = a.play(path, loop, volume, output);
      s.onFinished = () => {
        a.stop(s);
        a.effects.delete(id);
      };
      a.effects.set(id, s);
    };
    a.playMusic = (path, loop) => {
      if (a.music) a.stop(a.music);
      const output = a.context.createGain();
      output.connect(a.musicGain);
      a.music = a.play(path, loop, output, output);
    };
    return 1;
  },

  stage_audio_play_effect: function (id, pathPointer, loop, pan, gain) {
    const a = Module.stageAudio;
    const path = UTF8ToString(pathPointer);
    if (!a.context) {
      if (loop) a.held.loops.set(id, { path: path, pan: pan, gain: gain, paused: false });
      return;
    }
    // Before the first touch the context is held: a one-off effect would be
    // heard only then, out of place.
    if (!loop && a.context.state !== 'running') return;
    a.playEffect(id, path, loop !== 0, pan, gain);
  },

  stage_audio_stop_effect: function (id) {
    const a = Module.stageAudio;
    a.held.loops.delete(id);
    const s = a.effects.get(id);
    if (!s) return;
    a.stop(s);
    a.effects.delete(id);
  },

  // 0 stops every effect, 1 pauses them, 2 resumes them.
  stage_audio_effects: function (what) {
    const a = Module.stageAudio;
    a.held.loops.forEach((e, id) => {
      if (what === 0) a.held.loops.delete(id);
      else e.paused = what === 1;
    });
    a.effects.forEach((s, id) => {
      if (what === 0) {
        a.stop(s);
        a.effects.delete(id);
      } else if (what === 1) {
        a.pause(s);
      } else {
        a.resume(s);
      }
    });
  },

  stage_audio_play_music: function (pathPointer, loop) {
    const a = Module.stageAudio;
    const path = UTF8ToString(pathPointer);
    if (!a.context) a.held.music = { path: path, loop: loop !== 0, paused: false };
    else a.playMusic(path, loop !== 0);
  },

  // 0 stops the music, 1 pauses it, 2 resumes it.
  stage_audio_music: function (what) {
    const a = Module.stageAudio;
    const held = a.held.music;
    if (held) {
      if (what === 0) a.held.music = null;
      else held.paused = what === 1;
    }
    if (!a.music) return;
    if (what === 0) {
      a.stop(a.music);
      a.music = null;
    } else if (what === 1) {
      a.pause(a.music);
    } else {
      a.resume(a.music);
    }
  },

  stage_audio_music_volume: function (volume) {
    const a = Module.stageAudio;
    a.musicVolume = volume;
    if (a.musicGain) a.musicGain.gain.value = volume;
  },
});
