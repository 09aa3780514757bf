#pragma once
// Masked date edits ("dd/mm/yyyy"); an empty mask is no date. DateEdit holds a date of its own,
// DBDateEdit the date of a field. Both drop down a calendar (the button at the end, Alt+Down or F4); a day
// picked there goes into the edit (the field), and closeUp() tells that the calendar closed and whether a day
// was picked (not when closed by Esc or a click outside).
// Read-only, they look read-only (ReadOnlyLook.h) and their calendar button is disabled. Entered empty, by
// Tab or a click anywhere, they take the first digit typed at the day's first position.
#include "platform/ui/DataAware.h"
#include "platform/ui/FieldLink.h"
#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

namespace platform::ui {

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The typed date; a null date when the mask is empty. Throws when the text is not a valid date.
    QDate date() const;
    void setDate(const QDate& date);
    bool isEmpty() const;

    void showCalendar();
    QCalendarWidget* calendar() const { return calendar_; }
    // Room for any date whole beside the drop-down button, under the edit's font and style; no more is
    // wanted.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void closeUp(bool dayChosen);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void initStyleOption(QStyleOptionFrame* option) const override;
    // A day picked in the calendar.
    virtual void dateChosen(const QDate& date) { setDate(date); }

private:
    QCalendarWidget* calendar_ = nullptr;
    QAction* dropDown_ = nullptr;
    bool dayChosen_ = false;
};

class DBDateEdit : public DateEdit, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);

    void setDataSource(platform::data::Dataset* dataset, const QString& fieldName);
    FieldLink& link() { return *link_; }
    void updateRecord() override;
    bool hasPendingEdit() const override { return modified_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dateChosen(const QDate& date) override;

private:
    void load();

    FieldLink* link_;
    bool modified_ = false;
};

} // namespace platform::ui
