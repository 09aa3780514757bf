/*
 * Appends each line as one block of the text document, so that a line's number is its block's
 * number when it is read back. The text and its colour and weight live in the document alone;
 * m_lines only tells an untouched box from one whose single line is empty, which the document
 * cannot.
 */
#include "platform/ui/ProgressBox.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MonospacedFont.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace platform::ui {

ProgressBox::ProgressBox(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QTextEdit::NoWrap);
    const QFont font = monospacedFont();
    setFont(font);
    document()->setDefaultFont(font);
}

void ProgressBox::appendLine(const QString& text, const QColor& color, bool bold)
{
    // An empty document after more than one line was cleared; after one line, that line was empty.
    if (document()->isEmpty() && m_lines != 1)
        m_lines = 0;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // The first line fills the block an empty document already has; a block inserted here would
    // put a blank line above it.
    if (m_lines > 0)
        cursor.insertBlock();
    ++m_lines;
    QTextCharFormat format;
    format.setForeground(color);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    // An empty line has no fragment to carry the weight, so the block's own format keeps it for
    // lineBold().
    cursor.setBlockCharFormat(format);
    // Breaks inside the text stay inside its line.
    QString linha = text;
    // CR LF goes first; replaced one by one, the pair would give two breaks.
    linha.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    linha.replace(QLatin1Char('\n'), QChar::LineSeparator).replace(QLatin1Char('\r'), QChar::LineSeparator);
    cursor.insertText(linha, format);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    // Comes last, so that events handled here find the line complete and scrolled into view.
    processMessages();
}

QStringList ProgressBox::lines() const
{
    QStringList out;
    if (document()->isEmpty() && m_lines != 1)
        return out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

QColor ProgressBox::lineColor(int line) const
{
    const QTextBlock b = document()->findBlockByNumber(line);
    // A line that does not exist or has no text gives an invalid colour.
    if (!b.isValid() || b.begin() == b.end())
        return {};
    return b.begin().fragment().charFormat().foreground().color();
}

bool ProgressBox::lineBold(int line) const
{
    const QTextBlock b = document()->findBlockByNumber(line);
    if (!b.isValid())
        return false;
    const QTextCharFormat f = b.begin() == b.end() ? b.charFormat() : b.begin().fragment().charFormat();
    return f.fontWeight() >= QFont::Bold;
}

} // namespace platform::ui
