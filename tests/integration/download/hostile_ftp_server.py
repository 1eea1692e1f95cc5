#!/usr/bin/env python3
"""A scripted FTP server on 127.0.0.1 that misbehaves on purpose.

Usage: hostile_ftp_server.py [normal|stall-login|cut-listing|garbage-listing]
Prints "PORT <n>" once it listens; ends when its standard input closes.

Its listing holds names that lead out of a folder, a hidden file, a link and a name that
is no UTF-8 beside files whose transfers never end, stall, or break off half way; or it
is 200 KB of garbage.
"""
import os
import socket
import sys
import threading
import time

GOOD = b"[Settings]\r\nName=Good\r\nURL=http://example.org/?\r\n"

LISTING = [
    "-rw-r--r--   1 ftp ftp  20 Dec 18 13:00 ../evil.isf",
    "-rw-r--r--   1 ftp ftp  20 Dec 18 13:00 /tmp/x.isf",
    "-rw-r--r--   1 ftp ftp  20 Dec 18 13:00 a/b.isf",
    "-rw-r--r--   1 ftp ftp  20 Dec 18 13:00 a\\b.isf",
    "-rw-r--r--   1 ftp ftp  20 Dec 18 13:00 ..%2Fx.isf",
    "-rw-r--r--   1 ftp ftp  20 Dec 18 13:00 .hidden.isf",
    "lrwxrwxrwx   1 ftp ftp  11 Dec 18 13:00 Link.isf -> /etc/passwd",
    "-rw-r--r--   1 ftp ftp  20 Dec 18 13:00 Endless.isf",
    "-rw-r--r--   1 ftp ftp  20 Dec 18 13:00 Stall.isf",
    "-rw-r--r--   1 ftp ftp  20 Dec 18 13:00 Half.isf",
    "-rw-r--r--   1 ftp ftp  20 Dec 18 13:00 Drop.isf",
    "-rw-r--r--   1 ftp ftp  20 Dec 18 13:00 Good.isf",
]
# "Café.isf" in Latin-1.
LATIN1_LINE = b"-rw-r--r--   1 ftp ftp  20 Dec 18 13:00 Caf\xe9.isf\r\n"


class ControlConnection:
    def __init__(self, control, mode):
        self.control = control
        self.mode = mode
        self.passive = None
        self.reader = control.makefile("rb")

    def reply(self, text):
        self.control.sendall(text.encode() + b"\r\n")

    def data(self):
        self.passive.settimeout(10)
        connection, _ = self.passive.accept()
        self.passive.close()
        self.passive = None
        return connection

    def run(self):
        self.reply("220 hostile test server")
        for raw in self.reader:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            verb, _, argument = line.partition(" ")
            verb = verb.upper()
            if verb == "USER":
                self.reply("331 Any password.")
            elif verb == "PASS":
                if self.mode == "stall-login":
                    time.sleep(60)
                    return
                self.reply("230 Logged in.")
            elif verb == "PWD":
                self.reply('257 "/" is the current directory.')
            elif verb in ("CWD", "TYPE", "NOOP", "OPTS"):
                self.reply("200 OK.")
            elif verb == "EPSV":
                self.passive = socket.socket()
                self.passive.bind(("127.0.0.1", 0))
                self.passive.listen(1)
                port = self.passive.getsockname()[1]
                self.reply("229 Entering extended passive mode (|||%d|)." % port)
            elif verb == "LIST":
                self.list()
            elif verb == "RETR":
                self.retrieve(argument)
            elif verb == "QUIT":
                self.reply("221 Bye.")
                return
            else:
                self.reply("502 Not implemented.")

    def list(self):
        self.reply("150 Here comes the listing.")
        connection = self.data()
        text = "".join(line + "\r\n" for line in LISTING).encode() + LATIN1_LINE
        if self.mode == "garbage-listing":
            text = bytes((i * 7919 + 13) % 251 + 1 for i in range(200 * 1024))
        if self.mode == "cut-listing":
            # Three whole lines and part of a fourth, then the listing breaks off.
            cut = text.index(b"Endless.isf") + 5
            connection.sendall(text[:cut])
            connection.close()
            self.reply("426 Connection closed; transfer aborted.")
            return
        connection.sendall(text)
        connection.close()
        self.reply("226 Listing sent.")

    def retrieve(self, name):
        if name not in ("Endless.isf", "Stall.isf", "Half.isf", "Drop.isf", "Good.isf"):
            self.reply("550 No such file.")
            return
        self.reply("150 Opening data connection.")
        connection = self.data()
        try:
            if name == "Endless.isf":
                chunk = b"[Settings]\r\n" * 4096
                while True:
                    connection.sendall(chunk)
            elif name == "Stall.isf":
                connection.sendall(GOOD[:10])
                time.sleep(30)
            elif name == "Half.isf":
                connection.sendall(GOOD[: len(GOOD) // 2])
                connection.close()
                self.reply("426 Connection closed; transfer aborted.")
                return
            elif name == "Drop.isf":
                connection.sendall(GOOD[: len(GOOD) // 2])
                connection.close()
                self.control.shutdown(socket.SHUT_RDWR)
                return
            else:
                connection.sendall(GOOD)
                connection.close()
                self.reply("226 Transfer complete.")
                return
        except OSError:
            pass
        connection.close()


def serve(control, mode):
    try:
        ControlConnection(control, mode).run()
    except OSError:
        pass
    finally:
        control.close()


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "normal"
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    print("PORT", listener.getsockname()[1], flush=True)
    while True:
        control, _ = listener.accept()
        threading.Thread(target=serve, args=(control, mode), daemon=True).start()


if __name__ == "__main__":
    main()
