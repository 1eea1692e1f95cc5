#!/usr/bin/env python3
"""Each program's manual page documents exactly the options its --help lists, with the
same value names, and groff reads it without a warning.

Usage: manpage_test.py MAN_FOLDER PROGRAM...   (the page of PROGRAM is MAN_FOLDER/NAME.1)
"""
import os
import re
import shlex
import subprocess
import sys


def normal(name):
    """Qt takes a long option with one dash or two ("-platform", "--platform")."""
    return "--" + name.lstrip("-") if len(name.lstrip("-")) > 1 else name


def help_options(program):
    """(names, value name) of every option the program's --help lists."""
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=60,
                          env=environment, check=False)
    assert done.returncode == 0, f"{program} --help: {done.returncode} {done.stderr}"
    options = set()
    in_options = False
    for line in done.stdout.splitlines():
        if line == "Options:":
            in_options = True
        elif in_options and not line.startswith(" "):
            in_options = False
        elif in_options and line.lstrip().startswith("-"):
            # "  -h, --help    Displays ..." and "  --make-demo <file>   Write ..."
            listed = re.split(r"\s{2,}", line.strip())[0]
            value = re.search(r"<([^>]+)>", listed)
            names = re.sub(r"<[^>]+>", "", listed).replace(",", " ").split()
            options.add((frozenset(map(normal, names)), value.group(1) if value else None))
    assert options, f"{program} --help lists no option:\n{done.stdout}"
    return options


def page_options(page):
    """(names, value name) of every option in the page's OPTIONS section (.TP tags)."""
    with open(page, encoding="utf-8") as text:
        lines = text.read().splitlines()
    options = set()
    in_options = False
    for number, line in enumerate(lines):
        if line.startswith(".SH"):
            in_options = line.strip() == ".SH OPTIONS"
        elif in_options and line.strip() == ".TP":
            tag = lines[number + 1].replace("\\-", "-")
            words = [word.strip(" ,|") for word in shlex.split(tag)[1:]]
            names = [word for word in words if word.startswith("-")]
            values = [word for word in words if word and not word.startswith("-")]
            options.add((frozenset(map(normal, names)), values[0] if values else None))
    assert options, f"{page} has no options"
    return options


def groff_warnings(page):
    done = subprocess.run(["groff", "-man", "-ww", "-z", "-Tutf8", page], capture_output=True,
                          text=True, timeout=60, check=False)
    return done.stderr.strip()


def main():
    folder, programs = sys.argv[1], sys.argv[2:]
    failures = []
    for program in programs:
        page = os.path.join(folder, os.path.basename(program) + ".1")
        listed, documented = help_options(program), page_options(page)
        for names, value in sorted(listed - documented, key=str):
            failures.append(f"{page}: --help lists {sorted(names)} <{value}>, the page does not")
        for names, value in sorted(documented - listed, key=str):
            failures.append(f"{page}: documents {sorted(names)} <{value}>, --help does not")
        if warnings := groff_warnings(page):
            failures.append(f"{page}: groff warns:\n{warnings}")
    print("\n".join(failures) or "every page documents its program's options")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
