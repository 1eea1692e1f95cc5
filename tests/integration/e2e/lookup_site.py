#!/usr/bin/env python3
"""The test's lookup web site on 127.0.0.1, at a free port: a postal-code lookup by city
and state over a small table.

Usage: lookup_site.py
Prints "PORT <n>" once it listens and "GET <path and query>" for every request it
answers; ends when its standard input closes.
"""
import html
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

# (city, state) in lower case -> the answer line.
ANSWERS = {
    ("spring feld", "il"): "Springfield, IL 62701",
    ("portland", "or"): "Portland, OR 97201",
}


class Lookup(BaseHTTPRequestHandler):
    def do_GET(self):
        print("GET", self.path, flush=True)
        query = parse_qs(urlsplit(self.path).query)
        key = (query.get("city", [""])[0].strip().lower(),
               query.get("state", [""])[0].strip().lower())
        answer = ANSWERS.get(key)
        status = 200 if answer else 404
        # The page holds the answer alone, so selecting all of it selects just the answer.
        body = ("<!doctype html><html><head><meta charset=\"utf-8\">"
                "<title>Address lookup</title></head><body>"
                "<p id=\"answer\" style=\"font-size:32px\">%s</p></body></html>"
                % html.escape(answer or "No match")).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        pass  # the GET lines above are the log the test reads


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Lookup)
    # The test owns the site: when it goes, so does the site.
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
