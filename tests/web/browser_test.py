#!/usr/bin/python3
"""The web build played in headless Chromium, as a phone would play it.

Serves the page that tools/web/build.sh made on localhost, opens it in
Debian's Chromium through chromedriver (Selenium) with a phone's portrait
screen and touch emulation, and plays with touches from the title into the
spa: the poster's close button, Play, the spa's thumbnail (locked: the
rewarded video, answered at once by the web's stand-in, unlocks it), the
thumbnail again. Along the way it checks the page's loading bar and first
frame, the settings' XML in localStorage, the game's log (no missing image,
sound or particle file), and at the end reads a screenshot's pixels: black
bars above and below the 9:16 frame on the taller phone screen, and in the
frame the same picture as the desktop build draws of the same walk (run here
headless with the same window shape). Every request the page makes is
recorded (Chromium's network log): one to any other origin than the page's
own fails the test, as the game sends nothing anywhere. A tap on the poster
asks a grown-up first (the family answers): no tab opens, Escape cancels.

Chromium: headless, no GPU; WebGL comes from ANGLE on SwiftShader
(--use-angle=swiftshader; --use-gl=swiftshader gives no WebGL in Debian's
Chromium 156). --no-sandbox only when running as root.

Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, chromedriver or
Selenium, or the page is not built).
"""

import argparse
import base64
import functools
import http.server
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
DESIGN_WIDTH, DESIGN_HEIGHT = 768, 1024
# A 9:19.5 phone held upright (CSS pixels), at twice the density: the frame
# is 412 x 732 with bars of 80 above and below.
PHONE_WIDTH, PHONE_HEIGHT, PHONE_DENSITY = 412, 892, 2

# Where the walk taps, in design points (origin bottom-left): the centres of
# the poster's close button, Play and the spa's thumbnail in the game's
# layouts with the banner's room.
POSTER_CLOSE = (646, 788)
POSTER_PICTURE = (384, 400)
PLAY = (367, 356)
SPA_THUMBNAIL = (77, 778)

SETTINGS_KEY = 'ShaadiPrep/settings.xml'
# The exit dialog's YES button (the stand-in's alert, in the overlay).
EXIT_YES = (574, 412)


class Failure(Exception):
    pass


def log(text):
    print(text, flush=True)


def skip(reason):
    log('SKIPPED: ' + reason)
    sys.exit(SKIP)


def portrait_frame(width, height):
    """The game's frame in a page of this size: the largest centred 9:16
    rectangle, whole pixels, as the engine computes it."""
    if width * 16 > height * 9:
        w = round(height * 9 / 16)
        return (width - w) // 2, 0, w, height
    h = round(width * 16 / 9)
    return 0, (height - h) // 2, width, h


def to_page(point, page=(PHONE_WIDTH, PHONE_HEIGHT)):
    """A design point in CSS pixels of a page of the size `page` (the phone's)."""
    fx, fy, fw, fh = portrait_frame(*page)
    x, y = point
    return fx + x * fw / DESIGN_WIDTH, fy + (DESIGN_HEIGHT - y) * fh / DESIGN_HEIGHT


# ---- the server ---------------------------------------------------------------------

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{'.wasm': 'application/wasm', '.data': 'application/octet-stream'})

    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# ---- the browser --------------------------------------------------------------------

def open_browser(profile):
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        skip('Selenium is not installed (Debian package python3-selenium)')
    chromium = shutil.which('chromium') or shutil.which('chromium-browser')
    driver = shutil.which('chromedriver')
    if not chromium or not driver:
        skip('Chromium or chromedriver is not on PATH (Debian packages chromium, chromium-driver)')
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    # Without the networking flags Chromium tries to reach its vendor's
    # services, which this machine refuses.
    for flag in ['--headless', '--disable-gpu', '--use-angle=swiftshader',
                 '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--autoplay-policy=no-user-gesture-required',
                 '--user-data-dir=' + profile,
                 '--window-size=%d,%d' % (PHONE_WIDTH, PHONE_HEIGHT)]:
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL', 'performance': 'ALL'})
    browser = webdriver.Chrome(service=Service(driver), options=options)
    browser.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': PHONE_WIDTH, 'height': PHONE_HEIGHT, 'deviceScaleFactor': PHONE_DENSITY,
        'mobile': True})
    browser.execute_cdp_cmd('Emulation.setTouchEmulationEnabled',
                            {'enabled': True, 'maxTouchPoints': 5})
    return browser


def click(browser, point, label, page=(PHONE_WIDTH, PHONE_HEIGHT)):
    """A left click of the mouse: the other way in."""
    x, y = to_page(point, page)
    log('click %s at design (%d, %d), page (%.1f, %.1f)' % (label, point[0], point[1], x, y))
    for kind in ('mousePressed', 'mouseReleased'):
        browser.execute_cdp_cmd('Input.dispatchMouseEvent', {
            'type': kind, 'x': x, 'y': y, 'button': 'left', 'buttons': 1, 'clickCount': 1,
            'pointerType': 'mouse'})
        time.sleep(0.08)


def press_escape(browser):
    log('press Escape')
    for kind in ('keyDown', 'keyUp'):
        browser.execute_cdp_cmd('Input.dispatchKeyEvent', {
            'type': kind, 'key': 'Escape', 'code': 'Escape', 'windowsVirtualKeyCode': 27})
        time.sleep(0.08)


def tap(browser, point, label):
    x, y = to_page(point)
    log('tap %s at design (%d, %d), page (%.1f, %.1f)' % (label, point[0], point[1], x, y))
    browser.execute_cdp_cmd('Input.dispatchTouchEvent', {
        'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y, 'id': 1}]})
    time.sleep(0.08)
    browser.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


def evaluate(browser, script):
    return browser.execute_script('return ' + script)


def scene(browser):
    return evaluate(browser, "Module._shaadi_web_scene ? UTF8ToString(Module._shaadi_web_scene()) : ''")


def wait_for(what, check, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    raise Failure('%s did not come within %g s' % (what, seconds))


def game_seconds(browser):
    return evaluate(browser, 'Module._stage_web_game_seconds()')


def wait_game(browser, seconds):
    """Waits until the game has run `seconds` more: on a slow machine its
    frames' time is capped and runs behind the clock."""
    until = game_seconds(browser) + seconds
    wait_for('%g s of the game' % seconds, lambda: game_seconds(browser) >= until, seconds * 20 + 10)


def wait_for_scene(browser, name, seconds):
    wait_for('the scene ' + name, lambda: scene(browser) == name, seconds)
    log('scene %s' % name)


def unlocked(browser):
    """The settings' text once it says the spa is unlocked."""
    text = evaluate(browser, "localStorage.getItem('%s') || ''" % SETTINGS_KEY)
    return text if '<boolean name="isVideoAdShow8" value="true" />' in text else None


def screenshot(browser):
    from PIL import Image
    shot = browser.execute_cdp_cmd('Page.captureScreenshot', {'format': 'png'})
    return Image.open(io.BytesIO(base64.b64decode(shot['data']))).convert('RGB')


# ---- the desktop's picture of the same walk ---------------------------------------

DESKTOP_WALK = """\
wait 5.5
expect-scene MainScreen
tap {close}
wait 1.5
tap {play}
wait 3.5
expect-scene LevelScreen
tap {thumb}
wait 2.5
tap {thumb}
wait 3.5
expect-scene Spa_View
screenshot {shot}
"""


def desktop_spa(shaadi, out, size):
    script = os.path.join(out, 'desktop-walk.txt')
    shot = os.path.join(out, 'desktop-spa.png')
    with open(script, 'w') as f:
        f.write(DESKTOP_WALK.format(close='%d %d' % POSTER_CLOSE, play='%d %d' % PLAY,
                                    thumb='%d %d' % SPA_THUMBNAIL, shot=shot))
    settings = os.path.join(out, 'desktop-settings.xml')
    if os.path.exists(settings):
        os.remove(settings)
    run = subprocess.run([shaadi, '--headless', '--seed', '1', '--ads', 'instant',
                          '--window', '%dx%d' % size, '--settings', settings, '--script', script],
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        raise Failure('the desktop walk failed (%d): %s' % (run.returncode, run.stderr[-2000:]))
    from PIL import Image
    return Image.open(shot).convert('RGB')


def mean_difference(a, b):
    from PIL import ImageChops, ImageStat
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


# ---- the walk -----------------------------------------------------------------------

def open_page(browser, url):
    """Loads the page; returns the time of its first frame (ms since the
    navigation began)."""
    started = time.monotonic()
    browser.get(url)
    bar = evaluate(browser, "document.getElementById('bar') !== null")
    if not bar:
        raise Failure('the page has no loading bar')
    first = wait_for('the first frame', lambda: evaluate(browser, 'Module.firstFrameMs'), 30)
    timing = evaluate(browser, "JSON.stringify(performance.getEntriesByType('navigation')[0])")
    navigation = json.loads(timing) if timing else {}
    log('first frame: %.0f ms after the page began loading (its load event at %.0f ms; '
        'the test saw it %.1f s after asking for the page)'
        % (first, navigation.get('loadEventEnd', 0), time.monotonic() - started))
    if evaluate(browser, "getComputedStyle(document.getElementById('panel')).display") != 'none':
        raise Failure('the loading panel is still shown after the first frame')
    canvas = evaluate(browser, "[Module.canvas.width, Module.canvas.height]")
    if canvas != [PHONE_WIDTH * PHONE_DENSITY, PHONE_HEIGHT * PHONE_DENSITY]:
        raise Failure('the canvas is %s pixels, not the phone screen at its density' % canvas)
    return first


def play_into_the_spa(browser, url, out, shaadi):
    open_page(browser, url)

    wait_for_scene(browser, 'Loading_Screen', 20)
    wait_for_scene(browser, 'MainScreen', 60)
    # The title's music, decoded by the browser from its MP3, plays through
    # Web Audio (Chromium here lets sound start without a first touch).
    music = wait_for('the title music in Web Audio', lambda: evaluate(
        browser, "(a => a && a.context.state === 'running' && a.music && a.music.node && "
        "a.music.buffer.duration)(Module.stageAudio)"), 5)
    log('the music plays: %.1f s of decoded MP3 through Web Audio' % music)
    wait_game(browser, 1.0)  # the poster slides in
    screenshot(browser).save(os.path.join(out, 'web-title.png'))
    the_poster_asks_a_grown_up(browser)
    tap(browser, POSTER_CLOSE, 'the poster\'s close button')
    wait_game(browser, 1.5)
    tap(browser, PLAY, 'Play')
    wait_for_scene(browser, 'LevelScreen', 30)
    wait_game(browser, 1.5)
    tap(browser, SPA_THUMBNAIL, 'the spa (locked: the rewarded video)')
    stored = wait_for('the unlocked spa in localStorage', lambda: unlocked(browser), 5)
    if not stored.startswith("<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>"):
        raise Failure('localStorage does not hold the settings XML: %r' % stored[:200])
    wait_game(browser, 1.0)
    tap(browser, SPA_THUMBNAIL, 'the spa, unlocked')
    wait_for_scene(browser, 'Spa_View', 30)
    wait_game(browser, 3.0)  # the spa's tools settle in their panel

    picture = screenshot(browser)
    picture.save(os.path.join(out, 'web-spa.png'))
    check_pixels(picture, desktop_spa(shaadi, out, picture.size) if shaadi else None)


def stored(browser, key):
    return evaluate(browser, "localStorage.getItem('%s')" % key)


def reload_keeps_the_settings(browser, url):
    """What was unlocked is there after a reload, and the launch's own
    settings are written over it without losing it."""
    open_page(browser, url)
    wait_for_scene(browser, 'Loading_Screen', 20)
    if not unlocked(browser):
        raise Failure('the unlocked spa is gone after a reload: %r' % stored(browser, SETTINGS_KEY))
    log('after a reload the settings still hold the unlocked spa')


def damaged_settings_are_kept_aside(browser, url):
    damaged = '<map><boolean name="isVideoAdShow8" value='
    # Written from another page of the same origin: the game's page saves
    # its settings as it goes (pagehide), which would write over it.
    browser.get(url.rsplit('/', 1)[0] + '/no-game-here.html')
    browser.execute_script("localStorage.setItem(arguments[0], arguments[1])", SETTINGS_KEY, damaged)
    open_page(browser, url)
    wait_for_scene(browser, 'Loading_Screen', 20)
    if stored(browser, SETTINGS_KEY + '.corrupt') != damaged:
        raise Failure('the damaged settings were not kept aside: %r'
                      % stored(browser, SETTINGS_KEY + '.corrupt'))
    text = stored(browser, SETTINGS_KEY) or ''
    if 'isVideoAdShow8' in text or '<map' not in text:
        raise Failure('the settings did not start afresh: %r' % text)
    log('damaged settings are kept aside as %s.corrupt and the game starts afresh' % SETTINGS_KEY)


def store_from_another_page(browser, url, script):
    """Runs `script` on localStorage from another page of the same origin: the
    game's page saves its settings as it goes (pagehide), which would write
    over what is set."""
    browser.get(url.rsplit('/', 1)[0] + '/no-game-here.html')
    browser.execute_script('localStorage.clear();' + script)


def bad_characters_drop_only_themselves(browser, url):
    """A lone surrogate or a NUL in the stored text are bad bytes, dropped as
    the desktop drops them: the unlock is still read, nothing is kept aside."""
    store_from_another_page(browser, url, """
        const text = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\\n<map>\\n" +
            '    <boolean name="isVideoAdShow8" value="true" />\\n' +
            '    <string name="player">As' + String.fromCharCode(0xd800) + 'h\\u0000a</string>\\n' +
            '</map>\\n';
        localStorage.setItem(arguments[0], text);""" .replace('arguments[0]', repr(SETTINGS_KEY)))
    open_page(browser, url)
    wait_for_scene(browser, 'Loading_Screen', 20)
    text = wait_for('the launch\'s settings saved', lambda: (
        lambda t: t if 'PosterNo' in t else None)(stored(browser, SETTINGS_KEY) or ''), 10)
    if stored(browser, SETTINGS_KEY + '.corrupt') is not None:
        raise Failure('a lone surrogate or a NUL set the whole text aside')
    if '<boolean name="isVideoAdShow8" value="true" />' not in text or \
            '<string name="player">Asha</string>' not in text:
        raise Failure('the settings lost more than the bad characters: %r' % text)
    log('a lone surrogate and a NUL are dropped alone, as on the desktop')


def damaged_settings_too_large_to_keep_aside_stay(browser, url):
    """A damaged text that the quota leaves no room to copy aside is left as
    it is, and nothing is saved that session."""
    store_from_another_page(browser, url, """
        const damaged = '<map><boolean name="isVideoAdShow8" value="true" /><string name="x">' +
            'x'.repeat(3 * 1024 * 1024);
        localStorage.setItem(arguments[0], damaged);""".replace('arguments[0]', repr(SETTINGS_KEY)))
    damaged_size = evaluate(browser, "localStorage.getItem('%s').length" % SETTINGS_KEY)
    open_page(browser, url)
    wait_for_scene(browser, 'Loading_Screen', 20)
    wait_game(browser, 1.0)
    text = stored(browser, SETTINGS_KEY) or ''
    if len(text) != damaged_size or not text.startswith('<map><boolean name="isVideoAdShow8"'):
        raise Failure('the damaged settings were written over: %r' % text[:200])
    if stored(browser, SETTINGS_KEY + '.corrupt') is not None:
        raise Failure('a part of the damaged settings was kept aside')
    browser.get(url.rsplit('/', 1)[0] + '/no-game-here.html')  # its pagehide saves nothing either
    if len(stored(browser, SETTINGS_KEY) or '') != damaged_size:
        raise Failure('the damaged settings were written over as the page closed')
    browser.execute_script('localStorage.clear()')
    log('damaged settings with no room to be kept aside are left as they are')
    open_page(browser, url)


def the_exit_dialog_ends_the_game(browser, out):
    wait_for_scene(browser, 'MainScreen', 60)
    wait_game(browser, 1.0)
    tap(browser, POSTER_CLOSE, 'the poster\'s close button')
    wait_game(browser, 1.5)
    press_escape(browser)
    wait_game(browser, 0.8)
    screenshot(browser).save(os.path.join(out, 'web-exit-dialog.png'))
    if evaluate(browser, 'Module.gameEnded'):
        raise Failure('the game ended before the exit dialog was answered')
    click(browser, EXIT_YES, 'YES in the exit dialog')
    ended = wait_for('the end of the game', lambda: evaluate(browser, 'Module.gameEnded'), 5)
    message = evaluate(browser, "document.getElementById('status').textContent")
    shown = evaluate(browser, "getComputedStyle(document.getElementById('panel')).display")
    if ended != 'ended' or shown == 'none' or 'Thanks for playing' not in message:
        raise Failure('the page does not say the game has ended: %r, %r, %r'
                      % (ended, shown, message))
    log('YES in the exit dialog ends the game; the page says: %s' % message)


def check_pixels(picture, desktop):
    width, height = picture.size
    fx, fy, fw, fh = [v * PHONE_DENSITY for v in portrait_frame(PHONE_WIDTH, PHONE_HEIGHT)]
    if (width, height) != (PHONE_WIDTH * PHONE_DENSITY, PHONE_HEIGHT * PHONE_DENSITY):
        raise Failure('the screenshot is %dx%d' % (width, height))
    top = picture.crop((0, 0, width, fy)).getextrema()
    bottom = picture.crop((0, fy + fh, width, height)).getextrema()
    if any(high > 0 for _, high in top + bottom):
        raise Failure('the bars above and below the frame are not black: %s %s' % (top, bottom))
    frame = picture.crop((fx, fy, fx + fw, fy + fh))
    colours = frame.resize((1, 1)).getpixel((0, 0))
    log('the frame: %dx%d at (%d, %d), mean colour %s' % (fw, fh, fx, fy, colours))
    if sum(colours) < 150:
        raise Failure('the frame is dark: nothing was drawn')
    if desktop is not None:
        desktop_frame = desktop.crop((fx, fy, fx + fw, fy + fh))
        difference = mean_difference(frame, desktop_frame)
        log('the spa against the desktop build\'s: mean difference %.2f of 255' % difference)
        # Animations and sub-pixel sampling differ a little between the two
        # GPUs and clocks; a wrong orientation, blend or missing picture
        # differs by tens.
        if difference > 6:
            raise Failure('the web spa differs from the desktop spa by %.2f on average' % difference)


# Every URL the page asked for, from Chromium's network log.
REQUESTS = []


def record_requests(browser):
    for entry in browser.get_log('performance'):
        message = json.loads(entry['message']).get('message', {})
        params = message.get('params', {})
        if message.get('method') == 'Network.requestWillBeSent':
            REQUESTS.append(params['request']['url'])
        elif message.get('method') == 'Network.webSocketCreated':
            REQUESTS.append(params['url'])


def check_requests(browser, origin):
    """Nothing but the page's own origin: no tracker, font, ad or analytics
    host, nothing fetched from elsewhere."""
    record_requests(browser)
    # The network's schemes; the rest (data:, blob:, the browser's own
    # chrome: pages such as its new-tab page) never leave the machine.
    network = ('http:', 'https:', 'ws:', 'wss:', 'ftp:')
    others = [u for u in REQUESTS if u.startswith(network) and not u.startswith(origin + '/')]
    if others:
        raise Failure('the page reached beyond its origin %s: %s' % (origin, ', '.join(others)))
    ours = [u for u in REQUESTS if u.startswith(origin + '/')]
    if not ours:
        raise Failure('no request was recorded: the network log is not working')
    log('%d requests over the network, every one to %s' % (len(ours), origin))


def the_poster_asks_a_grown_up(browser):
    tabs = len(browser.window_handles)
    tap(browser, POSTER_PICTURE, 'the poster (its link asks a grown-up first)')
    wait_game(browser, 0.5)
    if len(browser.window_handles) != tabs:
        raise Failure('the poster opened a page without asking a grown-up')
    press_escape(browser)  # cancels the gate; the poster is as it was
    wait_game(browser, 0.3)


def check_log(browser):
    record_requests(browser)
    lines = [entry.get('message', '') for entry in browser.get_log('browser')]
    for line in lines:
        log('  console: ' + line[:300])
    for line in lines:
        if 'missing image' in line or 'missing sound' in line or 'cannot load' in line \
                or 'cannot decode' in line:
            raise Failure('the game logged a missing or broken asset: ' + line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--page', required=True, help='the folder of shaadi.html')
    parser.add_argument('--desktop', help='the desktop shaadi, for the reference picture')
    parser.add_argument('--out', required=True, help='where screenshots are written')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.page, 'shaadi.html')):
        skip('the web build is not there (%s): run tools/web/build.sh' % args.page)
    os.makedirs(args.out, exist_ok=True)
    server = serve(args.page)
    url = 'http://127.0.0.1:%d/shaadi.html' % server.server_address[1]
    profile = tempfile.mkdtemp(prefix='shaadi-chromium-')
    browser = None
    try:
        browser = open_browser(profile)
        play_into_the_spa(browser, url, args.out, args.desktop)
        check_log(browser)
        reload_keeps_the_settings(browser, url)
        check_log(browser)
        damaged_settings_are_kept_aside(browser, url)
        bad_characters_drop_only_themselves(browser, url)
        damaged_settings_too_large_to_keep_aside_stay(browser, url)
        the_exit_dialog_ends_the_game(browser, args.out)
        check_log(browser)
        check_requests(browser, 'http://127.0.0.1:%d' % server.server_address[1])
    except Failure as failure:
        if browser is not None:
            try:
                screenshot(browser).save(os.path.join(args.out, 'web-failure.png'))
                check_log(browser)
            except Exception:  # the failure below is what matters
                pass
        log('FAILED: %s' % failure)
        log('0 passed, 1 failed')
        return 1
    finally:
        if browser is not None:
            browser.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    log('screenshots in %s' % args.out)
    log('1 passed, 0 failed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
