/*
 * Mirrors a field in the box's tick: a click writes one of the two values and then reloads, so the
 * tick shows what the field holds, not what was clicked.
 */
#include "platform/ui/DBCheckBox.h"
#include "platform/data/Dataset.h"
#include "platform/ui/HandlerGuard.h"

namespace platform::ui {

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent), link_(new FieldLink(this))
{
    connect(link_, &FieldLink::dataChanged, this, &DBCheckBox::load);
    load();
}

void DBCheckBox::setDataSource(platform::data::Dataset* dataset, const QString& fieldName)
{
    link_->setDataSource(dataset, fieldName);
}

void DBCheckBox::load()
{
    auto* f = link_->field();
    // Case is ignored: with "S" as the checked value, a field holding "s" is ticked too.
    const bool ticked = f && !f->isNull() && f->asString().compare(valueChecked_, Qt::CaseInsensitive) == 0;
    QSignalBlocker block(this);
    setChecked(ticked);
}

void DBCheckBox::nextCheckState()
{
    if (readOnly_)
        return;
    const bool ticked = !isChecked();
    guard(
        [&] {
            // When edit() refuses, nothing is written and the reload keeps the old tick.
            if (!link_->edit())
                return;
            link_->field()->setAsString(ticked ? valueChecked_ : valueUnchecked_);
        },
        this);
    load();
}

} // namespace platform::ui
