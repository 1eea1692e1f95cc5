#!/usr/bin/env python3
"""A CardDAV server gone wrong, for the sync's tests: on 127.0.0.1 at a free port that it
names first ("PORT <n>"), with one address book at /book/, misbehaving as SCENARIO says.
Every request it gets is appended to LOG as "METHOD PATH" and one "  Name: value" line per
header, so that a test sees what reached it. It ends when its input closes.

  endless   a listing that never ends (chunks of responses, forever)
  trickle   a listing sent one byte every half second
  outside   a listing naming cards outside the address book, and every card on request
  etag      a listing whose card has an ETag holding CR LF
  put-500   an empty address book refusing every PUT with 500
  put-412   an empty address book answering every PUT with 412
  elsewhere a discovery naming a principal on another server
"""

import itertools
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

SCENARIO, LOG = sys.argv[1], sys.argv[2]
LOCK = threading.Lock()

CARD = ("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:{uid}\r\nFN:{name}\r\nN:{name};;;;\r\n"
        "END:VCARD\r\n")

# href as the listing writes it -> (ETag as the XML writes it, name on the card)
LISTINGS = {
    "outside": {
        "/book/c1.vcf": ('"e1"', "Inside One"),
        "/outside/ab/../../other.vcf": ('"e2"', "Dotted Out"),
        "http://evil.example/evil/x.vcf": ('"e3"', "Other Host"),
        "/outside/ab/c2.vcf": ('"e4"', "Beside"),
        "/book/%2e%2e/up.vcf": ('"e5"', "Encoded Up"),
        "/book/..%2fsibling/s.vcf": ('"e6"', "Encoded Slash"),
    },
    "etag": {
        "/book/c1.vcf": ('"a&#13;&#10;X-Injected: yes"', "Injected Etag"),
        "/book/c2.vcf": ('"fine"', "Plain Etag"),
    },
}


def response(href, etag=None, card=None):
    props = ""
    if etag is not None:
        props += "<d:getetag>%s</d:getetag>" % etag
    if card is not None:
        props += "<c:address-data>%s</c:address-data>" % card
    kind = "<d:resourcetype/>"
    if href == "/book/":
        kind = "<d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>"
        props += "<d:sync-token>http://example/token/1</d:sync-token>"
    return ("<d:response><d:href>%s</d:href><d:propstat><d:prop>%s%s</d:prop>"
            "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
            % (href, kind, props))


def multistatus(body):
    return ('<?xml version="1.0" encoding="utf-8"?><d:multistatus xmlns:d="DAV:" '
            'xmlns:c="urn:ietf:params:xml:ns:carddav">%s</d:multistatus>' % body).encode()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self):
        with LOCK, open(LOG, "a", encoding="utf-8") as log:
            log.write("%s %s\n" % (self.command, self.path))
            for name, value in self.headers.items():
                log.write("  %s: %s\n" % (name, value))

    def body(self):
        return self.rfile.read(int(self.headers.get("Content-Length") or 0)).decode()

    def answer(self, status, data=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_PROPFIND(self):
        self.record()
        self.body()
        if SCENARIO in ("endless", "trickle"):
            return self.misbehave()
        if SCENARIO == "elsewhere":
            body = ("<d:response><d:href>%s</d:href><d:propstat><d:prop><d:current-user-principal>"
                    "<d:href>http://evil.example/principal/</d:href></d:current-user-principal>"
                    "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
                    % self.path)
            return self.answer(207, multistatus(body), [("Content-Type", "application/xml")])
        body = response("/book/")
        if self.headers.get("Depth") == "1":
            for href, (etag, _) in LISTINGS.get(SCENARIO, {}).items():
                body += response(href, etag)
        self.answer(207, multistatus(body), [("Content-Type", "application/xml")])

    def do_REPORT(self):
        self.record()
        self.body()
        # Every card of the listing, under the listing's own spelling of its href, whatever
        # was asked for: a server that names what it likes.
        body = "".join(response(href, etag, CARD.format(uid=name.replace(" ", "-"), name=name))
                       for href, (etag, name) in LISTINGS.get(SCENARIO, {}).items())
        self.answer(207, multistatus(body), [("Content-Type", "application/xml")])

    def do_GET(self):
        self.record()
        self.answer(404)

    def do_PUT(self):
        self.record()
        self.body()
        if SCENARIO == "put-500":
            return self.answer(500)
        if SCENARIO == "put-412":
            return self.answer(412)
        self.answer(201, headers=[("ETag", '"new"')])

    def do_DELETE(self):
        self.record()
        self.answer(204)

    def misbehave(self):
        self.send_response(207)
        self.send_header("Content-Type", "application/xml")
        if SCENARIO == "endless":
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            opening = multistatus("").replace(b"</d:multistatus>", b"")
            chunk = response("/book/x.vcf", '"x"').encode() * 500
            sent = 0
            try:
                for part in itertools.chain([opening], itertools.repeat(chunk)):
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(part), part))
                    sent += len(part)
            except OSError:
                # How much the client let through before it hung up: a client that stops
                # reading at its bound holds the sender back; one that buffers takes it all.
                with LOCK, open(LOG, "a", encoding="utf-8") as log:
                    log.write("  Sent-Bytes: %d\n" % sent)
                return
        self.send_header("Content-Length", "100000")
        self.end_headers()
        try:
            for byte in multistatus(response("/book/x.vcf", '"x"') * 1000):
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(0.5)
        except OSError:
            return


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
