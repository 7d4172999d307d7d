#!/usr/bin/env python3
"""The web build's benchmark, run by hand after packaging/web/build.sh -DBUILD_TESTING=ON:

    /usr/bin/python3 bench/web/measure.py [BUILD_WEB_FOLDER] [RUNS]

In Debian's headless Chromium, each run in a fresh browser with an empty cache, from a
server on 127.0.0.1 that sends the precompressed files:
- the first frame: from the start of navigation to the first frame of the program's window
  with anything drawn in it, for the quiz and for a plain Qt window with one label built
  with the same Qt and link options (the floor); the quiz should be within 1.5 times of it;
- the transfer: the .wasm as built, with brotli and with gzip; what asyncify costs, from the
  plain window built with and without it;
- the memory: the tab's renderer process (resident set) once the quiz has started.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from page_driver import chromium, serve, wait_until  # noqa: E402

# Polls every animation frame for the program's canvas with a drawn pixel at its centre.
FIRST_FRAME_PROBE = """
(function () {
    function look() {
        const container = document.getElementById('qt-shadow-container');
        const root = container && container.shadowRoot;
        const canvas = root && root.querySelector('.qt-window canvas');
        if (canvas && canvas.width > 0) {
            const context = canvas.getContext('2d');
            const pixel = context.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data;
            if (pixel[3] !== 0) {
                window.firstFrameAt = performance.now();
                return;
            }
        }
        requestAnimationFrame(look);
    }
    requestAnimationFrame(look);
})();
"""


def bench_site(build, folder):
    """The site with the plain window beside the quiz: label.html loads it as index.html
    loads the quiz."""
    site = os.path.join(folder, "site")
    shutil.copytree(os.path.join(build, "site"), site)
    for suffix in (".js", ".wasm"):
        shutil.copy(os.path.join(build, "bin", "web-label-window" + suffix), site)
    compress(os.path.join(site, "web-label-window.wasm"))
    with open(os.path.join(site, "index.html"), encoding="utf-8") as file:
        page = file.read()
    size = os.path.getsize(os.path.join(site, "web-label-window.wasm"))
    page = page.replace('content="truth-tables"', 'content="web-label-window"')
    page = page.replace('src="truth-tables.js"', 'src="web-label-window.js"')
    page = page.replace(f'name="program-size" content="{os.path.getsize(os.path.join(site, "truth-tables.wasm"))}"',
                        f'name="program-size" content="{size}"')
    with open(os.path.join(site, "label.html"), "w", encoding="utf-8") as file:
        file.write(page)
    return site


def compress(path):
    subprocess.run(["gzip", "-k", "-f", "-9", "-n", path], check=True)
    if shutil.which("brotli"):
        subprocess.run(["brotli", "-k", "-f", "-q", "11", path], check=True)


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except (OSError, ValueError, IndexError):
                pass
    found, queue = [], [pid]
    while queue:
        for child in children.get(queue.pop(), []):
            found.append(child)
            queue.append(child)
    return found


def renderer_rss_kib(driver):
    largest = 0
    for pid in descendants(driver.service.process.pid):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as file:
                if b"--type=renderer" not in file.read():
                    continue
            with open(f"/proc/{pid}/status") as file:
                for line in file:
                    if line.startswith("VmRSS:"):
                        largest = max(largest, int(line.split()[1]))
        except OSError:
            pass
    return largest


def first_frame(url, measure_memory=False):
    with chromium() as driver:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_FRAME_PROBE})
        driver.get(url)
        at = wait_until(lambda: driver.execute_script("return window.firstFrameAt"), 60, "the first frame")
        memory = None
        if measure_memory:
            time.sleep(2)
            memory = renderer_rss_kib(driver)
        return at, memory


def mib(size):
    return f"{size / 1048576:.2f} MiB"


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    with tempfile.TemporaryDirectory() as folder:
        site = bench_site(build, folder)
        with serve(site) as (url, _):
            quiz, floor, memory = [], [], []
            for _ in range(runs):
                at, rss = first_frame(url, measure_memory=True)
                quiz.append(at)
                memory.append(rss)
                floor.append(first_frame(url + "label.html")[0])
        print(f"First frame from navigation, median of {runs} fresh browsers:")
        print(f"  quiz          {statistics.median(quiz):7.0f} ms  (runs: {', '.join(f'{v:.0f}' for v in quiz)})")
        print(f"  plain window  {statistics.median(floor):7.0f} ms  (runs: {', '.join(f'{v:.0f}' for v in floor)})")
        print(f"  ratio         {statistics.median(quiz) / statistics.median(floor):7.2f}  (at most 1.5)")
        print(f"Renderer process of the quiz's tab, resident: median {statistics.median(memory) / 1024:.0f} MiB")
        print("Transfer:")
        for name in ("truth-tables.wasm", "web-label-window.wasm"):
            path = os.path.join(site, name)
            line = f"  {name:24} {mib(os.path.getsize(path))}"
            for suffix in (".br", ".gz"):
                if os.path.exists(path + suffix):
                    line += f", {suffix[1:]} {mib(os.path.getsize(path + suffix))}"
            print(line)
        with_asyncify = os.path.join(build, "bin", "web-label-window.wasm")
        without = os.path.join(build, "bin", "web-label-window-no-asyncify.wasm")
        with tempfile.TemporaryDirectory() as packed:
            sizes = {}
            for label, path in (("with", with_asyncify), ("without", without)):
                copy = os.path.join(packed, label + ".wasm")
                shutil.copy(path, copy)
                compress(copy)
                sizes[label] = (os.path.getsize(copy), os.path.getsize(copy + ".br") if os.path.exists(copy + ".br") else 0)
        print(f"Asyncify, on the plain window: {mib(sizes['with'][0] - sizes['without'][0])} more as built "
              f"({mib(sizes['without'][0])} without it), {mib(sizes['with'][1] - sizes['without'][1])} more with brotli")


if __name__ == "__main__":
    main()
