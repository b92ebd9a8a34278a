#!/usr/bin/env python3
"""Puts the page together: web/page.html with its style inlined, and its
scripts, the worker's scripts with the module's JavaScript, and the module's
WebAssembly each gzip-compressed in base64 in a data block that web/boot.js
unpacks with the browser's DecompressionStream: one file that opens from the
disk and asks the network for nothing. Our scripts go in without their
comments and indentation (web/compact-script.js, run by NODE); the module's
script comes minified from emscripten.

    build-page.py NODE MODULE.js OUT.html

MODULE.wasm lies beside MODULE.js.
"""
import base64
import gzip
import pathlib
import subprocess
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


def compacted(node: str, path: pathlib.Path) -> str:
    done = subprocess.run([node, str(HERE / "compact-script.js")], input=path.read_bytes(), capture_output=True,
                          check=False)
    if done.returncode != 0:
        sys.exit(f"build-page: {path.name}: {done.stderr.decode('utf-8', 'replace').strip()}")
    return done.stdout.decode("utf-8")


def joined(texts) -> bytes:
    return "\n;\n".join(texts).encode("utf-8")


def main() -> None:
    node, module_path, out_path = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    page = (HERE / "page.html").read_text(encoding="utf-8")
    parts = {
        "<!-- style -->": "<style>\n" + (HERE / "page.css").read_text(encoding="utf-8") + "</style>",
        "<!-- scripts -->": "\n".join((
            packed("part-page", joined(compacted(node, HERE / name) for name in PAGE_SCRIPTS)),
            packed("part-worker", joined((module_path.read_text(encoding="utf-8"),
                                          *(compacted(node, HERE / name) for name in WORKER_SCRIPTS)))),
            packed("part-module", module_path.with_suffix(".wasm").read_bytes()),
            script(compacted(node, HERE / "boot.js")),
        )),
    }
    for mark, text in parts.items():
        if page.count(mark) != 1:
            sys.exit(f"build-page: page.html must hold {mark} once")
        page = page.replace(mark, text)
    out_path.write_text(page, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
