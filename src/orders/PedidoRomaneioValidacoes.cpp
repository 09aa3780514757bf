/*
 * Decides whether an order may go on a manifest, by two independent checks that return true to let
 * it pass. The customer check looks for overdue debts, asks the user, and then needs a second
 * login by someone who holds the right; on success it hands back who allowed it and when. The
 * freight check counts the different modalities among the orders already on the manifest. Both
 * read through a temporary query and tell the user of a refusal themselves.
 */
#include "orders/PedidoRomaneioValidacoes.h"

#include "base/TF_Login_Confirmacao.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QLineEdit>

namespace orders {

namespace {

// Joins two kinds of debt: unpaid titles due before today, and unpaid cheques with a movement that
// carries a return reason, whatever their due date. The PARAMETROS conditions act as a switch,
// since a company without the check gets no rows at all. TO_CHAR makes the cheque number fit the
// title number's column in the UNION. ORDER BY 4 puts the oldest due date first, and the question
// to the user relies on that.
const char* const kTitulosVencidos =
    R"(SELECT /*PRG #4712*/ T.CODIGO_CLIENTE, C.RAZAO_SOCIAL, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR
  FROM TORVA_FIN.TITULO_RECEBER T, TORVA_FIN.ESPECIE_COBRANCA E, TORVA_FIN.CLIENTE C, TORVA_VEN.PARAMETROS PA
 WHERE T.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
   AND E.TIPO IN ('CO', 'CA')
   AND T.DATA_BAIXA IS NULL
   AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)
   AND T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA
   AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
   AND PA.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND PA.VALIDA_CLIENTE_DEV_ROMANEIO = 1
UNION
SELECT CH.CODIGO_CLIENTE, C.RAZAO_SOCIAL, TO_CHAR(CH.NUMERO_CHEQUE), CH.VENCIMENTO, CH.VALOR
  FROM TORVA_FIN.CHEQUE_PRE CH, TORVA_FIN.CLIENTE C, TORVA_VEN.PARAMETROS PA
 WHERE CH.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND CH.DATA_BAIXA IS NULL
   AND CH.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA
   AND EXISTS (SELECT 1
                 FROM TORVA_FIN.MOVIMENTO_CHEQUE_PRE M, TORVA_FIN.MOTIVO_DEVOLUCAO MD
                WHERE M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE
                  AND M.TIPO = 2
                  AND MD.CODIGO_MOTIVO_DEVOLUCAO = M.CODIGO_MOTIVO_DEVOLUCAO)
   AND C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE
   AND PA.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND PA.VALIDA_CLIENTE_DEV_ROMANEIO = 1
 ORDER BY 4)";

// The window count runs after the grouping, so Registros is the number of different modalities,
// not of orders: orders with modalities 1, 1 and 2 give two rows, both with Registros 2. Orders
// without a modality form a group of their own.
const char* const kModalidadesFrete = R"(select p.codigo_modalidade_frete, count(*) over() Registros
  from TORVA_VEN.PEDIDO p
 where p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO
 group by p.codigo_modalidade_frete)";

const QString kAviso = QStringLiteral(".:Aviso:.");

} // namespace

bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa, QString& usuario,
                                       QDateTime& data, QWidget* owner)
{
    const auto q = frame::openQuery(platform::lit(kTitulosVencidos),
                                    {{"CODIGO_CLIENTE", codigoCliente}, {"CODIGO_EMPRESA", codigoEmpresa}});
    if (q->isEmpty()) {
        // Nobody had to confirm, so the session user and the server's clock make the stamp.
        usuario = UsuarioAtual();
        data = DataHoraServidor();
        return true;
    }
    // Field 3 of the first row is the oldest due date, thanks to the statement's order.
    const QString vencimento = q->field(3)->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString pergunta = QStringLiteral("O cliente \"") + q->field(0)->asString() + QStringLiteral(" - ")
                             + q->field(1)->asString() + QStringLiteral("\" possui título vencido desde ") + vencimento
                             + QStringLiteral(". Confirma a inclusão deste pedido no Romaneio?");
    if (platform::ui::messageBox(pergunta, platform::ui::MsgKind::Question, platform::ui::MsgButtons::YesNo, kAviso)
        != platform::ui::Answer::Yes)
        return false;

    // From here the login form exists, and the paths below free it before they leave.
    F_Login_Confirmacao.create(owner);
    try {
        F_Login_Confirmacao->showModal();
        if (!F_Login_Confirmacao->conectou) {
            F_Login_Confirmacao.free();
            return false;
        }
        if (F_Login_Confirmacao->permiteClienteDevRomaneio()) {
            // The name is copied out before free(), because the text belongs to the form.
            usuario = F_Login_Confirmacao->Usuario->text();
            data = DataHoraServidor();
            F_Login_Confirmacao.free();
            return true;
        }
    } catch (const platform::Abort&) {
        // An Abort goes on as it is, without a message box; other errors are shown first and then
        // turned into one.
        F_Login_Confirmacao.free();
        throw;
    } catch (const std::exception& e) {
        // the error is shown, then the whole run of orders ends
        F_Login_Confirmacao.free();
        platform::ui::reportError(e);
        throw platform::Abort();
    }
    // Reached when the login worked but the user lacks the right.
    F_Login_Confirmacao.free();
    platform::ui::messageBox(
        QStringLiteral(
            "O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de Romaneio!"),
        platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok, kAviso);
    return false;
}

bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio, const QVariant& validarTipoFrete)
{
    if (validarTipoFrete.isNull() || validarTipoFrete.toDouble() == 0)
        return true;
    const auto q = frame::openQuery(platform::lit(kModalidadesFrete), {{"SEQUENCIAL_ROMANEIO", pSequencialRomaneio}});
    // The first row is enough, as they all carry the same count. A manifest with no orders yet has
    // nothing to mix and passes.
    if (q->isEmpty() || q->fieldByName(QStringLiteral("Registros"))->asInteger() == 1)
        return true;
    platform::ui::messageBox(QStringLiteral("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com "
                                            "Modalidades de Frete diferentes. Verifique!"),
                             platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok, QStringLiteral("Atenção"));
    return false;
}

} // namespace orders

platform::data::StatementList orders::catalogue::PedidoRomaneioValidacoes()
{
    // Lists the same constants that the checks run, so the catalogue cannot drift from them.
    return {
        {"PedidoRomaneioValidacoes.TitulosVencidos", kTitulosVencidos},
        {"PedidoRomaneioValidacoes.ModalidadesFrete", kModalidadesFrete},
    };
}
