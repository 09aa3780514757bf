#pragma once
// The words of a PDF file where a reader finds them (poppler's pdftotext -bbox), in points from each
// page's top-left corner, each with the size of the font that draws it (mupdf's structured text), and the
// text that stands inside a box of a page, line by line.
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace test_support {

struct PdfWord {
    int page = 0; // from 1
    QRectF box;   // points
    QString text;
    double size = 0; // points: the smallest font size among its letters; 0 when no letter was found
};

struct PdfWords {
    std::vector<QSizeF> pages; // points
    std::vector<PdfWord> words;

    // The words of `page` whose centre lies in `box`, line by line from the top, left to right on a line
    // and joined by single spaces.
    QStringList linesIn(int page, const QRectF& box) const
    {
        std::vector<const PdfWord*> in;
        for (const PdfWord& w : words)
            if (w.page == page && box.contains(w.box.center()))
                in.push_back(&w);
        // On one line when their boxes share most of their height.
        const auto sameLine = [](const PdfWord* a, const PdfWord* b) {
            return std::abs(a->box.center().y() - b->box.center().y()) <= std::min(a->box.height(), b->box.height()) / 2;
        };
        std::sort(in.begin(), in.end(), [&](const PdfWord* a, const PdfWord* b) {
            if (!sameLine(a, b))
                return a->box.center().y() < b->box.center().y();
            return a->box.left() < b->box.left();
        });
        QStringList out;
        for (size_t i = 0; i < in.size(); ++i) {
            if (i > 0 && sameLine(in[i - 1], in[i]))
                out.last() += QLatin1Char(' ') + in[i]->text;
            else
                out << in[i]->text;
        }
        return out;
    }

    QString textIn(int page, const QRectF& box) const { return linesIn(page, box).join(QLatin1Char(' ')); }

    // The first word of `page` (0: any) that reads `text`, or null.
    const PdfWord* find(const QString& text, int page = 0) const
    {
        for (const PdfWord& w : words)
            if ((page == 0 || w.page == page) && w.text == text)
                return &w;
        return nullptr;
    }
};

// Whether `lines` read as `text` (spaces simplified): each line ends where the text has a space or, for a
// word broken at the line's end, inside a word.
inline bool readsWhole(const QStringList& lines, const QString& text)
{
    const QString whole = text.simplified();
    qsizetype at = 0;
    for (const QString& line : lines) {
        if (line.isEmpty() || whole.mid(at, line.size()) != line)
            return false;
        at += line.size();
        if (at < whole.size() && whole.at(at) == QLatin1Char(' '))
            ++at;
    }
    return at == whole.size();
}

namespace pdf_words_detail {

struct Letter {
    int page;
    QPointF centre;
    double size;
};

// Every letter mupdf finds, with the size of its font in points.
inline std::vector<Letter> letters(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"),
                                       QStringLiteral("stext"), QStringLiteral("-o"), QStringLiteral("-"), pdf});
    p.waitForFinished(60000);
    std::vector<Letter> out;
    QXmlStreamReader xml(p.readAllStandardOutput());
    int page = 0;
    double size = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("font")) {
            size = a.value(QLatin1String("size")).toDouble();
        } else if (xml.name() == QLatin1String("char") && !a.value(QLatin1String("c")).trimmed().isEmpty()) {
            const QStringList q = a.value(QLatin1String("quad")).toString().split(QLatin1Char(' '));
            if (q.size() != 8)
                continue;
            // Upper left, upper right, lower left, lower right.
            const QPointF centre((q[0].toDouble() + q[6].toDouble()) / 2, (q[1].toDouble() + q[7].toDouble()) / 2);
            out.push_back({page, centre, size});
        }
    }
    return out;
}

} // namespace pdf_words_detail

inline PdfWords pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    PdfWords out;
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            out.pages.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        PdfWord w;
        w.page = int(out.pages.size());
        w.box = QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                       QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
        // Ligatures ("ﬁ") read as their letters.
        w.text = QTextDocumentFragment::fromHtml(m.captured(7)).toPlainText().normalized(QString::NormalizationForm_KC);
        out.words.push_back(w);
    }
    // A word's size is that of the letters within its box.
    for (const pdf_words_detail::Letter& l : pdf_words_detail::letters(pdf))
        for (PdfWord& w : out.words)
            if (w.page == l.page && w.box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(l.centre))
                w.size = w.size > 0 ? std::min(w.size, l.size) : l.size;
    return out;
}

} // namespace test_support
