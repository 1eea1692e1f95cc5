#!/usr/bin/env python3
"""scripts/check-core-links on two programs: one that loads widgets and the session bus,
which it fails naming those libraries, and one of the core, which it passes."""
import subprocess
import sys

CHECK, DESKTOP_PROGRAM, CORE_PROGRAM = sys.argv[1:4]

faults = 0
desktop = subprocess.run([CHECK, DESKTOP_PROGRAM], capture_output=True, text=True)
for name in ("libQt6Widgets.so", "libQt6DBus.so"):
    if desktop.returncode != 1 or name not in desktop.stdout:
        faults += 1
        print(f"{DESKTOP_PROGRAM}: expected failure naming {name}, got {desktop.returncode}:\n"
              f"{desktop.stdout}{desktop.stderr}")
core = subprocess.run([CHECK, CORE_PROGRAM], capture_output=True, text=True)
if core.returncode != 0 or core.stdout:
    faults += 1
    print(f"{CORE_PROGRAM}: expected a pass, got {core.returncode}:\n{core.stdout}{core.stderr}")
sys.exit(1 if faults else 0)
