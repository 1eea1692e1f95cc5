#!/usr/bin/env python3
"""The Debian packages as a user's system takes them: scripts/package builds them from
the tree, their contents and dependencies are as they must be, lintian finds no error,
AppStream validates their metainfo, and both programs, unpacked into a throw-away root,
start from there offscreen and find their data. Runs inside a private session bus.

Usage: package_test.py SOURCE_DIR OUT_DIR PROJECT_VERSION
"""
import os
import pathlib
import queue
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from xml.etree import ElementTree

SOURCE, OUT, VERSION = (pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3])
BRIDGE_MANIFEST = "org.tressaline.page_bridge.json"
BUS_NAME = "org.tressaline.ContactBook"
DEADLINE = 60  # seconds; a no-hang guard for each wait, never a measure


def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, check=False, **options)


def wait_for(condition, what):
    end = time.monotonic() + DEADLINE
    while not condition():
        if time.monotonic() > end:
            raise AssertionError(f"no {what} within {DEADLINE} s")
        time.sleep(0.05)


def wait_line(lines, text, what):
    end = time.monotonic() + DEADLINE
    while True:
        try:
            if text in lines.get(timeout=max(0.0, end - time.monotonic())):
                return
        except queue.Empty:
            raise AssertionError(f"no {what} within {DEADLINE} s") from None


def bus_has(name):
    reply = run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                "org.freedesktop.DBus.NameHasOwner", f"string:{name}")
    return "boolean true" in reply.stdout


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        built = run(str(SOURCE / "scripts/package"), str(OUT), cwd=SOURCE)
        assert built.returncode == 0, f"scripts/package failed:\n{built.stdout}\n{built.stderr}"
        arch = run("dpkg-architecture", "-q", "DEB_HOST_ARCH").stdout.strip()
        cls.debs = {name: OUT / f"{name}_{VERSION}_{arch}.deb" for name in ("contactbook",
                                                                           "tressaline")}
        cls.changes = OUT / f"tressaline_{VERSION}_{arch}.changes"
        for deb in cls.debs.values():
            assert deb.is_file(), f"{deb} missing: the package's version is not the project's"
        cls.scratch = tempfile.TemporaryDirectory()
        cls.root = pathlib.Path(cls.scratch.name) / "root"
        for deb in cls.debs.values():
            unpacked = run("dpkg-deb", "-x", str(deb), str(cls.root))
            assert unpacked.returncode == 0, unpacked.stderr

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def contents(self, name):
        listing = run("dpkg-deb", "-c", str(self.debs[name]))
        self.assertEqual(listing.returncode, 0, listing.stderr)
        # "-rw-r--r-- root/root 1234 2026-12-30 12:00 ./usr/bin/x" (links add " -> target")
        return {line.split(None, 5)[5].split(" -> ")[0].lstrip(".")
                for line in listing.stdout.splitlines() if not line.endswith("/")}

    def field(self, name, field):
        return run("dpkg-deb", "-f", str(self.debs[name]), field).stdout.strip()

    def test_contents_put_programs_in_bin_and_every_data_file_under_share(self):
        share = "/usr/share"
        expected = {
            "contactbook": {"/usr/bin/contactbook", f"{share}/contactbook/Phone.fmt",
                            f"{share}/applications/org.tressaline.ContactBook.desktop",
                            f"{share}/metainfo/org.tressaline.ContactBook.metainfo.xml",
                            f"{share}/man/man1/contactbook.1.gz",
                            f"{share}/doc/contactbook/copyright",
                            f"{share}/doc/contactbook/changelog.gz"},
            "tressaline": {"/usr/bin/tressaline", f"{share}/tressaline/Settings.ini",
                           f"{share}/tressaline/Countries.txt",
                           f"{share}/tressaline/Tressaline_manual.pdf",
                           f"{share}/applications/org.tressaline.Tressaline.desktop",
                           f"{share}/metainfo/org.tressaline.Tressaline.metainfo.xml",
                           f"{share}/man/man1/tressaline.1.gz",
                           f"{share}/icons/hicolor/scalable/apps/tressaline.svg",
                           f"{share}/doc/tressaline/copyright",
                           f"{share}/doc/tressaline/changelog.gz"}
            | {f"{share}/tressaline/Presets/{p.name}" for p in (SOURCE / "data/Presets").iterdir()}
            | {f"{share}/tressaline/icons/{p.name}" for p in (SOURCE / "data/icons").iterdir()}
            | {f"{share}/icons/hicolor/{size}/apps/tressaline.png"
               for size in os.listdir(SOURCE / "data/hicolor")}
            | {f"{share}/tressaline/native-messaging-hosts/{browser}/{BRIDGE_MANIFEST}"
               for browser in ("chromium", "firefox")}
            | {f"{share}/tressaline/browser-extension/{p.name}"
               for p in (SOURCE / "browser/extension").iterdir()}
            | {f"{share}/tressaline/page-bridge@tressaline.org.xpi"},
        }
        # The page bridge's host, started by the browsers only, and its manifests in the
        # folders where the browsers look for a system's hosts.
        outside = {
            "contactbook": set(),
            "tressaline": {"/usr/libexec/tressaline/tressaline-page-bridge",
                           f"/etc/chromium/native-messaging-hosts/{BRIDGE_MANIFEST}",
                           f"/usr/lib/mozilla/native-messaging-hosts/{BRIDGE_MANIFEST}"},
        }
        for name, files in expected.items():
            with self.subTest(package=name):
                listed = self.contents(name)
                self.assertEqual(files - listed, set(), "missing")
                self.assertEqual({f for f in listed if f.startswith("/usr/bin/")},
                                 {f"/usr/bin/{name}"}, "bin/ holds the program alone")
                self.assertEqual({f for f in listed if not f.startswith(("/usr/bin/",
                                                                          "/usr/share/"))},
                                 outside[name], "outside /usr/bin and /usr/share")

    def test_dependencies_name_the_libraries_and_what_is_started_at_run_time(self):
        contactbook = self.field("contactbook", "Depends")
        tressaline = self.field("tressaline", "Depends")
        for library in ("libqt6widgets6", "libqt6dbus6", "libsqlite3-0", "libc6"):
            self.assertIn(library, contactbook)
        for needed in ("libqt6widgets6", "libcurl4", "libx11-6", "libqt6svg6", "xdg-utils",
                       f"contactbook (= {VERSION})"):
            self.assertIn(needed, tressaline)
        # A browser serves the lookups, but Tressaline starts without one.
        self.assertIn("chromium | firefox-esr | www-browser", self.field("tressaline",
                                                                         "Recommends"))
        self.assertNotIn("chromium", tressaline)

    def test_lintian_finds_no_error(self):
        checked = run("lintian", "--fail-on", "error", "--tag-display-limit", "0",
                      str(self.changes))
        print(f"\nlintian:\n{checked.stdout}{checked.stderr}", file=sys.stderr)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertNotRegex(checked.stdout, r"(?m)^E: ")

    def test_appstream_validates_the_installed_metainfo_and_desktop_files(self):
        for name in ("org.tressaline.Tressaline", "org.tressaline.ContactBook"):
            with self.subTest(component=name):
                metainfo = self.root / f"usr/share/metainfo/{name}.metainfo.xml"
                valid = run("appstreamcli", "validate", "--no-net", "--pedantic", str(metainfo))
                self.assertEqual(valid.returncode, 0, valid.stdout + valid.stderr)
                # The newest release is this one: software centres show it as the version.
                newest = ElementTree.parse(metainfo).find("releases/release")
                self.assertEqual(newest.get("version"), VERSION)
                entry = self.root / f"usr/share/applications/{name}.desktop"
                valid = run("desktop-file-validate", str(entry))
                self.assertEqual((valid.returncode, valid.stdout), (0, ""), valid.stderr)
        # The tree as a whole: each metainfo's launchable is a desktop file of the tree.
        tree = run("appstreamcli", "validate-tree", "--no-net", str(self.root))
        self.assertEqual(tree.returncode, 0, tree.stdout + tree.stderr)

    def test_both_programs_start_from_the_unpacked_root_and_find_their_data(self):
        with tempfile.TemporaryDirectory() as scratch:
            home = pathlib.Path(scratch)
            runtime = home / "runtime"
            runtime.mkdir(mode=0o700)
            environment = dict(os.environ, HOME=str(home), QT_QPA_PLATFORM="offscreen",
                               XDG_DATA_HOME=str(home / "data"),
                               XDG_CONFIG_HOME=str(home / "config"),
                               XDG_RUNTIME_DIR=str(runtime),
                               TRESSALINE_HOME=str(home / "Tressaline"))
            environment.pop("TRESSALINE_DATA_DIR", None)
            contactbook = str(self.root / "usr/bin/contactbook")
            demo = home / "demo.dbf"
            made = run(contactbook, "--make-demo", str(demo), "--contacts", "20",
                       env=environment, timeout=DEADLINE)
            self.assertEqual(made.returncode, 0, made.stderr)
            self.assertTrue(demo.is_file())

            self.assertFalse(bus_has(BUS_NAME), "another contactbook holds the bus name")
            processes = []
            try:
                book = subprocess.Popen([contactbook, str(demo)], env=environment)
                processes.append(book)
                wait_for(lambda: bus_has(BUS_NAME) or book.poll() is not None,
                         "contactbook on the bus")
                self.assertIsNone(book.poll(), "contactbook ended")
                # Tressaline is up once it attaches to contactbook's events.
                monitor = subprocess.Popen(
                    ["dbus-monitor", "--session",
                     "type='method_call',interface='org.tressaline.ContactBook.Events1',"
                     "member='AttachEvents'"],
                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
                processes.append(monitor)
                seen = queue.Queue()
                threading.Thread(target=lambda: [seen.put(line) for line in monitor.stdout],
                                 daemon=True).start()
                # A monitor gives its name up once it watches.
                wait_line(seen, "member=NameLost", "the bus monitor")
                tressaline = subprocess.Popen([str(self.root / "usr/bin/tressaline")],
                                              env=environment)
                processes.append(tressaline)
                wait_line(seen, "member=AttachEvents", "Tressaline attaching to contactbook")

                # Its program folder was seeded from the package's data.
                shipped = self.root / "usr/share/tressaline"
                seeded = home / "Tressaline"
                self.assertEqual(sorted(os.listdir(seeded / "Presets")),
                                 sorted(os.listdir(shipped / "Presets")))
                for name in ("Settings.ini", "Countries.txt", "Tressaline_manual.pdf"):
                    self.assertEqual((seeded / name).read_bytes(), (shipped / name).read_bytes())

                # contactbook's close ends Tressaline too.
                closed = run("dbus-send", "--session", "--print-reply", f"--dest={BUS_NAME}",
                             "/org/tressaline/ContactBook/Application",
                             "org.tressaline.ContactBook.Application1.Command", "int16:150")
                self.assertEqual(closed.returncode, 0, closed.stderr)
                self.assertEqual(tressaline.wait(DEADLINE), 0)
                self.assertEqual(book.wait(DEADLINE), 0)
            finally:
                for process in processes:
                    if process.poll() is None:
                        process.kill()
                        process.wait()


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
