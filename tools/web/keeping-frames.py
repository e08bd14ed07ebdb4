#!/usr/bin/python3
"""What keeping a look costs the game's frames in the browser, measured in
headless Chromium: tools/web/keeping-frames.py [--page build-web/web]
[--keeps 5] [--figures FILE].

Plays into the spa as the browser test does, then keeps its face a few
times, two seconds apart. Every frame the page runs is timed (the
requestAnimationFrame callbacks, wrapped before the page's own scripts
run): the longest frame of a quiet stretch before keeping, and for each
keep the frames from the touch until the look is in the site's storage,
the longest of them and which frame after the touch it was. Nothing is
asserted; the figures go to docs/performance.md.
"""

import argparse
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..',
                                'tests', 'web'))
import browser_test as web  # noqa: E402

# Each frame's start and length (ms), kept by the page.
TIME_FRAMES = """
(() => {
  const ask = window.requestAnimationFrame.bind(window);
  const frames = window.shaadiFrames = [];
  window.requestAnimationFrame = callback => ask(t => {
    const start = performance.now();
    try { callback(t); } finally { frames.push([start, performance.now() - start]); }
  });
})();
"""


# When the worker's bytes came back and when the folder was pushed to
# IndexedDB, to tell the frames apart.
MARK_STEPS = """
(() => {
  const marks = window.shaadiMarks = [];
  const post = Worker.prototype.postMessage, push = Module.shaadiLookbook.push;
  Worker.prototype.postMessage = function () {
    if (!this.shaadiMarked) {
      const told = this.onmessage;
      this.onmessage = function (event) { marks.push(['bytes back', performance.now()]);
                                          return told.call(this, event); };
      this.shaadiMarked = true;
    }
    return post.apply(this, arguments);
  };
  Module.shaadiLookbook.push = function () { marks.push(['pushed', performance.now()]);
                                             return push.apply(this, arguments); };
})();
"""


def frame_of(frames, at):
    """The index of the frame running at `at`, or of the first after it."""
    for i, (start, length) in enumerate(frames):
        if at <= start + length:
            return i
    return len(frames)


def frames_since(browser, since):
    return web.evaluate(browser, 'window.shaadiFrames.filter(f => f[0] >= %f)' % since)


def now(browser):
    return web.evaluate(browser, 'performance.now()')


def measure(browser, url, keeps):
    browser.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': TIME_FRAMES})
    web.play_into_the_spa_unlocked(browser, url)
    browser.execute_script(MARK_STEPS)
    quiet_from = now(browser)
    web.wait_game(browser, 2.0)
    quiet = [f[1] for f in frames_since(browser, quiet_from)]
    figures = {'quiet frames': len(quiet), 'quiet longest (ms)': max(quiet),
               'quiet median (ms)': statistics.median(quiet), 'keeps': []}
    web.log('a quiet stretch: %d frames, the longest %.2f ms, the median %.2f ms'
            % (len(quiet), max(quiet), statistics.median(quiet)))
    for keep in range(keeps):
        before = web.looks(browser)
        touched = now(browser)
        web.tap(browser, web.KEEP, 'the keep button')
        web.wait_for('the look kept', lambda: web.looks(browser) == before + 1, 20)
        # Encoded, written and pushed to IndexedDB well within this.
        web.wait_game(browser, 2.0)
        timed = frames_since(browser, touched)
        frames = [f[1] for f in timed]
        marks = web.evaluate(browser, 'window.shaadiMarks.filter(m => m[1] >= %f)' % touched)
        # The bytes are written at the first frame after the last came back
        # (a message comes between frames), the folder pushed at the next.
        steps = {'written': frame_of(timed, max(m[1] for m in marks if m[0] == 'bytes back')),
                 'pushed': frame_of(timed, max(m[1] for m in marks if m[0] == 'pushed'))}
        longest = max(frames)
        dear = [(i, round(ms, 2)) for i, ms in enumerate(frames) if ms > 2]
        # The GPU's read-back is the dearest of the first frames after the
        # touch; what follows it is the encoding's and the writing's.
        read_back = max(range(min(3, len(frames))), key=lambda i: frames[i])
        after = max(frames[read_back + 1:])
        figures['keeps'].append({'longest (ms)': longest, 'at frame': frames.index(longest),
                                 'read-back (ms)': frames[read_back],
                                 'longest after the read-back (ms)': after,
                                 'frames over 2 ms': dear, 'frames': len(frames),
                                 'steps at frames': steps,
                                 'steps (ms)': {k: frames[v] for k, v in steps.items()
                                                if v < len(frames)}})
        web.log('keep %d: %d frames, the longest %.2f ms (frame %d after the tap); the read-back '
                '%.2f ms, the longest after it %.2f ms; over 2 ms: %s; written at frame %d '
                '(%.2f ms), pushed at frame %d (%.2f ms)'
                % (keep + 1, len(frames), longest, frames.index(longest), frames[read_back],
                   after, dear, steps['written'], frames[steps['written']], steps['pushed'],
                   frames[steps['pushed']]))
    files = web.evaluate(browser, "FS.readdir('/lookbook').filter(n => n.endsWith('.png') && "
                                  "!n.endsWith('-grid.png')).map(n => FS.stat('/lookbook/' + n)"
                                  ".size)")
    figures['picture bytes'] = files
    figures['worker'] = web.evaluate(browser, "!!(Module.shaadiPng && Module.shaadiPng.available())")
    web.log('the kept pictures: %s bytes; encoded by a worker: %s' % (files, figures['worker']))
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--page', default=os.path.join(web.ROOT, 'build-web', 'web'))
    parser.add_argument('--keeps', type=int, default=5)
    parser.add_argument('--figures', help='where the figures are written (JSON)')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.page, 'shaadi.html')):
        web.skip('the web build is not there (%s): run tools/web/build.sh' % args.page)
    profile = tempfile.mkdtemp(prefix='shaadi-keeping-')
    server = browser = None
    try:
        server = web.Server(os.path.abspath(args.page), os.path.join(profile, 'nginx'))
        browser = web.open_browser(os.path.join(profile, 'player'))
        figures = measure(browser, server.url(), args.keeps)
        if args.figures:
            with open(args.figures, 'w') as f:
                json.dump(figures, f, indent=1)
    finally:
        if browser is not None:
            browser.quit()
        if server is not None:
            server.stop()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
