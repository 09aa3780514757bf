#pragma once
// Data-aware edit: shows the field (its display text when not focused, its edit text when focused);
// typing puts a browsing dataset into edit; the typed text goes to the field when the control is left,
// on Enter, before the dataset posts and on clearActiveControl(). Esc drops what was typed. With a
// character case, what the user types or pastes is turned to that case as it is typed. Read-only, it looks
// read-only (ReadOnlyLook.h).
// Masked (an input mask of its own, or the field's edit mask): entered empty, by Tab or a click anywhere,
// it takes the first key at the mask's first position; left empty, it gives the field NULL, never the
// mask's literals.
#include "platform/ui/DataAware.h"
#include "platform/ui/FieldLink.h"
#include <QLineEdit>

namespace platform::ui {

// Shared by the data-aware text controls: whether a key press would change the text.
bool keyChangesText(class QKeyEvent* event);

enum class CharCase { Normal, Upper, Lower };

class DBEdit : public QLineEdit, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    void setCharCase(CharCase charCase) { charCase_ = charCase; }
    CharCase charCase() const { return charCase_; }

    void setDataSource(platform::data::Dataset* dataset, const QString& fieldName);
    FieldLink& link() { return *link_; }
    platform::data::Field* field() const { return link_->field(); }

    void updateRecord() override;
    bool hasPendingEdit() const override { return modified_; }
    // A masked edit has room for its whole mask.
    QSize minimumSizeHint() const override;
    bool isTextModified() const { return modified_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void initStyleOption(QStyleOptionFrame* option) const override;

private:
    void load();
    void applyCharCase(const QString& typed);
    void applyFieldMask(const platform::data::Field& field);
    // The value the edit holds for its field: without a mask its text; masked, what was typed into it
    // (with the mask's literals unless the field's mask leaves them out), empty when nothing was.
    QString typedValue() const;

    FieldLink* link_;
    bool modified_ = false;
    CharCase charCase_ = CharCase::Normal;
    QString fieldMask_; // the field's edit mask that the input mask was made from
};

} // namespace platform::ui
