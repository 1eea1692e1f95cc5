#!/usr/bin/env python3
"""The test's lookup web site on 127.0.0.1, at a free port: a postal-code lookup by city
and state over a small table (/lookup), and a company lookup that answers with a
three-line address (/company).

Usage: lookup_site.py
Prints "PORT <n>" once it listens and "GET <path and query>" for every request it
answers; ends when its standard input closes.
"""
import html
import json
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

# Once the user has selected all of a page, its title says so, for the test to go on.
SELECTED = """<script>
document.addEventListener('selectionchange', () => {
  if (document.getSelection().toString().includes(%s))
    document.title = %s;
});
</script>"""

COMPANY_LINES = ["Acme Widgets Ltd", "12 Harbour Road", "Portsmouth"]

# (city, state) in lower case -> the answer line.
ANSWERS = {
    ("spring feld", "il"): "Springfield, IL 62701",
    ("portland", "or"): "Portland, OR 97201",
}


class Lookup(BaseHTTPRequestHandler):
    def do_GET(self):
        print("GET", self.path, flush=True)
        if urlsplit(self.path).path == "/company":
            self.answer(200, "Company lookup",
                        "".join("<div>%s</div>" % html.escape(line) for line in COMPANY_LINES),
                        COMPANY_LINES[-1])
            return
        query = parse_qs(urlsplit(self.path).query)
        key = (query.get("city", [""])[0].strip().lower(),
               query.get("state", [""])[0].strip().lower())
        answer = ANSWERS.get(key)
        self.answer(200 if answer else 404, "Address lookup",
                    "<p>%s</p>" % html.escape(answer or "No match"), answer or "No match")

    def answer(self, status, title, content, last_text):
        # The page holds the answer alone, so selecting all of it selects just the answer.
        body = ("<!doctype html><html><head><meta charset=\"utf-8\">"
                "<title>%s</title></head><body style=\"font-size:32px\">%s%s</body></html>"
                % (title, content,
                   SELECTED % (json.dumps(last_text), json.dumps(title + " selected")))
                ).encode("utf-8")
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
