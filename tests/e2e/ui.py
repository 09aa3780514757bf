#!/usr/bin/python3
# Reads the real host's windows through the desktop's accessibility bus (AT-SPI), as a screen reader does:
# what a window shows in words, and where a control of it lies on the screen, so the road can check the
# texts it meets and click a control that has no key of its own.
#   ui.py texts TITLE                the texts the newest visible window named TITLE shows, one per line
#                                    (labels, buttons, fields), in the order of its controls
#   ui.py centre TITLE ROLE PATTERN  the screen point "X Y" at the middle of the first control of that role
#                                    ("text", "push button", ...) whose name or text matches PATTERN
# Exits with 1 when there is no such window or control.
import re
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

APPLICATION = "quillora-host"
WINDOW_ROLES = {"frame", "dialog", "alert", "window", "file chooser"}
MAX_DEPTH = 40


def host():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == APPLICATION:
            return app
    return None


def showing(node):
    try:
        return node.get_state_set().contains(Atspi.StateType.SHOWING)
    except gi.repository.GLib.GError:
        return False


def window(title):
    app = host()
    if app is None:
        return None
    found = None
    for i in range(app.get_child_count()):
        w = app.get_child_at_index(i)
        if w is not None and w.get_role_name() in WINDOW_ROLES and w.get_name() == title and showing(w):
            found = w  # the newest one is listed last
    return found


def text_of(node):
    if "Text" not in node.get_interfaces():
        return ""
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def controls(node, depth=0):
    """The node's shown controls, depth first; a table's cells are not read (a list may hold thousands)."""
    if depth > MAX_DEPTH:
        return
    for i in range(node.get_child_count()):
        c = node.get_child_at_index(i)
        if c is None or not showing(c):
            continue
        yield c
        if c.get_role_name() not in {"table", "tree table", "list"}:
            yield from controls(c, depth + 1)


def texts(title):
    w = window(title)
    if w is None:
        return 1
    for c in controls(w):
        # A field says what it holds; its name is the label beside it.
        words = text_of(c) if c.get_role_name() == "text" else c.get_name() or text_of(c)
        if words and c.get_role_name() in {"label", "push button", "text", "check box", "radio button",
                                           "combo box", "static", "heading", "paragraph"}:
            print(words.replace("\n", " "))
    return 0


def centre(title, role, pattern):
    w = window(title)
    if w is None:
        return 1
    wanted = re.compile(pattern)
    for c in controls(w):
        if c.get_role_name() == role and (wanted.search(c.get_name() or "") or wanted.search(text_of(c))):
            box = c.get_extents(Atspi.CoordType.SCREEN)
            print(box.x + box.width // 2, box.y + box.height // 2)
            return 0
    return 1


def main(argv):
    if len(argv) == 3 and argv[1] == "texts":
        return texts(argv[2])
    if len(argv) == 5 and argv[1] == "centre":
        return centre(argv[2], argv[3], argv[4])
    print(__doc__ if __doc__ else "usage: ui.py texts TITLE | centre TITLE ROLE PATTERN", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
