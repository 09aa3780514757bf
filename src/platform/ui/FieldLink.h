#pragma once
// The tie between a control and one field of a dataset (the original's data link). The dataset may
// belong to another form; the link lets go of it when it is destroyed. dataChanged() tells the control
// to show the field again (record moved, dataset opened or closed, field changed, state changed).
#include "platform/data/Dataset.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace platform::ui {

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* control);
    ~FieldLink() override;

    // Writes what the control holds into the field; the dataset runs it before its BeforePost handlers.
    std::function<void()> updateRecord;

    void setDataSource(platform::data::Dataset* dataset, const QString& fieldName);
    platform::data::Dataset* dataset() const { return dataset_; }
    const QString& fieldName() const { return fieldName_; }
    // The field of an active dataset, or null.
    platform::data::Field* field() const;

    // Whether the field can take a value now or after edit(): an active, writable dataset and field.
    bool canModify() const;
    // Puts a browsing dataset into edit; true when the dataset is in edit or insert afterwards.
    // An abort or error of the dataset's events propagates.
    bool edit();
    bool editing() const;
    // edit() for what the user types or pastes into the control: an abort or error of the dataset's events
    // goes to the handler guard. False, with a beep where the field cannot take a value, drops the input.
    bool editForInput(QWidget* control);

Q_SIGNALS:
    void dataChanged();

private:
    QPointer<platform::data::Dataset> dataset_;
    QString fieldName_;
    mutable platform::data::Field* field_ = nullptr; // found by name, kept while in the dataset's layout
    QList<QMetaObject::Connection> connections_;
    int updateRecordId_ = 0;
};

} // namespace platform::ui
