/*
 * Tries a log-on on a separate session with a given parameter list and sorts the outcome into
 * connected, refused or failed. The session is left open only when connected, and announcing a
 * refusal is the caller's job.
 */
#include "base/TF_Login_ConfirmacaoConexao.h"

#include "frame/Globals.h"
#include "frame/ModuleErrors.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Session.h"
#include "platform/ui/HandlerGuard.h"

#include <QWidget>

namespace login {

void defineParametro(QStringList& parametros, const QString& nome, const QString& valor)
{
    const QString linha = nome + u'=' + valor;
    // The name is what precedes the first '=', compared without outer blanks or case: for USER
    // NAME, the line "user name = x" is replaced whole.
    for (QString& p : parametros)
        if (p.section(u'=', 0, 0).trimmed().compare(nome, Qt::CaseInsensitive) == 0) {
            p = linha;
            return;
        }
    parametros << linha;
}

Resultado conecta(platform::data::Session& sessao, const QStringList& parametros, const QString& senha, QWidget* janela)
{
    try {
        sessao.close();
        sessao.setDriverName(Data_Base().driverName());
        sessao.setParams(parametros);
        sessao.open();
        return Resultado::Conectado;
    } catch (const platform::data::DatabaseError& e) {
        // ORA-01017 is Oracle's invalid user name or password.
        if (e.oraCode() == 1017) {
            sessao.close();
            return Resultado::Recusado;
        }
        QString tecnico = e.message();
        // Replacing an empty text would put asterisks between the characters of the message.
        if (!senha.isEmpty())
            tecnico.replace(senha, QStringLiteral("****"));
        platform::ui::reportError(frame::ErrorWithCause(mensagemRecusa(), tecnico), janela);
    } catch (const std::exception& e) {
        QString tecnico = QString::fromUtf8(e.what());
        if (!senha.isEmpty())
            tecnico.replace(senha, QStringLiteral("****"));
        platform::ui::reportError(frame::ErrorWithCause(mensagemRecusa(), tecnico), janela);
    }
    sessao.close();
    return Resultado::Falha;
}

} // namespace login
