#pragma once
// A band: a strip of the page printed as a whole, with its printables and its print events.
#include "platform/report/ReportItems.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

class RowSource;

enum class BandType {
    PageHeader,   // top of every page (first page optional)
    Title,        // once, on the first page below the page header
    ColumnHeader, // every page, below the page header
    GroupHeader,
    Detail,    // once per row of the report's rows; once when the report has none
    SubDetail, // once per row of its own rows, after each print of its master (or in the detail phase)
    GroupFooter,
    Summary,   // once, after the last row
    PageFooter // bottom of every page (last page optional)
};

class Band {
public:
    Band(BandType type, QString name, double height);
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandType type() const { return type_; }
    const QString& name() const { return name_; }

    double height;              // design height; grows with stretching items
    bool enabled = true;        // a disabled band prints nothing and takes no room
    bool newPageBefore = false; // start a new page before the band when the page has content
    QColor background;          // invalid: none
    QColor alternateBackground; // detail bands: every second row

    // Runs before each print of the band; clearing `print` skips it. Items may be changed here.
    std::function<void(Band&, bool& print)> beforePrint;
    std::function<void(Band&)> afterPrint;

    // Sub-detail bands: their rows, their master band (null: the report) and the hook that reopens
    // the rows for the master's current row.
    RowSource* source = nullptr;
    Band* master = nullptr;
    std::function<void()> reopen;

    template <class T, class... Args>
    T& add(Args&&... args)
    {
        items_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        T& item = static_cast<T&>(*items_.back());
        item.z = nextZ_++;
        index(item);
        return item;
    }
    Label& addLabel(const QString& name, const QRectF& geometry, const QString& caption);
    DataField& addField(const QString& name, const QRectF& geometry, const QString& field);

    const std::vector<std::unique_ptr<ReportItem>>& items() const { return items_; }
    ReportItem* item(const QString& name) const;
    bool remove(const QString& name);
    void bringToFront(ReportItem& item);
    void sendToBack(ReportItem& item);
    // Right edge of the rightmost printable, or 0 for an empty band.
    double rightmostEdge() const;

private:
    BandType type_;
    QString name_;
    std::vector<std::unique_ptr<ReportItem>> items_;
    // The first item of each name, for look-ups by name that ignore case.
    struct NameKey {
        QString name;
        bool operator==(const NameKey& other) const { return name.compare(other.name, Qt::CaseInsensitive) == 0; }
    };
    friend size_t qHash(const NameKey& key, size_t seed) noexcept;
    QHash<NameKey, ReportItem*> byName_;
    void index(ReportItem& item);
    int nextZ_ = 0;
    int minZ_ = 0;
};

// A group of consecutive rows with the same key: a header when it starts, a footer when it ends.
struct Group {
    QString name;
    QString field;                 // key column of the report's rows
    std::function<QVariant()> key; // instead of `field`
    Band* header = nullptr;
    Band* footer = nullptr;
    bool keepTogether = false;  // moved whole to a new page when it does not fit on this one
    bool newPageBefore = false; // switchable while printing
};

} // namespace platform::report
