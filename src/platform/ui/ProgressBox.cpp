#include "platform/ui/ProgressBox.h"
#include "platform/ui/HandlerGuard.h"
#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace platform::ui {

ProgressBox::ProgressBox(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QTextEdit::NoWrap);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    document()->setDefaultFont(font);
}

void ProgressBox::appendLine(const QString& text, const QColor& color)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    format.setForeground(color);
    cursor.insertText(text, format);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    processMessages();
}

QStringList ProgressBox::lines() const
{
    QStringList out;
    if (document()->isEmpty())
        return out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

QColor ProgressBox::lineColor(int line) const
{
    const QTextBlock b = document()->findBlockByNumber(line);
    if (!b.isValid() || b.begin() == b.end())
        return {};
    return b.begin().fragment().charFormat().foreground().color();
}

} // namespace platform::ui
