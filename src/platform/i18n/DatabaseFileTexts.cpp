/*
 * Builds the messages that tell a user why a database file cannot be used. The enum value becomes
 * a string key, the key and the language select a text from a table built once, and the file name
 * goes into that text. One of the texts also takes a detail, the missing user, and the others
 * ignore it. Nothing here touches the file: the caller finds the cause and passes the name to
 * show.
 */
#include "platform/i18n/DatabaseFileTexts.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/StringTable.h"

namespace platform::i18n {

namespace {

// Filled on the first call and then shared by later ones, with the initialization guarded by C++
// against concurrent first calls. An entry gives its key and then the Portuguese, Spanish and
// English texts in that order. In every text %1 stands for the file or folder, and a marker must
// appear in all three languages, because the lookup result alone decides what is filled in.
const StringTable& table()
{
    static const StringTable texts =
        StringTable()
            .string(QStringLiteral("Missing"), QStringLiteral("O arquivo de banco de dados %1 não existe."),
                    QStringLiteral("El archivo de base de datos %1 no existe."),
                    QStringLiteral("The database file %1 does not exist."))
            .string(QStringLiteral("Unreadable"), QStringLiteral("O arquivo %1 não é um banco de dados legível."),
                    QStringLiteral("El archivo %1 no es una base de datos legible."),
                    QStringLiteral("The file %1 is not a readable database."))
            .string(QStringLiteral("Damaged"), QStringLiteral("O arquivo de banco de dados %1 está danificado."),
                    QStringLiteral("El archivo de base de datos %1 está dañado."),
                    QStringLiteral("The database file %1 is damaged."))
            .string(QStringLiteral("CannotOpen"), QStringLiteral("O arquivo de banco de dados %1 não pode ser aberto."),
                    QStringLiteral("El archivo de base de datos %1 no se puede abrir."),
                    QStringLiteral("The database file %1 cannot be opened."))
            .string(QStringLiteral("DiskError"),
                    QStringLiteral("O disco falhou ao ler ou gravar o arquivo de banco de dados %1."),
                    QStringLiteral("El disco falló al leer o escribir el archivo de base de datos %1."),
                    QStringLiteral("The disk failed to read or write the database file %1."))
            .string(QStringLiteral("Busy"),
                    QStringLiteral("O arquivo de banco de dados %1 está em uso por outro programa e não foi liberado "
                                   "a tempo."),
                    QStringLiteral("El archivo de base de datos %1 está en uso por otro programa y no fue liberado "
                                   "a tiempo."),
                    QStringLiteral("The database file %1 is in use by another program and was not released in "
                                   "time."))
            .string(QStringLiteral("NoTables"),
                    QStringLiteral("O arquivo de banco de dados %1 está vazio: não contém nenhuma tabela."),
                    QStringLiteral("El archivo de base de datos %1 está vacío: no contiene ninguna tabla."),
                    QStringLiteral("The database file %1 is empty: it holds no tables."))
            .string(QStringLiteral("Unstamped"),
                    QStringLiteral("O arquivo de banco de dados %1 não foi criado pelos scripts deste programa."),
                    QStringLiteral("El archivo de base de datos %1 no fue creado por los scripts de este programa."),
                    QStringLiteral("The database file %1 was not made by this program's scripts."))
            .string(QStringLiteral("NoUser"),
                    QStringLiteral("O banco de dados %1 está incompleto: falta o usuário %2."),
                    QStringLiteral("La base de datos %1 está incompleta: falta el usuario %2."),
                    QStringLiteral("The database %1 is incomplete: the user %2 is missing."))
            .string(QStringLiteral("DiskFull"), QStringLiteral("O disco do arquivo de banco de dados %1 está cheio."),
                    QStringLiteral("El disco del archivo de base de datos %1 está lleno."),
                    QStringLiteral("The disk of the database file %1 is full."))
            .string(QStringLiteral("ReadOnly"),
                    QStringLiteral("Não é possível gravar no arquivo de banco de dados %1."),
                    QStringLiteral("No se puede escribir en el archivo de base de datos %1."),
                    QStringLiteral("The database file %1 cannot be written to."))
            .string(QStringLiteral("ReadOnlyFolder"),
                    QStringLiteral("Não é possível gravar na pasta do banco de dados %1."),
                    QStringLiteral("No se puede escribir en la carpeta de la base de datos %1."),
                    QStringLiteral("The database folder %1 cannot be written to."));
    return texts;
}

// Ties the enum to the table. A new message needs an enumerator, a case here and an entry in the
// table under the same spelling; a mismatch between the two strings still compiles and shows up
// only when that message is asked for.
QString key(DatabaseFileText which)
{
    // Leaving out a default lets compilers point out an enumerator without a case.
    switch (which) {
    case DatabaseFileText::Missing: return QStringLiteral("Missing");
    case DatabaseFileText::Unreadable: return QStringLiteral("Unreadable");
    case DatabaseFileText::Damaged: return QStringLiteral("Damaged");
    case DatabaseFileText::CannotOpen: return QStringLiteral("CannotOpen");
    case DatabaseFileText::DiskError: return QStringLiteral("DiskError");
    case DatabaseFileText::Busy: return QStringLiteral("Busy");
    case DatabaseFileText::NoTables: return QStringLiteral("NoTables");
    case DatabaseFileText::Unstamped: return QStringLiteral("Unstamped");
    // The one message with a second marker. Called without a detail, it would leave a gap where
    // the user's name belongs.
    case DatabaseFileText::NoUser: return QStringLiteral("NoUser");
    case DatabaseFileText::DiskFull: return QStringLiteral("DiskFull");
    case DatabaseFileText::ReadOnly: return QStringLiteral("ReadOnly");
    // Here the caller must pass the folder itself as the file argument, since no path is shortened
    // on the way to the text.
    case DatabaseFileText::ReadOnlyFolder: return QStringLiteral("ReadOnlyFolder");
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return {};
}

} // namespace

// The detail is used only when the chosen text holds %2, because QString warns about a missing
// marker when it gets more arguments than the text has places. For NoUser with a.db and ADMIN,
// English gives: The database a.db is incomplete: the user ADMIN is missing.
QString databaseFileError(DatabaseFileText which, const QString& file, const QString& detail, int language)
{
    const QString text = table().stringText(key(which), language);
    // In one pass, so that a path holding "%2" stays as it is.
    return text.contains(QLatin1String("%2")) ? text.arg(file, detail) : text.arg(file);
}

// Reads the active language at the time of the call, so a message already built keeps its language
// when the setting changes later. The default for detail is declared on this overload alone; a
// caller that names a language must pass a detail as well, if only an empty one.
QString databaseFileError(DatabaseFileText which, const QString& file, const QString& detail)
{
    return databaseFileError(which, file, detail, activeLanguage());
}

} // namespace platform::i18n
