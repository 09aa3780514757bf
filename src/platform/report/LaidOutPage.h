#pragma once
// Prepared pages: every printable as it came out (name, page, text, rect) with what it takes to draw
// it, so tests read the text and devices draw it without the report model.
#include "platform/report/ReportItems.h"

#include <QSizeF>
#include <vector>

namespace platform::report {

struct PlacedItem {
    PlacedItem() = default;
    // With the printable's font, so that no default font is made first (it asks the application).
    explicit PlacedItem(const QFont& itemFont) : font(itemFont) {}

    QString name; // the item's name; band backgrounds carry the band's name
    ItemKind kind = ItemKind::Label;
    int page = 0; // 1-based
    QString text;
    QRectF rect; // design units, from the page's top-left corner

    QFont font;
    QColor color;
    Qt::Alignment alignment;
    bool wordWrap = false;
    bool justify = false;
    bool clip = false;
    QColor background; // invalid: transparent
    Qt::Edges frame;
    double frameWidth = 0;

    Qt::Orientation orientation = Qt::Horizontal;
    double penWidth = 0;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor penColor;
    QColor fill;
    ShapeKind shape = ShapeKind::Rectangle;

    QImage image;
    bool stretch = true;
    bool keepAspect = false;
    bool sharp = false;

    bool isSystemVariable = false;
    SysVar sysVar = SysVar::PageNumber;
    QString sysVarPrefix;
};

// Where a band came out: its page and its rect from the page's top-left corner, in design units.
struct PlacedBand {
    QString name;
    int page = 0;
    QRectF rect;
};

struct LaidOutPage {
    int number = 0;             // 1-based
    QSizeF size;                // design units
    double unitsPerInch = 25.4; // of the design units
    std::vector<PlacedItem> items;
    std::vector<PlacedBand> bands; // in print order

    const PlacedItem* find(const QString& name) const;
    std::vector<const PlacedItem*> findAll(const QString& name) const;
};

} // namespace platform::report
