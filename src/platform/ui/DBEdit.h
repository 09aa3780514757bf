#pragma once
// Data-aware edit: shows the field (its display text when not focused, its edit text when focused);
// typing puts a browsing dataset into edit; the typed text goes to the field when the control is left,
// on Enter, before the dataset posts and on clearActiveControl(). Esc drops what was typed.
#include "platform/ui/DataAware.h"
#include "platform/ui/FieldLink.h"
#include <QLineEdit>

namespace platform::ui {

// Shared by the data-aware text controls: whether a key press would change the text.
bool keyChangesText(class QKeyEvent* event);

class DBEdit : public QLineEdit, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    void setDataSource(platform::data::Dataset* dataset, const QString& fieldName);
    FieldLink& link() { return *link_; }
    platform::data::Field* field() const { return link_->field(); }

    void updateRecord() override;
    bool isTextModified() const { return modified_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void load();

    FieldLink* link_;
    bool modified_ = false;
};

} // namespace platform::ui
