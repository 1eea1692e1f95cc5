#!/usr/bin/env python3
"""Anonymous, read-only FTP server on 127.0.0.1 over one folder, at a free port.

Usage: fixture_ftp_server.py FOLDER
Prints "PORT <n>" once it listens; ends when its standard input closes.
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(sys.argv[1], perm="elr")
    handler = type("Handler", (FTPHandler,), {"authorizer": authorizer})
    logging.basicConfig(level=logging.WARNING)
    server = FTPServer(("127.0.0.1", 0), handler)
    # The test owns the server: when it goes, so does the server.
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    print("PORT", server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
