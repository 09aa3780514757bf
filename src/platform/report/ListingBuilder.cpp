/*
 * Turns a list of columns into paired items on two bands, a title label in the header band and a
 * data field in the detail band at the same left edge and width. Each pair is also registered with
 * one ColumnFit, created per build() call.
 */
#include "platform/report/ListingBuilder.h"

#include "platform/report/ColumnFit.h"
#include "platform/report/Report.h"

namespace platform::report {

ListingBuilder::ListingBuilder(Report& report, Band& columnHeader, Band& detail)
    : report_(report), header_(columnHeader), detail_(detail)
{}

ListingResult ListingBuilder::build(const std::vector<ListingColumn>& columns, bool visibleOnly)
{
    ListingResult result;
    ColumnFit& fit = report_.addColumnFit();
    fit.left = 1.0;
    fit.gap = gap;
    fit.minPointSize = minPointSize;
    for (const ListingColumn& col : columns) {
        // A skipped column leaves no hole, since positions come from the items already placed.
        if (visibleOnly && !col.visible)
            continue;
        // With gap 10, a first column of width 50 starts at 1; if the header's right edge is then
        // 51, the next starts at 61.
        const double left = header_.items().empty() ? 1.0 : header_.rightmostEdge() + gap;
        const QString labelName = QStringLiteral("L_") + col.field;
        const QString fieldName = QStringLiteral("F_") + col.field;

        Label& label = header_.addLabel(labelName, QRectF(left, 0, col.width, header_.height), col.title);
        if (titleFont)
            label.font = *titleFont;
        // Set after titleFont is copied in, which would otherwise overwrite the bold.
        label.font.setBold(true);
        label.transparent = true;
        label.alignment = col.titleAlignment | Qt::AlignVCenter;
        DataField& field = detail_.addField(fieldName, QRectF(left, 0, col.width, detail_.height), col.field);
        field.alignment = col.alignment | Qt::AlignVCenter;
        if (fieldFont)
            field.font = *fieldFont;
        fit.addColumn(label, field, col.wraps);

        // Once the report is landscape this test fails, so onLandscape runs at most once per
        // build.
        if (field.geometry.right() > report_.bandWidth() && report_.orientation() == QPageLayout::Portrait) {
            report_.setOrientation(QPageLayout::Landscape);
            result.turnedLandscape = true;
            if (onLandscape)
                onLandscape();
        }
        result.fields << col.field;
    }
    return result;
}

} // namespace platform::report
