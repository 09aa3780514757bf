#!/usr/bin/python3
# Checks that the grid of a window shows every text whole, as it stands on the screen: each title, value and
# footer text of each column it shows. It needs no fonts: a column shows its texts whole when, given more
# room, it shows them just as before. So each column is widened by a drag on its title's right edge, as a
# user widens it, the column beside it giving the room back so that the grid keeps its width (and its scroll
# bar), the column is pictured again and compared, pixel row by pixel row, with the picture from before:
# what a row shows, from its first to its last pixel that differs from the row's background, must not
# change. A cut text changes: the clipped part shows, or the "…" of an elided one gives way to its letters.
# The right edge of a column must be in sight, too: a column that another (columns fixed at the grid's side)
# or the grid's own edge covers in part is cut there. The columns come from the desktop's accessibility bus
# (their titles and where they lie), the pictures from the X server; the grid is left as it was found.
#   grid_whole.py TITLE [FOLDER]  the window's largest grid; the pictures of a failure are kept in FOLDER.
# Prints what is not whole and exits with 1.
import os
import subprocess
import sys
import time
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ui  # noqa: E402

Atspi = ui.Atspi

MORE = 24         # the room given to a column, even: a centred text moves by whole pixels
NARROWEST = 16    # the narrowest a column giving room back may become
INSET = 2         # pixels left out at each side of a column: the lines between the columns
EDGE = (-2, 2)    # the pixel columns around a title's right edge that show the line between two titles
TIMEOUT = 5       # seconds for the grid to take a drag
LONG = 12         # a run of one colour this long is room, not a stroke of a letter


def picture(box):
    """The screen within the box: (width, height, RGB bytes)."""
    ppm = subprocess.run(["import", "-window", "root", "-crop", f"{box.width}x{box.height}+{box.x}+{box.y}",
                          "+repage", "-depth", "8", "ppm:-"], check=True, capture_output=True, timeout=30).stdout
    fields, at = [], 0
    while len(fields) < 4:  # P6 WIDTH HEIGHT MAXVAL, then one white space and the pixels
        while ppm[at:at + 1].isspace():
            at += 1
        end = at
        while not ppm[end:end + 1].isspace():
            end += 1
        fields.append(ppm[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    if fields[0] != b"P6" or fields[3] != b"255":
        raise RuntimeError(f"the picture of the screen came as {fields[0]!r} of depth {fields[3]!r}")
    return width, height, ppm[at + 1:at + 1 + width * height * 3]


class Picture:
    def __init__(self, box):
        self.box = box
        self.width, self.height, self.pixels = picture(box)

    def run(self, x0, x1, y):
        """The pixels of screen row y from screen column x0 to x1 (excluded), as 3-byte values."""
        x0, x1 = max(x0 - self.box.x, 0), min(x1 - self.box.x, self.width)
        start = ((y - self.box.y) * self.width) * 3
        return [self.pixels[start + 3 * x:start + 3 * x + 3] for x in range(x0, x1)]

    def runs(self, x0, x1, y):
        """Row y from x0 to x1 as its runs of one colour, in order: [colour, length]."""
        runs = []
        for p in self.run(x0, x1, y):
            if runs and runs[-1][0] == p:
                runs[-1][1] += 1
            else:
                runs.append([p, 1])
        return runs

    def edge(self, x, y0, y1):
        """The pixels around screen column x on the rows y0..y1."""
        return tuple(tuple(self.run(x + EDGE[0], x + EDGE[1], y)) for y in range(y0, y1))


def same(a, b):
    """Whether two rows show the same: the same runs of one colour in the same order, each of the same
    length but for the colours that fill a long run in either (a background, the room around a text), whose
    length changes as a centred or right-aligned text moves against what stays at the column's side."""
    room = {p for p, n in a + b if n >= LONG}
    return [(p, None if p in room else n) for p, n in a] == [(p, None if p in room else n) for p, n in b]


def mouse(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=30)


CLOCK = time.monotonic()


def trace(what):
    if os.environ.get("GRID_WHOLE_TRACE"):
        print(f"{time.monotonic() - CLOCK:6.2f} {what}", file=sys.stderr)


def rest():
    """The pointer away from the grid, so that nothing in it is drawn as under the mouse."""
    mouse("mousemove", "0", "0")


def room(box, header, before):
    """Where the grid's scrolling columns lie, [start, end) on the screen: the part of its titles that moves
    when it is scrolled one step sideways with the mouse's wheel (columns fixed at a side stay). None when
    it does not scroll."""
    over = ["mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2)]
    mouse(*over, "click", "7")
    rest()
    time.sleep(0.2)
    moved = Picture(box)
    mouse(*over, "click", "6")
    rest()
    deadline = time.monotonic() + TIMEOUT
    while Picture(box).pixels != before.pixels:
        if time.monotonic() > deadline:
            raise RuntimeError("the grid did not scroll back to where it was")
        time.sleep(0.1)
    xs = set()
    for y in range(header.y, header.y + header.height):
        a, b = before.run(box.x, box.x + box.width, y), moved.run(box.x, box.x + box.width, y)
        xs.update(box.x + i for i in range(len(a)) if a[i] != b[i])
    return (min(xs), max(xs) + 1) if xs else None


def widths(table, columns):
    boxes = {c: ui.extents(Atspi.Table.get_column_header(table, c)) for c, _, _ in columns}
    return {c: (b.x, b.width) for c, b in boxes.items()}


def drag(table, columns, column, by):
    """The right edge of the column's title dragged by `by` pixels; True once the grid took it."""
    x, width = widths(table, columns)[column]
    header = ui.extents(Atspi.Table.get_column_header(table, column))
    y = header.y + header.height // 2
    mouse("mousemove", str(x + width - 1), str(y))
    mouse("mousedown", "1")
    time.sleep(0.05)
    mouse("mousemove", str(x + width - 1 + by), str(y))
    time.sleep(0.05)
    mouse("mouseup", "1")
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if widths(table, columns)[column][1] == width + by:
            trace(f"column {column} dragged by {by}")
            return True
        time.sleep(0.05)
    trace(f"column {column} not dragged by {by}: {widths(table, columns)[column]}")
    return False


def describe(table, title, header, x, rows_changed, bottom):
    """What the rows that changed show: the title, a value, or what lies under the rows (the footer)."""
    said = []
    runs = []  # the changed rows in runs of neighbours
    for y in rows_changed:
        if runs and y == runs[-1][-1] + 1:
            runs[-1].append(y)
        else:
            runs.append([y])
    for run in runs:
        y = run[len(run) // 2]
        if header.y <= y < header.y + header.height:
            what = f"its title '{title}'"
        else:
            cell = Atspi.Component.get_accessible_at_point(table, x, y, Atspi.CoordType.SCREEN)
            box = ui.extents(cell) if cell is not None else None
            if cell is not None and box.height > 0 and box.y + box.height <= bottom and cell.get_role_name() == "table cell":
                what = f"the value '{cell.get_name() or ui.text_of(cell)}'"
            else:
                what = f"what it shows under its rows (the footer) at y {run[0]}..{run[-1]}"
        trace(f"rows {run[0]}..{run[-1]}: {what}")
        if what not in said:
            said.append(what)
    return ", ".join(said)


def check(title, keep):
    w = ui.window(title)
    table = ui.grid(w) if w is not None else None
    if table is None:
        print(f"no grid in a window named '{title}'")
        return 1
    box = ui.extents(table)
    columns = ui.shown_columns(table)
    if not columns:
        print(f"the grid of '{title}' shows no column")
        return 1
    header = columns[0][2]
    top, bottom = header.y, box.y + box.height - INSET
    rest()
    time.sleep(0.2)
    before = Picture(box)
    started = widths(table, columns)

    # The columns in sight: from the first on, while the line after a title shows where the titles end (the
    # line's look is the one most edges show), or the titles of the columns fixed at the left end there.
    edges = {c: before.edge(b.x + b.width - 1, header.y, header.y + header.height) for c, _, b in columns
             if b.x + b.width + EDGE[1] <= box.x + box.width}
    if not edges:
        print(f"the grid of '{title}' shows no column whole")
        return 1
    line = Counter(edges.values()).most_common(1)[0][0]
    scrolls = room(box, header, before)
    trace(f"scrolling columns in {scrolls}")
    problems = []
    in_sight = []
    for c, name, b in columns:
        right = b.x + b.width
        if edges.get(c) == line or (scrolls and right <= scrolls[0] + 1) \
                or (not scrolls and right <= box.x + box.width - INSET):
            in_sight.append((c, name, b))
            continue
        if scrolls and b.x >= scrolls[1] - 1:
            break  # wholly under the columns fixed at the right, or past the grid's edge
        problems.append(f"'{name}' is not shown whole: its right part lies under other columns or past the "
                        "grid's edge")
        break

    for i, (c, name, b) in enumerate(in_sight):
        # The room comes back from the column on the left (the first column's from the one on its right).
        giver = in_sight[i - 1] if i > 0 else (in_sight[1] if len(in_sight) > 1 else None)
        if giver is None or giver[2].width - MORE < NARROWEST:
            problems.append(f"'{name}': no column beside it can give it room, so it was not checked")
            continue
        if not drag(table, columns, c, MORE) or not drag(table, columns, giver[0], -MORE):
            problems.append(f"'{name}' did not widen when its title's edge was dragged")
            break
        rest()
        time.sleep(0.15)
        after = Picture(box)
        trace(f"column {c} pictured")
        x_after, width_after = widths(table, columns)[c]
        # Back as it was, each drag at an edge in sight.
        if not drag(table, columns, c, -MORE) or not drag(table, columns, giver[0], MORE):
            problems.append(f"'{name}' did not narrow back when its title's edge was dragged")
            break
        changed = [y for y in range(top, bottom)
                   if not same(before.runs(b.x + INSET, b.x + b.width - INSET, y),
                               after.runs(x_after + INSET, x_after + width_after - INSET, y))]
        trace(f"column {c} compared")
        if changed:
            problems.append(f"'{name}' shows more with more room: "
                            + describe(table, name, header, b.x + b.width // 2, changed, bottom))
            if keep:
                for when, shot in (("before", before), ("after", after)):
                    with open(os.path.join(keep, f"grid-{c}-{when}.ppm"), "wb") as f:
                        f.write(b"P6 %d %d 255\n" % (shot.width, shot.height) + shot.pixels)
    rest()
    if widths(table, columns) != started:
        problems.append("the grid's columns did not come back to their widths")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        print("usage: grid_whole.py TITLE [FOLDER]", file=sys.stderr)
        sys.exit(2)
    sys.exit(check(sys.argv[1], sys.argv[2] if len(sys.argv) == 3 else None))
