#pragma once
// A read-only rich-text box that appends coloured lines in a monospaced font (so that text tables line
// up) and lets pending window events through after each line.
#include <QColor>
#include <QTextEdit>

namespace platform::ui {

class ProgressBox : public QTextEdit {
    Q_OBJECT
public:
    explicit ProgressBox(QWidget* parent = nullptr);

    void appendLine(const QString& text, const QColor& color = Qt::black);
    QStringList lines() const;
    QColor lineColor(int line) const;
};

} // namespace platform::ui
