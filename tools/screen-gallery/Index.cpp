/*
 * Builds a page of the pictures in two passes over the same vector, first a numbered list of links
 * and then one figure for each picture, and saves it as index.html.
 */
#include "Index.h"

#include <QDir>
#include <QSaveFile>

namespace gallery {

bool writeIndex(const QString& folder, const std::vector<Picture>& pictures)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Quillora - telas do módulo de romaneios</title>\n"
        "<style>body{font-family:sans-serif;margin:2em}figure{margin:0 0 3em}"
        "img{max-width:100%;border:1px solid #999}figcaption{margin:.4em 0}code{font-size:1.1em}</style>\n"
        "</head>\n<body>\n<h1>Telas do módulo de romaneios</h1>\n<ol>\n");
    for (const Picture& p : pictures)
        html += QStringLiteral("<li><a href=\"#%1\">%2</a> %3</li>\n")
                    .arg(p.name.toHtmlEscaped(), p.name.toHtmlEscaped(), p.title.toHtmlEscaped());
    html += QStringLiteral("</ol>\n");
    // The id answers the "#name" link of the first pass, so names have to be unique. The image is
    // looked for beside the page.
    for (const Picture& p : pictures)
        html +=
            QStringLiteral("<figure id=\"%1\">\n<figcaption><code>%1</code> &mdash; <b>%2</b> &mdash; %3</figcaption>\n"
                           "<img src=\"%1.png\" alt=\"%2\">\n</figure>\n")
                .arg(p.name.toHtmlEscaped(), p.title.toHtmlEscaped(), p.shows.toHtmlEscaped());
    html += QStringLiteral("</body>\n</html>\n");

    QSaveFile file(QDir(folder).filePath(QStringLiteral("index.html")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(html.toUtf8());
    // commit() also returns false when the write before it failed, so that write needs no check of
    // its own.
    return file.commit();
}

} // namespace gallery
