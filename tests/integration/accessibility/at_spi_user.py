#!/usr/bin/env python3
"""A screen-reader user of the accessibility bus (AT-SPI), as Orca reads it.

    at_spi_user.py WINDOW_TITLE walk
        finds the program's window titled WINDOW_TITLE and prints "NAMELESS <role> <path>"
        for every control without a name, "SHARED <name>" for a name that shown controls
        share, then "WALKED <controls>".
    at_spi_user.py WINDOW_TITLE press NAME [TEXT_NAME]
        presses the control named NAME by its "Press" action and prints "PRESSED"; with
        TEXT_NAME it then waits (10 s) for that text box to change and prints
        "TEXT <its text>".

Prints "ERROR <reason>" and exits 1 when the bus, the window or the control is not found.
"""
import sys
import time

try:
    import pyatspi
except ImportError as error:  # the test fails on this line
    print("ERROR no pyatspi: %s" % error, flush=True)
    sys.exit(1)

CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_LIST,
    pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_PAGE_TAB_LIST,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_LINK,
}


# Controls named after what they hold: a menu's entries, a tab list by its current tab.
SPOKEN_WITH_THEIR_PARENT = {pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_PAGE_TAB_LIST}


def fail(reason):
    print("ERROR " + reason, flush=True)
    sys.exit(1)


def find_window(title, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for window in app:
                if window is not None and window.name == title:
                    return window
        time.sleep(0.3)
    fail("no window titled %r on the accessibility bus" % title)


def walk(node, path=""):
    """Every accessible below node, with the path of roles and names that leads to it."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        here = "%s/%s[%d]" % (path, child.getRoleName(), index)
        yield child, here
        yield from walk(child, here)


def part_of_drop_down(node):
    """A drop-down's own list: the drop-down carries the name a screen reader announces."""
    parent = node.parent
    return parent is not None and parent.getRole() == pyatspi.ROLE_COMBO_BOX


def spoken_name(node):
    """What a screen reader says for the control: a drop-down by its labels, its entry and
    its description."""
    name = (node.name or "").strip()
    if node.getRole() != pyatspi.ROLE_COMBO_BOX:
        return name
    labels = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for index in range(relation.getNTargets()):
                labels.append(relation.getTarget(index).name or "")
    parts = labels + [name, node.description or ""]
    return " ".join(part for part in parts if part.strip())


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def command_walk(window):
    controls = 0
    names = {}
    for node, path in walk(window):
        if node.getRole() not in CONTROL_ROLES or part_of_drop_down(node):
            continue
        controls += 1
        name = spoken_name(node)
        if not name:
            print("NAMELESS %s %s" % (node.getRoleName(), path), flush=True)
        elif showing(node) and node.getRole() not in SPOKEN_WITH_THEIR_PARENT:
            names.setdefault(name, []).append(path)
    for name, paths in sorted(names.items()):
        if len(paths) > 1:
            print("SHARED %s: %s" % (name, ", ".join(paths)), flush=True)
    print("WALKED %d" % controls, flush=True)


def find_named(window, name, roles):
    for node, _ in walk(window):
        if node.name == name and node.getRole() in roles:
            return node
    fail("no control named %r" % name)


def command_press(window, name, text_name):
    button = find_named(window, name, {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON})
    box = find_named(window, text_name, {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}) if text_name else None
    before = text_of(box) if box else None
    action = button.queryAction()
    presses = [i for i in range(action.nActions) if action.getName(i) == "Press"]
    if not presses:
        fail("%r has no Press action" % name)
    action.doAction(presses[0])
    print("PRESSED", flush=True)
    if box:
        deadline = time.monotonic() + 10
        while text_of(box) == before and time.monotonic() < deadline:
            time.sleep(0.1)
        print("TEXT " + text_of(box), flush=True)


def main():
    if len(sys.argv) < 3:
        fail("usage: at_spi_user.py WINDOW_TITLE walk | press NAME [TEXT_NAME]")
    window = find_window(sys.argv[1])
    if sys.argv[2] == "walk":
        command_walk(window)
    elif sys.argv[2] == "press" and len(sys.argv) >= 4:
        command_press(window, sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None)
    else:
        fail("unknown command %r" % sys.argv[2:])


if __name__ == "__main__":
    main()
