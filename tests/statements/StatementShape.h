#pragma once
// What the Oracle server takes as one text: exactly one statement with no ";" of its own, or one
// anonymous block ending in "END;". SQLite is laxer (a trailing ";" passes), so the demo database alone
// would not find a text the server refuses.
#include <QString>
#include <QStringList>

namespace statements {

// "" when the text is one statement or one block, else what is wrong with it.
QString shapeProblem(const QString& sql);

// The names the text writes (words, quoted names, bind variables) that are longer than Oracle allows.
QStringList longNames(const QString& sql);

inline constexpr int kMaxNameLength = 30;

} // namespace statements
