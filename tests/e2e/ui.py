#!/usr/bin/python3
# Reads the real host's windows through the desktop's accessibility bus (AT-SPI), as a screen reader does:
# what a window shows in words, and where a control of it lies on the screen, so the road can check the
# texts it meets and click a control that has no key of its own.
#   ui.py texts TITLE                the texts the newest visible window named TITLE shows, one per line
#                                    (labels, buttons, fields), in the order of its controls
#   ui.py centre TITLE ROLE PATTERN  the screen point "X Y" at the middle of the first control of that role
#                                    ("text", "push button", ...) whose name or text matches PATTERN
#   ui.py field TITLE LABEL          the screen point "X Y" at the middle of the field nearest under or beside
#                                    (on the right of) the label LABEL
#   ui.py focus TITLE                the control of the window that has the keyboard's focus: its role, a tab
#                                    and what it shows (a field its text)
#   ui.py rows TITLE                 the list the window shows (its largest grid): the titles of the columns
#                                    it shows, then each of its rows, the cells' texts tab-separated
# Exits with 1 when there is no such window or control. The program read is quillora-host, or the one
# E2E_APPLICATION names.
import os
import re
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

APPLICATION = os.environ.get("E2E_APPLICATION", "quillora-host")
WINDOW_ROLES = {"frame", "dialog", "alert", "window", "file chooser"}
GRID_ROLES = {"table", "tree table", "tree"}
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
        if c.get_role_name() not in GRID_ROLES | {"list"}:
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


def field(title, label):
    w = window(title)
    if w is None:
        return 1
    labels, fields = [], []
    for c in controls(w):
        if c.get_role_name() == "label" and (c.get_name() or text_of(c)) == label:
            labels.append(extents(c))
        elif c.get_role_name() == "text":
            fields.append(extents(c))
    best = None
    for a in labels:
        for b in fields:
            across = min(a.x + a.width, b.x + b.width) - max(a.x, b.x)
            down = min(a.y + a.height, b.y + b.height) - max(a.y, b.y)
            if across > 0 and b.y >= a.y + a.height // 2:  # under the label
                gap = b.y - (a.y + a.height)
            elif down > 0 and b.x >= a.x + a.width // 2:  # beside it, on its right
                gap = b.x - (a.x + a.width)
            else:
                continue
            if best is None or gap < best[0]:
                best = (gap, b)
    if best is None:
        return 1
    print(best[1].x + best[1].width // 2, best[1].y + best[1].height // 2)
    return 0


def focus(title):
    w = window(title)
    if w is None:
        return 1
    for c in controls(w):
        if c.get_state_set().contains(Atspi.StateType.FOCUSED):
            words = text_of(c) if c.get_role_name() == "text" else c.get_name() or text_of(c)
            print(f"{c.get_role_name()}\t{words}")
            return 0
    return 1


def extents(node):
    return node.get_extents(Atspi.CoordType.SCREEN)


def grid(w):
    """The window's largest shown grid."""
    found, area = None, 0
    for c in controls(w):
        if c.get_role_name() in GRID_ROLES:
            box = extents(c)
            if box.width * box.height > area:
                found, area = c, box.width * box.height
    return found


def shown_columns(table):
    """The columns the grid shows (its hidden ones have no width), left to right: (index, title, extents)."""
    columns = []
    for c in range(Atspi.Table.get_n_columns(table)):
        header = Atspi.Table.get_column_header(table, c)
        if header is None:
            continue
        box = extents(header)
        if box.width > 0 and showing(header):
            columns.append((c, header.get_name() or "", box))
    return sorted(columns, key=lambda column: column[2].x)


def cell_text(table, row, column):
    cell = Atspi.Table.get_accessible_at(table, row, column)
    return "" if cell is None else (cell.get_name() or text_of(cell))


def rows(title):
    w = window(title)
    table = grid(w) if w is not None else None
    if table is None:
        return 1
    columns = shown_columns(table)
    print("\t".join(name for _, name, _ in columns))
    for r in range(Atspi.Table.get_n_rows(table)):
        print("\t".join(cell_text(table, r, c).replace("\n", " ") for c, _, _ in columns))
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "texts":
        return texts(argv[2])
    if len(argv) == 5 and argv[1] == "centre":
        return centre(argv[2], argv[3], argv[4])
    if len(argv) == 4 and argv[1] == "field":
        return field(argv[2], argv[3])
    if len(argv) == 3 and argv[1] == "focus":
        return focus(argv[2])
    if len(argv) == 3 and argv[1] == "rows":
        return rows(argv[2])
    print("usage: ui.py texts TITLE | centre TITLE ROLE PATTERN | field TITLE LABEL | focus TITLE | rows TITLE",
          file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
