#pragma once
// The numeric edit: holds its number as text, lets only a well-formed number be typed, shows the plain
// number while focused and the number with its decimals (and thousands separators) otherwise, and can
// refuse to be left with a value outside [MinValue, MaxValue].
#include <QLineEdit>

#include <functional>

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const;
    void setValue(double value);
    int Decimals() const { return FDecimals; }
    void setDecimals(int decimals);
    Qt::Alignment Alignment() const { return FAlignment; }
    void setAlignment(Qt::Alignment alignment);
    bool ShowSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool on);
    double MinValue() const { return FMinValue; }
    double MaxValue() const { return FMaxValue; }
    void setMinValue(double v) { FMinValue = v; }
    void setMaxValue(double v) { FMaxValue = v; }

    // The largest magnitude the edit holds (0: any): a typed or pasted key that would pass it is refused
    // like any other bad key. An edit whose value goes to an int holds at most INT_MAX.
    double Largest() const { return FLargest; }
    void setLargest(double v) { FLargest = v; }
    // Value() as an int, held to the int range whatever the text (a text set in code is not filtered).
    int intValue() const;

    // Called when the control is left with a value outside the range (without it: a beep).
    std::function<void(TNumEdit* Sender)> OnOutOfRange;

    // The text as painted: the typed text while focused, else the formatted value.
    QString shownText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The key filter for one typed character; false drops it.
    bool KeyPress(QChar& key);
    double valueOf(const QString& t) const;
    // Whether the text with the selection (or at the caret) replaced by `typed` stays within Largest().
    bool fitsWith(const QString& typed) const;
    QString fixedText(double value, bool separators) const;
    bool allSelected() const;
    bool inRange() const;

    Qt::Alignment FAlignment = Qt::AlignRight;
    int FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    double FLargest = 0;
    bool FShowSeparator = true;
    bool selectOnClick_ = false;
};
