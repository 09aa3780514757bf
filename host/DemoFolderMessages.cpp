/*
 * Builds the host's messages about a database folder in the active language. One table holds each
 * text in three languages under a key; the functions choose a key from the kind of error or
 * notice, fetch the text and fill in the paths. An error message is made of what went wrong and,
 * after a line break, what the user may do. The assurance that nothing was deleted is part of the
 * advice texts, so a message without advice does not carry it.
 */
#include "DemoFolderMessages.h"

#include "platform/data/dialect/EngineErrors.h"
#include "platform/i18n/DatabaseFileTexts.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/StringTable.h"

namespace {

using platform::i18n::DatabaseFileText;
using Problem = suitedb::FileError::Problem;

// Each entry is a key followed by the Portuguese, Spanish and English texts, in that order. The
// functions below look the keys up as plain strings, so the compiler does not notice a key renamed
// in one place only. The %1 and %2 of a text must also agree, in all three languages, with the arg
// call that fills them.
const platform::i18n::StringTable& texts()
{
    // Built at the first call and kept, so later calls return the same table.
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
                                   "elsewhere."))
            .string(QStringLiteral("Kept"), QStringLiteral("Nada foi apagado."), QStringLiteral("No se borró nada."),
                    QStringLiteral("Nothing was deleted."))
            .string(QStringLiteral("NotMadeFull"),
                    QStringLiteral("Não há espaço no disco para criar o banco de demonstração em %1."),
                    QStringLiteral("No hay espacio en el disco para crear la base de datos de demostración en %1."),
                    QStringLiteral("There is no room on the disk to make the demo database in %1."))
            .string(QStringLiteral("NotMadeFolder"),
                    QStringLiteral("O banco de demonstração não pode ser criado em %1: não é possível gravar na "
                                   "pasta %2."),
                    QStringLiteral("La base de datos de demostración no se puede crear en %1: no se puede escribir "
                                   "en la carpeta %2."),
                    QStringLiteral("The demo database cannot be made in %1: the folder %2 cannot be written to."))
            .string(QStringLiteral("NotMade"),
                    QStringLiteral("Não foi possível criar o banco de demonstração em %1 (%2)."),
                    QStringLiteral("No se pudo crear la base de datos de demostración en %1 (%2)."),
                    QStringLiteral("The demo database could not be made in %1 (%2)."))
            .string(QStringLiteral("Creating"), QStringLiteral("Criando o banco de demonstração em %1"),
                    QStringLiteral("Creando la base de datos de demostración en %1"),
                    QStringLiteral("Creating the demo database in %1"))
            .string(QStringLiteral("MadeAgain"),
                    QStringLiteral("O banco de demonstração em %1 foi criado por outra versão: criando-o de novo"),
                    QStringLiteral("La base de datos de demostración en %1 fue creada por otra versión: se crea de "
                                   "nuevo"),
                    QStringLiteral("The demo database in %1 was made by another version: making it again"))
            .string(QStringLiteral("OtherVersionKept"),
                    QStringLiteral("O banco de dados em %1 foi criado por outra versão dos scripts de demonstração"),
                    QStringLiteral("La base de datos en %1 fue creada por otra versión de los scripts de "
                                   "demostración"),
                    QStringLiteral("The database in %1 was made by another version of the demo scripts"));
    return t;
}

// Picks the shared text for a problem that needs no SQLite error code. The caller sends Unreadable
// and Unwritable to fileFailureText instead; they are listed so that the switch names them too.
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

// Puts the description first and adds at most one piece of advice. With defaultDatabase set, a
// file with missing tables gives the NoTables text and then the "Demo" advice with the folder's
// path. The same problem in a folder the user chose gives the description alone, since that
// database is not the host's to make again.
QString unusableDatabaseMessage(const suitedb::FileError& error, const QString& folder, bool defaultDatabase)
{
    namespace dialect = platform::data::dialect;
    const int language = platform::i18n::activeLanguage();
    // For these two the SQLite code tells more than the problem does: an Unwritable file may mean
    // a full disk or a missing permission.
    const bool refused = error.problem() == Problem::Unreadable || error.problem() == Problem::Unwritable;
    QString message =
        refused ? dialect::fileFailureText(error.code(), error.file())
                : platform::i18n::databaseFileError(textOf(error.problem()), error.file(), error.detail(), language);
    // What the user may do: the file or the disk mended, or, for a damaged demo, the demo made anew.
    QString advice;
    // Asked before the demo's case, so that a busy or unwritable demo gets advice on that cause
    // and not the advice to move its folder. Unreadable leaves the key empty and goes on to the
    // demo's case.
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

// Tells three causes apart: a write refused by a full disk, another refused write, and any other
// error. A full disk is also a WriteRefused, so it must be asked first or it would be told as a
// folder without permission.
QString demoNotMadeMessage(const suitedb::Error& error, const QString& folder)
{
    const int language = platform::i18n::activeLanguage();
    // Uses the language read once above, so both parts of a message come out in the same language.
    const auto text = [&](const char* key) { return texts().stringText(QLatin1String(key), language); };
    // The pointer form of the cast gives null for another kind of error instead of throwing, so
    // refused is tested before each use.
    const auto* refused = dynamic_cast<const suitedb::WriteRefused*>(&error);
    if (refused && refused->diskFull())
        return text("NotMadeFull").arg(folder) + QLatin1Char('\n') + text("Full");
    // In one pass, so that a path holding "%2" stays as it is.
    if (refused)
        return text("NotMadeFolder").arg(folder, refused->folder()) + QLatin1Char('\n') + text("ReadOnly");
    // A cause the user cannot mend: the program's own words for it.
    return text("NotMade").arg(folder, QString::fromUtf8(error.what())) + QLatin1Char('\n') + text("Kept");
}

// Returns the line without a line break at its end; the caller that prints it adds one. Each of
// the three texts has a %1 for the folder.
QString demoNotice(DemoNotice which, const QString& folder)
{
    // The starting value serves the Creating case, which only breaks, and keeps the key from being
    // null at the lookup.
    const char* key = "Creating";
    // With no default label, a compiler that warns of unhandled enum values can point out a new
    // notice that has no key here.
    switch (which) {
    case DemoNotice::Creating: break;
    case DemoNotice::MadeAgain: key = "MadeAgain"; break;
    case DemoNotice::OtherVersionKept: key = "OtherVersionKept"; break;
    }
    return texts().stringText(QLatin1String(key), platform::i18n::activeLanguage()).arg(folder);
}
