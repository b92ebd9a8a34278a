#!/usr/bin/env python3
"""Puts the page together: web/page.html with its style inlined, and its
scripts, the worker's scripts with the module's JavaScript, and the module's
WebAssembly each gzip-compressed in base64 in a data block that web/boot.js
unpacks with the browser's DecompressionStream: one file that opens from the
disk and asks the network for nothing.

    build-page.py MODULE.js OUT.html

MODULE.wasm lies beside MODULE.js.
"""
import base64
import gzip
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
# In the order they run: each part uses only those before it.
PAGE_SCRIPTS = ("csv.js", "results.js", "line-table.js", "example.js", "texts.js", "page-common.js", "virtual-table.js",
                "engine.js", "storage.js", "checks.js", "sheets.js", "line-mode.js", "files-view.js", "files-mode.js",
                "page.js")
# The worker's, after the module's own script.
WORKER_SCRIPTS = ("runner.js", "csv.js", "results.js", "messages.js", "worker.js")


def script(text: str) -> str:
    # A script's text ends at the first "</script"; ours never hold one, but
    # a mistake here would break the page silently.
    if "</script" in text.lower():
        sys.exit("build-page: a script holds </script")
    return "<script>\n" + text + "\n</script>"


def packed(name: str, data: bytes) -> str:
    # mtime=0: the same sources give the same page, byte for byte.
    text = base64.b64encode(gzip.compress(data, compresslevel=9, mtime=0)).decode("ascii")
    return f'<script type="application/octet-stream" id="{name}">{text}</script>'


def joined(paths) -> bytes:
    return "\n;\n".join(pathlib.Path(path).read_text(encoding="utf-8") for path in paths).encode("utf-8")


def main() -> None:
    module_path, out_path = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    page = (HERE / "page.html").read_text(encoding="utf-8")
    parts = {
        "<!-- style -->": "<style>\n" + (HERE / "page.css").read_text(encoding="utf-8") + "</style>",
        "<!-- scripts -->": "\n".join((
            packed("part-page", joined(HERE / name for name in PAGE_SCRIPTS)),
            packed("part-worker", joined((module_path, *(HERE / name for name in WORKER_SCRIPTS)))),
            packed("part-module", module_path.with_suffix(".wasm").read_bytes()),
            script((HERE / "boot.js").read_text(encoding="utf-8")),
        )),
    }
    for mark, text in parts.items():
        if page.count(mark) != 1:
            sys.exit(f"build-page: page.html must hold {mark} once")
        page = page.replace(mark, text)
    out_path.write_text(page, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
