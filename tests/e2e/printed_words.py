#!/usr/bin/python3
# Reads a printed document back from `pdftotext -bbox` and checks that each text given on standard input (one
# a line) is printed whole: its words one after the other, as a value wrapped within its column is drawn. A
# text cut at its column's edge is still in the file whole, under its neighbour: so no word may run into
# another. Every word lies inside its page and is at least MIN_POINTS high.
#   printed_words.py BBOX.html MIN_POINTS < texts
# Prints what is wrong and exits with 1.
import html.parser
import sys

OVERLAP = 0.5  # points two words may share, for the rounding of their boxes


class Words(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.pages = []  # (width, height, [(word, xmin, ymin, xmax, ymax)])
        self._box = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "page":
            self.pages.append((float(a["width"]), float(a["height"]), []))
        elif tag == "word":
            self._box = tuple(float(a[k]) for k in ("xmin", "ymin", "xmax", "ymax"))

    def handle_data(self, data):
        if self._box is not None and self.pages:
            self.pages[-1][2].append((data.strip(),) + self._box)

    def handle_endtag(self, tag):
        if tag == "word":
            self._box = None


def main(argv):
    if len(argv) != 3:
        print("usage: printed_words.py BBOX.html MIN_POINTS < texts", file=sys.stderr)
        return 2
    reader = Words()
    with open(argv[1], encoding="utf-8") as f:
        reader.feed(f.read())
    smallest = float(argv[2])
    problems = []
    words = []
    for number, (width, height, page) in enumerate(reader.pages, 1):
        for word, x0, y0, x1, y1 in page:
            if x0 < 0 or y0 < 0 or x1 > width or y1 > height:
                problems.append(f"page {number}: '{word}' lies outside the page ({x0:.0f},{y0:.0f})-({x1:.0f},{y1:.0f})")
            if y1 - y0 < smallest:
                problems.append(f"page {number}: '{word}' is {y1 - y0:.1f} points high")
            words.append(word)
        for i, (a, ax0, ay0, ax1, ay1) in enumerate(page):
            for b, bx0, by0, bx1, by1 in page[i + 1:]:
                across = min(ax1, bx1) - max(ax0, bx0)
                down = min(ay1, by1) - max(ay0, by0)
                if across > OVERLAP and down > 0.5 * min(ay1 - ay0, by1 - by0):
                    problems.append(f"page {number}: '{a}' runs into '{b}'")
    for text in (line.strip() for line in sys.stdin):
        if not text:
            continue
        wanted = text.split()
        if not any(words[i:i + len(wanted)] == wanted for i in range(len(words) - len(wanted) + 1)):
            problems.append(f"'{text}' is not printed whole")
    if not reader.pages:
        problems.append("no page")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
