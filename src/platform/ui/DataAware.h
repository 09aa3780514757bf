#pragma once
// What the focus rules need of a data-aware control: give the text being typed to the field, and tell
// whether there is such a text (Esc then drops it rather than closing the form).

namespace platform::ui {

class DataAwareControl {
public:
    virtual ~DataAwareControl() = default;
    // Writes a pending typed value into the field (putting the dataset in edit); throws when invalid.
    virtual void updateRecord() = 0;
    // Whether the control holds typed text not yet given to the field.
    virtual bool hasPendingEdit() const { return false; }
};

} // namespace platform::ui
