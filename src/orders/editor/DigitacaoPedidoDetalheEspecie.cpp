// The order's payment species: its search, its checks on leaving (allowed with the condition, the
// customer's or the agent's), the look-up and the default a customer brings, and the species a company
// that derives species gives an order.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/U_TORVA_Controles.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/ControlesEditor.h"
#include "orders/editor/DigitacaoPedidoDetalheCondicaoSql.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/editor/NumeroDigitado.h"
#include "orders/editor/PainelEntrega.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"

#include <QCheckBox>
#include <QFrame>
#include <QToolButton>

namespace {

using orders::editor::numeroDe;
using orders::editor::numeroOuZero;

using platform::lit;

using orders::PedidoCabecalho;

} // namespace

// The button builds one SQL text and one parameter list, then uses both twice: first to see
// whether the list would be empty, then for the search window. A chosen species is written to the
// field and handed to DBEdit11Exit, so a picked species meets the same checks as a typed one.
void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick()
{
    platform::ui::setFocusIfCan(DBEdit11);
    // With this parameter set, the click only moves the focus. DBEdit11Exit reads the same
    // parameter and then skips its customer or agent check.
    if (Cabecalho.parametro("BUSCA_ESPECIE_COBRANCA_VENDA")->asInteger() != 0)
        return;
    const bool doCliente = Cabecalho.especie_pagamento_cliente != 0;
    const QString sql =
        lit(doCliente ? orders::editor::kPesquisaEspecieCliente : orders::editor::kPesquisaEspecieRepresentante);
    const platform::data::Field* condicao = campo("SEQUENCIAL_CONDICAO_PAGAMENTO");
    // A null condition is passed as 0. The second parameter's name must fit the statement chosen
    // above, so both depend on doCliente and have to change together.
    const PesquisaParametros parametros{
        {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), condicao->isNull() ? QVariant(0) : condicao->value()},
        doCliente ? PesquisaParametros::value_type{QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE")->value()}
                  : PesquisaParametros::value_type{QStringLiteral("CODIGO_REPRESENTANTE"),
                                                   campo("CODIGO_REPRESENTANTE")->value()}};
    if (frame::openQueryWith(sql, parametros)->isEmpty())
        platform::ui::refuse(
            doCliente ? QStringLiteral("As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na "
                                       "Condição, verifique!")
                      : QStringLiteral("As Espécies de Cobrança permitidas neste Representante não estão cadastradas "
                                       "na Condição, verifique!"),
            platform::ui::MsgKind::Warning);
    const QVariant especie = F_PesquisaGlobal5->Open(sql, 2, 1, 3, pgWordSearch, QString(), parametros);
    // Leaving the search without a choice keeps the species already in the field and runs no
    // checks.
    if (!especie.isValid() || especie.isNull())
        return;
    // The field is set before the exit handler is called, because that handler takes the species
    // from the field, not from an argument.
    campo("ID_ESPECIE_COBRANCA")->setValue(especie);
    DBEdit11Exit();
}

// The steps run in order: blank text, unchanged record, look-up under the condition, permission by
// customer or agent, then the OK flag, the card panel and the move to the next control. A species
// that the look-up rejects leaves by Abort, so nothing after it runs.
void TF_DigitacaoPedidoDetalhe::DBEdit11Exit()
{
    using platform::ui::MsgKind;
    platform::data::Field* especie = campo("ID_ESPECIE_COBRANCA");
    // Blank is judged by the text in the control, while the later tests use the field's value. The
    // dependent fields are cleared only in edit or insert.
    if (DBEdit11->text().trimmed().isEmpty()) {
        if (editando() || inserindo())
            for (const char* f : {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA", "DESCR_VALOR_MIN_PARCELA"})
                campo(f)->clear();
        return;
    }
    // A null or zero species, or a record without changes, ends here: no look-up, no panel update
    // and no move of the focus.
    if (especie->isNull() || especie->asFloat() == 0 || !RegistroAlterado(MainTable))
        return;
    const double condicao = campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->asFloat();
    // Without a condition above zero the look-up is skipped, so the description, type and minimum
    // keep what they held. The permission check below still runs.
    if (condicao > 0) {
        // The key goes into the look-up's condition as a whole number, whatever the user's number format.
        const auto r = BuscaRegistro(
            QStringLiteral("TORVA_FIN.ESPECIE_COBRANCA"),
            QStringLiteral("DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA"),
            QStringLiteral("ID_ESPECIE_COBRANCA"),
            QStringLiteral("TORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA, %1) = 1")
                .arg(qint64(condicao)),
            especie->value());
        // The species key and the package function are tested in one look-up, so an empty result
        // means either an unknown species or one the condition does not permit. The message names
        // both cases.
        if (!r) {
            platform::ui::messageBox(
                QStringLiteral("Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"),
                MsgKind::Warning, platform::ui::MsgButtons::Ok);
            campo("DESCRICAO_ESPECIE_COBRANCA")->clear();
            campo("DESCR_VALOR_MIN_PARCELA")->clear();
            // Abort leaves before EspeciePagamento_OK is set. It also passes through
            // EspecieCobrancaCliente, which then does not reach the lines that lock the field.
            throw platform::Abort();
        }
        campo("DESCRICAO_ESPECIE_COBRANCA")->setValue(r->paramByName(QStringLiteral("DESCRICAO")).value());
        campo("TIPO_ESPECIE_COBRANCA")->setValue(r->paramByName(QStringLiteral("TIPO")).value());
        campo("DESCR_VALOR_MIN_PARCELA")
            ->setAsString(PedidoCabecalho::valorMinimoParcela(
                r->paramByName(QStringLiteral("VALIDA_MINIMO_PARCELAS")).asInteger(),
                r->paramByName(QStringLiteral("VALOR_MINIMO_PARCELA")).asFloat()));
    }
    if (Cabecalho.parametro("BUSCA_ESPECIE_COBRANCA_VENDA")->asInteger() == 0) {
        // The same flag chooses the search list in B_EspeciePagamentoClick, so search and check
        // ask about the same party: nonzero means the customer, zero the agent.
        if (Cabecalho.especie_pagamento_cliente != 0) {
            if (!frame::hasRows(
                    lit(orders::editor::kEspecieDoCliente),
                    {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()}, {"ID_ESPECIE_COBRANCA", especie->value()}}))
                platform::ui::refuse(QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!"),
                                     MsgKind::Warning);
        } else if (!frame::hasRows(lit(orders::editor::kEspecieDoRepresentante),
                                   {{"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->value()},
                                    {"ID_ESPECIE_COBRANCA", especie->value()}})) {
            platform::ui::refuse(QStringLiteral("Essa Espécie Cobrança não é deste Representante!"), MsgKind::Warning);
        }
    }
    Cabecalho.EspeciePagamento_OK = true;
    // A card species waits for its payment link.
    const bool cartao = campo("TIPO_ESPECIE_COBRANCA")->asString() == u"CT";
    // The panel is set on each full pass, so a change from type CT to another type hides it again.
    // The waiting text is written only over a null, which keeps a card situation already recorded.
    pnlSituacaoPagamento->setVisible(cartao);
    if (cartao && (editando() || inserindo()) && campo("DESCRICAO_CARTAO_SITUACAO")->isNull())
        campo("DESCRICAO_CARTAO_SITUACAO")->setAsString(QStringLiteral("Aguardando geração do link."));
    AjustaPainelSituacaoCliente();
    adicionaSeCabecalhoCompleto();
    platform::ui::setFocusIfCan(entrega_->CheckBox1);
}

// The three outcomes differ: Nenhuma leaves the field as it is, Unica is checked through
// DBEdit11Exit and then locked, and any other result is locked without that check.
void TF_DigitacaoPedidoDetalhe::EspecieCobrancaCliente()
{
    if (!(editando() || inserindo()))
        return;
    using Especie = orders::PedidoCabecalho::EspecieCliente;
    const Especie especie =
        Cabecalho.EspecieCobrancaCliente(numeroDe(DBEdit4), numeroOuZero(DBEdit3), numeroOuZero(DBEdit1));
    if (especie == Especie::Nenhuma)
        return;
    // A single species is checked as if typed; either kind is then locked.
    if (especie == Especie::Unica)
        DBEdit11Exit();
    // The field and its search button are locked as a pair, since either one can change the
    // species. AtualizaEstadoEdicao sets the same pair again when it runs.
    DBEdit11->setReadOnly(true);
    B_EspeciePagamento->setEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::EspecieCobrancaPadraoCliente()
{
    // A default is looked for only while the form is not being left, and only if the species is
    // null or the record has changed. An unchanged order that already has a species keeps it.
    if (sair || !(campo("ID_ESPECIE_COBRANCA")->isNull() || RegistroAlterado(MainTable)))
        return;
    // The value returned by the header decides whether the species field and its button can be
    // edited.
    orders::editor::editavel(DBEdit11, B_EspeciePagamento, Cabecalho.EspecieCobrancaPadraoCliente());
}

// The statements of the payment-species field.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheEspecie()
{
    using namespace orders::editor;
    // Each name is paired with its SQL constant. The last two constants are the texts
    // B_EspeciePagamentoClick opens, so a change to their parameters must be made there as well.
    return {
        {"TF_DigitacaoPedidoDetalhe.EspeciePadraoCliente", kEspeciePadraoCliente},
        {"TF_DigitacaoPedidoDetalhe.EspeciesRepresentante", kEspeciesRepresentante},
        {"TF_DigitacaoPedidoDetalhe.EspeciesCodigoCliente", kEspeciesCodigoCliente},
        {"TF_DigitacaoPedidoDetalhe.EspeciesCodigoRepresentante", kEspeciesCodigoRepresentante},
        {"TF_DigitacaoPedidoDetalhe.EspecieUltimoPedido", kEspecieUltimoPedido},
        {"TF_DigitacaoPedidoDetalhe.PesquisaEspecieCliente", kPesquisaEspecieCliente},
        {"TF_DigitacaoPedidoDetalhe.PesquisaEspecieRepresentante", kPesquisaEspecieRepresentante},
    };
}
