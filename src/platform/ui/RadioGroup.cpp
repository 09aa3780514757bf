/*
 * Shows a list of captions as radio buttons whose ids in the button group are the item positions.
 * A click reaches clicked(), which asks choose() and then either restores the previous choice or
 * records the new one and emits itemClicked. DBRadioGroup ties this to a dataset field: load()
 * turns the field's value into a choice, and its choose() writes the choice back.
 */
#include "platform/ui/RadioGroup.h"
#include "platform/data/Dataset.h"
#include "platform/ui/HandlerGuard.h"
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

namespace platform::ui {

RadioGroup::RadioGroup(QWidget* parent) : RadioGroup(QString(), parent) {}

RadioGroup::RadioGroup(const QString& title, QWidget* parent) : QGroupBox(title, parent), group_(new QButtonGroup(this))
{
    new QGridLayout(this);
    connect(group_, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

void RadioGroup::setItems(const QStringList& items)
{
    for (QAbstractButton* b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i)
        group_->addButton(new QRadioButton(items[i], this), i);
    arrange();
}

void RadioGroup::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    arrange();
}

void RadioGroup::arrange()
{
    auto* grid = static_cast<QGridLayout*>(layout());
    const QList<QAbstractButton*> buttons = group_->buttons();
    // Rounded up, and the columns are filled downwards: 7 items in 3 columns give (7 + 2) / 3 = 3
    // rows, so item 4 lands in row 1, column 1.
    const int perColumn = std::max(1, int((buttons.size() + columns_ - 1) / columns_));
    for (int i = 0; i < buttons.size(); ++i) {
        // Looked up by id, so that the layout follows the item order whatever the order of the
        // list.
        QAbstractButton* b = group_->button(i);
        grid->removeWidget(b);
        grid->addWidget(b, i % perColumn, i / perColumn);
    }
}

QStringList RadioGroup::items() const
{
    QStringList out;
    for (int i = 0; i < group_->buttons().size(); ++i)
        out << group_->button(i)->text();
    return out;
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    // Checking a button from code does not emit idClicked, so neither choose() nor itemClicked
    // runs for a choice set here.
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
        previous_ = index;
        return;
    }
    previous_ = -1;
    // No choice: an exclusive group cannot untick its checked button directly.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons())
        b->setChecked(false);
    group_->setExclusive(true);
}

bool RadioGroup::choose(int) { return !readOnly_; }

void RadioGroup::clicked(int index)
{
    const int previous = previous_;
    // Starts as a refusal, which stands if choose() does not get as far as returning a value.
    bool accepted = false;
    guard([&] { accepted = choose(index); }, this);
    if (!accepted) {
        // The button is already checked when the click arrives, so a refusal has to put the old
        // choice back.
        setItemIndex(previous);
        return;
    }
    // Read from the group instead of taken from index, as choose() may itself have moved the
    // choice.
    previous_ = itemIndex();
    guard([&] { Q_EMIT itemClicked(index); }, this);
}

DBRadioGroup::DBRadioGroup(QWidget* parent) : DBRadioGroup(QString(), parent) {}

DBRadioGroup::DBRadioGroup(const QString& title, QWidget* parent)
    : RadioGroup(title, parent), link_(new FieldLink(this))
{
    connect(link_, &FieldLink::dataChanged, this, &DBRadioGroup::load);
}

void DBRadioGroup::setDataSource(platform::data::Dataset* dataset, const QString& fieldName)
{
    link_->setDataSource(dataset, fieldName);
}

// An item without an entry in values_ stands for its own caption: with values "A" and items
// "Open", "Closed", index 0 gives "A" and index 1 gives "Closed".
QString DBRadioGroup::valueOf(int index) const
{
    if (index < values_.size())
        return values_[index];
    return index < items().size() ? items()[index] : QString();
}

void DBRadioGroup::load()
{
    auto* f = link_->field();
    int index = -1;
    if (f && !f->isNull()) {
        const QString value = f->asString();
        // Stops at the first match, so of two items with the same value the earlier is shown; a
        // null or unmatched value leaves none checked.
        for (int i = 0; i < group_->buttons().size() && index < 0; ++i)
            if (valueOf(i) == value)
                index = i;
    }
    setItemIndex(index);
    previous_ = index;
}

bool DBRadioGroup::choose(int index)
{
    // The read-only test comes first, so that a click on a read-only group does not put the
    // dataset into editing.
    if (readOnly_ || !link_->edit())
        return false;
    link_->field()->setAsString(valueOf(index));
    return true;
}

} // namespace platform::ui
