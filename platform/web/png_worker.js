// The kept looks' pictures made into PNG files off the game's thread: a
// Web Worker of the page's own, so a keep does not stall the game's frames
// (a frame of the phone's screen takes the game's thread tens of
// milliseconds to encode). The worker's code travels in shaadi.js and is
// started from a Blob: no other file to fetch, pack or keep for play
// without a network, and always of the same build as the game.
//
// The game hands the pixels over a band a frame (each copied once out of
// its memory, then transferred); the worker filters the rows as stb_image_write does (each
// row the filter with the smallest sum of its bytes taken as signed),
// deflates them with the browser's CompressionStream ("deflate" is the zlib
// format a PNG's IDAT holds, at zlib's default level as the desktop's) and
// makes the chunks with their CRCs: the same kind of file the desktop
// writes, RGB where every pixel is opaque, RGBA otherwise. Where the page
// has no Worker or no CompressionStream the game encodes on its own thread.
(function () {
  function encoderMain() {
    var crcTable = new Int32Array(256);
    for (var n = 0; n < 256; n++) {
      var c = n;
      for (var k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c;
    }
    function crc32(bytes) {
      var crc = -1;
      for (var i = 0; i < bytes.length; i++) crc = crcTable[(crc ^ bytes[i]) & 255] ^ (crc >>> 8);
      return (crc ^ -1) >>> 0;
    }
    function chunk(type, data) {
      var out = new Uint8Array(12 + data.length);
      var view = new DataView(out.buffer);
      view.setUint32(0, data.length);
      for (var i = 0; i < 4; i++) out[4 + i] = type.charCodeAt(i);
      out.set(data, 8);
      view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
      return out;
    }
    function paeth(a, b, c) {
      var p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
    // Row `y` of `packed` under each filter into `out` at `at`; keeps the
    // one whose bytes, taken as signed, sum smallest.
    function filterRow(packed, y, stride, bpp, trial, out, at) {
      var line = y * stride, above = line - stride, best = -1, bestSum = Infinity;
      for (var type = 0; type < 5; type++) {
        var sum = 0;
        for (var i = 0; i < stride; i++) {
          var x = packed[line + i];
          var a = i >= bpp ? packed[line + i - bpp] : 0;
          var b = y > 0 ? packed[above + i] : 0;
          var c = y > 0 && i >= bpp ? packed[above + i - bpp] : 0;
          var predicted = type === 0 ? 0 : type === 1 ? a : type === 2 ? b
              : type === 3 ? (a + b) >> 1 : paeth(a, b, c);
          var v = (x - predicted) & 255;
          trial[type * stride + i] = v;
          sum += v < 128 ? v : 256 - v;
        }
        if (sum < bestSum) {
          bestSum = sum;
          best = type;
        }
      }
      out[at] = best;
      out.set(trial.subarray(best * stride, best * stride + stride), at + 1);
    }
    function header(width, height, colourType) {
      var data = new Uint8Array(13);
      var view = new DataView(data.buffer);
      view.setUint32(0, width);
      view.setUint32(4, height);
      data[8] = 8;  // bits a channel
      data[9] = colourType;
      return chunk('IHDR', data);  // deflate, adaptive filters, no interlace
    }
    function encode(width, height, rgba) {
      var opaque = true;
      for (var i = 3; i < rgba.length; i += 4)
        if (rgba[i] !== 255) {
          opaque = false;
          break;
        }
      var bpp = opaque ? 3 : 4, stride = width * bpp;
      var packed = rgba;
      if (opaque) {
        packed = new Uint8Array(width * height * 3);
        for (var from = 0, to = 0; from < rgba.length; from += 4, to += 3) {
          packed[to] = rgba[from];
          packed[to + 1] = rgba[from + 1];
          packed[to + 2] = rgba[from + 2];
        }
      }
      var filtered = new Uint8Array((stride + 1) * height);
      var trial = new Uint8Array(5 * stride);
      for (var y = 0; y < height; y++) filterRow(packed, y, stride, bpp, trial, filtered, y * (stride + 1));
      var zlib = new Blob([filtered]).stream().pipeThrough(new CompressionStream('deflate'));
      return new Response(zlib).arrayBuffer().then(function (deflated) {
        var parts = [new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]),
                     header(width, height, opaque ? 2 : 6),
                     chunk('IDAT', new Uint8Array(deflated)), chunk('IEND', new Uint8Array(0))];
        var size = parts.reduce(function (s, p) { return s + p.length; }, 0);
        var png = new Uint8Array(size);
        for (var p = 0, at = 0; p < parts.length; at += parts[p].length, p++) png.set(parts[p], at);
        return png.buffer;
      });
    }
    // The pictures whose pixels are on their way, by ticket.
    var coming = {};
    function answer(ticket, png) {
      if (png) self.postMessage({ticket: ticket, png: png}, [png]);
      else self.postMessage({ticket: ticket, png: null});
    }
    self.onmessage = function (event) {
      var m = event.data;
      if (m.size !== undefined) {
        coming[m.ticket] = {width: m.width, height: m.height, pixels: new Uint8Array(m.size), had: 0};
        return;
      }
      var picture = coming[m.ticket];
      if (!picture) return;
      var band = new Uint8Array(m.band);
      if (picture.had + band.length > picture.pixels.length) {
        delete coming[m.ticket];
        answer(m.ticket, null);
        return;
      }
      picture.pixels.set(band, picture.had);
      picture.had += band.length;
      if (picture.had < picture.pixels.length) return;
      delete coming[m.ticket];
      try {
        encode(picture.width, picture.height, picture.pixels).then(
            function (png) { answer(m.ticket, png); }, function () { answer(m.ticket, null); });
      } catch (e) {
        answer(m.ticket, null);
      }
    };
  }

  var worker = null;
  var unanswered = {};
  var png = Module.shaadiPng = {problem: ''};

  function answer(ticket, bytes) {
    if (!(ticket in unanswered)) return;
    delete unanswered[ticket];
    var at = bytes ? Module._shaadi_png_room(ticket, bytes.length) : 0;
    if (at) HEAPU8.set(bytes, at);
    Module._shaadi_png_made(ticket, at ? 1 : 0);
  }

  function start() {
    if (typeof Worker === 'undefined' || typeof CompressionStream === 'undefined' ||
        typeof Blob === 'undefined' || !(self.URL && URL.createObjectURL)) {
      png.problem = 'no Worker or CompressionStream';
      return false;
    }
    try {
      var source = '(' + encoderMain.toString() + ')();';
      var url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
      worker = new Worker(url);
      URL.revokeObjectURL(url);
    } catch (e) {
      png.problem = String(e && e.message || e);
      return false;
    }
    worker.onmessage = function (event) {
      var m = event.data;
      answer(m.ticket, m.png ? new Uint8Array(m.png) : null);
    };
    // A worker that fails for good answers nothing more: what waits is
    // encoded by the game, and so is whatever comes next.
    worker.onerror = function (event) {
      png.problem = String(event && event.message || 'the worker failed');
      worker = null;
      Object.keys(unanswered).forEach(function (ticket) { answer(+ticket, null); });
    };
    return true;
  }

  png.available = function () {
    return worker !== null || (png.problem === '' && start());
  };
  // A picture of `size` bytes to come in bands, each copied once out of the
  // game's memory (`size` bytes at `at`) and given to the worker.
  png.begin = function (ticket, width, height, size) {
    if (!png.available()) return false;
    unanswered[ticket] = true;
    worker.postMessage({ticket: ticket, width: width, height: height, size: size});
    return true;
  };
  png.band = function (ticket, at, size) {
    if (!worker || !(ticket in unanswered)) return false;
    var band = HEAPU8.slice(at, at + size).buffer;
    worker.postMessage({ticket: ticket, band: band}, [band]);
    return true;
  };
})();
