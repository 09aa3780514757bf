/*
 * Turns SQLite result codes into what the user reads. Failures of statements become ORA-numbered
 * texts, so that code which looks at Oracle error numbers can treat both engines alike. Failures
 * of the database file itself are recognised by one function, sorted into kinds by a second and
 * worded, with the path concerned, by a third. No state is kept between calls.
 */
#include "platform/data/dialect/EngineErrors.h"

#include "platform/data/DatabaseError.h"
#include "platform/i18n/ServerErrorTexts.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace platform::data::dialect {

namespace {

QString oraText(int code, const QString& text)
{
    // The number is padded to five digits, so 1 gives ORA-00001. The text goes in last, so a
    // percent sign and digit within it are not taken for a place marker.
    return QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text);
}

// "NOT NULL constraint failed: T.C" names the columns after the colon.
QString columnsOf(const QString& message)
{
    const qsizetype at = message.indexOf(QLatin1String("failed: "));
    // Skips the 8 characters of the marker; a message without it is kept whole.
    return at < 0 ? message : message.mid(at + 8);
}

} // namespace

QString oracleErrorText(int extendedCode, const QString& message)
{
    if (message.startsWith(QLatin1String("ORA-"))) {
        // The server words its own errors as Oracle does in English; the user reads them in his language.
        const int code = DatabaseError::parseOraCode(message);
        const QString text = i18n::serverErrorText(code);
        return text.isNull() ? message : oraText(code, text);
    }
    // Constraint kinds differ only in the extended code: the low byte is SQLITE_CONSTRAINT for all
    // of them.
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return oraText(1, QStringLiteral("unique constraint (%1) violated").arg(columnsOf(message)));
    case SQLITE_CONSTRAINT_NOTNULL:
        return oraText(1400, QStringLiteral("cannot insert NULL into (%1)").arg(columnsOf(message)));
    default: break;
    }
    // The low byte is the primary code, so SQLITE_BUSY_SNAPSHOT (517) counts as SQLITE_BUSY (5).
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
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_READONLY: return true;
    default: return false;
    }
}

i18n::DatabaseFileText fileFailure(int extendedCode)
{
    using i18n::DatabaseFileText;
    // Must come before the mask, which would reduce this code to plain SQLITE_READONLY.
    if (extendedCode == SQLITE_READONLY_DIRECTORY)
        return DatabaseFileText::ReadOnlyFolder;
    switch (extendedCode & 0xff) {
    case SQLITE_CORRUPT: return DatabaseFileText::Damaged;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return DatabaseFileText::CannotOpen;
    case SQLITE_IOERR: return DatabaseFileText::DiskError;
    case SQLITE_FULL: return DatabaseFileText::DiskFull;
    case SQLITE_READONLY: return DatabaseFileText::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DatabaseFileText::Busy;
    default: return DatabaseFileText::Unreadable;
    }
}

QString fileFailureText(int extendedCode, const QString& file)
{
    using i18n::DatabaseFileText;
    DatabaseFileText which = fileFailure(extendedCode);
    const QString folder = QFileInfo(file).absolutePath();
    // A file that cannot be written in a folder that cannot be written either: the folder is what to mend.
    if (which == DatabaseFileText::ReadOnly && !QFileInfo(folder).isWritable())
        which = DatabaseFileText::ReadOnlyFolder;
    return i18n::databaseFileError(which, which == DatabaseFileText::ReadOnlyFolder ? folder : file);
}

} // namespace platform::data::dialect
