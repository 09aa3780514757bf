#!/usr/bin/python3
# Reads a printed document back and checks that each text given on standard input (one a line) is printed
# whole: its words one after the other, as a value wrapped within its column is drawn, a word that is longer
# than its column going on onto the next line. A text cut at its column's edge is still in the file whole,
# under its neighbour: so no word may run into another. Every word lies inside its page and is drawn in a
# font of at least MIN_POINTS: the size the file gives its text, not the height of the word's box.
#   printed_words.py FILE.pdf MIN_POINTS < texts
# The words and their boxes come from poppler's `pdftotext -bbox`, the font sizes from mupdf's
# `mutool draw -F stext`. Prints what is wrong and exits with 1.
import html.parser
import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as ElementTree

OVERLAP = 0.5  # points two words may share, for the rounding of their boxes
TIMEOUT = 60   # seconds for each reading of the file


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
            # Ligatures ("ﬁ") read as their letters.
            self.pages[-1][2].append((unicodedata.normalize("NFKC", data.strip()),) + self._box)

    def handle_endtag(self, tag):
        if tag == "word":
            self._box = None


def letters(pdf):
    """Per page, the centre of each letter and the size of its font in points."""
    text = subprocess.run(["mutool", "draw", "-q", "-F", "stext", "-o", "-", pdf], check=True,
                          capture_output=True, timeout=TIMEOUT).stdout
    pages = []
    for page in ElementTree.fromstring(text).iter("page"):
        found = []
        for font in page.iter("font"):
            size = float(font.get("size"))
            for char in font.iter("char"):
                if not char.get("c", "").strip():
                    continue
                q = [float(v) for v in char.get("quad").split()]
                found.append(((q[0] + q[6]) / 2, (q[1] + q[7]) / 2, size))
        pages.append(found)
    return pages


def size_of(box, page_letters):
    """The smallest font size among the letters within a word's box; None when none is there."""
    x0, y0, x1, y1 = box
    sizes = [s for x, y, s in page_letters if x0 - 0.5 <= x <= x1 + 0.5 and y0 - 0.5 <= y <= y1 + 0.5]
    return min(sizes) if sizes else None


def reads_whole(words, start, text):
    """Whether the words from `start` on read as `text`: each ends at one of its spaces or, broken at the
    end of a line, inside one of its words."""
    at = 0
    for word in words[start:]:
        if not word or text[at:at + len(word)] != word:
            return False
        at += len(word)
        if at < len(text) and text[at] == " ":
            at += 1
        if at == len(text):
            return True
    return False


def main(argv):
    if len(argv) != 3:
        print("usage: printed_words.py FILE.pdf MIN_POINTS < texts", file=sys.stderr)
        return 2
    bbox = subprocess.run(["pdftotext", "-bbox", argv[1], "-"], check=True, capture_output=True,
                          timeout=TIMEOUT).stdout.decode("utf-8")
    reader = Words()
    reader.feed(bbox)
    sizes = letters(argv[1])
    smallest = float(argv[2])
    problems = []
    words = []
    for number, (width, height, page) in enumerate(reader.pages, 1):
        page_letters = sizes[number - 1] if number <= len(sizes) else []
        for word, x0, y0, x1, y1 in page:
            if x0 < 0 or y0 < 0 or x1 > width or y1 > height:
                problems.append(f"page {number}: '{word}' lies outside the page ({x0:.0f},{y0:.0f})-({x1:.0f},{y1:.0f})")
            size = size_of((x0, y0, x1, y1), page_letters)
            if size is None:
                problems.append(f"page {number}: no font size found for '{word}'")
            elif size < smallest:
                problems.append(f"page {number}: '{word}' is printed at {size:.2f} points")
            words.append(word)
        for i, (a, ax0, ay0, ax1, ay1) in enumerate(page):
            for b, bx0, by0, bx1, by1 in page[i + 1:]:
                across = min(ax1, bx1) - max(ax0, bx0)
                down = min(ay1, by1) - max(ay0, by0)
                if across > OVERLAP and down > 0.5 * min(ay1 - ay0, by1 - by0):
                    problems.append(f"page {number}: '{a}' runs into '{b}'")
    for text in (" ".join(line.split()) for line in sys.stdin):
        if text and not any(reads_whole(words, i, text) for i in range(len(words))):
            problems.append(f"'{text}' is not printed whole")
    if not reader.pages:
        problems.append("no page")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
