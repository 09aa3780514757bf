#pragma once
// A read-only rich-text box that appends coloured lines (bold where asked) in a monospaced font (so that
// text tables line up) and lets pending window events through after each line.
#include <QColor>
#include <QTextEdit>

namespace platform::ui {

class ProgressBox : public QTextEdit {
    Q_OBJECT
public:
    explicit ProgressBox(QWidget* parent = nullptr);

    // An empty text adds an empty line, also as the first one; line breaks in the text (CR LF, LF, CR) stay
    // inside its line (lines() gives them as U+2028).
    void appendLine(const QString& text, const QColor& color = Qt::black, bool bold = false);
    QStringList lines() const;
    QColor lineColor(int line) const;
    bool lineBold(int line) const;

private:
    int m_lines = 0; // lines appended since the box was last empty
};

} // namespace platform::ui
