#pragma once
// What the focus rules need of a data-aware control: give the text being typed to the field.

namespace platform::ui {

class DataAwareControl {
public:
    virtual ~DataAwareControl() = default;
    // Writes a pending typed value into the field (putting the dataset in edit); throws when invalid.
    virtual void updateRecord() = 0;
};

} // namespace platform::ui
