/*
 * Runs the module's entry points on top of the frame's globals. DBSync ties the module's session
 * to the host's connection and derives the language from the session parameters; the other
 * routines open the register or print over that session. Each exported routine calls
 * requireRunning first, since the objects it uses exist only between startUp and libExit.
 */
#include "frame/EntryPoints.h"

#include "frame/Globals.h"
#include "frame/ModuleLinks.h"
#include "frame/TDataModule_Library.h"
#include "frame/TF_Erro.h"
#include "frame/U_TORVA.h"
#include "freightprint/FreightPrint.h"
#include "platform/data/DateConv.h"
#include "platform/data/Session.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/QtTranslations.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"

#include <QDateTime>
#include <QSqlDatabase>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace frame {

namespace {

// The largest difference between the server's clock and this computer's (3 hours), in days.
constexpr double kMaxClockDifference = 0.125;

void installErrorHandler()
{
    platform::ui::setErrorHandler([](QObject* sender, const std::exception& error) {
        // Without the error window the error is thrown on as a runtime_error, which keeps its text
        // but not its original type.
        if (!F_Erro)
            throw std::runtime_error(error.what());
        F_Erro->Translate(sender, error);
    });
}

// A missing or non-numeric parameter falls back to Portuguese: " 2 " gives 2, while "" and "PT" do
// not convert.
int languageOf(const platform::data::Session& session)
{
    bool ok = false;
    const int language = session.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? language : int(platform::i18n::Portuguese);
}

} // namespace

void DBSync(const QSqlDatabase* hostDb)
{
    requireRunning();
    if (!hostDb)
        throw std::runtime_error("DBSync: o hospedeiro não passou a sua conexão.");
    installErrorHandler();
    platform::data::Session& db = DataModule_Library->Database1;
    db.close();
    db.setDriverName(hostDb->driverName());
    db.adopt(hostDb);
    // The parameters are read while the host's connection is adopted. The session is then closed,
    // given them and adopted again, so that it is linked with them in place; languageOf below
    // reads LANGUAGE from them.
    const QString params = LeParametrosSessao();
    db.close();
    db.setParamsText(params);
    db.adopt(hostDb);
    platform::i18n::LanguageDispatcher::instance().setLanguage(languageOf(db));
    platform::i18n::installQtTranslations();
    platform::ui::listFilesInTheModulesLocale();
}

void executa_romaneio(bool modal)
{
    requireRunning();
    if (!links().registerScreen)
        throw std::logic_error("executa_romaneio: o cadastro de romaneios não foi ligado na partida do módulo.");
    platform::ui::Form* registerForm = links().registerScreen->create();
    if (!modal) {
        // This path returns while the form is still open, so Qt frees it on closing. On the modal
        // path MostraRomaneio takes ownership instead.
        registerForm->setAttribute(Qt::WA_DeleteOnClose);
        registerForm->show();
        return;
    }
    MostraRomaneio(registerForm);
}

void MostraRomaneio(platform::ui::Form* registerForm)
{
    std::unique_ptr<platform::ui::Form> owned(registerForm);
    const double server = platform::data::toDays(DataHoraServidor());
    const double local = platform::data::toDays(QDateTime::currentDateTime());
    // The difference counts in either direction: a clock 2 hours off gives about 0.083 and the
    // form opens, 4 hours gives about 0.167 and only the warning appears.
    if (std::fabs(local - server) <= kMaxClockDifference)
        owned->showModal();
    else
        platform::ui::messageBox(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                                 platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok);
}

void ex_Impressao_Frete_CTRC_Colmisto(QWidget* form)
{
    requireRunning();
    Impressao_Frete_CTRC_Colmisto(form, Data_Base());
}

void ex_impressao_frete_ctrc_druvane(QWidget* form)
{
    requireRunning();
    Impressao_Frete_CTRC_Druvane(form, Data_Base());
}

} // namespace frame
