/*
 * Ties a control to one named field of a dataset. setDataSource hooks the link to the dataset,
 * whose signals then come out as dataChanged, and whose update hook calls updateRecord. Controls
 * read through field(), which the write checks build on: canModify asks it, edit asks canModify,
 * and editForInput wraps edit for typed input.
 */
#include "platform/ui/FieldLink.h"
#include "platform/data/Dataset.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"
#include <QWidget>

namespace platform::ui {

using platform::data::Dataset;
using platform::data::DatasetState;
using platform::data::Field;

FieldLink::FieldLink(QObject* control) : QObject(control)
{
    // The typed value reaches the field when the control is left: the focus rules see to it.
    installFocusRules();
}

FieldLink::~FieldLink()
{
    // The hook captures this, so it must go before the link does. dataset_ is null if the dataset
    // went first, and id 0 means nothing was registered.
    if (dataset_ && updateRecordId_)
        dataset_->onUpdateRecord.remove(updateRecordId_);
}

void FieldLink::setDataSource(Dataset* dataset, const QString& fieldName)
{
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    if (dataset_ && updateRecordId_)
        dataset_->onUpdateRecord.remove(updateRecordId_);
    updateRecordId_ = 0;
    dataset_ = dataset;
    fieldName_ = fieldName;
    // The cached field belongs to the old dataset, and field() would dereference it.
    field_ = nullptr;
    if (dataset) {
        // updateRecord is looked up at each call, so it may be assigned after setDataSource.
        updateRecordId_ = dataset->onUpdateRecord.add([this](Dataset&) {
            if (updateRecord)
                updateRecord();
        });
        auto changed = [this] { Q_EMIT dataChanged(); };
        connections_ << connect(dataset, &Dataset::activeChanged, this, changed)
                     << connect(dataset, &Dataset::stateChanged, this, changed)
                     << connect(dataset, &Dataset::currentChanged, this, changed)
                     << connect(dataset, &Dataset::rowsReset, this, changed)
                     << connect(dataset, &Dataset::controlsEnabled, this, changed)
                     << connect(dataset, &Dataset::destroyed, this, changed)
                     << connect(dataset, &Dataset::fieldValueChanged, this, [this](Field* f) {
                            if (f && f->fieldName().compare(fieldName_, Qt::CaseInsensitive) == 0)
                                Q_EMIT dataChanged();
                        });
    }
    // Sent for a null dataset too, so the control stops showing the old field.
    Q_EMIT dataChanged();
}

// The field is looked for by name only when it left the dataset's layout (fields keep their address for the
// dataset's life): a control shows its field again on every move of the record.
Field* FieldLink::field() const
{
    if (!dataset_ || !dataset_->isActive() || fieldName_.isEmpty())
        return nullptr;
    const auto& layout = dataset_->fields();
    // The index is range-checked before it is used: with three fields, a cached index of 3 or -1
    // leads to a new search by name.
    if (!field_ || field_->index() < 0 || field_->index() >= int(layout.size())
        || layout[size_t(field_->index())] != field_)
        field_ = dataset_->findField(fieldName_);
    return field_;
}

bool FieldLink::canModify() const
{
    Field* f = field();
    return f && !dataset_->isReadOnly() && !f->isReadOnly() && !f->isCalculated();
}

bool FieldLink::editing() const { return dataset_ && dataset_->isEditing(); }

bool FieldLink::edit()
{
    if (!canModify())
        return false;
    if (!dataset_->isEditing())
        dataset_->edit();
    // Asked again rather than assumed, since edit() may leave the dataset browsing.
    return dataset_->isEditing();
}

bool FieldLink::editForInput(QWidget* control)
{
    bool editing = false;
    if (guard([&] { editing = edit(); }, control) && editing)
        return true;
    // Beeps only where the field takes no value; an edit that failed on a writable field ends
    // without this beep.
    if (!canModify())
        beep();
    return false;
}

} // namespace platform::ui
