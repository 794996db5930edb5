#!/usr/bin/env python3
"""Finishes the page folder once the game is linked: writes pageFacts.js (what the page shares
with the game and the build: the block size, the player's folder, the page's own texts from
resources/*.lproj/Page.strings, the sizes of the large files), the service worker with the list
of the page's files and a version of their contents, and a gzip and a brotli copy beside each
file that compresses."""

import argparse
import gzip
import hashlib
import json
import pathlib
import subprocess

LANGUAGES = ("en", "ja", "ko")
TRIMMED = " \t\v\r\n\"'"
# Fetched by the page with a progress bar; their sizes let it count before the first byte.
LARGE_FILES = ("numberplace-game.wasm", "numberplace-game.data", "numberplace-ja.data", "numberplace-ko.data")
COPIES = (".gz", ".br")
NOT_LISTED = ("service-worker.js",)
# PNG is compressed already.
NOT_COMPRESSED = COPIES + (".png",)


def read_strings(path):
    """The entries of a strings table, read as the game reads Localizable.strings: entries end
    at ";", the first "=" parts key from value, both trimmed; the first of a key wins."""
    table = {}
    for piece in path.read_text(encoding="utf-8").split(";"):
        if "=" not in piece:
            continue
        key, value = piece.split("=", 1)
        key, value = key.strip(TRIMMED), value.strip(TRIMMED)
        if key:
            table.setdefault(key, value)
    return table


def page_files(page):
    return sorted(path.name for path in page.iterdir()
                  if path.is_file() and not path.name.endswith(COPIES) and path.name not in NOT_LISTED)


def write_facts(page, resources, block_bytes, folder):
    texts = {language: read_strings(resources / f"{language}.lproj" / "Page.strings") for language in LANGUAGES}
    sizes = {name: (page / name).stat().st_size for name in LARGE_FILES if (page / name).exists()}
    facts = {"blockBytes": block_bytes, "folder": folder, "sizes": sizes, "texts": texts}
    (page / "pageFacts.js").write_text(
        "// Made by the build (web/makePage.py): what the page shares with the game.\n"
        f"window.numberplaceFacts = {json.dumps(facts, ensure_ascii=False, sort_keys=True)};\n", encoding="utf-8")


def write_service_worker(page, template):
    names = page_files(page)
    version = hashlib.sha256()
    for name in names:
        version.update(name.encode() + b"\0" + (page / name).read_bytes())
    build = {"version": version.hexdigest()[:16], "files": ["./"] + names}
    (page / "service-worker.js").write_text(
        f"const build = {json.dumps(build)};\n" + template.read_text(encoding="utf-8"), encoding="utf-8")


def compress(page):
    for path in sorted(page.iterdir()):
        if not path.is_file() or path.name.endswith(NOT_COMPRESSED):
            continue
        data = path.read_bytes()
        (path.parent / (path.name + ".gz")).write_bytes(gzip.compress(data, compresslevel=9, mtime=0))
        subprocess.run(["brotli", "--quality=11", "--force", "--output=" + str(path) + ".br", str(path)], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", type=pathlib.Path, required=True)
    parser.add_argument("--resources", type=pathlib.Path, required=True)
    parser.add_argument("--service-worker", type=pathlib.Path, required=True)
    parser.add_argument("--block-bytes", type=int, required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--stamp", type=pathlib.Path, required=True)
    arguments = parser.parse_args()
    for stale in arguments.page.glob("*.gz"):
        stale.unlink()
    for stale in arguments.page.glob("*.br"):
        stale.unlink()
    write_facts(arguments.page, arguments.resources, arguments.block_bytes, arguments.folder)
    write_service_worker(arguments.page, arguments.service_worker)
    compress(arguments.page)
    arguments.stamp.touch()


if __name__ == "__main__":
    main()
