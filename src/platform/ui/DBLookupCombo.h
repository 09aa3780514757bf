#pragma once
// Look-up combo box: lists listField of the rows of a list dataset; the key of the chosen row
// (keyField) is the combo's key value and, when bound, the value of the field (written at once).
// closeUp() follows a choice by the user. Read-only, it looks read-only (ReadOnlyLook.h): no arrow.
#include "platform/data/Dataset.h"
#include "platform/ui/FieldLink.h"
#include <QComboBox>
#include <QPointer>
#include <QVariant>

namespace platform::ui {

class DBLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupCombo(QWidget* parent = nullptr);

    void setListSource(platform::data::Dataset* list, const QString& keyField, const QString& listField);
    void setDataSource(platform::data::Dataset* dataset, const QString& fieldName);
    FieldLink& link() { return *link_; }

    QVariant keyValue() const;
    // Selects the row with this key; none when there is no such row.
    void setKeyValue(const QVariant& key);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    void showPopup() override;
    // Never narrower than its longest item.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void closeUp();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void initStyleOption(QStyleOptionComboBox* option) const override;

private:
    void fill();
    void load();
    void chosen(int index);

    FieldLink* link_;
    QPointer<platform::data::Dataset> list_;
    QString keyField_;
    QString listField_;
    QList<QMetaObject::Connection> listConnections_;
    bool readOnly_ = false;
};

// Key comparison of the look-up controls: numbers by value, anything else by text.
bool sameKey(const QVariant& a, const QVariant& b);

} // namespace platform::ui
