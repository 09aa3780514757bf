#pragma once
// Readable QString values in test failure messages (the screen kit prints a QString; a list is added here).
#include "support/ScreenTestKit.h"

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}
