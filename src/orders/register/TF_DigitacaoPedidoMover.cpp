/*
 * Moves the order on the register's current row to another company, or undoes such a move,
 * depending on vDesfazer. That flag must be set before the form is shown, because it decides both
 * how the destination is offered and what the confirm button does. The order's data is not copied
 * into the form: it is read from the register's MainTable each time, so that row must stay current
 * while the form is open. A move is one server call that commits itself, while an undo is two
 * steps held together by a client transaction.
 */
#include "orders/register/TF_DigitacaoPedidoMover.h"

#include "base/Componentes.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "orders/Statements.h"
#include "orders/register/PedidoCabecalho.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

using platform::lit;
using platform::ui::Answer;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// The origin company is left out, so an order cannot be moved to where it already is. The label
// starts with the code padded to two digits, and the list is sorted by that label, so it runs in
// code order; company 5 shows as ( 05) before its name.
const char* const kEmpresasDestino = R"(SELECT /*PRG# 0263*/ EP.CODIGO_EMPRESA,
       '(' || TO_CHAR(EP.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL
  FROM TORVA.EMPRESAS_PERMITIDAS EP
 INNER JOIN TORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = EP.CODIGO_EMPRESA
 WHERE EP.CODIGO_EMPRESA <> :CODIGO_EMPRESA_ORIGEM
 ORDER BY 2)";

// The server does the whole move in one call and the block commits it, which is why move() opens
// no transaction.
const char* const kMover = R"(BEGIN /*PRG# 0263*/
TORVA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(:SEQUENCIAL_PEDIDO_ORIGEM, :CODIGO_EMPRESA_DESTINO);
COMMIT;
END;)";

// The origin of a move, back to the situation it had before it.
const char* const kReativa = R"(UPDATE /*PRG# 0263*/ TORVA_VEN.PEDIDO
   SET SITUACAO = :SITUACAO, DATA_CANCELAMENTO = NULL, SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL
 WHERE NUMERO_PEDIDO = :NUMERO_PEDIDO
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Looks at the register's row at the moment of the call. The register form must exist, and a
// change of its current row changes what this returns.
platform::data::Field* campo(const char* nome)
{
    return F_DigitacaoPedido->MainTable->fieldByName(QString::fromUtf8(nome));
}

// Only an explicit Yes goes ahead; any other answer counts as a refusal.
bool confirma(const QString& texto)
{
    return platform::ui::messageBox(texto, MsgKind::Confirmation, MsgButtons::YesNo) == Answer::Yes;
}

} // namespace

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(QWidget* owner) : TF_Single_Form5(owner) { createComponents(); }

void TF_DigitacaoPedidoMover::createComponents()
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoMover"));
    setWindowTitle(QStringLiteral("Mover Pedido"));
    B_Confirmar =
        base::addToolButton(Bar, QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"), QString(), 70, 26);
    Q_EmpresaDestino = new platform::data::Query(&Data_Base(), this);
    Q_EmpresaDestino->setObjectName(QStringLiteral("Q_EmpresaDestino"));
    Q_EmpresaDestino->setSqlText(lit(kEmpresasDestino));

    gbOrigem = new QGroupBox(QStringLiteral("Pedido Origem"), this);
    auto* origem = new QFormLayout(gbOrigem);
    // Adds one caption and value row to the origin box and returns the empty value label, which
    // CarregaDadosPedido fills at each showing.
    const auto valor = [this, origem](const char* nome, const char* rotulo) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromUtf8(nome));
        origem->addRow(QString::fromUtf8(rotulo), l);
        return l;
    };
    lblEmpresa = valor("lblEmpresa", "Empresa");
    lblPedido = valor("lblPedido", "Pedido");
    lblAgente = valor("lblAgente", "Agente");
    lblCliente = valor("lblCliente", "Cliente");
    lblCategoria = valor("lblCategoria", "Categoria");
    lblTotal = valor("lblTotal", "Total Pedido");
    ComboEmpresa = new platform::ui::DBLookupCombo(this);
    ComboEmpresa->setObjectName(QStringLiteral("ComboEmpresa"));
    ComboEmpresa->setListSource(Q_EmpresaDestino, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    auto* destino = new QHBoxLayout;
    destino->setContentsMargins(8, 0, 8, 8);
    destino->addWidget(new QLabel(QStringLiteral("Empresa Destino"), this));
    destino->addWidget(ComboEmpresa, 1);
    FormLayout->addWidget(gbOrigem);
    FormLayout->addLayout(destino);
    FormLayout->addStretch(1);
    resize(480, 260);
    platform::ui::connectGuarded(B_Confirmar, &QToolButton::clicked, this, [this] { B_ConfirmarClick(); });
}

// The toolbar is arranged as Confirm, Exit before the order's data is loaded.
void TF_DigitacaoPedidoMover::FormShow()
{
    TF_Single_Form5::FormShow();
    Bar.buttons->removeWidget(B_Confirmar);
    Bar.buttons->removeWidget(B_Sair);
    Bar.buttons->insertWidget(0, B_Confirmar);
    Bar.buttons->insertWidget(1, B_Sair);
    CarregaDadosPedido();
}

// Fills the origin labels from the current row, then offers the destinations. The company's name
// comes from the register's header query, not from the row itself.
void TF_DigitacaoPedidoMover::CarregaDadosPedido()
{
    const auto par = [](const char* codigo, const char* nome) {
        return campo(codigo)->asString() + QStringLiteral(" - ") + campo(nome)->asString();
    };
    lblEmpresa->setText(
        campo("CODIGO_EMPRESA")->asString() + QStringLiteral(" - ")
        + F_DigitacaoPedido->Cabecalho.Q_Empresa->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString());
    lblPedido->setText(campo("NUMERO_PEDIDO")->asString());
    lblAgente->setText(par("CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE"));
    lblCliente->setText(par("CODIGO_ENTIDADE_CLIENTE", "NOME_FANTASIA_CLIENTE"));
    lblCategoria->setText(par("SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA"));
    lblTotal->setText(campo("VALOR_TOTAL_GRID")->asString());
    // The list depends on the order's own company, so it is closed, given the new origin and
    // opened again; the selection below needs the open list.
    Q_EmpresaDestino->close();
    Q_EmpresaDestino->paramByName(QStringLiteral("CODIGO_EMPRESA_ORIGEM")).setValue(campo("CODIGO_EMPRESA")->value());
    Q_EmpresaDestino->open();
    const QVariant movido = campo("CODIGO_EMPRESA_MOVIDO")->value();
    // An undo has only one possible destination, the company the order came from, so that one is
    // selected and locked. Otherwise the first company of the list is proposed and the user may
    // change it.
    if (vDesfazer && !movido.isNull()) {
        ComboEmpresa->setKeyValue(movido);
        ComboEmpresa->setEnabled(false);
    } else {
        Q_EmpresaDestino->first();
        ComboEmpresa->setKeyValue(Q_EmpresaDestino->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
        ComboEmpresa->setEnabled(true);
    }
}

// The number and company read here serve the confirmation texts; the statements take their values
// from the row again.
void TF_DigitacaoPedidoMover::B_ConfirmarClick()
{
    const QString numero = campo("NUMERO_PEDIDO")->asString();
    const QString empresa = campo("CODIGO_EMPRESA")->asString();
    const QVariant destino = ComboEmpresa->keyValue();
    if (vDesfazer)
        desfaz(numero, empresa, destino);
    else
        move(numero, empresa, destino);
}

// A refusal returns with the form still open. A database error leaves through execQuery before
// close(), so the form stays open then as well.
void TF_DigitacaoPedidoMover::move(const QString& numero, const QString& empresa, const QVariant& destino)
{
    if (!confirma(QStringLiteral("O Pedido ") + numero + QStringLiteral(" será cancelado na Empresa ") + empresa
                  + QStringLiteral(" e será movido para a Empresa ") + destino.toString()
                  + QStringLiteral(". Confirma a operação?")))
        return;
    frame::execQuery(lit(kMover), {{"SEQUENCIAL_PEDIDO_ORIGEM", campo("SEQUENCIAL_PEDIDO")->value()},
                                   {"CODIGO_EMPRESA_DESTINO", destino}});
    close();
}

// Here the current row is the copy to delete, and the origin to revive is the order with the same
// number in CODIGO_EMPRESA_MOVIDO. For order 500 in company 2 that came from company 1, the copy
// in 2 is deleted and order 500 in 1 gets its old situation back. The destino argument is used
// only in the question.
void TF_DigitacaoPedidoMover::desfaz(const QString& numero, const QString& empresa, const QVariant& destino)
{
    if (!confirma(QStringLiteral("O Pedido ") + numero + QStringLiteral(" será excluído na Empresa ") + empresa
                  + QStringLiteral(" e será reativado para a Empresa ") + destino.toString()
                  + QStringLiteral(". Confirma a operação?")))
        return;
    // An order that is on a load stops the undo before anything is changed; the user has to take
    // it off the load first.
    if (campo("SEQUENCIAL_ROMANEIO")->asFloat() > 0) {
        platform::ui::messageBox(QStringLiteral("Atenção! O pedido ") + numero
                                     + QStringLiteral(" está adicionado ao Romaneio ")
                                     + campo("SEQUENCIAL_ROMANEIO")->asString()
                                     + QStringLiteral(". Para que seja possível desfazer a transferência de empresa, "
                                                      "remova o pedido da carga."),
                                 MsgKind::Warning, MsgButtons::Ok);
        throw platform::Abort();
    }
    // Deleting the copy and reviving the origin must both happen or neither, or the order would
    // exist twice or not at all. An exception leaves the block before commit(). This holds only
    // while excluiPedido does not commit by itself, and it is why kReativa has no COMMIT of its
    // own.
    try {
        platform::data::TransactionScope tx(Data_Base());
        F_DigitacaoPedido->excluiPedido(int(campo("CODIGO_EMPRESA")->asInteger()),
                                        int(campo("SEQUENCIAL_PEDIDO")->asInteger()));
        // These values are read from the register's row after the delete, so they rely on
        // excluiPedido leaving that row current and loaded.
        frame::execQuery(lit(kReativa), {{"SITUACAO", campo("SITUACAO_MOVIDO")->value()},
                                         {"NUMERO_PEDIDO", campo("NUMERO_PEDIDO")->value()},
                                         {"CODIGO_EMPRESA", campo("CODIGO_EMPRESA_MOVIDO")->value()}});
        tx.commit();
    } catch (const platform::data::DatabaseError& e) {
        // Database errors carry their own message text and so are handled apart from other
        // exceptions. In both cases the message is shown here and the return skips close(), so the
        // user can try again or leave.
        platform::ui::messageBox(e.message(), MsgKind::Error, MsgButtons::Ok);
        return;
    } catch (const std::exception& e) {
        platform::ui::messageBox(QString::fromUtf8(e.what()), MsgKind::Error, MsgButtons::Ok);
        return;
    }
    close();
}

// Only the destination list is marked as run at every opening; the move and the reactivation run
// only after a confirmation.
platform::data::StatementList orders::catalogue::TF_DigitacaoPedidoMover()
{
    return {
        {"TF_DigitacaoPedidoMover.Q_EmpresaDestino", kEmpresasDestino, platform::data::Runs::EveryOpening},
        {"TF_DigitacaoPedidoMover.Mover", kMover},
        {"TF_DigitacaoPedidoMover.Reativa", kReativa},
    };
}
