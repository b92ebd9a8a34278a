#!/usr/bin/env python3
"""Puts the page together: web/page.html with its style and scripts inlined
and the module (the WebAssembly inside it) before them, one file that opens
from the disk and asks the network for nothing.

    build-page.py MODULE.js OUT.html
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
# In the order they run: each part uses only those before it.
SCRIPTS = ("runner.js", "line-table.js", "example.js", "texts.js", "page-common.js", "line-mode.js", "files-mode.js",
           "page.js")


def script(text: str) -> str:
    # A script's text ends at the first "</script"; the module and ours never
    # hold one, but a mistake here would break the page silently.
    if "</script" in text.lower():
        sys.exit("build-page: a script holds </script")
    return "<script>\n" + text + "\n</script>"


def main() -> None:
    module_path, out_path = sys.argv[1], pathlib.Path(sys.argv[2])
    page = (HERE / "page.html").read_text(encoding="utf-8")
    parts = {
        "<!-- style -->": "<style>\n" + (HERE / "page.css").read_text(encoding="utf-8") + "</style>",
        "<!-- scripts -->": "\n".join(
            script(pathlib.Path(path).read_text(encoding="utf-8"))
            for path in (module_path, *(HERE / name for name in SCRIPTS))
        ),
    }
    for mark, text in parts.items():
        if page.count(mark) != 1:
            sys.exit(f"build-page: page.html must hold {mark} once")
        page = page.replace(mark, text)
    out_path.write_text(page, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
