#!/usr/bin/env python3
"""The web build's tests in a real browser (Debian's headless Chromium).

Usage: browser_tests.py TEST SITE_FOLDER SOURCE_ROOT [DESKTOP_RENDER_TOOL]

TEST is one of: whole_test, keyboard, touch, single_file, no_webassembly, start_screen, accessibility.
Exit status 0 when it passed, 77 when it cannot run here (said why), 1 when it failed."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page_driver import (Bank, Page, answer_cells, cell, check, chromium, fill_in, serve, shown_question,
                         wait_until)

SKIP = 77
MAIN_TITLE = "Таблицы истинности"
# The reference windows: their titles and where a desktop opens their client areas
# relative to the main window's (pixels).
REFERENCE_WINDOWS = {
    "Command5": ("Некоторые логические операции", (95 - 187, 406 - 55)),
    "Command6": ("Таблица истинности логического выражения А * (- В)", (436 - 187, 472 - 55)),
    "Command7": ("Порядок выполнения логических операций", (85 - 187, 443 - 55)),
}
CLIENT_SIZE = (622, 546)


def message_box_text(page):
    """The text of the message box on top, read from its mirror."""
    return page.qt("""
        const label = Array.from(root.querySelectorAll('[id$=".qt_msgbox_label"]'))
            .find(e => e.style.display !== 'none');
        return label ? label.textContent : null;""")


def expect_message_and_close(page, text, close_with_key=Keys.ENTER):
    box = wait_until(lambda: page.window("Внимание!"), 10, "the message box")
    check(box["onTop"], "the message box is not above the other windows")
    wait_until(lambda: message_box_text(page) == text, 10, f"the message box to say {text!r}")
    page.keys(close_with_key)
    wait_until(lambda: page.window("Внимание!") is None, 10, "the message box to close")


def no_errors_in_console(driver):
    errors = [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
    check(not errors, "the browser reported errors:\n" + "\n".join(errors))


def whole_test(site, source_root, _):
    bank = Bank(source_root)
    with serve(site) as (url, requests), chromium() as driver:
        page = Page(driver, url)
        page.open()
        check(driver.title == MAIN_TITLE, f"page title {driver.title!r}")
        check(page.js("return document.documentElement.lang") == "ru", "the page is not Russian")
        # The download was counted towards the program's size as the build wrote it.
        check(page.js("return document.getElementById('loading-progress').value") == 100, "the progress bar stopped short")

        # The main window at its own size with a title bar, in the middle of the page.
        main = page.window(MAIN_TITLE)
        check(main is not None, f"no main window among {page.windows()}")
        check(tuple(main["client"][2:]) == CLIENT_SIZE, f"main window's client area {main['client']}")
        check(main["frame"][3] > main["client"][3] + 15, "the main window has no title bar")
        width, height = page.js("return [window.innerWidth, window.innerHeight]")
        frame = main["frame"]
        check(abs(frame[0] + frame[2] / 2 - width / 2) <= 1 and abs(frame[1] + frame[3] / 2 - height / 2) <= 1,
              f"the main window {frame} is not centred in the page of {width}×{height}")

        # Start: question 1, announced.
        page.click("Form1.Command1")
        wait_until(lambda: page.label(6) == "1", 10, "question 1")
        question = shown_question(page, bank)
        wait_until(lambda: (page.announced() or "").startswith("Вопрос: 1. Выражение: "), 5, "the question announced")

        # An empty answer is refused by a modal box.
        page.click("Form1.Command2")
        expect_message_and_close(page, "Введите ответ    ")

        # A right answer.
        fill_in(page, answer_cells(question))
        page.click("Form1.Command2")
        wait_until(lambda: page.label(2) == "Правильно", 10, "the verdict Правильно")
        check(page.label(19) == "Был дан ответ: " + question["result"], f"answer echoed as {page.label(19)!r}")
        check(page.label(4) == "0", f"error count {page.label(4)!r}")
        wait_until(lambda: (page.announced() or "").startswith("Правильно. Был дан ответ: "), 5, "the verdict spoken")

        # Next question, a right draft and a wrong answer.
        page.click("Form1.Command4")
        wait_until(lambda: page.label(6) == "2", 10, "question 2")
        question = shown_question(page, bank)
        draft = [(3 + c, row + 1, digit) for c, values in enumerate(question["steps"]) for row, digit in enumerate(values)]
        fill_in(page, draft)
        page.click("Form1.Command8")
        wait_until(lambda: page.mirror_text("Form1.Label17") == "Верно", 10, "the draft verdict Верно")
        wrong = "".join("1" if d == "0" else "0" for d in question["result"])
        fill_in(page, answer_cells(question, wrong))
        page.click("Form1.Command2")
        wait_until(lambda: page.label(2) == "Ошибка", 10, "the verdict Ошибка")
        check(page.label(4) == "1", f"error count {page.label(4)!r} after a wrong answer")

        # The clock runs.
        seconds = page.label(13)
        wait_until(lambda: page.label(13) != seconds, 3, "the clock to tick")

        # Each reference window: a window of its own, at its own size, where a desktop opens
        # it relative to the main window, on top. The operations window covers the other two
        # buttons, as on a desktop: it is closed with its title bar's close button first.
        main = page.window(MAIN_TITLE)
        for command, (title, offset) in REFERENCE_WINDOWS.items():
            page.click(f"Form1.{command}")
            window = wait_until(lambda: page.window(title), 10, f"the window {title}")
            check(window["onTop"], f"{title} is not on top")
            check(window["client"][2] < CLIENT_SIZE[0] and window["client"][3] < CLIENT_SIZE[1],
                  f"{title} is not at its own size: {window['client']}")
            placed = (window["client"][0] - main["client"][0], window["client"][1] - main["client"][1])
            check(placed == offset, f"{title} opened at {placed} from the main window, a desktop opens it at {offset}")
            if command == "Command5":
                page.click_at(*page.close_button(title))
                wait_until(lambda: page.window(title) is None, 10, f"{title} to close")
        # The main window brought above the example by a click on it; the example's button
        # brings it to the front again. Then it is closed: it covers Выход, as on a desktop.
        example = REFERENCE_WINDOWS["Command6"][0]
        page.click("Form1.Label1")
        wait_until(lambda: not page.window(example)["onTop"], 10, "the main window above the example")
        page.click("Form1.Command6")
        wait_until(lambda: page.window(example)["onTop"], 10, "the example brought to the front")
        page.click_at(*page.close_button(example))
        wait_until(lambda: page.window(example) is None, 10, "the example to close")

        # Exit: the grade; Exit again: the program ends and the page says so.
        page.click("Form1.Command3")
        wait_until(lambda: (page.label(1) or "").startswith("Ваша оценка: "), 10, "the grade")
        wait_until(lambda: (page.announced() or "").startswith("Ваша оценка: "), 5, "the grade spoken")
        page.click("Form1.Command3")
        wait_until(lambda: page.js("return !document.getElementById('ended').hidden"), 10, "the page to say the test is over")
        check(page.windows() == [], f"windows left in the page: {page.windows()}")
        check(page.js("return document.activeElement.id") == "restart", "the focus is not on the restart button")
        page.keys(Keys.ENTER)
        page.open()

        no_errors_in_console(driver)
        foreign = [path for path in requests if not os.path.isfile(os.path.join(site, path.lstrip("/").split("?")[0] or "index.html"))]
        check(not foreign, f"the page asked for files the site does not have: {foreign}")


def keyboard(site, source_root, _):
    """The keyboard alone from the moment the page has loaded: TAB order, Space and Enter on
    the focused button, digits into the cells."""
    bank = Bank(source_root)
    with serve(site) as (url, _), chromium() as driver:
        page = Page(driver, url)
        page.open()
        # The focus starts on Проверить: before the start it is refused with a message.
        page.keys(Keys.SPACE)
        expect_message_and_close(page, "Нажмите кнопку НАЧАТЬ ТЕСТ    ")
        # Back round the order to Начать тест: Проверить черновик, Порядок действий, Пример,
        # Начать тест.
        ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB * 4).key_up(Keys.SHIFT).perform()
        page.keys(Keys.SPACE)
        wait_until(lambda: page.label(6) == "1", 10, "question 1 after Space on Начать тест")
        question = shown_question(page, bank)
        # Начать тест is hidden now, and the focus has moved on to Пример. From there: Порядок
        # действий, Проверить черновик, Проверить, Выход, Следующий вопрос, Некот. логич.
        # операции, the three header cells, and the first cell.
        page.keys(*([Keys.TAB] * 10))
        # The grid column by column, TAB after each cell; the draft columns stay empty.
        cells = {(column, row): digit for column, row, digit in answer_cells(question)}
        keys = []
        for column in range(9):
            for row in range(1, 9):
                keys += [cells.get((column, row), ""), Keys.TAB]
        page.keys(*[key for key in keys if key])
        for (column, row), digit in cells.items():
            value = page.mirror_text(cell(column, row))
            check(value == digit, f"cell {column},{row} holds {value!r}, not {digit!r}")
        # Past the draft headers, Пример, Порядок действий, Проверить черновик to Проверить.
        page.keys(*([Keys.TAB] * 8), Keys.ENTER)
        wait_until(lambda: page.label(2) == "Правильно", 10, "Правильно after Enter on Проверить")


def touch(site, _source_root, _):
    """A tablet: taps start the test and focus a cell, and the on-screen keyboard's text
    goes into it."""
    with serve(site) as (url, _), chromium() as driver:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        page = Page(driver, url)
        page.open()
        check(page.js("return navigator.maxTouchPoints") == 5, "no touch screen emulated")

        def tap(path):
            x, y = page.control_centre(path)
            point = [{"x": x, "y": y}]
            driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
            driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

        tap("Form1.Command1")
        wait_until(lambda: page.label(6) == "1", 10, "question 1 after a tap on Начать тест")
        tap(cell(0, 1))
        # The page's text field that an on-screen keyboard types into has the focus.
        wait_until(lambda: page.js("const a = document.activeElement; const s = a && a.shadowRoot;"
                                   "const e = s && s.activeElement ? s.activeElement : a;"
                                   "return e && e.tagName === 'INPUT'"), 10, "a text field focused for the keyboard")
        driver.execute_cdp_cmd("Input.insertText", {"text": "1"})
        wait_until(lambda: page.mirror_text(cell(0, 1)) == "1", 10, "the keyboard's digit in the tapped cell")
        tap(cell(0, 2))
        driver.execute_cdp_cmd("Input.insertText", {"text": "0"})
        wait_until(lambda: page.mirror_text(cell(0, 2)) == "0", 10, "the keyboard's digit in the second cell")
        check(page.mirror_text(cell(0, 1)) == "1", "the first cell lost its digit")


def single_file(site, _source_root, _):
    """The quiz as one file, opened from a folder without a server (a USB stick, a shared
    folder): it starts and judges an answer."""
    import glob
    files = glob.glob(os.path.join(os.path.dirname(site), "truth-tables-*.html"))
    check(len(files) == 1, f"one-file quizzes beside the site: {files}")
    with tempfile.TemporaryDirectory() as stick, chromium() as driver:
        copy = os.path.join(stick, os.path.basename(files[0]))
        shutil.copy(files[0], copy)
        page = Page(driver, "file://" + copy)
        page.open()
        check(driver.title == MAIN_TITLE, f"page title {driver.title!r}")
        page.click("Form1.Command1")
        wait_until(lambda: page.label(6) == "1", 10, "question 1")
        page.click("Form1.Command2")
        expect_message_and_close(page, "Введите ответ    ")


def no_webassembly(site, _source_root, _):
    """A browser without WebAssembly: the page says so in Russian instead of loading."""
    with serve(site) as (url, _), chromium() as driver:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        driver.get(url)
        wait_until(lambda: driver.execute_script("return !document.getElementById('no-webassembly').hidden"), 10,
                   "the message about WebAssembly")
        text = driver.execute_script("return document.getElementById('no-webassembly').innerText")
        check("нет WebAssembly" in text, f"the message says {text!r}")
        check(driver.execute_script("return document.getElementById('loading').hidden"), "the loading line stays")


def start_screen(site, _source_root, render_tool):
    """The main window before the start, in the page and on the desktop, pixel by pixel."""
    if not render_tool or not os.access(render_tool, os.X_OK):
        print(f"no desktop build's render_screens to compare with ({render_tool!r}): build ./test.sh first")
        return SKIP
    from PIL import Image, ImageChops
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([render_tool, folder], check=True, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
        desktop = Image.open(os.path.join(folder, "main-before-start.png")).convert("RGB")
        with serve(site) as (url, _), chromium() as driver:
            page = Page(driver, url)
            page.open()
            x, y, w, h = page.window(MAIN_TITLE)["client"]
            shot = os.path.join(folder, "page.png")
            driver.save_screenshot(shot)
            web = Image.open(shot).convert("RGB").crop((int(x), int(y), int(x + w), int(y + h)))
            web.save(os.path.join(folder, "web-start.png"))
        check(web.size == desktop.size, f"sizes differ: page {web.size}, desktop {desktop.size}")
        # The two builds set text with different Qt versions: a glyph's edge may fall a pixel
        # over. A pixel differs when no pixel of the desktop's within one pixel of it matches;
        # what is left is what a pupil would see: a line cut off, another font or colour, a
        # control out of place. The clock's digits may show another second.
        nearest = None
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                shifted = ImageChops.offset(desktop, dx, dy)
                difference = ImageChops.difference(web, shifted).convert("L")
                nearest = difference if nearest is None else ImageChops.darker(nearest, difference)
        difference = nearest.point(lambda v: 255 if v > 64 else 0)
        differing = sum(1 for v in difference.getdata() if v)
        share = differing / (w * h)
        print(f"pixels with no match within one pixel: {differing} of {int(w * h)} ({share:.3%})")
        if share > 0.002:
            keep = os.environ.get("TT_FAILURE_DIR")
            if keep:
                os.makedirs(keep, exist_ok=True)
                web.save(os.path.join(keep, "web-start.png"))
                desktop.save(os.path.join(keep, "desktop-start.png"))
                difference.save(os.path.join(keep, "difference.png"))
            raise AssertionError(f"{share:.2%} of the pixels differ from the desktop's start screen")


def accessibility(site, _source_root, _):
    """The page's accessibility tree, as Chromium gives it to a screen reader. Served without
    the strict policy, which would hide a fault of the mirror: markup typed into a cell
    becoming elements of the page."""
    with serve(site, policy=None) as (url, _), chromium() as driver:
        page = Page(driver, url)
        page.open()

        def tree():
            nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
            return [(n.get("role", {}).get("value"), n.get("name", {}).get("value"), n.get("value", {}).get("value"))
                    for n in nodes if not n.get("ignored")]

        nodes = tree()
        names = {name for _, name, _ in nodes}
        for name in ("Начать тест", "Проверить", "Следующий вопрос", "Выход", "Проверить черновик", "Пример"):
            check(name in names, f"no control named {name!r} in the accessibility tree")
        check(not any("Enable Screen Reader" in (name or "") for _, name, _ in nodes), "the English switch is still there")
        page.click("Form1.Command1")
        wait_until(lambda: any(role == "status" and (name or "").startswith("Вопрос: 1")
                               for role, name, _ in tree()) or
                   (page.announced() or "").startswith("Вопрос: 1"), 10, "the question in the live region")
        check(page.js("return document.getElementById('announcement').getAttribute('aria-live')") == "polite",
              "the announcement region is not a polite live region")
        page.type_into(cell(0, 1), "1")
        wait_until(lambda: any(value == "1" and (name or "").startswith("A, строка 1") for _, name, value in tree()),
                   10, "the typed digit as the cell's value in the accessibility tree")

        markup = '<img src="x" onerror="document.title = 1">'
        page.type_into(cell(0, 2), markup)
        wait_until(lambda: page.mirror_text(cell(0, 2)) == markup, 10, "the typed markup as the cell's value")
        time.sleep(0.5)
        check(page.qt("return root.querySelectorAll('img[src=\"x\"]').length") == 0, "the typed markup became an element")
        check(driver.title == MAIN_TITLE, f"the typed markup ran: the title is {driver.title!r}")


TESTS = {f.__name__: f for f in (whole_test, keyboard, touch, single_file, no_webassembly, start_screen, accessibility)}

if __name__ == "__main__":
    if len(sys.argv) < 4 or sys.argv[1] not in TESTS:
        sys.exit(__doc__)
    for program in ("/usr/bin/chromium", "/usr/bin/chromedriver"):
        if not os.access(program, os.X_OK):
            print(f"{program} is missing (Debian packages chromium, chromium-driver)")
            sys.exit(1)
    result = TESTS[sys.argv[1]](sys.argv[2], sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None)
    sys.exit(result or 0)
