#!/usr/bin/env python3
"""Makes the quiz as one HTML file that opens from a USB stick or a shared folder, with no
web server: the site's page with its style, scripts and icon inlined, and the program's
.wasm inlined gzip-compressed (the page unpacks it with the browser's DecompressionStream).

Usage: single_file.py SITE_FOLDER OUTPUT.html"""

import base64
import gzip
import os
import re
import sys


def inline_script(text):
    # Nothing inside may end the script element early.
    return "<script>\n" + text.replace("</script", "<\\/script") + "\n</script>"


def main():
    site, output = sys.argv[1], sys.argv[2]

    def read(name, mode="r"):
        with open(os.path.join(site, name), mode, **({} if "b" in mode else {"encoding": "utf-8"})) as file:
            return file.read()

    page = read("index.html")
    page = page.replace('<link rel="stylesheet" href="page.css">', "<style>\n" + read("page.css") + "</style>")
    icon = base64.b64encode(read("truth-tables.ico", "rb")).decode("ascii")
    page = page.replace('<link rel="icon" href="truth-tables.ico">',
                        f'<link rel="icon" href="data:image/x-icon;base64,{icon}">')
    # The scripts run at the end of the body instead, in the same order, after the program.
    page = re.sub(r'<script src="[^"]+" defer></script>\n', "", page)
    program = base64.b64encode(gzip.compress(read("truth-tables.wasm", "rb"), 9, mtime=0)).decode("ascii")
    scripts = "\n".join([
        f'<script type="application/octet-stream" id="program-gzip">{program}</script>',
        inline_script(read("qtloader.js")),
        inline_script(read("truth-tables.js")),
        inline_script(read("page.js")),
    ])
    if page.count("</body>") != 1:
        sys.exit("single_file.py: the page has no single </body>")
    page = page.replace("</body>", scripts + "\n</body>")
    with open(output, "w", encoding="utf-8") as file:
        file.write(page)


if __name__ == "__main__":
    main()
