"""Drives the web build's page in Debian's headless Chromium, as a pupil would: the page is
served from the site folder on 127.0.0.1 and the quiz is used with real mouse clicks and key
presses (the browser's own input), read back from Qt's mirror of the controls in the page
(the elements a screen reader reads) and from screenshots."""

import contextlib
import functools
import http.server
import os
import re
import shutil
import socketserver
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

# What a school's web server is told to send: the page's own files only, scripts only from
# them (and WebAssembly compiled by them).
STRICT_POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
                 "style-src 'self' 'unsafe-inline'; img-src 'self' data:; object-src 'none'")


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the site folder as a plain static web server does, with the .wasm type, the
    strict policy, and a precompressed file where the browser accepts its encoding."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}
    requests = None  # the paths asked for, shared by the server's threads
    policy = STRICT_POLICY

    def log_message(self, *args):
        pass

    def send_head(self):
        type(self).requests.append(self.path)
        path = self.translate_path(self.path)
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix):
                with open(path + suffix, "rb") as packed:
                    body = packed.read()
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return None
        return super().send_head()

    def end_headers(self):
        if self.policy:
            self.send_header("Content-Security-Policy", self.policy)
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A page reloaded while a file still downloads drops the connection: not an error.
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)


@contextlib.contextmanager
def serve(site, policy=STRICT_POLICY):
    requests = []
    handler = type("Handler", (SiteHandler,), {"requests": requests, "policy": policy})
    server = Server(("127.0.0.1", 0), functools.partial(handler, directory=site))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/", requests
    finally:
        server.shutdown()
        server.server_close()


@contextlib.contextmanager
def chromium(width=1280, height=1000, extra_arguments=()):
    """Debian's Chromium, headless, with a fresh profile and nothing from the network."""
    profile = tempfile.mkdtemp(prefix="tt-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", "--force-device-scale-factor=1", "--lang=ru",
                     f"--window-size={width},{height}", f"--user-data-dir={profile}", *extra_arguments):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        # The viewport itself at the asked size, whatever the headless window's frame.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def wait_until(condition, timeout=30.0, what="the condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {timeout} s for {what}")
        time.sleep(0.05)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


# Qt keeps its windows and the mirror of their controls in a shadow tree of the screen area.
ROOT = "const root = (document.getElementById('qt-shadow-container') || {}).shadowRoot || document;"


class Page:
    """The quiz's page in the browser."""

    def __init__(self, driver, url):
        self.driver = driver
        self.url = url

    def open(self):
        self.driver.get(self.url)
        # Loaded: the loading notice is gone and the screen reader's mirror of the main
        # window is in the page.
        wait_until(lambda: self.js("return document.getElementById('loading').hidden"), 60, "the page to load")
        failed = self.js("return document.getElementById('failed').hidden ? null : document.getElementById('failed').innerText")
        check(failed is None, f"the page says: {failed}")
        wait_until(lambda: self.mirror("Form1.Command1") is not None, 30, "the mirror of the controls")

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def qt(self, script, *arguments):
        """A script that finds Qt's elements in `root`."""
        return self.driver.execute_script(ROOT + script, *arguments)

    # --- what the page shows -----------------------------------------------------------

    def mirror(self, path):
        """The mirror element of a control, as 'Form1.Label2', or None."""
        return self.qt("return root.getElementById('QApplication.' + arguments[0])", path)

    def mirror_text(self, path):
        return self.qt("const e = root.getElementById('QApplication.' + arguments[0]);"
                       "return e === null ? null : (e.tagName === 'INPUT' ? e.value : e.textContent);", path)

    def shown(self, path):
        """Whether the control is shown, as its mirror tells a screen reader."""
        return bool(self.qt("const e = root.getElementById('QApplication.' + arguments[0]);"
                            "return e !== null && e.getAttribute('aria-hidden') !== 'true'", path))

    def label(self, number):
        return self.mirror_text(f"Form1.Label{number}")

    def announced(self):
        return self.js("const r = document.getElementById('announcement'); return r ? r.textContent : null")

    def windows(self):
        """The program's windows in the page: title, client and frame rectangles, and
        whether it is the one on top at its centre."""
        return self.qt("""
            return Array.from(root.querySelectorAll('.qt-window')).filter(w => w.style.display !== 'none')
              .map(w => {
                const frame = w.getBoundingClientRect();
                const canvas = w.querySelector('canvas').getBoundingClientRect();
                const title = w.querySelector('.window-name');
                const top = root.elementFromPoint(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
                return {title: title ? title.textContent : '', onTop: w.contains(top),
                        client: [canvas.x, canvas.y, canvas.width, canvas.height],
                        frame: [frame.x, frame.y, frame.width, frame.height]};
              });""")

    def window(self, title):
        found = [w for w in self.windows() if w["title"] == title]
        return found[0] if found else None

    # --- input, as a pupil gives it ------------------------------------------------------

    def control_centre(self, path):
        """The centre of a control in the page: its mirror stands where the control is drawn."""
        rect = self.qt("const e = root.getElementById('QApplication.' + arguments[0]);"
                       "if (e === null) return null; const r = e.getBoundingClientRect();"
                       "return [r.x + r.width / 2, r.y + r.height / 2]", path)
        check(rect is not None, f"no control {path} in the page")
        return rect

    def click_at(self, x, y):
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(x), int(y)).click()
        actions.perform()

    def close_button(self, title):
        """The centre of the close button in the title bar of the window with this title."""
        return self.qt("""
            const w = Array.from(root.querySelectorAll('.qt-window'))
                .find(w => w.style.display !== 'none' && w.querySelector('.window-name').textContent === arguments[0]);
            const buttons = w.querySelectorAll('.title-bar .image-button.action-button');
            const r = Array.from(buttons).filter(b => b.style.display !== 'none').pop().getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2];""", title)

    def click(self, path):
        self.click_at(*self.control_centre(path))

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def type_into(self, path, text):
        self.click(path)
        self.keys(text)


def cell(column, row):
    """The control of a grid cell: column 0..8 (A, B, C, drafts 1..5, result), row 1..8."""
    return f"Form1.Text{4 + 8 * column + row - 1}"


class Bank:
    """The question bank as the program has it (quiz/bank.cpp): for each picture control,
    the number of variables, the draft steps' values and the result."""

    ROW = re.compile(r'\{\s*(\d+),\s*"[^"]*",\s*(\d),\s*\{\{(.*?)\}\},\s*"([01]+)",\s*"(Image\d+)"', re.S)
    STEP = re.compile(r'\{"[^"]*",\s*"([01]+)"\}')

    def __init__(self, source_root):
        with open(os.path.join(source_root, "quiz", "bank.cpp"), encoding="utf-8") as file:
            text = file.read()
        self.questions = {}
        for number, variables, steps, result, slot in self.ROW.findall(text):
            self.questions[slot] = {"number": int(number), "variables": int(variables),
                                    "steps": self.STEP.findall(steps), "result": result}
        check(len(self.questions) == 22, f"read {len(self.questions)} questions from quiz/bank.cpp, not 22")

    @staticmethod
    def arguments(variables):
        return ["00001111", "00110011", "01010101"] if variables == 3 else ["0011", "0101", ""]


def shown_question(page, bank):
    slots = [slot for slot in bank.questions if page.shown(f"Form1.{slot}")]
    check(len(slots) == 1, f"pictures shown: {slots}")
    return bank.questions[slots[0]]


def answer_cells(question, result=None):
    """(column, row, digit) of an answer: the argument columns and the result."""
    columns = Bank.arguments(question["variables"]) + [result or question["result"]]
    cells = []
    for column, values in zip((0, 1, 2, 8), columns):
        cells += [(column, row + 1, digit) for row, digit in enumerate(values)]
    return cells


def fill_in(page, cells):
    for column, row, digit in cells:
        page.type_into(cell(column, row), digit)
    last = cells[-1]
    wait_until(lambda: page.mirror_text(cell(last[0], last[1])) == last[2], 10, "the last digit in its cell")
