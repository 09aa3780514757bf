#pragma once
// The further connection with which the credential dialogs check a user and password.
#include <QString>
#include <QStringList>

class QWidget;

namespace platform::data {
class Session;
}

namespace login {

// Sets NAME=VALUE in a parameter list (the first line of that name, or a new line).
void defineParametro(QStringList& parametros, const QString& nome, const QString& valor);

enum class Resultado { Conectado, Recusado, Falha };

// Connects the session with these parameters. Any failure other than a refused log-on has reached the
// error window, with the refusal's message and its technical text (without the password).
Resultado conecta(platform::data::Session& sessao, const QStringList& parametros, const QString& senha,
                  QWidget* janela);

// The message of a refused check.
inline QString mensagemRecusa() { return QStringLiteral("Senha e usuário não combinam !"); }

} // namespace login
