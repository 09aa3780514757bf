/*
 * Rewrites the label whenever its FieldLink reports dataChanged, with the field's display text or
 * blank when the link has no field.
 */
#include "platform/ui/DBLabel.h"
#include "platform/data/Dataset.h"

namespace platform::ui {

DBLabel::DBLabel(QWidget* parent) : QLabel(parent), link_(new FieldLink(this))
{
    connect(link_, &FieldLink::dataChanged, this, &DBLabel::load);
}

void DBLabel::setDataSource(platform::data::Dataset* dataset, const QString& fieldName)
{
    link_->setDataSource(dataset, fieldName);
}

void DBLabel::load()
{
    auto* f = link_->field();
    setText(f ? f->displayText() : QString());
}

} // namespace platform::ui
