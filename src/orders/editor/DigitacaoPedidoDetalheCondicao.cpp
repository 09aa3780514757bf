// The order's payment condition: its search, its checks on leaving (the customer's situation in the
// company, instalments, the price table), the default a customer brings, and the lock once items exist.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/U_TORVA_Controles.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/ControlesEditor.h"
#include "orders/editor/DigitacaoPedidoDetalheCondicaoSql.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QToolButton>

namespace {

using platform::lit;

using orders::editor::comAceitacao;

} // namespace

// Typing a code and picking one from the search end in the same exit handler, so both routes get
// the same lookup and checks. bindSearchKey ties the search key of DBEdit6 and DBEdit11 to their
// search buttons.
void TF_DigitacaoPedidoDetalhe::wireCondicao()
{
    using platform::ui::connectGuarded;
    connectGuarded(B_CondicaoPagamento, &QToolButton::clicked, this, [this] { B_CondicaoPagamentoClick(); });
    platform::ui::setOnExit(DBEdit6, [this] { DBEdit6Exit(); });
    platform::ui::bindSearchKey(DBEdit6, B_CondicaoPagamento);
    connectGuarded(B_EspeciePagamento, &QToolButton::clicked, this, [this] { B_EspeciePagamentoClick(); });
    platform::ui::setOnExit(DBEdit11, [this] { DBEdit11Exit(); });
    platform::ui::bindSearchKey(DBEdit11, B_EspeciePagamento);
}

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick()
{
    platform::ui::setFocusIfCan(DBEdit6);
    const QVariant condicao =
        F_PesquisaGlobal5->Open(comAceitacao(orders::editor::kPesquisaCondicao), 2, 1, 3, pgWordSearch, QString(),
                                {{QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE")->value()},
                                 {QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->value()},
                                 {QStringLiteral("NUMERO_TABELA"), campo("NUMERO_TABELA")->value()}});
    // A cancelled search leaves the order's condition as it was.
    if (!condicao.isValid() || condicao.isNull())
        return;
    // The code goes into the field first, because DBEdit6Exit reads it back from there, just as it
    // does after typing.
    campo("CODIGO_CONDICAO_PAGAMENTO")->setValue(condicao);
    DBEdit6Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit6Exit()
{
    using platform::ui::MsgKind;
    const QString codigo = DBEdit6->text().trimmed();
    if (codigo.isEmpty()) {
        // The dependent fields are cleared only while the order is being edited or inserted; on an
        // order merely being looked at, leaving the empty field writes nothing.
        if (editando() || inserindo()) {
            campo("DESCRICAO_CONDICAO_PAGAMENTO")->clear();
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->clear();
        }
        return;
    }
    // The user types CODIGO_CONDICAO_PAGAMENTO, but the order refers to the condition by
    // SEQUENCIAL_CONDICAO_PAGAMENTO. This lookup turns the one into the other, and the steps below
    // work with the key alone.
    const QVariant chave =
        BuscaValor(QStringLiteral("TORVA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                   QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), campo("CODIGO_CONDICAO_PAGAMENTO")->value());
    // An unregistered "0" stands for no condition and passes without a word.
    if ((chave.isNull() && codigo == u"0") || !RegistroAlterado(MainTable))
        return;
    campo("DESCRICAO_CONDICAO_PAGAMENTO")
        ->setValue(BuscaValor(QStringLiteral("TORVA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QString(), chave));
    // The key must be in the order before Visualiza_Descontos runs, since that method passes
    // SEQUENCIAL_CONDICAO_PAGAMENTO from the order to its discount query.
    campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->setValue(chave);
    // The check stands before the flag: an exception from it leaves CondicaoPagamento_OK untouched
    // and skips the first item, the discounts and the credit.
    Cabecalho.VerificaCondicaoPagamento(chave);
    Cabecalho.CondicaoPagamento_OK = true;
    adicionaSeCabecalhoCompleto();
    Visualiza_Descontos();
    Credito.AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::CondicaoPagamentoPadraoCliente()
{
    // The customer's default is applied when the order has no condition yet or its record has
    // changed. Opening an unchanged order that already has a condition therefore keeps it, and
    // nothing happens once sair is set.
    if (sair || !(campo("CODIGO_CONDICAO_PAGAMENTO")->isNull() || RegistroAlterado(MainTable)))
        return;
    orders::editor::editavel(DBEdit6, B_CondicaoPagamento, Cabecalho.CondicaoPagamentoPadraoCliente());
}

// The statements of the payment-condition field.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheCondicao()
{
    using namespace orders::editor;
    using platform::data::Runs;
    // Two statements share this marker list. CondicaoPadrao has a second marker, so it spells out
    // its own list below.
    const platform::data::CatalogStatement::Markers aceita{{"/*ACEITA_TABELA*/", kAceitaTabela}};
    return {
        {"TF_DigitacaoPedidoDetalhe.PesquisaCondicao", kPesquisaCondicao, Runs::OnDemand, aceita},
        {"TF_DigitacaoPedidoDetalhe.CondicaoAutorizada", kCondicaoAutorizada},
        {"TF_DigitacaoPedidoDetalhe.ParcelasCondicao", kParcelasCondicao},
        {"TF_DigitacaoPedidoDetalhe.CondicaoAceitaTabela", kCondicaoAceitaTabela, Runs::OnDemand, aceita},
        {"TF_DigitacaoPedidoDetalhe.CondicaoPadrao",
         kCondicaoPadrao,
         Runs::OnDemand,
         {{"/*ACEITA_TABELA*/", kAceitaTabela}, {"/*PRINCIPAL*/", kCondicaoPrincipal}}},
    };
}
