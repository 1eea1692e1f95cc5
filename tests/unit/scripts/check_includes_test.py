#!/usr/bin/env python3
"""scripts/check-includes on small trees of one include each: it passes the includes the
order of the folders allows and fails, naming file, line and include, on every other."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = sys.argv[1]

# (including file, included file, allowed)
CASES = [
    ("writeback/a.cpp", "writeback/b.h", True),
    ("writeback/a.cpp", "capture/b.h", True),
    ("app/a.cpp", "writeback/b.h", True),
    ("config/a.cpp", "state/b.h", True),
    ("state/a.cpp", "contactmgr/b.h", True),
    ("contactbook/service/a.cpp", "contactmgr/contactbook_bus.h", True),
    ("contactbook/a.cpp", "contactbook/store/b.h", True),
    ("writeback/a.cpp", "app/b.h", False),          # above
    ("platform/a.h", "contactmgr/b.h", False),      # above
    ("state/a.cpp", "config/b.h", False),           # above
    ("writeback/a.cpp", "download/b.h", False),     # beside
    ("download/a.cpp", "writeback/b.h", False),     # beside
    ("contactmgr/a.cpp", "contactbook/b.h", False), # the other program
    ("contactbook/a.cpp", "contactmgr/act_objects.h", False),
    ("contactbook/a.cpp", "platform/b.h", False),
    ("services/a.cpp", "tests/support/b.h", False),
    ("config/a.cpp", "b.h", False),                 # beside, without its folder
    ("contactbook/store/a.cpp", "b.h", False),
    ("bridge/a.cpp", "bridge/b.h", True),
    ("capture/a.cpp", "bridge/page_bridge_bus.h", True),
    ("bridge/a.cpp", "platform/b.h", False),       # a program of its own
    ("bridge/a.cpp", "contactmgr/contactbook_bus.h", False),
    ("capture/a.cpp", "bridge/page_bridge_host.h", False),
    # The core below, the desktop/ parts above it.
    ("config/desktop/a.cpp", "config/b.h", True),
    ("config/desktop/a.cpp", "config/desktop/b.h", True),
    ("config/desktop/a.cpp", "platform/b.h", True),
    ("config/desktop/a.cpp", "platform/desktop/b.h", True),
    ("app/a.cpp", "capture/desktop/b.h", True),
    ("config/a.cpp", "config/desktop/b.h", False),        # core includes its own desktop
    ("services/a.cpp", "platform/desktop/b.h", False),    # core includes a lower desktop
    ("platform/a.h", "platform/desktop/b.h", False),
    ("config/desktop/a.cpp", "services/desktop/b.h", False),  # above
    ("config/desktop/a.cpp", "services/b.h", False),          # above
    ("download/desktop/a.cpp", "writeback/desktop/b.h", False),  # beside
    ("app/a.cpp", "state/program_state.h", True),
    ("config/a.cpp", "state/program_state.h", False), # the program-wide reset is app/'s
    ("writeback/a.cpp", "state/program_state.h", False),
    ("capture/a.cpp", "state/slot_texts.h", True),
]


def run(source, included):
    with tempfile.TemporaryDirectory() as root:
        path = pathlib.Path(root, source)
        path.parent.mkdir(parents=True)
        path.write_text('#pragma once\n\n#include <QString>\n#include "' + included + '"\n')
        if "/" not in included:
            path.with_name(included).write_text("#pragma once\n")
        return subprocess.run([CHECK, root], capture_output=True, text=True)


failures = []
for source, included, allowed in CASES:
    result = run(source, included)
    named = f'{source}:4: #include "{included}"' in result.stdout
    if allowed and (result.returncode != 0 or result.stdout):
        failures.append(f"{source} -> {included}: refused\n{result.stdout}{result.stderr}")
    if not allowed and (result.returncode == 0 or not named):
        failures.append(f"{source} -> {included}: passed or unnamed\n{result.stdout}{result.stderr}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
