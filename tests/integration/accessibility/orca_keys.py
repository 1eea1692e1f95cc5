#!/usr/bin/env python3
"""Keys pressed as a keyboard user presses them while Orca listens.

    orca_keys.py ORCA_LOG KEY...
        presses each KEY (an X key name, modifiers before it: "Tab", "shift+Tab",
        "control+shift+4") through the accessibility bus, then waits until Orca has followed
        the focus it moves and said what it says for it. Prints "KEY <key>" after each,
        "SILENT <key>" when Orca saw no focus move within 15 s.

Prints "ERROR <reason>" and exits 1 when the bus cannot be reached.
"""
import sys
import time

try:
    import gi
    gi.require_version("Gdk", "3.0")
    from gi.repository import Gdk
    import pyatspi
except (ImportError, ValueError) as error:  # the test fails on this line
    print("ERROR no pyatspi or Gdk: %s" % error, flush=True)
    sys.exit(1)

MODIFIERS = {"shift": "Shift_L", "control": "Control_L", "alt": "Alt_L"}


def log_text(path):
    try:
        with open(path, errors="replace") as log:
            return log.read()
    except FileNotFoundError:
        return ""


def handled_focus(text):
    """Whether Orca has moved its focus in `text` and is done with the event that moved it
    (what it says for the new focus is said within that event)."""
    moved = text.find("ORCA: Changing locusOfFocus")
    return moved >= 0 and text.find("^^^^^ PROCESS OBJECT EVENT", moved) >= 0


def keycode(name):
    keymap = Gdk.Keymap.get_for_display(Gdk.Display.get_default())
    found, keys = keymap.get_entries_for_keyval(Gdk.keyval_from_name(name))
    if not found:
        print("ERROR no key %s on this keyboard" % name, flush=True)
        sys.exit(1)
    return keys[0].keycode


def press(key):
    *modifiers, name = key.split("+")
    held = [keycode(MODIFIERS[m.lower()]) for m in modifiers]
    for code in held:
        pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(keycode(name), None, pyatspi.KEY_PRESSRELEASE)
    for code in reversed(held):
        pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_RELEASE)


def main():
    if len(sys.argv) < 3:
        print("ERROR usage: orca_keys.py ORCA_LOG KEY...", flush=True)
        sys.exit(1)
    path = sys.argv[1]
    for key in sys.argv[2:]:
        start = len(log_text(path))
        press(key)
        deadline = time.monotonic() + 15
        while not handled_focus(log_text(path)[start:]):
            if time.monotonic() > deadline:
                print("SILENT " + key, flush=True)
                break
            time.sleep(0.05)
        else:
            print("KEY " + key, flush=True)


if __name__ == "__main__":
    main()
