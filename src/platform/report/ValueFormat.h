#pragma once
// Display text of a report value under a display format or an edit mask.
#include <QString>
#include <QVariant>

namespace platform::report {

class DataField;
class RowSource;

// Numbers through the Delphi float masks, dates and times through the date-time masks; other values
// as their text. Null gives "".
QString formatValue(const QVariant& value, const QString& displayFormat);

// The edit-mask text of a value, as a masked edit shows it: "99.999.999/9999-99;0;_" turns
// "12345678000199" into "12.345.678/0001-99". Second section "0": the value holds no literals
// (otherwise it holds them at their places); third section: the blank for missing positions. With "!"
// in the mask a short value fills the last places and the missing ones are in front
// ("!000\.000\.000\-00;0; " turns "2345678909" into " 23.456.789-09").
QString formatMaskText(const QString& editMask, const QString& value);

// The text a data field prints for the current row of `rows` (empty past the last): through its edit mask,
// its display format or the rows' own display text. Throws std::runtime_error when the rows lack the field.
QString dataFieldText(const DataField& field, const RowSource& rows);
// The text of a data field's total over its rows.
QString totalText(const DataField& field, double total);

} // namespace platform::report
