#pragma once
// Data-aware label (the original's DBText): the field's display text.
#include "platform/ui/FieldLink.h"
#include <QLabel>

namespace platform::ui {

class DBLabel : public QLabel {
    Q_OBJECT
public:
    explicit DBLabel(QWidget* parent = nullptr);

    void setDataSource(platform::data::Dataset* dataset, const QString& fieldName);
    FieldLink& link() { return *link_; }

private:
    void load();

    FieldLink* link_;
};

} // namespace platform::ui
