#!/usr/bin/env python3
"""Serves the page folder as a static host should: each file's brotli or gzip copy (made by the
build) where the browser takes that encoding, with its Content-Type, Content-Encoding and
Vary, and a cache lifetime that keeps nothing stale: every answer is revalidated (no-cache,
with Last-Modified), so a new build is taken at once and an unchanged file costs a 304. The
service worker keeps the page for offline play.
   servePage.py FOLDER PORT BIND"""

import email.utils
import http.server
import pathlib
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def handler_for(root):
    class PageHandler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            self.answer(send_body=True)

        def do_HEAD(self):
            self.answer(send_body=False)

        def answer(self, send_body):
            name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip("/")
            if name == "" or name.endswith("/"):
                name += "index.html"
            file = (root / name).resolve()
            if root not in file.parents or not file.is_file():
                self.send_error(404)
                return
            accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
            encoding, sent = None, file
            for candidate, suffix in ENCODINGS:
                copy = file.with_name(file.name + suffix)
                if candidate in accepted and copy.is_file():
                    encoding, sent = candidate, copy
                    break
            modified = int(file.stat().st_mtime)
            if self.unchanged_since(modified):
                self.send_response(304)
                self.common_headers(modified)
                self.end_headers()
                return
            body = sent.read_bytes()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(file.suffix, "application/octet-stream"))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(len(body)))
            self.common_headers(modified)
            self.end_headers()
            if send_body:
                self.wfile.write(body)

        def unchanged_since(self, modified):
            try:
                since = email.utils.parsedate_to_datetime(self.headers.get("If-Modified-Since", ""))
            except (TypeError, ValueError):
                return False
            return since.timestamp() >= modified

        def common_headers(self, modified):
            self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")

    return PageHandler


def main():
    folder, port, bind = pathlib.Path(sys.argv[1]).resolve(), int(sys.argv[2]), sys.argv[3]
    http.server.ThreadingHTTPServer((bind, port), handler_for(folder)).serve_forever()


if __name__ == "__main__":
    main()
