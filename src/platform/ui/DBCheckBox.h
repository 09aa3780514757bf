#pragma once
// Data-aware check box: ticked when the field holds valueChecked ("1" unless set); a null or any other
// value shows it unticked. A click puts a browsing dataset into edit and writes the value at once.
#include "platform/ui/FieldLink.h"
#include <QCheckBox>

namespace platform::ui {

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);

    void setDataSource(platform::data::Dataset* dataset, const QString& fieldName);
    FieldLink& link() { return *link_; }
    void setValueChecked(const QString& value)
    {
        valueChecked_ = value;
        load();
    }
    void setValueUnchecked(const QString& value)
    {
        valueUnchecked_ = value;
        load();
    }
    const QString& valueChecked() const { return valueChecked_; }
    const QString& valueUnchecked() const { return valueUnchecked_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }

protected:
    void nextCheckState() override;

private:
    void load();

    FieldLink* link_;
    QString valueChecked_ = QStringLiteral("1");
    QString valueUnchecked_ = QStringLiteral("0");
    bool readOnly_ = false;
};

} // namespace platform::ui
