#!/usr/bin/env python3
"""HTTP server on 127.0.0.1 at a free port for the page bridge's fixture pages.

Serves the files of the folder given as its argument, and /huge.html, a page whose one
JSON-LD script is larger than the extension reads. Prints "PORT <n>" once it listens;
ends when its standard input closes.
"""
import http.server
import os
import pathlib
import sys
import threading

PAGES = pathlib.Path(sys.argv[1])


def huge_page():
    listing = ('{"@type":"LocalBusiness","name":"Hidden in the flood","telephone":"+1 555 0100",'
               '"address":{"streetAddress":"1 Flood Road"}}')
    flood = ",".join([listing] * 20000)  # about 2 MiB
    return ("<!doctype html><html><head><meta charset='utf-8'><title>Huge</title>"
            "<script type='application/ld+json'>[" + flood + "]</script></head>"
            "<body><p>A listing drowned in its own data.</p></body></html>").encode()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        name = self.path.split("?", 1)[0].lstrip("/")
        if name == "huge.html":
            self.answer(200, huge_page())
            return
        path = (PAGES / name).resolve()
        if path.parent != PAGES.resolve() or not path.is_file():
            self.answer(404, b"")
            return
        self.answer(200, path.read_bytes())

    def answer(self, status, content):
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(content)))
        self.end_headers()
        self.wfile.write(content)

    def log_message(self, *args):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    # The test owns the server: when it goes, so does the server.
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
