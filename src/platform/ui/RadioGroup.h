#pragma once
// Radio group: a titled box of exclusive choices with an item index (-1 none), laid out in one column or,
// as the original's Columns, in several filled top to bottom, left to right. DBRadioGroup binds the
// choice to a field through a list of values (the item's text when no values are given); a click puts
// a browsing dataset into edit and writes the value at once.
#include "platform/ui/FieldLink.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace platform::ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    explicit RadioGroup(const QString& title, QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList items() const;
    void setColumns(int columns);
    int itemIndex() const;
    void setItemIndex(int index);
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }

Q_SIGNALS:
    void itemClicked(int index);

protected:
    // Whether a click may change the choice; a refusal restores the previous one.
    virtual bool choose(int index);

    QButtonGroup* group_;
    int columns_ = 1;
    bool readOnly_ = false;
    int previous_ = -1;

private:
    void clicked(int index);
    void arrange();
};

class DBRadioGroup : public RadioGroup {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    explicit DBRadioGroup(const QString& title, QWidget* parent = nullptr);

    void setDataSource(platform::data::Dataset* dataset, const QString& fieldName);
    FieldLink& link() { return *link_; }
    void setValues(const QStringList& values)
    {
        values_ = values;
        load();
    }

protected:
    bool choose(int index) override;

private:
    QString valueOf(int index) const;
    void load();

    FieldLink* link_;
    QStringList values_;
};

} // namespace platform::ui
