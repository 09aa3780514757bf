#pragma once
// PDF pages as a reader shows them (poppler's pdftoppm and pdftotext), and a comparison of two page
// pictures that allows for edges a pixel apart.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace test_support {

inline QString pdfLayoutText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page (from 1) at `dpi`, in grey; null when the reader could not draw it.
inline QImage pdfPagePicture(const QString& pdf, int page, int dpi = 150)
{
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
             dir.filePath(QStringLiteral("p"))});
    p.waitForFinished(30000);
    const QStringList made = QDir(dir.path()).entryList({QStringLiteral("p*.png")});
    return made.isEmpty() ? QImage()
                          : QImage(QDir(dir.path()).filePath(made.first())).convertToFormat(QImage::Format_Grayscale8);
}

// Pixels of one picture unlike every pixel around the same place in the other (by more than half the
// grey scale), either way: edges a pixel apart are alike, a rule or a letter that is missing is not.
// -1 when the sizes differ.
inline int unlikePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return -1;
    auto unmatched = [](const QImage& from, const QImage& in, int x, int y) {
        const int v = from.constScanLine(y)[x];
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int yy = std::clamp(y + dy, 0, in.height() - 1), xx = std::clamp(x + dx, 0, in.width() - 1);
                if (std::abs(v - int(in.constScanLine(yy)[xx])) <= 128)
                    return false;
            }
        return true;
    };
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += unmatched(a, b, x, y) || unmatched(b, a, x, y);
    return n;
}

inline int pdfPageCount(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// How a reader's view of `b` differs from that of `a` (page count, text where it stands, pages at 150
// dpi); empty when they look the same.
inline QString pdfViewDifference(const QString& a, const QString& b)
{
    const int pages = pdfPageCount(a);
    if (pages < 1 || pdfPageCount(b) != pages)
        return QStringLiteral("pages: %1 against %2").arg(pages).arg(pdfPageCount(b));
    if (pdfLayoutText(a) != pdfLayoutText(b))
        return QStringLiteral("text:\n%1\nagainst\n%2").arg(pdfLayoutText(a), pdfLayoutText(b));
    for (int page = 1; page <= pages; ++page) {
        const int unlike = unlikePixels(pdfPagePicture(a, page), pdfPagePicture(b, page));
        if (unlike != 0)
            return QStringLiteral("page %1: %2 pixels unlike").arg(page).arg(unlike);
    }
    return {};
}

} // namespace test_support
