#pragma once
// What a grid's column needs for its title and its footer whole, measured through the style in the fonts
// they are drawn in, and the sharing of a grid's free room over its columns: the same for every grid.
#include "platform/data/Field.h"
#include <QString>
#include <vector>

class QAbstractItemView;
class QHeaderView;
class QWidget;

namespace platform::ui {

// A long free text (an observation) shows this many characters before its column stops growing.
constexpr int kLongestShownText = 48;

// Numbers and dates are measured by their shape (TextWidths::shapeAdvance).
bool measuredByShape(platform::data::FieldType type);

// The width a header section needs for its title whole: its widest line in bold (as it is drawn while its
// column takes part in the selection), with what the style's label leaves around it and room for the sort
// mark where it shows. 0 for a hidden header or an empty title.
int titleWidthNeeded(const QHeaderView& header, int section);

// The room a cell of the view takes beside its text: `plain` (the grid's own margins) or, where a style
// sheet's item rules add padding, borders and margins, what the style measures an item to need.
int cellMargin(const QAbstractItemView& view, int plain);

// The width a column needs for a footer text whole under it.
int footerWidthNeeded(const QWidget& footer, const QString& text);

// Shares `room` pixels over the columns `takers` (indexes into widths) by their widths; the last takes
// what the rounding leaves.
void shareRoom(std::vector<int>& widths, const std::vector<int>& takers, int room);

} // namespace platform::ui
