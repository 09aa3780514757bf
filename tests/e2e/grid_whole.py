#!/usr/bin/python3
# Checks that the grid of a window shows every text whole, as it stands on the screen: each title, value and
# footer text of each column it shows. It needs no fonts: a column shows its texts whole when, given more
# room, it shows them just as before. So each column in sight is widened by a drag on its title's right
# edge, as a user widens it, the column beside it giving the room back so that the grid keeps its width
# (and its scroll bar), pictured again and compared, pixel row by pixel row, with the picture from before:
# the runs of one colour a row shows must not change (but for the length of the room around a text, which
# moves as a centred or right-aligned text does). A cut text changes: its clipped part shows, or the "…" of
# an elided one gives way to its letters. The column that columns fixed at the grid's right side cover in
# part is scrolled sideways with the mouse's wheel until it is wholly in sight: the part of it that was in
# sight must show the same (a sum laid out in that part rather than in its column does not), and it is
# widened in turn. The columns' titles, places and values come from the desktop's accessibility bus, the
# pictures from the X server; the grid is left as it was found.
#   grid_whole.py TITLE [FOLDER]  the window's largest grid; the pictures of a failure are kept in FOLDER.
# Prints what is not whole and exits with 1.
import os
import subprocess
import sys
import time
from collections import Counter

sys.dont_write_bytecode = True  # nothing written into the source tree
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


def wheel(box, button, times=1):
    """The mouse's wheel turned over the grid: 4 up, 5 down, 6 left, 7 right."""
    for _ in range(times):
        mouse("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", str(button))
    rest()


def one_step(box, button, undo, before):
    """The grid pictured scrolled one step of the wheel, then scrolled back as it was."""
    wheel(box, button)
    time.sleep(0.2)
    moved = Picture(box)
    wheel(box, undo)
    back(box, before)
    return moved


def room(box, header, before):
    """Where the grid's scrolling columns lie, [start, end) on the screen: the part of its titles that moves
    when it is scrolled one step sideways (columns fixed at a side stay). None when it does not scroll."""
    moved = one_step(box, 7, 6, before)
    xs = set()
    for y in range(header.y, header.y + header.height):
        a, b = before.run(box.x, box.x + box.width, y), moved.run(box.x, box.x + box.width, y)
        xs.update(box.x + i for i in range(len(a)) if a[i] != b[i])
    return (min(xs), max(xs) + 1) if xs else None


def rows_end(box, x0, x1, before):
    """Where the grid's rows end on the screen: below the last pixel row of its columns x0..x1 that changes
    when it scrolls down one step (the footer under the rows stays). None when it does not scroll."""
    moved = one_step(box, 5, 4, before)
    changed = [y for y in range(box.y, box.y + box.height) if before.run(x0, x1, y) != moved.run(x0, x1, y)]
    return max(changed) + 1 if changed else None


def back(box, before):
    """Waits for the grid to show again what it showed before it was scrolled."""
    deadline = time.monotonic() + TIMEOUT
    while Picture(box).pixels != before.pixels:
        if time.monotonic() > deadline:
            raise RuntimeError("the grid did not scroll back to where it was")
        time.sleep(0.1)


def scrolled_by(table, columns):
    """How far the grid is scrolled sideways: the titles' places on the bus are those of an unscrolled grid,
    the cells' are where they are shown (the first column's cells are indented, so another one's is read)."""
    for c, _, _ in columns:
        cell = Atspi.Table.get_accessible_at(table, 0, c) if Atspi.Table.get_n_rows(table) else None
        if c != 0 and cell is not None:
            return ui.extents(cell).x - ui.extents(Atspi.Table.get_column_header(table, c)).x
    return 0


def place(table, columns, column):
    """Where the column lies on the screen now: (x, width)."""
    box = ui.extents(Atspi.Table.get_column_header(table, column))
    return box.x + scrolled_by(table, columns), box.width


def widths(table, columns):
    """Each column's width: {column: width}."""
    return {c: ui.extents(Atspi.Table.get_column_header(table, c)).width for c, _, _ in columns}


def drag(table, columns, column, by):
    """The right edge of the column's title dragged by `by` pixels; True once the grid took it."""
    x, width = place(table, columns, column)
    header = ui.extents(Atspi.Table.get_column_header(table, column))  # its height: not scrolled
    y = header.y + header.height // 2
    mouse("mousemove", str(x + width - 1), str(y))
    mouse("mousedown", "1")
    time.sleep(0.02)
    mouse("mousemove", str(x + width - 1 + by), str(y))
    time.sleep(0.02)
    mouse("mouseup", "1")
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if place(table, columns, column)[1] == width + by:
            trace(f"column {column} dragged by {by}")
            return True
        time.sleep(0.02)
    trace(f"column {column} not dragged by {by}: {place(table, columns, column)}")
    return False


def describe(table, title, header, x, rows_changed, rows_end):
    """What the rows that changed show: the title, a value, or what lies under the rows from rows_end on
    (the footer)."""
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
            if y < rows_end and cell is not None and box.height > 0 and cell.get_role_name() == "table cell":
                what = f"the value '{cell.get_name() or ui.text_of(cell)}'"
            else:
                what = f"what it shows under its rows (the footer) at y {run[0]}..{run[-1]}"
        trace(f"rows {run[0]}..{run[-1]}: {what}")
        if what not in said:
            said.append(what)
    return ", ".join(said)


class Grid:
    def __init__(self, table, keep):
        self.table, self.keep = table, keep
        self.box = ui.extents(table)
        self.columns = ui.shown_columns(table)
        self.header = self.columns[0][2]
        self.top, self.bottom = self.header.y, self.box.y + self.box.height - INSET
        self.problems = []
        self.rows_end = self.bottom

    def at(self, column):
        """Where the column lies now: (x, width)."""
        return place(self.table, self.columns, column)

    def edge_in_sight(self, shot, column, line):
        x, width = self.at(column)
        return x + width + EDGE[1] <= self.box.x + self.box.width \
            and shot.edge(x + width - 1, self.header.y, self.header.y + self.header.height) == line

    def keep_pictures(self, column, **shots):
        if self.keep:
            for when, shot in shots.items():
                with open(os.path.join(self.keep, f"grid-{column}-{when}.ppm"), "wb") as f:
                    f.write(b"P6 %d %d 255\n" % (shot.width, shot.height) + shot.pixels)

    def changed(self, before, x0, width0, after, x1, width1, alike):
        return [y for y in range(self.top, self.bottom)
                if not alike(before.runs(x0 + INSET, x0 + width0 - INSET, y),
                             after.runs(x1 + INSET, x1 + width1 - INSET, y))]

    def widen(self, before, column, name, giver):
        """The column given MORE pixels by its title's edge, the giver giving them back, pictured and put back
        as it was; False when the grid did not take the drags."""
        x, width = self.at(column)
        if giver is None or self.at(giver)[1] - MORE < NARROWEST:
            self.problems.append(f"'{name}': no column beside it can give it room, so it was not checked")
            return True
        if not drag(self.table, self.columns, column, MORE) or not drag(self.table, self.columns, giver, -MORE):
            self.problems.append(f"'{name}' did not widen when its title's edge was dragged")
            return False
        rest()
        time.sleep(0.1)
        after = Picture(self.box)
        x_after, width_after = self.at(column)
        # Back as it was, each drag at an edge in sight.
        if not drag(self.table, self.columns, column, -MORE) or not drag(self.table, self.columns, giver, MORE):
            self.problems.append(f"'{name}' did not narrow back when its title's edge was dragged")
            return False
        changed = self.changed(before, x, width, after, x_after, width_after, same)
        trace(f"column {column} compared")
        if changed:
            self.problems.append(f"'{name}' shows more with more room: "
                                 + describe(self.table, name, self.header, x + width // 2, changed, self.rows_end))
            self.keep_pictures(column, before=before, after=after)
        return True

    def scrolled_in(self, before, column, name, giver, line, end):
        """The column that the columns fixed at the right cover in part, scrolled sideways with the mouse's
        wheel until it is wholly in sight: the part shown before must show the same (a text laid out in the
        part in sight rather than in its column is not), and with more room it must show no more."""
        x, width = self.at(column)
        clicks = 0
        while True:
            wheel(self.box, 7)
            clicks += 1
            time.sleep(0.1)
            shot = Picture(self.box)
            if self.edge_in_sight(shot, column, line):
                break
            if clicks == 60:
                self.problems.append(f"'{name}' does not come wholly into sight when the grid scrolls")
                shot = None
                break
        if shot is not None:
            x_now, _ = self.at(column)
            seen = min(end, x + width) - x  # of the column, what was in sight
            changed = self.changed(before, x, seen, shot, x_now, seen, lambda a, b: a == b)
            if changed:
                self.problems.append(f"'{name}', in part under the columns fixed at the right, shows otherwise "
                                     "once scrolled into sight: "
                                     + describe(self.table, name, self.header, x_now + seen // 2, changed,
                                                self.rows_end))
                self.keep_pictures(column, before=before, scrolled=shot)
            self.widen(shot, column, name, giver)
        wheel(self.box, 6, clicks)
        back(self.box, before)


def check(title, keep):
    w = ui.window(title)
    table = ui.grid(w) if w is not None else None
    if table is None or not ui.shown_columns(table):
        print(f"no grid with columns in a window named '{title}'")
        return 1
    grid = Grid(table, keep)
    header, box = grid.header, grid.box
    rest()
    time.sleep(0.2)
    before = Picture(box)
    started = widths(table, grid.columns)

    # The columns in sight: from the first on, while the line after a title shows where the titles end (the
    # line's look is the one most edges show), or the titles of the columns fixed at the left end there. The
    # first whose edge is not in sight is covered in part, unless none of it is in sight.
    edges = [before.edge(b.x + b.width - 1, header.y, header.y + header.height) for _, _, b in grid.columns
             if b.x + b.width + EDGE[1] <= box.x + box.width]
    if not edges:
        print(f"the grid of '{title}' shows no column whole")
        return 1
    line = Counter(edges).most_common(1)[0][0]
    scrolls = room(box, header, before)
    trace(f"scrolling columns in {scrolls}")
    in_sight, covered = [], None
    for c, name, b in grid.columns:
        right = b.x + b.width
        if grid.edge_in_sight(before, c, line) or (scrolls and right <= scrolls[0] + 1) \
                or (not scrolls and right <= box.x + box.width - INSET):
            in_sight.append(c)
            continue
        if scrolls and b.x < scrolls[1] - 1:
            covered = (c, name)
        elif not scrolls:
            grid.problems.append(f"'{name}' is not shown whole: its right part lies past the grid's edge")
        break

    names = dict((c, name) for c, name, _ in grid.columns)
    if in_sight:
        x0, width0 = grid.at(in_sight[0])
        x1, width1 = grid.at(in_sight[-1])
        grid.rows_end = rows_end(box, x0, x1 + width1, before) or grid.bottom
        trace(f"rows end at {grid.rows_end}")
    for i, c in enumerate(in_sight):
        # The room comes back from the column on the left (the first column's from the one on its right).
        giver = in_sight[i - 1] if i > 0 else (in_sight[1] if len(in_sight) > 1 else None)
        if not grid.widen(before, c, names[c], giver):
            break
    else:
        if covered:
            grid.scrolled_in(before, covered[0], covered[1], in_sight[-1] if in_sight else None, line, scrolls[1])
    rest()
    if widths(table, grid.columns) != started:
        grid.problems.append("the grid's columns did not come back to their widths")
    for p in grid.problems:
        print(p)
    return 1 if grid.problems else 0


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        print("usage: grid_whole.py TITLE [FOLDER]", file=sys.stderr)
        sys.exit(2)
    sys.exit(check(sys.argv[1], sys.argv[2] if len(sys.argv) == 3 else None))
