#include "base/TF_Login_Confirmacao.h"

#include "base/Statements.h"
#include "base/TF_Login_ConfirmacaoConexao.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "platform/Abort.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_Login_Confirmacao> F_Login_Confirmacao;

namespace {

const char* const kDual = R"(SELECT /*PRG #4760*/ * FROM DUAL)";
const char* const kPermiteClienteDev = R"(SELECT PERMITE_CLIENTE_DEV_ROMANEIO
  FROM TORVA_RH.FUNCIONARIO
 WHERE USERNAME = :USUARIO)";

} // namespace

using platform::ui::connectGuarded;

TF_Login_Confirmacao::TF_Login_Confirmacao(QWidget* owner) : TFilter(owner)
{
    createComponents();
    createLayout();
}

TF_Login_Confirmacao::~TF_Login_Confirmacao()
{
    Database_Login.close();
}

void TF_Login_Confirmacao::createComponents()
{
    setObjectName(QStringLiteral("F_Login_Confirmacao"));
    setWindowTitle(QStringLiteral("Login"));

    Label1 = new QLabel(QStringLiteral("Digite o nome do usuário e a senha"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Usuário"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("Senha"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Usuario = new QLineEdit(this);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    // The password goes to the server as typed: Oracle passwords are case-sensitive.
    Senha = new QLineEdit(this);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);

    Query1 = new platform::data::Query(nullptr, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->setSqlText(QString::fromUtf8(kDual));

    connect(Usuario, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const int cursor = Usuario->cursorPosition();
        Usuario->setText(texto.toUpper());
        Usuario->setCursorPosition(cursor);
    });
    platform::ui::setOnExit(Usuario, [this] { Usuario->setText(Usuario->text().toUpper()); });
    // Enter does not move between the boxes here; in the password it is OK.
    platform::ui::setEnterRule(this, platform::ui::EnterRule::None);
    connectGuarded(Senha, &QLineEdit::returnPressed, this, [this] { B_OKClick(); });
}

void TF_Login_Confirmacao::createLayout()
{
    auto* campos = new QGridLayout;
    campos->addWidget(Label1, 0, 0, 1, 2);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(Usuario, 1, 1);
    campos->addWidget(Label3, 2, 0);
    campos->addWidget(Senha, 2, 1);
    FormLayout->insertLayout(1, campos);
}

void TF_Login_Confirmacao::FormShow()
{
    fechaConectado_ = false;
    Query1->setSession(&Data_Base());
    Query1->open();
}

// Each activation, also the one after the refusal box closes, puts the session's user back.
void TF_Login_Confirmacao::FormActivate() { Usuario->setText(UsuarioAtual()); }

void TF_Login_Confirmacao::onActivation()
{
    TFilter::onActivation();
    FormActivate();
}

void TF_Login_Confirmacao::B_OKClick()
{
    const QString usuario = Usuario->text().trimmed().toUpper();
    const QString senha = Senha->text();
    login::Resultado resultado = login::Resultado::Falha;
    try {
        Query1->setSession(&Data_Base());
        Query1->close();
        Query1->open();
        QStringList parametros = Data_Base().params();
        login::defineParametro(parametros, QStringLiteral("SERVER NAME"), Data_Base().param(QStringLiteral("SERVER NAME")));
        login::defineParametro(parametros, QStringLiteral("USER NAME"), usuario);
        login::defineParametro(parametros, QStringLiteral("PASSWORD"), senha);
        resultado = login::conecta(Database_Login, parametros, senha, this);
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception& e) {
        platform::ui::reportError(e, this);
    }
    if (resultado == login::Resultado::Conectado) {
        current_user = usuario;
        conectou = true;
        fechaConectado_ = true;
        setModalResult(int(platform::ui::Answer::Ok));
        return;
    }
    conectou = false;
    // Any other failure has already been shown, with its technical text.
    if (resultado == login::Resultado::Recusado)
        platform::ui::messageBox(login::mensagemRecusa(), platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok,
                                 std::nullopt, this);
    platform::ui::setFocusIfCan(Senha);
}

void TF_Login_Confirmacao::B_CancelaClick()
{
    conectou = false;
    setModalResult(int(platform::ui::Answer::Cancel));
}

void TF_Login_Confirmacao::reject()
{
    conectou = false;
    TFilter::reject();
}

void TF_Login_Confirmacao::onClose()
{
    if (!fechaConectado_)
        conectou = false;
    Database_Login.close();
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio()
{
    platform::data::Query q(&Data_Base());
    q.setSqlText(QString::fromUtf8(kPermiteClienteDev));
    q.paramByName(QStringLiteral("USUARIO")).setAsString(Usuario->text().trimmed());
    q.open();
    return !q.isEmpty() && q.field(0)->asInteger() == 1;
}

platform::data::StatementList base::catalogue::TF_Login_Confirmacao()
{
    return {{"TF_Login_Confirmacao.Dual", kDual}, {"TF_Login_Confirmacao.PermiteClienteDev", kPermiteClienteDev}};
}
