# Headless Chromium playing a page of the site, for the browser tests and benchmarks.
"""A site served on 127.0.0.1, headless Chromium driven through chromedriver, and one game page
with what the tests ask of it: controls by name, real clicks and keys, the accessibility tree,
screenshots of the client area as pixels and a recorder of the face's snapshots.

    with Site(site_dir) as site, Browser() as browser:
        page = browser.open_game(site.url("NAME/"))
        page.click("Command1")
"""

import base64
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.interaction import POINTER_TOUCH
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import pixels

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# Generous: the machine is shared, and a wait that ends early only reports a fault.
DEFAULT_DEADLINE = 30.0


class Timeout(AssertionError):
    pass


def wait_until(condition, what, deadline=DEFAULT_DEADLINE):
    """Polls the condition until it gives something true, which is returned; a failure names
    what was waited for."""
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Timeout(f"waited {deadline:.0f} s in vain for {what}")
        time.sleep(0.005)


SERVE_SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools",
                          "site_server", "serve_site")


class Site:
    """The folder served on 127.0.0.1 at a free port by the web server of ./play web, which
    holds the pages to what it promises players: its time-outs, its headers, its
    Content-Security-Policy."""

    def __init__(self, folder):
        if not os.path.isdir(folder):
            raise FileNotFoundError(f"no site in {folder}")
        self._folder = folder
        self._server = None
        self._port = None

    def __enter__(self):
        # Another test may take the free port before the server does: then another one.
        for _ in range(10):
            with socket.socket() as probe:
                probe.bind(("127.0.0.1", 0))
                port = probe.getsockname()[1]
            server = subprocess.Popen([SERVE_SITE, self._folder, str(port)],
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            for line in server.stdout:
                if line.rstrip("\n") == "Beenden mit Strg+C.":
                    self._server, self._port = server, port
                    return self
            error = server.stderr.read()
            server.wait()
            if "ist nicht frei" not in error:
                raise RuntimeError(f"the web server did not start: {error}")
        raise RuntimeError("the web server found no free port")

    def __exit__(self, *exc):
        self._server.send_signal(signal.SIGTERM)
        self._server.communicate(timeout=60)

    def url(self, path=""):
        return f"http://127.0.0.1:{self._port}/{path}"


def _children_of(pid):
    children = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                # The name in parentheses may hold blanks; the parent's id follows the state.
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            children.append(int(entry))
    return children


def descendants_of(pid):
    found = []
    todo = [pid]
    while todo:
        children = _children_of(todo.pop())
        found += children
        todo += children
    return found


def end_everything_when_terminated():
    """On SIGTERM (ctest's time-out) or SIGINT, ends every process this one started, the
    browsers and their drivers, before leaving: no block would run its clean-up then."""
    def end(signum, frame):
        for pid in descendants_of(os.getpid()):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        os._exit(128 + signum)

    signal.signal(signal.SIGTERM, end)
    signal.signal(signal.SIGINT, end)


class Browser:
    """Headless Chromium with a fresh profile; everything it started is gone after the block,
    also when the block fails."""

    PAGE = None  # GamePage, once defined

    def __init__(self, device_pixel_ratio=1, window=(1100, 800)):
        self.device_pixel_ratio = device_pixel_ratio
        self._window = window
        self._profile = None
        self._service = None
        self.driver = None

    def __enter__(self):
        # chromedriver reaches Chromium's DevTools, and Selenium reaches chromedriver, by the
        # name "localhost"; without it (no /etc/hosts, as in a bare chroot) they fail with
        # "unable to connect to renderer", which names no cause.
        try:
            socket.getaddrinfo("localhost", None)
        except socket.gaierror as error:
            raise RuntimeError('the name "localhost" does not resolve on this machine (is '
                               '/etc/hosts missing?); chromedriver needs it') from error
        self._profile = tempfile.mkdtemp(prefix="web-test-profile-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-extensions", "--hide-scrollbars",
                     f"--user-data-dir={self._profile}",
                     f"--window-size={self._window[0]},{self._window[1]}",
                     f"--force-device-scale-factor={self.device_pixel_ratio}"):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        self._service = Service(CHROMEDRIVER)
        try:
            self.driver = webdriver.Chrome(service=self._service, options=options)
            self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": _POLICY_WATCH})
        except BaseException:
            self._end()
            raise
        return self

    def __exit__(self, *exc):
        self._end()

    def _end(self):
        process = getattr(self._service, "process", None)
        left = descendants_of(process.pid) if process else []
        try:
            if self.driver:
                self.driver.quit()
        except WebDriverException:
            pass
        finally:
            if self._service:
                self._service.stop()
            # Whatever chromedriver started and did not end: a crashed renderer, a hung browser.
            for pid in left:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            if self._profile:
                shutil.rmtree(self._profile, ignore_errors=True)

    def processes(self):
        """Every process of this browser: chromedriver's descendants."""
        return descendants_of(self._service.process.pid)

    def cdp(self, command, arguments=None):
        return self.driver.execute_cdp_cmd(command, arguments or {})

    def emulate(self, width, height, device_pixel_ratio=0, mobile=False):
        """Gives the page a viewport of the size in CSS pixels, as a phone's or a tablet's where
        mobile (touch, the page's viewport tag); a ratio of 0 keeps the browser's own."""
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": device_pixel_ratio,
            "mobile": mobile})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": mobile, "maxTouchPoints": 5})

    def open_game(self, url, viewport=None):
        """The page of the game, ready. In the viewport (the arguments of emulate()) where one is
        given; else in one that leaves the window its desktop's size, at a scale of 1."""
        if viewport:
            self.emulate(*viewport)
        page = self.PAGE(self)
        page.go(url)
        page.wait_for("formFace.ready && formFace.firstFrameAt !== undefined",
                      "the game to be ready and shown (formFace.ready, formFace.firstFrameAt)")
        refused = page.js("window.__refusedByPolicy")
        if refused:
            raise AssertionError(f"the Content-Security-Policy refused {refused} on {url}")
        if not viewport:
            page.show_at_desktop_size()
        return page


# What the site's Content-Security-Policy refused on a page, from before its first script on.
_POLICY_WATCH = """
window.__refusedByPolicy = [];
document.addEventListener("securitypolicyviolation", (event) =>
    window.__refusedByPolicy.push(event.violatedDirective + " " + event.blockedURI));
"""


# Frames delivered by the browser, counted by the page itself, independent of the face's count.
_FRAME_COUNTER = """
if (!window.__browserFrames) {
    window.__browserFrames = {count: 0};
    const tick = () => { window.__browserFrames.count++; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
}
"""

# Every call of the face's afterFrame hook leaves its snapshot, the time and the browser's frame
# count here.
_RECORDER = """
window.__recorded = [];
formFace.afterFrame = () => window.__recorded.push({
    at: performance.now(), snapshot: formFace.snapshot(),
    browserFrames: window.__browserFrames ? window.__browserFrames.count : null});
"""


# Counts the confirmed messages: the next one may open before a poll sees the last one closed.
_MESSAGE_WATCH = """
if (!window.__messages) {
    window.__messages = {closed: 0};
    document.getElementById('message').addEventListener('close',
        () => window.__messages.closed++);
}
window.__messages.closed = 0;
"""


class GamePage:
    """One game page of the site, opened and ready."""

    def __init__(self, browser):
        self.browser = browser
        self.driver = browser.driver

    def go(self, url):
        self.driver.get(url)

    # --- the page's script

    def js(self, expression):
        return self.driver.execute_script(f"return ({expression});")

    def run(self, script):
        self.driver.execute_script(script)

    def wait_for(self, expression, what, deadline=DEFAULT_DEADLINE):
        return wait_until(lambda: self.js(f"window.formFace && ({expression})"), what, deadline)

    def snapshot(self):
        return self.js("formFace.snapshot()")

    def control(self, name, snapshot=None):
        for control in (snapshot or self.snapshot())["controls"]:
            if control["name"] == name:
                return control
        raise KeyError(f"the snapshot holds no control {name}")

    def start_recording(self):
        self.run(_RECORDER)

    def recorded(self):
        """The snapshots recorded since recording started or was last read, oldest first."""
        return self.js("window.__recorded.splice(0)")

    def count_browser_frames(self):
        self.run(_FRAME_COUNTER)

    def browser_frames(self):
        return self.js("window.__browserFrames.count")

    def show_at_desktop_size(self):
        """Makes the viewport as large as the page around the window and the window at the
        desktop's size, which the page then shows at a scale of 1; wider, so that the height
        decides."""
        width, height = self.js("(s => [innerWidth - s.width + formFace.width + 100,"
                                " innerHeight - s.height + formFace.height])("
                                "document.getElementById('stage').getBoundingClientRect())")
        self.browser.emulate(round(width), round(height))
        self.wait_for("formFace.scale === 1", "the window to be shown at a scale of 1")

    def change_device_pixel_ratio(self, ratio):
        """Gives the page another device pixel ratio at the same size, as a zoom or a move to
        another screen does, and waits until the window's canvas has taken it. A pixel wider
        (the window stays as large): Chromium's emulation tells the page's listeners of a new
        ratio only with a new size."""
        width, height = self.js("[innerWidth, innerHeight]")
        self.browser.emulate(width + 1, height, ratio)
        self.wait_for(f"formFace.pixelRatio === {ratio} * formFace.scale",
                      f"the window's canvas to take the device pixel ratio {ratio}")

    def drawn_uneven_blocks(self, size):
        """How many of the window canvas's size x size blocks of pixels are not all of one
        colour: none where its pixels are those of a paint at a ratio size times smaller, scaled
        up as blocks, or where nothing is drawn."""
        return self.js(f"""(() => {{
            const canvas = document.getElementById('drawn');
            const width = canvas.width;
            const data = canvas.getContext('2d').getImageData(0, 0, width, canvas.height).data;
            let uneven = 0;
            for (let y = 0; y + {size} <= canvas.height; y += {size})
                for (let x = 0; x + {size} <= width; x += {size}) {{
                    const first = (y * width + x) * 4;
                    search: for (let dy = 0; dy < {size}; ++dy)
                        for (let dx = 0; dx < {size}; ++dx) {{
                            const at = ((y + dy) * width + x + dx) * 4;
                            if (data[at] !== data[first] || data[at + 1] !== data[first + 1]
                                    || data[at + 2] !== data[first + 2]) {{
                                uneven += 1;
                                break search;
                            }}
                        }}
                }}
            return uneven;
        }})()""")

    # --- the DOM

    def element(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, f'#client [data-name="{name}"]')

    def by_id(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def focused_name(self):
        """The data-name of the element with the keyboard focus, or None elsewhere."""
        return self.js("document.activeElement && document.activeElement.dataset"
                       " ? (document.activeElement.dataset.name || null) : null")

    def focus_in_window(self):
        """Whether an element of the game's window has the focus, rather than the page around it or
        the browser."""
        return self.js("document.getElementById('client').contains(document.activeElement)")

    def rect_in_client(self, name):
        """The element's bounding rectangle in CSS pixels, relative to #client."""
        return self.js(f"""(() => {{
            const client = document.getElementById('client').getBoundingClientRect();
            const box = document.querySelector('#client [data-name="{name}"]')
                .getBoundingClientRect();
            return [box.left - client.left, box.top - client.top, box.width, box.height];
        }})()""")

    def is_shown(self, element_id):
        return self.by_id(element_id).is_displayed()

    # --- input as a user gives it

    def actions(self):
        return ActionChains(self.driver, duration=0)

    def click(self, name):
        self.actions().move_to_element(self.element(name)).click().perform()

    def click_element(self, element):
        self.actions().move_to_element(element).click().perform()

    def tap(self, name, touch):
        """A finger's tap at the element's centre where the browser emulates a touch screen, a
        click elsewhere."""
        if not touch:
            self.click(name)
            return
        actions = ActionBuilder(self.driver, mouse=PointerInput(POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to(self.element(name)).pointer_down().pointer_up()
        actions.perform()

    def keys(self, *keys):
        """Sends keys to the element with the focus, as typed."""
        self.actions().send_keys(*keys).perform()

    def shift_tab(self):
        self.actions().key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def paste(self, text):
        """Puts the text on the clipboard and pastes it with Ctrl+V into the focused element."""
        origin = self.js("location.origin")
        self.browser.cdp("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1], "
            "e => arguments[1](String(e)))", text)
        self.actions().key_down(Keys.CONTROL).send_keys("v").key_up(Keys.CONTROL).perform()

    # --- the page's message dialog

    def watch_messages(self):
        """Before what may show messages: confirm_messages() then tells one from the next."""
        self.run(_MESSAGE_WATCH)

    def confirm_messages(self, finished, what, deadline=DEFAULT_DEADLINE):
        """Confirms each message with a click on OK until finished() holds while none is shown;
        the messages' texts in order."""
        texts = []

        def next_state():
            if self.js("document.getElementById('message').open && "
                       f"window.__messages.closed == {len(texts)}"):
                return "message"
            if not self.js("document.getElementById('message').open") and finished():
                return "finished"
            return None

        while wait_until(next_state, what, deadline) == "message":
            texts.append(self.js("document.getElementById('message-text').textContent"))
            self.click_element(self.by_id("message-ok"))
        return texts

    # --- what assistive technology reads

    def accessibility_tree(self):
        """The browser's accessibility tree, the nodes it does not ignore, each as a dict of
        role, name, its properties (focused, disabled, live, ...) and its children's ids."""
        tree = self.browser.cdp("Accessibility.getFullAXTree")["nodes"]
        nodes = []
        for node in tree:
            if node.get("ignored"):
                continue
            entry = {
                "id": node["nodeId"],
                "role": node.get("role", {}).get("value", ""),
                "name": node.get("name", {}).get("value", ""),
                "value": node.get("value", {}).get("value"),
                "children": node.get("childIds", []),
            }
            for prop in node.get("properties", []):
                entry[prop["name"]] = prop["value"].get("value")
            nodes.append(entry)
        return nodes

    # --- pictures

    def client_pixels(self):
        """The client area as the screen shows it, in device pixels: a pixels.Picture."""
        x, y, width, height = self.js("""(() => {
            const box = document.getElementById('client').getBoundingClientRect();
            return [box.left + window.scrollX, box.top + window.scrollY, box.width,
                    box.height];
        })()""")
        shot = self.browser.cdp("Page.captureScreenshot", {
            "format": "png", "captureBeyondViewport": False,
            "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})
        return pixels.decode_png(base64.b64decode(shot["data"]))


Browser.PAGE = GamePage
