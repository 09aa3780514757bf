#pragma once
// The edit-mask formatting of the class library: a value shown the way a masked edit shows it.
#include <QString>

namespace platform::data {

// Mask notation: "0 9 # L l A a C c" take the value's next character (a missing one becomes blank);
// "\x" is the literal x; ">" and "<" switch to upper and lower case, "<>" back to as typed; "!" is
// accepted and ignored; "_" is a literal blank; any other character is a literal, inserted into the
// text (a value character equal to it at that point is taken as that literal). Only the mask's first
// ";" section counts. Value characters beyond the mask are dropped.
QString formatMaskText(const QString& mask, const QString& value, QChar blank = u' ');

} // namespace platform::data
