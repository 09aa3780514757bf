#include "platform/report/ListingBuilder.h"

#include "platform/report/Report.h"

#include <algorithm>

namespace platform::report {

ListingBuilder::ListingBuilder(Report& report, Band& columnHeader, Band& detail)
    : report_(report), header_(columnHeader), detail_(detail)
{}

ListingResult ListingBuilder::build(const std::vector<ListingColumn>& columns, bool visibleOnly)
{
    ListingResult result;
    std::vector<std::pair<Label*, DataField*>> placed;
    for (const ListingColumn& col : columns) {
        if (visibleOnly && !col.visible)
            continue;
        const double left = header_.items().empty() ? 1.0 : header_.rightmostEdge() + gap;
        const QString labelName = QStringLiteral("L_") + col.field;
        const QString fieldName = QStringLiteral("F_") + col.field;

        Label& label = header_.addLabel(labelName, QRectF(left, 0, col.width, header_.height), col.title);
        if (titleFont)
            label.font = *titleFont;
        label.font.setBold(true);
        label.transparent = true;
        label.alignment = col.titleAlignment | Qt::AlignVCenter;
        DataField& field = detail_.addField(fieldName, QRectF(left, 0, col.width, detail_.height), col.field);
        field.alignment = col.alignment | Qt::AlignVCenter;
        if (fieldFont)
            field.font = *fieldFont;
        placed.emplace_back(&label, &field);

        if (field.geometry.right() > report_.bandWidth() && report_.orientation() == QPageLayout::Portrait) {
            report_.setOrientation(QPageLayout::Landscape);
            result.turnedLandscape = true;
            if (onLandscape)
                onLandscape();
        }
        result.fields << col.field;
    }
    // Wider than the landscape page: everything narrower and smaller by the same factor.
    const double right = placed.empty() ? 0 : placed.back().second->geometry.right();
    if (right > report_.bandWidth()) {
        result.scale = report_.bandWidth() / right;
        for (auto [label, field] : placed)
            for (ReportItem* item : {static_cast<ReportItem*>(label), static_cast<ReportItem*>(field)}) {
                QRectF& g = item->geometry;
                g = QRectF(g.left() * result.scale, g.top(), g.width() * result.scale, g.height());
                if (item->font.pointSizeF() > 0)
                    item->font.setPointSizeF(item->font.pointSizeF() * result.scale);
                else
                    item->font.setPixelSize(std::max(1, int(item->font.pixelSize() * result.scale)));
            }
    }
    return result;
}

} // namespace platform::report
