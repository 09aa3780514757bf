/*
 * Fills a combo from a list dataset, one item per view row with the key as item data, and keeps
 * the selected item in step with a bound field. Changes in the list lead to fill(), changes in the
 * field to load(), and a user's choice to chosen(), which writes the key. Selection by key goes
 * through setKeyValue(), with signals blocked so that a refresh does not look like a choice.
 */
#include "platform/ui/DBLookupCombo.h"
#include "platform/data/Dataset.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ReadOnlyLook.h"
#include <QKeyEvent>
#include <QStyleOptionComboBox>

namespace platform::ui {

using platform::data::Dataset;

// A null matches only another null. The text "01" equals the number 1, as both read as 1.0, while
// "A1" and "a1" differ because the text comparison minds case.
bool sameKey(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    if (okA && okB)
        return da == db;
    return a.toString() == b.toString();
}

DBLookupCombo::DBLookupCombo(QWidget* parent) : QComboBox(parent), link_(new FieldLink(this))
{
    // As wide as its longest item, also when the list is read after the box is shown.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(link_, &FieldLink::dataChanged, this, &DBLookupCombo::load);
    connect(this, qOverload<int>(&QComboBox::activated), this, &DBLookupCombo::chosen);
}

void DBLookupCombo::setListSource(Dataset* list, const QString& keyField, const QString& listField)
{
    // Without this, a replaced list would go on refilling the combo, and setting the same list
    // twice would refill it twice per change.
    for (const auto& c : listConnections_)
        disconnect(c);
    listConnections_.clear();
    list_ = list;
    keyField_ = keyField;
    listField_ = listField;
    if (list) {
        auto refill = [this] { fill(); };
        listConnections_ << connect(list, &Dataset::rowsReset, this, refill)
                         << connect(list, &Dataset::activeChanged, this, refill)
                         << connect(list, &Dataset::rowInserted, this, refill)
                         << connect(list, &Dataset::rowRemoved, this, refill)
                         << connect(list, &Dataset::rowChanged, this, refill)
                         << connect(list, &Dataset::controlsEnabled, this, refill);
    }
    fill();
}

void DBLookupCombo::setDataSource(Dataset* dataset, const QString& fieldName)
{
    link_->setDataSource(dataset, fieldName);
}

void DBLookupCombo::fill()
{
    // Read before clear(), which loses the current item and its key.
    const QVariant key = keyValue();
    QSignalBlocker block(this);
    clear();
    if (list_ && list_->isActive()) {
        auto* keyField = list_->findField(keyField_);
        auto* listField = list_->findField(listField_);
        if (keyField && listField) {
            for (int row = 0; row < list_->viewRowCount(); ++row)
                addItem(list_->displayTextAt(row, listField->index()), list_->valueAt(row, keyField->index()));
        }
    }
    // A bound combo takes its selection from the field; an unbound one gets its earlier key back,
    // or no selection if that row is gone.
    if (link_->dataset())
        load();
    else
        setKeyValue(key);
}

QVariant DBLookupCombo::keyValue() const { return currentIndex() < 0 ? QVariant() : itemData(currentIndex()); }

void DBLookupCombo::setKeyValue(const QVariant& key)
{
    // The first match wins when keys repeat; -1 stays when none matches and leaves the combo
    // without a selection.
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
        if (sameKey(itemData(i), key))
            found = i;
    QSignalBlocker block(this);
    setCurrentIndex(found);
}

void DBLookupCombo::load()
{
    auto* f = link_->field();
    setKeyValue(f ? f->value() : QVariant());
}

void DBLookupCombo::chosen(int index)
{
    // Taken before edit(), since a refill set off by it could put another item at this index.
    const QVariant key = itemData(index);
    guard(
        [&] {
            if (link_->dataset() && link_->edit())
                link_->field()->setValue(key);
        },
        this);
    // Shows the field's value again, which takes back the choice on screen if edit() refused it.
    if (link_->dataset())
        load();
    // Comes after the write, so a handler reads the new field value; it is emitted after a refused
    // edit too.
    guard([&] { Q_EMIT closeUp(); }, this);
}

QSize DBLookupCombo::minimumSizeHint() const
{
    return {sizeHint().width(), QComboBox::minimumSizeHint().height()};
}

void DBLookupCombo::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    update();
}

void DBLookupCombo::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    readOnlyCombo(option, this, readOnly_);
}

void DBLookupCombo::showPopup()
{
    if (readOnly_ || (link_->dataset() && !link_->canModify()))
        return;
    QComboBox::showPopup();
}

void DBLookupCombo::keyPressEvent(QKeyEvent* event)
{
    // Ignored keys travel on to the parent, so a dialog still gets Enter and Escape from a locked
    // combo; other keys end here.
    if (readOnly_ || (link_->dataset() && !link_->canModify())) {
        if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Return
            || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
            event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBLookupCombo::wheelEvent(QWheelEvent* event)
{
    // QComboBox steps the selection on a wheel turn, and its activated signal would bring that to
    // chosen().
    if (readOnly_ || (link_->dataset() && !link_->canModify()))
        return;
    QComboBox::wheelEvent(event);
}

} // namespace platform::ui
