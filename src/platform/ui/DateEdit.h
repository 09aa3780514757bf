#pragma once
// Masked date edits ("dd/mm/yyyy"); an empty mask is no date. DateEdit holds a date of its own,
// DBDateEdit the date of a field.
#include "platform/ui/DataAware.h"
#include "platform/ui/FieldLink.h"
#include <QDate>
#include <QLineEdit>

namespace platform::ui {

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The typed date; a null date when the mask is empty. Throws when the text is not a valid date.
    QDate date() const;
    void setDate(const QDate& date);
    bool isEmpty() const;
};

class DBDateEdit : public DateEdit, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);

    void setDataSource(platform::data::Dataset* dataset, const QString& fieldName);
    FieldLink& link() { return *link_; }
    void updateRecord() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();

    FieldLink* link_;
    bool modified_ = false;
};

} // namespace platform::ui
