# Debian's Firefox ESR for the browser tests, in place of Chromium: the same pages, the same
# questions to the page's script, real clicks and keys, screenshots, driven over WebDriver BiDi by
# puppeteer-core (firefox_bridge.mjs, from npm). A test class takes it with BROWSER = Firefox.
import base64
import json
import math
import os
import subprocess
import threading

from selenium.webdriver.common.keys import Keys

import browser
import pixels

_BRIDGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "firefox_bridge.mjs")

# Selenium's names of the keys that the tests press, as puppeteer names them.
_KEYS = {Keys.TAB: "Tab", Keys.SPACE: " ", Keys.ENTER: "Enter", Keys.ARROW_LEFT: "ArrowLeft",
         Keys.ARROW_RIGHT: "ArrowRight", Keys.ARROW_UP: "ArrowUp", Keys.ARROW_DOWN: "ArrowDown",
         Keys.BACKSPACE: "Backspace", Keys.PAGE_UP: "PageUp", Keys.PAGE_DOWN: "PageDown"}


class BridgeError(RuntimeError):
    pass


class Firefox:
    """Headless Firefox ESR with a fresh profile; everything it started is gone after the
    block."""

    PAGE = None  # FirefoxPage, below

    def __init__(self, device_pixel_ratio=1, window=(1100, 800)):
        self.device_pixel_ratio = device_pixel_ratio or 1
        self._window = window
        self._process = None
        self._next = 0
        self._lock = threading.Lock()
        self.driver = None

    def __enter__(self):
        self._process = subprocess.Popen(["node", _BRIDGE], stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, text=True, bufsize=1)
        try:
            self.emulate(*self._window)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self._process:
            self._process.stdin.close()
            try:
                self._process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                for pid in browser.descendants_of(self._process.pid):
                    try:
                        os.kill(pid, 9)
                    except ProcessLookupError:
                        pass
                self._process.kill()

    def call(self, command, *args):
        with self._lock:
            self._next += 1
            self._process.stdin.write(json.dumps({"id": self._next, "command": command,
                                                  "args": list(args)}) + "\n")
            line = self._process.stdout.readline()
        if not line:
            raise BridgeError("Firefox's bridge has ended")
        answer = json.loads(line)
        if "error" in answer:
            raise BridgeError(f"{command}: {answer['error']}")
        return answer["result"]

    def emulate(self, width, height, device_pixel_ratio=0, mobile=False):
        """A viewport of the size in CSS pixels at the ratio (0: the browser's own); Firefox
        emulates no touch device, so `mobile` gives the size alone."""
        self.call("viewport", width, height, device_pixel_ratio or self.device_pixel_ratio)

    open_game = browser.Browser.open_game


class FirefoxElement:
    """An element of the page by its CSS selector, with what the tests ask of one."""

    def __init__(self, page, selector):
        self.page = page
        self.selector = selector

    def _element(self):
        return f"document.querySelector({json.dumps(self.selector)})"

    def is_displayed(self):
        return self.page.js(f"(e => !!e && e.getClientRects().length > 0 &&"
                            f" getComputedStyle(e).visibility !== 'hidden')({self._element()})")

    def get_attribute(self, name):
        if name == "textContent":
            return self.page.js(f"{self._element()}.textContent")
        return self.page.js(f"{self._element()}.getAttribute({json.dumps(name)})")

    def get_property(self, name):
        return self.page.js(f"{self._element()}[{json.dumps(name)}]")

    @property
    def text(self):
        return self.page.js(f"{self._element()}.innerText.trim()")

    def send_keys(self, text):
        self.page.js(f"{self._element()}.focus()")
        if text:
            self.page.keys(text)


class FirefoxPage(browser.GamePage):
    """One game page in Firefox, with GamePage's questions, clicks and keys."""

    def go(self, url):
        self.browser.call("goto", url)

    def js(self, expression):
        return self.browser.call("evaluate", expression)

    def run(self, script):
        self.browser.call("evaluate", f"(() => {{ {script}\n}})()")

    def element(self, name):
        return FirefoxElement(self, f'#client [data-name="{name}"]')

    def by_id(self, element_id):
        return FirefoxElement(self, f"#{element_id}")

    def click(self, name):
        self.click_element(self.element(name))

    def click_element(self, element):
        # At the element's centre as the page shows it, through any transform.
        x, y = self.js(f"(r => [r.left + r.width / 2, r.top + r.height / 2])("
                       f"{element._element()}.getBoundingClientRect())")
        self.browser.call("clickAt", x, y)

    def tap(self, name, touch):
        """Firefox emulates no touch screen: a click stands in for the tap."""
        self.click(name)

    def keys(self, *keys):
        for key in keys:
            if key in _KEYS:
                self.browser.call("press", _KEYS[key], [])
            else:
                self.browser.call("type", key)

    def shift_tab(self):
        self.browser.call("press", "Tab", ["Shift"])

    def alt(self, letter):
        self.browser.call("press", "Key" + letter.upper(), ["Alt"])

    def client_pixels(self):
        # Firefox shoots whole CSS pixels: the box around the client area, then the client area
        # cut out of it in device pixels.
        x, y, width, height, ratio = self.js(
            "(b => [b.left, b.top, b.width, b.height, devicePixelRatio])("
            "document.getElementById('client').getBoundingClientRect())")
        left, top = math.floor(x), math.floor(y)
        shot = self.browser.call("screenshot", left, top, math.ceil(x + width) - left,
                                 math.ceil(y + height) - top)
        return pixels.decode_png(base64.b64decode(shot)).crop(
            round((x - left) * ratio), round((y - top) * ratio), round(width * ratio),
            round(height * ratio))


Firefox.PAGE = FirefoxPage
