#!/usr/bin/python3
"""The web build played in headless Chromium, as a phone would play it.

Serves the folder that tools/web/build.sh made through nginx on localhost,
as ./play --web does, and opens it in Debian's Chromium through
chromedriver (Selenium) with a phone's portrait screen and touch emulation.

The phone's walk (--walk phone, the default) plays with touches from the
title into the spa: the poster's close button, Play, the spa's thumbnail
(locked: the rewarded video, answered at once by the web's stand-in,
unlocks it), the thumbnail again. Along the way it checks the page's
loading bar and first frame, that no audio context exists before the first
touch and the music plays after it, the settings' XML in localStorage, the
game's log (no missing image, sound or particle file) and a console with
no warning or error, and reads a screenshot's pixels: black bars above and
below the 9:16 frame on the taller phone screen, and in the frame the same
picture as the desktop build draws of the same walk (run here headless with
the same window shape). Every request the page makes is recorded
(Chromium's network log): one to any other origin than the page's own
fails the test, as the game sends nothing anywhere. A tap on the poster
asks a grown-up first (the family answers): no tab opens, Escape cancels.
Then: the spa's face kept in the lookbook (the site's IndexedDB), found
there after a reload and opened large; Chromium's install criteria met, a reload
with the server stopped played into the spa, the settings over a reload and
a browser restart, a storage that refuses every write, damaged settings,
the exit dialog.

The slow network's walk (--walk slow-network) is a first visit at
1.6 Mbit/s and 150 ms: it measures the bytes and times of
docs/performance.md (logged, and written to --figures; none asserted) and
enters the spa before its pack has arrived: the progress bar, then the spa.

The Hindi walk (--walk hindi) opens the page in a browser whose languages
are Hindi first: the game starts in Hindi once the Hindi pack (its
pictures, words and Devanagari font) is there, with no language stored;
the shaper's glyphs for हिन्दी, शादी and मेहँदी come in visual order, the
sign of "हि" before its consonant; the title and the level select play with
no missing picture or word. Then a browser that prefers English plays with
every other pack and never fetches the Hindi one.

The corner's walk (--walk hindi-corner) opens the page in a browser that
prefers English: the language's place on the title and on the grown-ups'
gate does nothing (no choice stored, no Hindi pack asked for); the gate
passed as a grown-up passes it, Hindi chosen in the corner fetches the
Hindi pack then and not before and starts the page again in Hindi, the
title's logo in its Hindi picture; the choice is kept over a reload, and
English chosen again brings the English logo back.

The lookbook's walk (--walk lookbook) keeps the spa's face twice: each
picture is handed to the page's worker, and after a reload the files read
back from IndexedDB are PNGs with the frame's own pixels; "Save a copy"
through the grown-ups' gate (the numbers asked, tapped) gives a real
download of the look's picture; with the site's quota used up (IndexedDB
aborting every write) a keep is refused, said so, and every older look is
kept.

The new build's walk (--walk new-build) deploys the same files under
another build id while the page is kept: the open page goes on with its
own build, the new worker waits, the next start is the new build and only
its cache is left.

Chromium: headless, no GPU; WebGL comes from ANGLE on SwiftShader
(--use-angle=swiftshader; --use-gl=swiftshader gives no WebGL in Debian's
Chromium 156). --no-sandbox only when running as root.

Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, chromedriver or
Selenium, nginx, or the page is not built).
"""

import argparse
import base64
import io
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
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
# The invitation's thumbnail, and on the card the bride's name and the
# names' line (the "&" and both names) with the date under it.
INVITATION_THUMBNAIL = (597, 384)
BRIDE_NAME = (264, 449)
GROOM_NAME = (504, 449)
# The faces of the invitation's lettering, which come with the title's pack.
CARD_FACES = ('/fonts/DejaVuSans-Oblique.ttf', '/fonts/DejaVuSerif.ttf',
              '/fonts/DejaVuSerif-Italic.ttf')
NAMES_BOX = ((150, 470), (620, 395))

SETTINGS_KEY = 'ShaadiPrep/settings.xml'
# The keep button in a creation screen's top right corner, the title's
# lookbook button and the lookbook's first cell (on the squeezed screens).
KEEP = (712, 918)
TITLE_LOOKBOOK = (560, 501)
FIRST_CELL = (160, 742)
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


# ---- the server ----------------------------------------------------------------------

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


class Server:
    """nginx serving the page's folder on localhost, as ./play --web does
    (tools/web/nginx-conf.sh): the .gz files as they are, the types right.
    stop() and start() again on the same port: the network off and on."""

    def __init__(self, folder, state):
        self.folder = folder
        self.nginx = shutil.which('nginx') or ('/usr/sbin/nginx' if os.path.exists('/usr/sbin/nginx')
                                               else None)
        if not self.nginx:
            skip('nginx is not installed (Debian package nginx-light)')
        self.port = free_port()
        self.state = state
        os.makedirs(state, exist_ok=True)
        self.conf = os.path.join(state, 'nginx.conf')
        self.process = None
        self.start()

    def start(self, folder=None):
        """Serves `folder` from now on, if given: a new build deployed."""
        self.folder = folder or self.folder
        conf = subprocess.run([os.path.join(ROOT, 'tools', 'web', 'nginx-conf.sh'), self.folder,
                               str(self.port), self.state], check=True, capture_output=True,
                              text=True)
        with open(self.conf, 'w') as f:
            f.write(conf.stdout)
        self.process = subprocess.Popen([self.nginx, '-e', 'stderr', '-p', self.state, '-c', self.conf],
                                        stderr=subprocess.PIPE, text=True)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            with socket.socket() as s:
                if s.connect_ex(('127.0.0.1', self.port)) == 0:
                    return
            if self.process.poll() is not None:
                raise Failure('nginx did not start: ' + self.process.stderr.read())
            time.sleep(0.05)
        raise Failure('nginx did not listen on port %d' % self.port)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.process = None

    def url(self, path='shaadi.html'):
        return 'http://127.0.0.1:%d/%s' % (self.port, path)


# ---- the browser --------------------------------------------------------------------

def open_browser(profile, private=False, languages=None):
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
                 '--window-size=%d,%d' % (PHONE_WIDTH, PHONE_HEIGHT)] + (
                     ['--incognito'] if private else []):
        options.add_argument(flag)
    if languages:
        options.add_argument('--lang=' + languages.split(',')[0])
        options.add_experimental_option('prefs', {'intl.accept_languages': languages})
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


def press_key(browser, key, virtual_key):
    log('press ' + key)
    for kind in ('keyDown', 'keyUp'):
        browser.execute_cdp_cmd('Input.dispatchKeyEvent', {
            'type': kind, 'key': key, 'code': key, 'windowsVirtualKeyCode': virtual_key})
        time.sleep(0.08)


def press_escape(browser):
    press_key(browser, 'Escape', 27)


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
    # No sound before the first touch: the context is made by it, so the
    # browser has nothing to warn of.
    if evaluate(browser, "Module.stageAudio.context !== null"):
        raise Failure('the audio context was made before the first touch')
    wait_game(browser, 1.0)  # the poster slides in
    screenshot(browser).save(os.path.join(out, 'web-title.png'))
    the_poster_asks_a_grown_up(browser)
    tap(browser, POSTER_CLOSE, 'the poster\'s close button')
    # The title's music, asked for before the touch, now plays: decoded by
    # the browser from its MP3, through Web Audio.
    music = wait_for('the title music in Web Audio', lambda: evaluate(
        browser, "(a => a && a.context && a.context.state === 'running' && a.music && "
        "a.music.node && a.music.buffer.duration)(Module.stageAudio)"), 10)
    log('the music plays from the first touch: %.1f s of decoded MP3 through Web Audio' % music)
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


def looks(browser):
    return evaluate(browser, 'Module._shaadi_web_looks()')


def lookbook_files(browser):
    return evaluate(browser, "FS.readdir('/lookbook').filter(n => n.startsWith('look-')).sort()")


def a_kept_look_is_there_after_a_reload(browser, url, out):
    """From the spa on show: the keep button keeps its face; after a reload
    (a new page, whose memory starts empty) the lookbook, opened from the
    title, holds it, read back from IndexedDB: one picture, its grid picture
    and its description, as the desktop's folder holds them."""
    if looks(browser) != 0:
        raise Failure('the lookbook is not empty on a first visit')
    tap(browser, KEEP, 'the keep button')
    wait_for('the look in the lookbook', lambda: looks(browser) == 1, 10)
    files = wait_for('the look\'s three files', lambda: (lambda f: f if len(f) == 3 else None)(
        lookbook_files(browser)), 10)
    if not (files[0].endswith('-grid.png') and files[1].endswith('.json')
            and files[2].endswith('.png')):
        raise Failure('the lookbook\'s folder holds %r' % files)
    # The push to IndexedDB is done once the game has had its answer.
    wait_game(browser, 1.0)
    open_page(browser, url)
    wait_for_scene(browser, 'MainScreen', 60)
    if looks(browser) != 1 or lookbook_files(browser) != files:
        raise Failure('after a reload the lookbook holds %r' % lookbook_files(browser))
    open_the_first_look(browser)
    screenshot(browser).save(os.path.join(out, 'web-lookbook-open.png'))
    log('the spa\'s face kept, found after a reload and opened: %s' % ', '.join(files))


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
    # Asked in the page: a copy holding the lone surrogate cannot come back
    # to the test as a string.
    if evaluate(browser, "localStorage.getItem('%s.corrupt') !== null" % SETTINGS_KEY):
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


def names_are_typed_through_the_phones_keyboard(browser, url):
    """On the invitation, a touch on a name focuses the page's hidden field
    over it (a phone opens its own keyboard for it); what the keyboard
    commits is written on the card and the field emptied; Enter puts the
    keyboard away, and then typing writes nothing."""
    open_page(browser, url)
    wait_for_scene(browser, 'MainScreen', 60)
    wait_game(browser, 1.0)
    title_to_level_select(browser)
    tap(browser, INVITATION_THUMBNAIL, 'the invitation (locked: the rewarded video)')
    wait_game(browser, 1.5)
    tap(browser, INVITATION_THUMBNAIL, 'the invitation')
    wait_for_scene(browser, 'Invitationview', 30)
    wait_game(browser, 2.0)
    if not evaluate(browser, "document.getElementById('typing') !== null"):
        raise Failure('the page has no field for the phone\'s keyboard')
    focused = "document.activeElement === document.getElementById('typing')"
    if evaluate(browser, focused):
        raise Failure('the keyboard was asked for before a name was touched')
    (left, top), (right, bottom) = (to_page(p) for p in NAMES_BOX)
    names = lambda: screenshot(browser).crop(
        tuple(round(v * PHONE_DENSITY) for v in (left, top, right, bottom)))
    empty = names()
    tap(browser, BRIDE_NAME, "the bride's name")
    wait_for('the hidden field focused', lambda: evaluate(browser, focused), 5)
    box = json.loads(evaluate(
        browser, "JSON.stringify(document.getElementById('typing').getBoundingClientRect())"))
    x, y = to_page(BRIDE_NAME)
    if not (box['left'] <= x <= box['right'] and box['top'] <= y <= box['bottom']):
        raise Failure('the hidden field is not over the name: %r, the name at %r' % (box, (x, y)))
    browser.execute_cdp_cmd('Input.insertText', {'text': 'Priya'})
    wait_game(browser, 0.5)
    if evaluate(browser, "document.getElementById('typing').value") != '':
        raise Failure('the typed text stayed in the hidden field')
    press_key(browser, 'Enter', 13)
    wait_for('the hidden field blurred', lambda: not evaluate(browser, focused), 5)
    wait_game(browser, 0.5)
    written = names()
    if mean_difference(empty, written) < 1:
        raise Failure('nothing was written on the card')
    if scene(browser) != 'Invitationview':
        raise Failure('Enter left the invitation')
    browser.execute_cdp_cmd('Input.insertText', {'text': 'xyz'})
    wait_game(browser, 0.5)
    if mean_difference(written, names()) > 0.5:
        raise Failure('typing wrote on the card after the keyboard was put away')
    log('a name touched focuses the page\'s field over it; its text is written on the card')
    for path in CARD_FACES:
        if not evaluate(browser, "FS.analyzePath('%s').exists" % path):
            raise Failure('the invitation\'s lettering has no %s' % path)
    # In English the Devanagari font has not come (it is the Hindi pack's):
    # a Devanagari name is refused, not written as an empty line; the same
    # name then takes Latin letters.
    def type_groom_name(text):
        tap(browser, GROOM_NAME, "the groom's name")
        wait_for('the hidden field focused', lambda: evaluate(browser, focused), 5)
        browser.execute_cdp_cmd('Input.insertText', {'text': text})
        wait_game(browser, 0.3)
        press_key(browser, 'Enter', 13)
        wait_for('the hidden field blurred', lambda: not evaluate(browser, focused), 5)
        wait_game(browser, 0.8)  # the refusal's shake is over
        return names()
    if mean_difference(written, type_groom_name('प्रिया')) > 0.5:
        raise Failure('Devanagari without its font changed the card')
    if mean_difference(written, type_groom_name('Rahul')) < 1:
        raise Failure('the groom\'s name took nothing after the refusal')
    log('the lettering\'s faces are there; Devanagari without its font is refused')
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


# Not the game's: the driver's own ReadPixels for a screenshot on
# SwiftShader, and the test's helper page, which has no icon.
NOT_THE_GAMES = ('GPU stall due to ReadPixels', '/favicon.ico', '/no-game-here.html')


def check_log(browser):
    record_requests(browser)
    entries = browser.get_log('browser')
    for entry in entries:
        log('  console: %s %s' % (entry.get('level', ''), entry.get('message', '')[:300]))
    for entry in entries:
        line = entry.get('message', '')
        if 'missing image' in line or 'missing sound' in line or 'cannot load' in line \
                or 'cannot decode' in line or 'could not be decoded' in line:
            raise Failure('the game logged a missing or broken asset: ' + line)
        if entry.get('level') in ('SEVERE', 'WARNING') and not any(
                known in line for known in NOT_THE_GAMES):
            raise Failure('the console shows a warning or an error: ' + line)


# ---- the page a phone keeps -----------------------------------------------------------

def the_page_can_be_installed(browser):
    """Chromium's own install criteria: the manifest read without errors,
    the icons fetched, the service worker active and controlling the page."""
    manifest = browser.execute_cdp_cmd('Page.getAppManifest', {})
    if manifest.get('errors'):
        raise Failure('the app manifest has errors: %s' % manifest['errors'])
    data = json.loads(manifest.get('data') or '{}')
    for key in ('name', 'short_name', 'start_url', 'display', 'orientation', 'theme_color',
                'background_color'):
        if not data.get(key):
            raise Failure('the app manifest has no %s' % key)
    purposes = {(i.get('sizes'), i.get('purpose', 'any')) for i in data.get('icons', [])}
    for wanted in (('192x192', 'any'), ('512x512', 'any'), ('512x512', 'maskable')):
        if wanted not in purposes:
            raise Failure('the app manifest lacks the icon %s %s' % wanted)
    wait_for('the service worker controlling the page', lambda: evaluate(
        browser, "navigator.serviceWorker.controller !== null"), 20)
    state = evaluate(browser, "navigator.serviceWorker.controller.state")
    if state != 'activated':
        raise Failure('the service worker is %s, not activated' % state)
    errors = wait_for('the install criteria met', lambda: (lambda e: e if e == [] else None)(
        browser.execute_cdp_cmd('Page.getInstallabilityErrors', {})
        .get('installabilityErrors')) or 'none', 20)
    if errors != 'none':
        raise Failure('Chromium would not install the page: %s' % errors)
    log('the page can be installed: manifest %s read (%s, %s), service worker %s'
        % (manifest.get('url'), data['display'], data['orientation'], state))


def every_pack_arrives(browser):
    wait_for('every pack', lambda: evaluate(browser, 'Module.allPacksMs'), 120)
    names = evaluate(browser, "Module.stagePacks.packs.map(p => p.name).join(' ')")
    log('every pack is there: %s' % names)


def title_to_level_select(browser, seconds=30):
    """From the title on show: the poster closed, Play, the level select."""
    tap(browser, POSTER_CLOSE, 'the poster\'s close button')
    wait_game(browser, 1.5)
    tap(browser, PLAY, 'Play')
    wait_for_scene(browser, 'LevelScreen', seconds)
    wait_game(browser, 1.5)


def offline_reload_plays(browser, server, url, out):
    """With the server stopped, a reload starts from the service worker's
    copy and plays from the title into an activity."""
    server.stop()
    log('the network is off (the server stopped)')
    try:
        open_page(browser, url)
        wait_for_scene(browser, 'MainScreen', 60)
        wait_game(browser, 1.0)
        screenshot(browser).save(os.path.join(out, 'web-offline-title.png'))
        title_to_level_select(browser)
        tap(browser, SPA_THUMBNAIL, 'the spa, unlocked before')
        wait_for_scene(browser, 'Spa_View', 30)
        wait_game(browser, 2.0)
        screenshot(browser).save(os.path.join(out, 'web-offline-spa.png'))
        log('offline: the page started from its copy and the spa plays')
    finally:
        server.start()


def restart_keeps_the_settings(profile):
    """A new browser on the same profile: the unlocked spa is still there."""
    browser = open_browser(profile)
    try:
        browser.get(SERVER_URL[0])
        wait_for('the page', lambda: evaluate(browser, "typeof Module !== 'undefined'"), 20)
        if not unlocked(browser):
            raise Failure('the unlocked spa is gone after a browser restart: %r'
                          % stored(browser, SETTINGS_KEY))
        log('after a browser restart the settings still hold the unlocked spa')
        check_log(browser)
    finally:
        browser.quit()


def refused_storage_is_said_once(browser, url):
    """A storage that refuses every write (full, or a private window's): the
    game plays on, the page says so once, and what was stored stays."""
    script = browser.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': (
        "Storage.prototype.setItem = function () {"
        " throw new DOMException('the quota is used up', 'QuotaExceededError'); };")})
    try:
        open_page(browser, url)
        # What the page before saved as it went.
        before = stored(browser, SETTINGS_KEY)
        wait_for_scene(browser, 'MainScreen', 60)
        wait_game(browser, 1.0)
        tap(browser, POSTER_CLOSE, 'the poster\'s close button')
        wait_game(browser, 1.5)
        notice = wait_for('the storage notice', lambda: evaluate(
            browser, "!document.getElementById('notice').classList.contains('hidden') && "
            "document.getElementById('notice').textContent"), 10)
        shown = evaluate(browser, "Object.keys(noticesShown).length")
        log('refused storage: the page says "%s" (%d notice)' % (notice, shown))
        if 'storage' not in notice or shown != 1:
            raise Failure('the storage notice is not the one clear message: %r' % notice)
        tap(browser, PLAY, 'Play')
        wait_for_scene(browser, 'LevelScreen', 30)
    finally:
        browser.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument',
                                {'identifier': script['identifier']})
    if stored(browser, SETTINGS_KEY) != before:
        raise Failure('the refused storage lost what was stored')
    log('what was stored before is kept')


# The figures of the network: 1.6 Mbit/s down, 750 kbit/s up, 150 ms.
THROTTLED = {'offline': False, 'latency': 150, 'downloadThroughput': 1.6e6 / 8,
             'uploadThroughput': 750e3 / 8}


def transferred(browser):
    """Bytes over the wire so far: the finished requests' transfer sizes and
    what has come of the pack on its way."""
    return evaluate(browser, """(() => {
        let bytes = 0;
        for (const e of performance.getEntriesByType('navigation').concat(
                 performance.getEntriesByType('resource'))) bytes += e.transferSize || 0;
        const packs = Module.stagePacks ? Module.stagePacks.packs : [];
        const done = new Set(performance.getEntriesByType('resource').map(e => e.name));
        for (const p of packs) if (!p.present && p.received) bytes += p.received;
        return bytes; })()""")


def streamed_activity_waits_with_a_bar(profile_root, url, out):
    """A first visit on a slow network: the figures measured, and the spa,
    whose pack comes last, entered before it has arrived: the progress bar
    shows until it can start. Returns the figures."""
    profile = tempfile.mkdtemp(prefix='throttled-', dir=profile_root)
    browser = open_browser(profile)
    figures = {}
    try:
        browser.execute_cdp_cmd('Network.enable', {})
        browser.execute_cdp_cmd('Network.emulateNetworkConditions', THROTTLED)
        started = time.monotonic()
        browser.get(url)
        wait_for('the loading bar', lambda: evaluate(
            browser, "document.getElementById('bar') !== null"), 30)
        figures['first frame (ms)'] = wait_for('the first frame', lambda: evaluate(
            browser, 'Module.firstFrameMs'), 60)
        figures['bytes before the first frame'] = evaluate(browser, """(() => {
            let bytes = 0;
            for (const e of performance.getEntriesByType('navigation').concat(
                     performance.getEntriesByType('resource')))
                if (e.responseEnd <= Module.firstFrameMs) bytes += e.transferSize || 0;
            return bytes; })()""")
        wait_for_scene(browser, 'MainScreen', 120)
        figures['title takes a touch (ms)'] = evaluate(browser, 'performance.now()')
        figures['bytes before the title takes a touch'] = transferred(browser)
        log('throttled: first frame at %.0f ms after %d bytes; the title at %.0f ms after %d bytes'
            % (figures['first frame (ms)'], figures['bytes before the first frame'],
               figures['title takes a touch (ms)'], figures['bytes before the title takes a touch']))
        wait_game(browser, 1.0)
        title_to_level_select(browser, 120)
        tap(browser, SPA_THUMBNAIL, 'the spa (locked: the rewarded video)')
        wait_for('the unlocked spa in localStorage', lambda: unlocked(browser), 10)
        wait_game(browser, 1.0)
        if evaluate(browser, "Module.stagePacks.packs.find(p => p.name === 'spa').present"):
            raise Failure('the spa\'s pack came before the spa was entered: nothing to wait for')
        tap(browser, SPA_THUMBNAIL, 'the spa, before its pack has arrived')
        percent = wait_for('the progress bar', lambda: evaluate(
            browser, "!document.getElementById('wait').classList.contains('hidden') && "
            "document.getElementById('wait-text').textContent"), 10)
        log('the spa waits for its pack: "%s"' % percent)
        if scene(browser) != 'LevelScreen':
            raise Failure('the spa came in before its pictures: %s' % scene(browser))
        wait_game(browser, 0.5)
        screenshot(browser).save(os.path.join(out, 'web-pack-progress.png'))
        wait_for_scene(browser, 'Spa_View', 120)
        if not evaluate(browser, "document.getElementById('wait').classList.contains('hidden')"):
            raise Failure('the progress bar stays after the spa came in')
        every_pack_arrives(browser)
        figures['whole game (ms)'] = evaluate(browser, 'Module.allPacksMs')
        figures['bytes of the whole game'] = transferred(browser)
        log('throttled: the whole game after %.0f ms and %d bytes'
            % (figures['whole game (ms)'], figures['bytes of the whole game']))
        check_log(browser)
    finally:
        browser.quit()
    return figures


# ---- the game in Hindi ------------------------------------------------------------

# What HarfBuzz makes of the words, by the names of the Devanagari font's
# glyphs (each begins so): the sign of i drawn before its consonant, न's
# half form before द, the signs of e and the candrabindu riding on their
# letters with no advance of their own.
SHAPED = [
    ('हि', ['ivowelsign', 'hadeva']),
    ('हिन्दी', ['ivowelsign', 'hadeva', 'naprehalf', 'dadeva', 'iivowelsign']),
    ('शादी', ['shadeva', 'aavowelsign', 'dadeva', 'iivowelsign']),
    ('मेहँदी', ['madeva', 'evowelsign', 'hadeva', 'candrabindu', 'dadeva', 'iivowelsign']),
]
RIDING = ('evowelsign', 'candrabindu')


def pack_present(browser, name):
    return evaluate(browser, "(p => !!(p && p.present))(Module.stagePacks.packs.find("
                    "p => p.name === '%s'))" % name)


def shaped(browser, text):
    return json.loads(evaluate(browser, "Module.ccall('shaadi_web_shape', 'string', "
                                        "['string'], [%s])" % json.dumps(text)))


def the_shaper_sets_hindi_in_visual_order(browser):
    for text, expected in SHAPED:
        glyphs = shaped(browser, text)
        names = [g[0] for g in glyphs]
        log('shaped %s: %s' % (text, ' '.join('%s@%.1f' % (g[0], g[1]) for g in glyphs)))
        if len(names) != len(expected) or not all(
                n.startswith(e) for n, e in zip(names, expected)):
            raise Failure('%s is shaped as %s, not %s' % (text, names, expected))
        pens = [g[1] for g in glyphs if not g[0].startswith(RIDING)]
        if pens != sorted(pens) or len(set(pens)) != len(pens):
            raise Failure('the glyphs of %s are not left to right: %s' % (text, glyphs))
    sign, ha = shaped(browser, 'हि')
    if not sign[1] < ha[1]:
        raise Failure('the sign of i stands at %.1f, not left of its consonant at %.1f'
                      % (sign[1], ha[1]))


def hindi_from_the_browsers_languages(profile, url, out):
    """A browser that prefers Hindi: the game in Hindi, shaped."""
    browser = open_browser(profile, languages='hi-IN,hi,en-GB')
    try:
        languages = evaluate(browser, "navigator.languages.join(',')")
        log('the browser\'s languages: %s' % languages)
        if not languages.startswith('hi'):
            raise Failure('the browser does not prefer Hindi: %s' % languages)
        open_page(browser, url)
        wait_for_scene(browser, 'MainScreen', 60)
        if not pack_present(browser, 'hi'):
            raise Failure('the game started in Hindi without the Hindi pack')
        settings = evaluate(browser, "localStorage.getItem('%s') || ''" % SETTINGS_KEY)
        if 'name="language"' in settings:
            raise Failure('the browser\'s language was stored as a choice: %s' % settings)
        the_shaper_sets_hindi_in_visual_order(browser)
        wait_game(browser, 1.0)
        screenshot(browser).save(os.path.join(out, 'web-hi-title.png'))
        title_to_level_select(browser)
        screenshot(browser).save(os.path.join(out, 'web-hi-level-select.png'))
        check_log(browser)
        missing = evaluate(browser, "Module.stagePacks.packs.find(p => p.name === 'hi')"
                                    ".files.filter(f => !FS.analyzePath(f.path).exists)"
                                    ".map(f => f.path).join(' ')")
        if missing:
            raise Failure('the Hindi pack\'s files are not all there: ' + missing)
        for path in ('/assets/hi/index.txt', '/assets/hi/words.tsv',
                     '/fonts/NotoSansDevanagari-Regular.ttf'):
            if not evaluate(browser, "FS.analyzePath('%s').exists" % path):
                raise Failure('the Hindi game has no %s' % path)
    finally:
        browser.quit()


def english_never_fetches_hindi(profile, url, out):
    """A browser that prefers English: every pack but the Hindi one."""
    browser = open_browser(profile, languages='en-GB,en')
    REQUESTS.clear()  # the Hindi browser's are not this one's
    try:
        open_page(browser, url)
        wait_for_scene(browser, 'MainScreen', 60)
        every_pack_arrives(browser)
        wait_game(browser, 1.0)  # the poster slides in
        try:
            title_to_level_select(browser)
        except Failure:
            screenshot(browser).save(os.path.join(out, 'web-failure.png'))
            raise
        check_log(browser)
        hindi = [u for u in REQUESTS if '/packs/hi.pack' in u]
        if hindi or pack_present(browser, 'hi'):
            raise Failure('an English player fetched the Hindi pack: %s' % hindi)
        log('an English player has every pack but the Hindi one')
    finally:
        browser.quit()


# ---- the page's own lines in the player's language ------------------------------

# Every line the loading panel, the wait bar and the notice show, as they
# come: recorded from before the page's own script runs.
RECORD_PAGE_LINES = """
window.pageLinesSeen = [];
new MutationObserver(function () {
  for (const id of ['status', 'wait-text', 'notice']) {
    const element = document.getElementById(id);
    const text = element && element.textContent;
    if (text && window.pageLinesSeen.indexOf(text) < 0) window.pageLinesSeen.push(text);
  }
}).observe(document, {subtree: true, childList: true, characterData: true});
"""

# The page's lines in each language, exactly; loading's with its megabytes.
PAGE_LINES = {
    'en': {
        'lang': 'en', 'title': 'Shaadi Prep',
        'loading': r'Loading… \d+\.\d of \d+\.\d MB', 'starting': 'Starting…',
        'ended': 'Thanks for playing! Reload the page to play again.',
        'wait': 'Getting it ready… 42%', 'network': 'Waiting for the network…',
        'storage': 'This browser will not store more of the game (its storage is full or '
                   'turned off). Play on: nothing saved so far is lost, but new progress may '
                   'not be kept.',
    },
    'hi': {
        'lang': 'hi', 'title': 'शादी की तैयारी',
        'loading': r'लोड हो रहा है… \d+\.\d / \d+\.\d MB', 'starting': 'शुरू हो रहा है…',
        'ended': 'खेलने के लिए शुक्रिया! फिर से खेलने के लिए पेज दोबारा खोलो।',
        'wait': 'तैयार हो रहा है… 42%', 'network': 'इंटरनेट का इंतज़ार है…',
        'storage': 'यह ब्राउज़र खेल का और कुछ नहीं रख सकता (जगह भर गई है या बंद है)। '
                   'खेलते रहो: अब तक का सब सुरक्षित है, पर आगे का शायद न बचे।',
    },
}


def page_lines_open(browser, url):
    browser.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': RECORD_PAGE_LINES})
    open_page(browser, url)
    return evaluate(browser, 'window.pageLinesSeen')


def check_loading_lines(seen, language, when):
    lines = PAGE_LINES[language]
    if not any(re.fullmatch(lines['loading'], line) for line in seen) or \
            lines['starting'] not in seen:
        raise Failure('%s: the loading panel did not say %r and %r: %s'
                      % (when, lines['loading'], lines['starting'], seen))
    other = 'hi' if language == 'en' else 'en'
    wrong = [line for line in seen if re.fullmatch(PAGE_LINES[other]['loading'], line)
             or line == PAGE_LINES[other]['starting']]
    if wrong:
        raise Failure('%s: the loading panel said %s in the other language' % (when, wrong))


def check_page_language(browser, language, when):
    lines = PAGE_LINES[language]
    shown = evaluate(browser, "[document.documentElement.lang, document.title, "
                              "document.querySelector('#panel h1').textContent]")
    if shown != [lines['lang'], lines['title'], lines['title']]:
        raise Failure('%s: the page is not in %s: %s' % (when, language, shown))


def check_later_lines(browser, language):
    """The wait bar, the network's line and the storage notice, as the
    game's packs and storage ask the page for them."""
    lines = PAGE_LINES[language]
    wait = browser.execute_script("Module.onPackWait(0.42); "
                                  "return document.getElementById('wait-text').textContent")
    network = browser.execute_script("Module.onPackProblem('test'); Module.packProblem = null; "
                                     "Module.onPackWait(-1); "
                                     "return document.getElementById('wait-text').textContent")
    storage = browser.execute_script("Module.onStorageProblem('test'); "
                                     "return document.getElementById('notice').textContent")
    if [wait, network, storage] != [lines['wait'], lines['network'], lines['storage']]:
        raise Failure('the page\'s later lines are not %s\'s: %r' % (language,
                                                                   [wait, network, storage]))


def exit_line(browser):
    wait_for_scene(browser, 'MainScreen', 60)
    wait_game(browser, 1.0)
    tap(browser, POSTER_CLOSE, 'the poster\'s close button')
    wait_game(browser, 1.5)
    press_escape(browser)
    wait_game(browser, 0.8)
    click(browser, EXIT_YES, 'YES in the exit dialog')
    wait_for('the end of the game', lambda: evaluate(browser, 'Module.gameEnded'), 5)
    return evaluate(browser, "document.getElementById('status').textContent")


def with_language_chosen(browser, number):
    """The game's settings with a language chosen (1 English, 2 Hindi), as
    the grown-ups' corner stores it."""
    text = evaluate(browser, "localStorage.getItem('%s') || ''" % SETTINGS_KEY)
    line = '<int name="language" value="%d" />' % number
    if 'name="language"' in text:
        text = re.sub(r'<int name="language" value="\d+" />', line, text)
    else:
        at = text.rindex('</')
        text = text[:at] + line + '\n' + text[at:]
    evaluate(browser, "localStorage.setItem('%s', %s)" % (SETTINGS_KEY, json.dumps(text)))


def the_pages_lines_are_in_the_players_language(profile_root, url, out):
    """The loading panel, the wait bar, the notices and the last line in
    the language the game plays in: the browser's, then the stored choice."""
    for language, languages in (('hi', 'hi-IN,en-GB'), ('en', 'en-GB,hi-IN')):
        browser = open_browser(os.path.join(profile_root, language), languages=languages)
        try:
            seen = page_lines_open(browser, url)
            check_loading_lines(seen, language, 'a first visit in ' + languages)
            check_page_language(browser, language, 'a first visit in ' + languages)
            check_later_lines(browser, language)
            ended = exit_line(browser)
            if ended != PAGE_LINES[language]['ended']:
                raise Failure('the last line in %s is %r' % (language, ended))
            if language == 'hi':
                screenshot(browser).save(os.path.join(out, 'web-hi-ended.png'))
            log('the page speaks %s from its first line to its last' % language)
            check_log(browser)
        finally:
            browser.quit()

    # The stored choice wins over the browser's languages: the game tells
    # the page, which is in Hindi at once and from the first line next time.
    browser = open_browser(os.path.join(profile_root, 'en'), languages='en-GB,en')
    try:
        open_page(browser, url)
        wait_for_scene(browser, 'MainScreen', 60)
        with_language_chosen(browser, 2)
        seen = page_lines_open(browser, url)
        check_page_language(browser, 'hi', 'Hindi chosen, the browser in English')
        seen = page_lines_open(browser, url)
        check_loading_lines(seen, 'hi', 'the next start with Hindi chosen')
        with_language_chosen(browser, 1)
        page_lines_open(browser, url)
        check_page_language(browser, 'en', 'English chosen again')
        seen = page_lines_open(browser, url)
        check_loading_lines(seen, 'en', 'the next start with English chosen')
        check_log(browser)
        log('the stored choice says the page\'s language over the browser\'s')
    finally:
        browser.quit()


# ---- Hindi chosen in the grown-ups' corner ---------------------------------------

# The title's padlock (the grown-ups' gate), and in the corner over it the
# language's button and Done; the title's logo, the picture that carries
# the game's name (design points).
PADLOCK = (712, 928)
CORNER_LANGUAGE = (560, 383)
CORNER_DONE = (384, 180)
TITLE_LOGO = ((80, 890), (690, 690))
# The gate's keypad, as a phone's: 1 2 3 / 4 5 6 / 7 8 9 / 0.
GATE_COLUMNS, GATE_ROWS = (224, 384, 544), (600, 490, 380, 270)


def gate_key(number):
    if number == 0:
        return GATE_COLUMNS[1], GATE_ROWS[3]
    return GATE_COLUMNS[(number - 1) % 3], GATE_ROWS[(number - 1) // 3]


def gate(browser):
    """The open grown-ups' gate as the desktop's dump shows it (its words and
    the numbers they ask for), or None when it is closed."""
    return json.loads(evaluate(browser, "UTF8ToString(Module._shaadi_web_gate())"))


def gate_task(browser):
    """The digits the open gate asks for in words; empty when it is closed."""
    asked = gate(browser)
    return ''.join(str(n) for n in asked['task']) if asked else ''


def pass_the_gate(browser):
    """Taps the numbers the gate asks for, as a grown-up reads them."""
    task = wait_for('the grown-ups\' gate', lambda: gate_task(browser), 5)
    for digit in task:
        tap(browser, gate_key(int(digit)), 'the gate\'s ' + digit)
        wait_game(browser, 0.2)
    if gate_task(browser):
        raise Failure('the gate is still open after its numbers %s' % task)


def stored_language(browser):
    text = evaluate(browser, "localStorage.getItem('%s') || ''" % SETTINGS_KEY)
    found = re.search(r'<int name="language" value="(\d+)" />', text)
    return int(found.group(1)) if found else None


def in_the_page(check):
    """`check` asked of a page that may be starting again: false while
    the new page has no game yet."""
    from selenium.common.exceptions import WebDriverException
    try:
        return check()
    except WebDriverException:
        return False


def hindi_pack_requests(browser):
    record_requests(browser)
    return [u for u in REQUESTS if '/packs/hi.pack' in u]


def title_logos(browser):
    """The title's logo at four moments of its breath, a third of a second
    apart."""
    (left, top), (right, bottom) = (to_page(p) for p in TITLE_LOGO)
    box = tuple(round(v * PHONE_DENSITY) for v in (left, top, right, bottom))
    shots = []
    for _ in range(4):
        shots.append(screenshot(browser).crop(box))
        wait_game(browser, 0.33)
    return shots


def logo_difference(these, those):
    """The closest two pictures of two breathing logos come, on average."""
    return min(mean_difference(a, b) for a in these for b in those)


def open_the_title(browser, url):
    """A fresh start of the page, on the title with its poster closed."""
    open_page(browser, url)
    wait_for_scene(browser, 'MainScreen', 60)
    wait_game(browser, 1.0)  # the poster slides in
    tap(browser, POSTER_CLOSE, 'the poster\'s close button')
    wait_game(browser, 1.5)


def open_the_corner(browser):
    tap(browser, PADLOCK, 'the padlock')
    wait_game(browser, 0.5)
    pass_the_gate(browser)
    wait_game(browser, 0.5)


def the_language_waits_for_the_gate(browser):
    """The language's place touched on the title, then on the open gate (a
    key of its keypad): no choice stored, no Hindi pack asked for."""
    tap(browser, CORNER_LANGUAGE, 'where the language is chosen, on the title')
    wait_game(browser, 0.5)
    tap(browser, PADLOCK, 'the padlock')
    wait_game(browser, 0.5)
    tap(browser, CORNER_LANGUAGE, 'where the language is chosen, on the gate')
    wait_game(browser, 1.0)
    if stored_language(browser) is not None or hindi_pack_requests(browser) or \
            pack_present(browser, 'hi') or scene(browser) != 'MainScreen':
        raise Failure('the language changed before the gate was passed: %r, %r'
                      % (stored_language(browser), hindi_pack_requests(browser)))
    press_escape(browser)  # the gate cancelled
    wait_game(browser, 0.5)
    if gate_task(browser):
        raise Failure('Escape left the gate open')
    log('before the gate is passed, the language\'s place does nothing')


def hindi_chosen_in_the_corner(profile, url, out):
    """A page opened in English; Hindi chosen in the grown-ups' corner behind
    its gate: the Hindi pack fetched then and not before, the title's words
    in Hindi pictures, the choice kept over a reload; English chosen again
    goes back."""
    browser = open_browser(profile, languages='en-GB,en')
    REQUESTS.clear()
    try:
        open_page(browser, url)
        every_pack_arrives(browser)
        open_the_title(browser, url)
        english = title_logos(browser)
        english[0].save(os.path.join(out, 'web-corner-english-logo.png'))
        the_language_waits_for_the_gate(browser)

        open_the_corner(browser)
        if hindi_pack_requests(browser) or pack_present(browser, 'hi'):
            raise Failure('the Hindi pack came before Hindi was chosen: %r'
                          % hindi_pack_requests(browser))
        tap(browser, CORNER_LANGUAGE, 'Hindi, in the corner')
        # The pack is fetched, then the page starts again in Hindi.
        wait_for('the Hindi pack', lambda: hindi_pack_requests(browser), 30)
        wait_for('the page started again in Hindi', lambda: in_the_page(
            lambda: pack_present(browser, 'hi') and scene(browser) == 'MainScreen'), 120)
        if stored_language(browser) != 2:
            raise Failure('Hindi was not stored: %r' % stored_language(browser))
        log('Hindi chosen: the Hindi pack fetched then (%s)' % hindi_pack_requests(browser)[0])
        wait_game(browser, 1.0)
        tap(browser, POSTER_CLOSE, 'the poster\'s close button')
        wait_game(browser, 1.5)
        hindi = title_logos(browser)
        hindi[0].save(os.path.join(out, 'web-corner-hindi-logo.png'))
        check_log(browser)

        open_the_title(browser, url)
        again = title_logos(browser)
        if stored_language(browser) != 2 or not pack_present(browser, 'hi'):
            raise Failure('the Hindi choice did not survive a reload')
        check_log(browser)

        open_the_corner(browser)
        tap(browser, CORNER_LANGUAGE, 'English, in the corner')
        wait_game(browser, 1.0)
        if stored_language(browser) != 1:
            raise Failure('English was not stored: %r' % stored_language(browser))
        tap(browser, CORNER_DONE, 'Done')
        wait_game(browser, 0.5)
        check_log(browser)
        # Shot as the others were, a moment after a start: the logo comes in
        # and then breathes.
        open_the_title(browser, url)
        if stored_language(browser) != 1:
            raise Failure('the English choice did not survive a reload')
        back = title_logos(browser)
        back[0].save(os.path.join(out, 'web-corner-english-again-logo.png'))
        check_log(browser)
        # The logo breathes and petals cross it: the same language's pictures
        # differ by a few levels (more on a loaded machine, where the shots
        # fall at other moments of the breath), the other language's words
        # by tens. Each later logo must be much nearer its own language's
        # than the other's.
        same_hindi, same_english = logo_difference(hindi, again), logo_difference(english, back)
        across = logo_difference(english, hindi)
        again_to_english, back_to_hindi = logo_difference(english, again), logo_difference(hindi, back)
        log('the title\'s logo: English against Hindi %.1f; Hindi after a reload %.1f (%.1f from '
            'English); English chosen again %.1f (%.1f from Hindi)' %
            (across, same_hindi, again_to_english, same_english, back_to_hindi))
        if not (across > 2 * max(same_hindi, 1.0) and 2 * same_hindi < again_to_english and
                2 * same_english < back_to_hindi):
            raise Failure('the title\'s words did not change with the language')
        log('Hindi chosen behind the gate, kept over a reload; English chosen again goes back')
    finally:
        browser.quit()


def another_build(folder, into):
    """The same build under another id, as a new build would be deployed:
    the page and the service worker name it (the files' bytes are the
    same, so their hashes hold)."""
    shutil.copytree(folder, into)
    with open(os.path.join(folder, 'shaadi.html')) as f:
        old = re.search(r"var build = '([0-9a-f]+)'", f.read()).group(1)
    new = 'f' * len(old) if old != 'f' * len(old) else '0' * len(old)
    for name in ('shaadi.html', 'sw.js'):
        path = os.path.join(into, name)
        with open(path) as f:
            text = f.read().replace(old, new)
        with open(path, 'w') as f:
            f.write(text)
        if os.path.exists(path + '.gz'):
            os.remove(path + '.gz')
    return old, new


def kept_builds(browser):
    return browser.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "caches.keys().then(keys => done(keys.sort()), e => done(['error: ' + e]));")


def a_new_build_takes_over_at_the_next_start(browser, server, url):
    """A new build on the server: the open page goes on with its own build;
    its next start is the new build, whose cache alone is left."""
    # A folder nginx's workers may read (the profile's is the test's alone).
    deployed = tempfile.mkdtemp(prefix='shaadi-next-build-')
    os.chmod(deployed, 0o755)
    old, new = another_build(server.folder, os.path.join(deployed, 'web'))
    first = server.folder
    server.stop()
    server.start(os.path.join(deployed, 'web'))
    try:
        open_page(browser, url)
        if evaluate(browser, 'Module.buildId') != old:
            raise Failure('the kept build did not start while the new one was only on the server')
        # The browser looks for a new worker on its own schedule (headless
        # Chromium here not within the test's patience): asked at once.
        browser.set_script_timeout(120)
        asked = time.monotonic()
        browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.getRegistration().then(r => r.update())"
            ".then(() => done(true), () => done(false));")
        log('the look for a new build took %.1f s' % (time.monotonic() - asked))
        wait_for('the new build\'s worker waiting', lambda: browser.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "navigator.serviceWorker.getRegistration().then(r => done(!!(r && r.waiting)));"),
            30)
        if kept_builds(browser) != ['shaadi-' + old, 'shaadi-' + new]:
            raise Failure('the caches while the new build waits: %s' % kept_builds(browser))
        log('the new build %s waits while the page of %s is open' % (new, old))
        # The next start: the page closed (another page in its tab) and opened.
        browser.get('about:blank')
        time.sleep(1.0)
        open_page(browser, url)
        if evaluate(browser, 'Module.buildId') != new:
            raise Failure('the next start is still the old build')
        wait_for_scene(browser, 'MainScreen', 60)
        every_pack_arrives(browser)
        keys = kept_builds(browser)
        if keys != ['shaadi-' + new]:
            raise Failure('the old build\'s cache is still there: %s' % keys)
        log('the next start is the new build; its cache alone is kept: %s' % keys)
    finally:
        server.stop()
        server.start(first)
        shutil.rmtree(deployed, ignore_errors=True)


def a_private_window_plays(profile, url):
    """A private window: whatever it refuses is caught, the game plays."""
    browser = open_browser(profile, private=True)
    try:
        open_page(browser, url)
        wait_for_scene(browser, 'MainScreen', 60)
        wait_game(browser, 1.0)
        title_to_level_select(browser)
        log('a private window plays into the level select')
        check_log(browser)
    finally:
        browser.quit()


# ---- the lookbook's pictures, downloads and quota ---------------------------------

# What the game hands its picture worker, copied as it goes (the bands are
# transferred, so the copy is taken first).
RECORD_HANDED_OVER = """
(() => {
  const post = Worker.prototype.postMessage;
  const pictures = window.shaadiHandedOver = [];
  Worker.prototype.postMessage = function (message, transfer) {
    if (message && message.size !== undefined)
      pictures.push({ticket: message.ticket, width: message.width, height: message.height,
                     pixels: new Uint8Array(message.size), had: 0});
    const picture = pictures.find(p => message && p.ticket === message.ticket);
    if (picture && message.band) {
      picture.pixels.set(new Uint8Array(message.band), picture.had);
      picture.had += message.band.byteLength;
    }
    return post.call(this, message, transfer);
  };
})();
"""
# The "Save a copy" pill of a look opened large (on the squeezed screen),
# and the gate's keys (a
# phone's keypad, 0 under 8), in design points.
SAVE_A_COPY = (230, 175)


def bytes_in_page(browser, expression):
    """The bytes of a Uint8Array the page makes, brought over as base64."""
    browser.set_script_timeout(60)
    url = browser.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "const reader = new FileReader();"
        "reader.onload = () => done(reader.result);"
        "reader.readAsDataURL(new Blob([%s]));" % expression)
    return base64.b64decode(url.split(',', 1)[1])


def lookbook_file(browser, name):
    return bytes_in_page(browser, "FS.readFile('/lookbook/%s')" % name)


def png_pixels(data):
    """A PNG's colour type (from its header) and its pixels as RGB bytes."""
    from PIL import Image
    if data[:8] != b'\x89PNG\r\n\x1a\n' or data[12:16] != b'IHDR':
        raise Failure('not a PNG file: %r' % data[:16])
    image = Image.open(io.BytesIO(data))
    return data[25], image.size, image.convert('RGB').tobytes()


def rgb_of(rgba):
    return bytes(b for i, b in enumerate(rgba) if i % 4 != 3)


def play_into_the_spa_unlocked(browser, url):
    open_page(browser, url)
    wait_for_scene(browser, 'MainScreen', 60)
    every_pack_arrives(browser)
    wait_game(browser, 1.0)
    title_to_level_select(browser)
    tap(browser, SPA_THUMBNAIL, 'the spa (locked: the rewarded video)')
    wait_for('the unlocked spa in localStorage', lambda: unlocked(browser), 10)
    wait_game(browser, 1.0)
    tap(browser, SPA_THUMBNAIL, 'the spa, unlocked')
    wait_for_scene(browser, 'Spa_View', 30)
    wait_game(browser, 3.0)


def kept_pictures_are_the_frames_pixels_after_a_reload(browser, url, out):
    """The spa's face kept twice: each picture handed to the page's worker
    (not encoded on the game's thread); after a reload, read back from
    IndexedDB, the picture is a PNG of colour type RGB whose pixels are the
    frame's to the byte, and the grid picture those the game made of it,
    as a PNG the desktop's image library reads alike. Returns the names of
    the kept files."""
    script = browser.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                     {'source': RECORD_HANDED_OVER})
    try:
        play_into_the_spa_unlocked(browser, url)
        if not evaluate(browser, 'Module.shaadiPng.available()'):
            raise Failure('the page has no picture worker: %s' % evaluate(
                browser, 'Module.shaadiPng.problem'))
        for kept in (1, 2):
            tap(browser, KEEP, 'the keep button')
            wait_for('the look in the lookbook', lambda: looks(browser) == kept, 10)
            wait_for('its three files', lambda: len(lookbook_files(browser)) == 3 * kept, 20)
            wait_game(browser, 1.5)  # pushed to IndexedDB, answered
        handed = evaluate(browser, 'window.shaadiHandedOver.map(h => [h.width, h.height, '
                                   'h.had === h.pixels.length])')
        log('handed to the worker (width, height, whole): %s' % handed)
        if len(handed) != 4 or not all(whole for _, _, whole in handed):
            raise Failure('the worker was handed %s, not a grid picture and a frame a keep'
                          % handed)
        frames = [bytes_in_page(browser, 'window.shaadiHandedOver[%d].pixels' % i)
                  for i in range(4)]
    finally:
        browser.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument',
                                {'identifier': script['identifier']})
    files = lookbook_files(browser)
    open_page(browser, url)
    wait_for_scene(browser, 'MainScreen', 60)
    if lookbook_files(browser) != files or looks(browser) != 2:
        raise Failure('after a reload the lookbook holds %r' % lookbook_files(browser))
    pictures = sorted(f for f in files if f.endswith('.png') and not f.endswith('-grid.png'))
    for i, name in enumerate(pictures):
        for kind, file, (width, height), pixels in (
                ('picture', name, handed[2 * i + 1][:2], frames[2 * i + 1]),
                ('grid picture', name[:-4] + '-grid.png', handed[2 * i][:2], frames[2 * i])):
            colour, size, rgb = png_pixels(lookbook_file(browser, file))
            if colour != 2 or size != (width, height):
                raise Failure('%s is of colour type %d, %s; not RGB, %dx%d'
                              % (file, colour, size, width, height))
            if rgb != rgb_of(pixels):
                raise Failure('the pixels of %s are not the %s the game kept' % (file, kind))
    log('kept pictures read back after a reload: RGB PNGs with the frame\'s pixels, %s'
        % ', '.join(files))
    return files


def open_the_first_look(browser):
    """From the title on show: the lookbook, and its newest look large."""
    wait_game(browser, 1.0)
    tap(browser, POSTER_CLOSE, 'the poster\'s close button')
    wait_game(browser, 1.5)
    tap(browser, TITLE_LOOKBOOK, 'the lookbook button')
    wait_for_scene(browser, 'LookbookScreen', 30)
    wait_game(browser, 1.0)
    tap(browser, FIRST_CELL, 'the newest look')
    wait_game(browser, 0.8)


def save_a_copy_is_a_download_of_the_look(browser, url, out, newest):
    """The newest look opened large; "Save a copy" asks a grown-up, who
    taps the numbers asked; Chromium then saves a download: a PNG of the
    look's picture, named as the desktop names its photos."""
    downloads = tempfile.mkdtemp(prefix='shaadi-downloads-')
    browser.execute_cdp_cmd('Browser.setDownloadBehavior',
                            {'behavior': 'allow', 'downloadPath': downloads})
    try:
        kept = png_pixels(lookbook_file(browser, newest))
        open_the_first_look(browser)
        screenshot(browser).save(os.path.join(out, 'web-lookbook-large.png'))
        tap(browser, SAVE_A_COPY, 'Save a copy')
        asked = wait_for('the grown-ups\' gate', lambda: gate(browser), 5)
        wait_game(browser, 0.5)
        screenshot(browser).save(os.path.join(out, 'web-lookbook-gate.png'))
        if os.listdir(downloads):
            raise Failure('a download began before the gate was passed: %s' % os.listdir(downloads))
        log('the gate asks for %s' % asked['words'])
        for number in asked['task']:
            tap(browser, gate_key(number), 'the number %d' % number)
            wait_game(browser, 0.3)
        saved = wait_for('the download', lambda: [n for n in os.listdir(downloads)
                                                    if n.endswith('.png')], 20)
        if gate(browser) is not None:
            raise Failure('the gate stays open after its numbers were tapped')
        if len(saved) != 1 or not re.match(r'Shaadi Prep \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png$',
                                            saved[0]):
            raise Failure('the downloads are %r' % saved)
        path = os.path.join(downloads, saved[0])
        wait_for('the download written whole', lambda: not os.path.exists(path + '.crdownload')
                 and os.path.getsize(path) > 0, 10)
        with open(path, 'rb') as f:
            copy = png_pixels(f.read())
        if copy[1:] != kept[1:]:
            raise Failure('the download is %s, not the look\'s picture %s' % (copy[1], kept[1]))
        wait_game(browser, 0.5)
        screenshot(browser).save(os.path.join(out, 'web-lookbook-saved.png'))
        log('"Save a copy" passed the gate and downloaded %s: the look\'s %dx%d picture'
            % (saved[0], kept[1][0], kept[1][1]))
    finally:
        browser.execute_cdp_cmd('Browser.setDownloadBehavior', {'behavior': 'default'})
        shutil.rmtree(downloads, ignore_errors=True)


def console_lines(browser):
    return [e.get('message', '') for e in browser.get_log('browser')]


# The site's quota used up from now on: IndexedDB aborts every transaction
# that would store anything, as it does a write over the quota (none of it
# is stored).
QUOTA_USED_UP = """
(() => {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function () {
    const request = put.apply(this, arguments);
    this.transaction.abort();
    return request;
  };
})();
"""


def a_refused_quota_keeps_every_older_look(browser, url, out, files):
    """A keep the site's storage refuses says so, and the lookbook, in the
    page and after a reload, holds every older look, its files as they
    were."""
    before = {name: lookbook_file(browser, name) for name in files}
    play_into_the_spa_unlocked(browser, url)
    console_lines(browser)  # what came before is not this check's
    browser.execute_script(QUOTA_USED_UP)
    tap(browser, KEEP, 'the keep button, with the quota used up')
    said = []

    def refused():
        said.extend(console_lines(browser))
        return any('storage for this game is full' in line for line in said)
    wait_for('the refusal in the log', refused, 20)
    wait_game(browser, 0.3)
    screenshot(browser).save(os.path.join(out, 'web-quota-refused.png'))
    if looks(browser) != len(files) // 3 or lookbook_files(browser) != files:
        raise Failure('a refused keep left %d looks: %r' % (looks(browser),
                                                           lookbook_files(browser)))
    open_page(browser, url)
    wait_for_scene(browser, 'MainScreen', 60)
    if lookbook_files(browser) != files or looks(browser) != len(files) // 3:
        raise Failure('after a refused keep and a reload the lookbook holds %r'
                      % lookbook_files(browser))
    for name, data in before.items():
        if lookbook_file(browser, name) != data:
            raise Failure('%s changed with a refused keep' % name)
    log('a refused quota: the page says so; every older look is there after a reload')


def the_lookbook_in_the_browser(profile, url, out):
    browser = open_browser(profile)
    try:
        files = kept_pictures_are_the_frames_pixels_after_a_reload(browser, url, out)
        check_log(browser)
        newest = max(f for f in files if f.endswith('.png') and not f.endswith('-grid.png'))
        save_a_copy_is_a_download_of_the_look(browser, url, out, newest)
        check_log(browser)
        a_refused_quota_keeps_every_older_look(browser, url, out, files)
    finally:
        browser.quit()


SERVER_URL = ['']


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--page', required=True, help='the folder of shaadi.html')
    parser.add_argument('--desktop', help='the desktop shaadi, for the reference picture')
    parser.add_argument('--out', required=True, help='where screenshots are written')
    parser.add_argument('--walk', choices=('phone', 'slow-network', 'new-build', 'hindi',
                                           'hindi-corner', 'lookbook', 'page-words'),
                        default='phone',
                        help='the phone\'s walk (install, offline, storage, settings), the '
                        'first visit on a slow network (the figures, the pack progress bar), '
                        'a new build deployed (it takes over at the next start), the game in '
                        'Hindi from the browser\'s languages, Hindi chosen in the grown-ups\' '
                        'corner, the lookbook (kept pictures, a download, a refused quota), or '
                        'the page\'s own lines in Hindi and English')
    parser.add_argument('--figures', help='where the slow network\'s figures are written (JSON)')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.page, 'shaadi.html')):
        skip('the web build is not there (%s): run tools/web/build.sh' % args.page)
    os.makedirs(args.out, exist_ok=True)
    profile = tempfile.mkdtemp(prefix='shaadi-chromium-')
    server = None
    browser = None
    try:
        server = Server(os.path.abspath(args.page), os.path.join(profile, 'nginx'))
        url = server.url()
        SERVER_URL[0] = url
        if args.walk == 'slow-network':
            figures = streamed_activity_waits_with_a_bar(profile, url, args.out)
            if args.figures:
                with open(args.figures, 'w') as f:
                    json.dump(figures, f, indent=1)
            log('1 passed, 0 failed')
            return 0
        if args.walk == 'hindi':
            hindi_from_the_browsers_languages(os.path.join(profile, 'hindi'), url, args.out)
            english_never_fetches_hindi(os.path.join(profile, 'english'), url, args.out)
            log('1 passed, 0 failed')
            return 0
        if args.walk == 'hindi-corner':
            hindi_chosen_in_the_corner(os.path.join(profile, 'corner'), url, args.out)
            log('1 passed, 0 failed')
            return 0
        if args.walk == 'lookbook':
            the_lookbook_in_the_browser(os.path.join(profile, 'lookbook'), url, args.out)
            log('1 passed, 0 failed')
            return 0
        if args.walk == 'page-words':
            the_pages_lines_are_in_the_players_language(os.path.join(profile, 'words'), url,
                                                       args.out)
            log('1 passed, 0 failed')
            return 0
        if args.walk == 'new-build':
            browser = open_browser(os.path.join(profile, 'player'))
            open_page(browser, url)
            wait_for_scene(browser, 'MainScreen', 60)
            the_page_can_be_installed(browser)
            every_pack_arrives(browser)
            a_new_build_takes_over_at_the_next_start(browser, server, url)
            check_log(browser)
            log('1 passed, 0 failed')
            return 0
        browser = open_browser(os.path.join(profile, 'player'))
        play_into_the_spa(browser, url, args.out, args.desktop)
        a_kept_look_is_there_after_a_reload(browser, url, args.out)
        check_log(browser)
        the_page_can_be_installed(browser)
        every_pack_arrives(browser)
        check_log(browser)
        offline_reload_plays(browser, server, url, args.out)
        check_log(browser)
        reload_keeps_the_settings(browser, url)
        check_log(browser)
        refused_storage_is_said_once(browser, url)
        check_log(browser)
        browser.quit()
        browser = None
        restart_keeps_the_settings(os.path.join(profile, 'player'))
        a_private_window_plays(os.path.join(profile, 'private'), url)
        browser = open_browser(os.path.join(profile, 'player'))
        damaged_settings_are_kept_aside(browser, url)
        bad_characters_drop_only_themselves(browser, url)
        damaged_settings_too_large_to_keep_aside_stay(browser, url)
        names_are_typed_through_the_phones_keyboard(browser, url)
        check_log(browser)
        the_exit_dialog_ends_the_game(browser, args.out)
        check_log(browser)
        check_requests(browser, '/'.join(url.split('/')[:3]))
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
        if server is not None:
            server.stop()
        shutil.rmtree(profile, ignore_errors=True)
    log('screenshots in %s' % args.out)
    log('1 passed, 0 failed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
