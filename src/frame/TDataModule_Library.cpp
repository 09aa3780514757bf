/*
 * Prepares the database session and the grid texts for the module. The constructor registers the
 * after-connect handler and then loads the translations; the handler enables the role, sets the
 * NLS parameters and selects the company, in that order. SetEmpresa repeats only the last step on
 * the same session.
 */
#include "frame/TDataModule_Library.h"

#include "frame/Statements.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const char* const kLocalizerFile = "traducaodevexpress.ini";

const char* const kSetNls = R"(BEGIN TORVA.SET_NLS_PARAMETERS; END;)";
const char* const kSetEmpresa = R"(BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:empresa); END;)";

void runOnce(platform::data::Session& session, const QString& sql, double empresa = 0, bool withEmpresa = false)
{
    platform::data::Query q(&session);
    q.setSqlText(sql);
    // Bound only on request, because the other statements run through here have no :empresa
    // parameter.
    if (withEmpresa)
        q.paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q.execSql();
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.afterConnect.add([this](platform::data::Session& s) { Database1AfterConnect(s); });
    DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate()
{
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kLocalizerFile));
    if (!QFileInfo::exists(file))
        return;
    if (cxLocalizer.loadFromFile(file)) {
        // Index 1 is the second section of the file. It is set after loading because the index is
        // clamped to the languages present, and before a load that would make it 0. Without the
        // file the localizer stays inactive and answers with the fallbacks.
        cxLocalizer.setLanguageIndex(1);
        cxLocalizer.setActive(true);
    }
}

// An unset variable gives an empty text, for which roleStatement leaves out the IDENTIFIED BY
// clause.
QString TDataModule_Library::rolePassword() { return qEnvironmentVariable("ROMANEIO_ROLE_PASSWORD"); }

QString TDataModule_Library::roleStatement(const QString& password)
{
    if (password.isEmpty())
        return QStringLiteral("SET ROLE TORVA_USER");
    // A quoted password cannot end the statement early; Oracle passwords never hold a double quote.
    if (password.contains(u'"'))
        throw std::runtime_error("A senha do papel TORVA_USER configurada é inválida.");
    return QStringLiteral("SET ROLE TORVA_USER IDENTIFIED BY \"%1\"").arg(password);
}

// The parameter is trimmed and parsed, so " 7 " gives 7; a blank or unparsable value gives company
// 1 instead of failing the connection.
double TDataModule_Library::defaultCompany(const platform::data::Session& session)
{
    const QString text = session.param(QStringLiteral("DEFAULT COMPANY"));
    if (text.trimmed().isEmpty())
        return 1;
    try {
        return platform::data::parseFloat(text.trimmed());
    } catch (const std::exception&) {
        return 1;
    }
}

void TDataModule_Library::runRoleStatement(platform::data::Session& session)
{
    try {
        runOnce(session, roleStatement(rolePassword()));
    } catch (const platform::data::DatabaseError& e) {
        // The statement holds the role password: the error goes on without it.
        throw platform::data::DatabaseError(e.message());
    }
}

void TDataModule_Library::Database1AfterConnect(platform::data::Session& Sender)
{
    // The role comes first so that both calls below run with it enabled. An exception in one step
    // leaves the later ones undone.
    runRoleStatement(Sender);
    runOnce(Sender, QString::fromLatin1(kSetNls));
    runOnce(Sender, QString::fromLatin1(kSetEmpresa), defaultCompany(Sender), true);
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    runOnce(Database1, QString::fromLatin1(kSetEmpresa), empresa, true);
}

platform::data::StatementList frame::catalogue::TDataModule_Library()
{
    // Only the constant statements are listed; the role statement is built at run time and may
    // hold the password.
    return {{"TDataModule_Library.SetNls", kSetNls}, {"TDataModule_Library.SetEmpresa", kSetEmpresa}};
}
