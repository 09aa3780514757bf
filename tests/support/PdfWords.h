#pragma once
// The words of a PDF file where a reader finds them (poppler's pdftotext -bbox), in points from each
// page's top-left corner, and the text that stands inside a box of a page, line by line.
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>

#include <algorithm>
#include <vector>

namespace test_support {

struct PdfWord {
    int page = 0; // from 1
    QRectF box;   // points
    QString text;
};

struct PdfWords {
    std::vector<QSizeF> pages; // points
    std::vector<PdfWord> words;

    // The words of `page` whose centre lies in `box`, line by line from the top and left to right on a
    // line, joined by single spaces.
    QString textIn(int page, const QRectF& box) const
    {
        std::vector<const PdfWord*> in;
        for (const PdfWord& w : words)
            if (w.page == page && box.contains(w.box.center()))
                in.push_back(&w);
        // On one line when their boxes share most of their height.
        std::sort(in.begin(), in.end(), [](const PdfWord* a, const PdfWord* b) {
            if (std::abs(a->box.center().y() - b->box.center().y()) > std::min(a->box.height(), b->box.height()) / 2)
                return a->box.center().y() < b->box.center().y();
            return a->box.left() < b->box.left();
        });
        QStringList out;
        for (const PdfWord* w : in)
            out << w->text;
        return out.join(QLatin1Char(' '));
    }

    // The first word of `page` (0: any) that reads `text`, or null.
    const PdfWord* find(const QString& text, int page = 0) const
    {
        for (const PdfWord& w : words)
            if ((page == 0 || w.page == page) && w.text == text)
                return &w;
        return nullptr;
    }
};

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
    return out;
}

} // namespace test_support
