#!/usr/bin/env python3
"""HTTP server on 127.0.0.1 at a free port that records the lookups it receives.

Prints "PORT <n>" once it listens, then one line per GET with the request target exactly
as the browser sent it, and answers a small page. Ends when its standard input closes.
"""
import http.server
import os
import sys
import threading

ANSWER = b"<html><head><title>Lookup received</title></head><body>received</body></html>"


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path == "/favicon.ico":
            self.answer(404, b"")
            return
        print(self.path, flush=True)
        self.answer(200, ANSWER)

    def answer(self, status, content):
        self.send_response(status)
        self.send_header("Content-Type", "text/html")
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
