#include "DemoFolderMessages.h"

#include "platform/data/dialect/EngineErrors.h"
#include "platform/i18n/DatabaseFileTexts.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/StringTable.h"

namespace {

using platform::i18n::DatabaseFileText;
using Problem = suitedb::FileError::Problem;

const platform::i18n::StringTable& texts()
{
    static const platform::i18n::StringTable t =
        platform::i18n::StringTable()
            .string(QStringLiteral("Busy"),
                    QStringLiteral("Nada foi apagado. Tente de novo quando o outro programa liberar o arquivo."),
                    QStringLiteral("No se borró nada. Inténtelo de nuevo cuando el otro programa libere el archivo."),
                    QStringLiteral("Nothing was deleted. Try again when the other program releases the file."))
            .string(QStringLiteral("Full"), QStringLiteral("Nada foi apagado. Libere espaço no disco e tente de novo."),
                    QStringLiteral("No se borró nada. Libere espacio en el disco e inténtelo de nuevo."),
                    QStringLiteral("Nothing was deleted. Free some space on the disk and try again."))
            .string(QStringLiteral("ReadOnly"),
                    QStringLiteral("Nada foi apagado. Tente de novo quando tiver permissão de gravação."),
                    QStringLiteral("No se borró nada. Inténtelo de nuevo cuando tenga permiso de escritura."),
                    QStringLiteral("Nothing was deleted. Try again once you have permission to write there."))
            .string(QStringLiteral("Demo"),
                    QStringLiteral("Nada foi apagado. Para que o banco de demonstração seja criado de novo, mova a "
                                   "pasta %1 para outro lugar."),
                    QStringLiteral("No se borró nada. Para que la base de datos de demostración se cree de nuevo, "
                                   "mueva la carpeta %1 a otro lugar."),
                    QStringLiteral("Nothing was deleted. To have the demo database made again, move the folder %1 "
                                   "elsewhere."));
    return t;
}

DatabaseFileText textOf(Problem problem)
{
    switch (problem) {
    case Problem::Missing: return DatabaseFileText::Missing;
    case Problem::Busy: return DatabaseFileText::Busy;
    case Problem::NoTables: return DatabaseFileText::NoTables;
    case Problem::Unstamped: return DatabaseFileText::Unstamped;
    case Problem::NoUser: return DatabaseFileText::NoUser;
    case Problem::Unreadable:
    case Problem::Unwritable: break; // told by what SQLite refused (fileFailureText)
    }
    return DatabaseFileText::Unreadable;
}

} // namespace

QString unusableDatabaseMessage(const suitedb::FileError& error, const QString& folder, bool defaultDatabase)
{
    namespace dialect = platform::data::dialect;
    const int language = platform::i18n::activeLanguage();
    const bool refused = error.problem() == Problem::Unreadable || error.problem() == Problem::Unwritable;
    QString message =
        refused ? dialect::fileFailureText(error.code(), error.file())
                : platform::i18n::databaseFileError(textOf(error.problem()), error.file(), error.detail(), language);
    // What the user may do: the file or the disk mended, or, for a damaged demo, the demo made anew.
    QString advice;
    if (error.problem() == Problem::Busy)
        advice = QStringLiteral("Busy");
    else if (error.problem() == Problem::Unwritable)
        advice = dialect::fileFailure(error.code()) == DatabaseFileText::DiskFull ? QStringLiteral("Full")
                                                                                  : QStringLiteral("ReadOnly");
    if (!advice.isEmpty())
        message += QLatin1Char('\n') + texts().stringText(advice, language);
    else if (defaultDatabase)
        message += QLatin1Char('\n') + texts().stringText(QStringLiteral("Demo"), language).arg(folder);
    return message;
}
