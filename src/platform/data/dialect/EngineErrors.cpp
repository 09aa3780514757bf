#include "platform/data/dialect/EngineErrors.h"

#include <sqlite3.h>

namespace platform::data::dialect {

namespace {

QString oraText(int code, const QString& text)
{
    return QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text);
}

// "NOT NULL constraint failed: T.C" names the columns after the colon.
QString columnsOf(const QString& message)
{
    const qsizetype at = message.indexOf(QLatin1String("failed: "));
    return at < 0 ? message : message.mid(at + 8);
}

} // namespace

QString oracleErrorText(int extendedCode, const QString& message)
{
    if (message.startsWith(QLatin1String("ORA-")))
        return message;
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return oraText(1, QStringLiteral("unique constraint (%1) violated").arg(columnsOf(message)));
    case SQLITE_CONSTRAINT_NOTNULL:
        return oraText(1400, QStringLiteral("cannot insert NULL into (%1)").arg(columnsOf(message)));
    default: break;
    }
    const int primary = extendedCode & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return oraText(
            54, QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired (%1)").arg(message));
    return message;
}

bool isFileFailure(int extendedCode)
{
    switch (extendedCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FORMAT:
    case SQLITE_PERM: return true;
    default: return false;
    }
}

} // namespace platform::data::dialect
