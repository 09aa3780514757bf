#pragma once
// Data-aware memo: as DBEdit, on a multi-line text (plain text; the field is a text or memo field). Read-only,
// it looks read-only (ReadOnlyLook.h).
#include "platform/ui/DataAware.h"
#include "platform/ui/FieldLink.h"
#include <QPlainTextEdit>

namespace platform::ui {

class DBMemo : public QPlainTextEdit, public DataAwareControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

    void setDataSource(platform::data::Dataset* dataset, const QString& fieldName);
    FieldLink& link() { return *link_; }
    // 0: no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int maxLength() const { return maxLength_; }

    void updateRecord() override;
    bool hasPendingEdit() const override { return modified_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void changeEvent(QEvent* event) override;

private:
    void load();

    FieldLink* link_;
    int maxLength_ = 0;
    bool modified_ = false;
    bool loading_ = false;
};

} // namespace platform::ui
