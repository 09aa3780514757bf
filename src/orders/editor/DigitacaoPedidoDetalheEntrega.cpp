// The order's delivery fields: the delivery date and place, the commercial section, the customer's order
// number, the export port, the remittance customer and the return note; and the step that opens the first
// item of a new order once its header is complete.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/U_TORVA_Controles.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/OrigemPedido.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheEntregaSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

using orders::OrigemPedido;

namespace {

using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;
using platform::ui::setFocusIfCan;

// The search dialog's answer: null when it was cancelled.
QVariant abrePesquisa(const char* sql, int resultado, int campoPadrao, int operador,
                      const PesquisaParametros& parametros = {})
{
    // The searches with a fixed statement pass through here. SpeedButton4Click opens the dialog
    // itself, because its statement is put together at run time.
    return F_PesquisaGlobal5->Open(lit(sql), resultado, campoPadrao, operador, pgWordSearch, QString(), parametros);
}

// An invalid variant and a null one both mean that nothing was chosen, and the callers then leave
// the order as it was.
bool escolhido(const QVariant& v) { return v.isValid() && !v.isNull(); }

// Keys reach the searches as whole numbers.
QVariant inteiro(const platform::data::Field* f) { return f->isNull() ? QVariant() : QVariant(f->asInteger()); }

} // namespace

// The search buttons write the chosen key and then call the field's exit handler, so a picked
// value and a typed one are looked up by the same code.
void TF_DigitacaoPedidoDetalhe::wireEntrega()
{
    using platform::ui::connectGuarded;
    using platform::ui::setOnEnter;
    using platform::ui::setOnExit;
    // clicked follows the user's own action; setting the box from code with setChecked does not
    // start the handler.
    connectGuarded(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    setOnEnter(AdrockDBDateTimeEdit1, [this] { AdrockDBDateTimeEdit1Enter(); });
    setOnExit(AdrockDBDateTimeEdit1, [this] { AdrockDBDateTimeEdit1Exit(); });
    connectGuarded(AdrockDBDateTimeEdit1, &platform::ui::DateEdit::closeUp, this,
                   [this] { AdrockDBDateTimeEdit1PropertiesChange(); });
    connectGuarded(DBLookupComboBox2, &platform::ui::DBLookupCombo::closeUp, this,
                   [this] { DBLookupComboBox2CloseUp(); });
    setOnExit(DBLookupComboBox2, [this] { DBLookupComboBox2Exit(); });
    connectGuarded(B_Local_Entrega, &QToolButton::clicked, this, [this] { B_Local_EntregaClick(); });
    connectGuarded(b_secao, &QToolButton::clicked, this, [this] { b_secaoClick(); });
    setOnExit(DBEdit9, [this] { DBEdit9Exit(); });
    setOnExit(DBEdit12, [this] { DBEdit12Exit(); });
    connectGuarded(b_porto, &QToolButton::clicked, this, [this] { b_portoClick(); });
    setOnExit(DBEdit14, [this] { DBEdit14Exit(); });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    setOnExit(DBEdit15, [this] { DBEdit15Exit(); });
    connectGuarded(b_nota_dev, &QToolButton::clicked, this, [this] { b_nota_devClick(); });
    setOnExit(DBNotaDevolucao, [this] { DBNotaDevolucaoExit(); });
    platform::ui::bindSearchKey(DBEdit9, b_secao);
    platform::ui::bindSearchKey(DBEdit14, b_porto);
    platform::ui::bindSearchKey(DBEdit15, SpeedButton4);
    platform::ui::bindSearchKey(DBNotaDevolucao, b_nota_dev);
    connectGuarded(dblkModalidadeFrete, &platform::ui::DBLookupCombo::closeUp, this,
                   [this] { dblkModalidadeFreteCloseUp(); });
    connectGuarded(chkCobrarFrete, &QCheckBox::clicked, this, [this] { cxDBCheckBox1PropertiesChange(); });
}

// ---- header complete ----

void TF_DigitacaoPedidoDetalhe::adicionaSeCabecalhoCompleto()
{
    // Called by the handlers that complete a part of the header, such as those of the payment
    // condition, the delivery date and the return note. Whichever of them sets the last missing
    // flag opens the first item, so the fields may be filled in any order. An existing order is
    // left alone.
    if (!inserindo())
        return;
    for (bool ok : {Cabecalho.Agente_OK, Cabecalho.Cliente_OK, Cabecalho.Categoria_OK, Cabecalho.DataEntrega_OK,
                    Cabecalho.TabelaPreco_OK, Cabecalho.CondicaoPagamento_OK, Cabecalho.EspeciePagamento_OK,
                    Cabecalho.NotaDevolucao_Ok, Cabecalho.QuantidadePrevista_OK})
        if (!ok)
            return;
    // Going through the button runs the same handler as a user's click, and nothing happens while
    // the button is disabled.
    B_Adiciona->click();
    // The controls that follow concern only orders from a Boletim; for other origins the work ends
    // with the new item.
    if (Cabecalho.origem != OrigemPedido::Boletim)
        return;
    gbAdicionaItensBO->setVisible(true);
    IncluirProdutodoBoletimOcorrncia1->setVisible(true);
    IncluirProdutoComposio1->setVisible(true);
    // The group is shown in either case but stays locked once the order is Faturado.
    HabilitaControles(gbAdicionaItensBO, campo("SITUACAO_PED")->asString() != u"Faturado");
}

// ---- delivery date ----

void TF_DigitacaoPedidoDetalhe::CheckBox1Click()
{
    // The date field is set up first, so the credit is worked out after any change this makes to
    // the order.
    HabilitaDataEntrega();
    Credito.AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Enter()
{
    // The date may be typed only while the box is ticked. Otherwise the field is disabled on entry
    // and a date left in the order is removed; the null test avoids writing to a field that is
    // already empty.
    if (CheckBox1->isChecked())
        return;
    AdrockDBDateTimeEdit1->setEnabled(false);
    if (!campo("DATA_ENTREGA")->isNull())
        campo("DATA_ENTREGA")->clear();
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Exit()
{
    Credito.AtualizaCreditoCliente();
    // The flag is worked out anew on each exit, so a date that was removed takes it back to false
    // and the header counts as incomplete again.
    Cabecalho.DataEntrega_OK = !campo("DATA_ENTREGA")->isNull();
    adicionaSeCabecalhoCompleto();
}

void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1PropertiesChange()
{
    // A child order keeps its delivery date editable and saves it at once.
    if (campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull() || B_FecharPedido->isEnabled() || !RegistroAlterado(MainTable))
        return;
    // Saving ends the edit, so it is started again for the user to go on with the order. This runs
    // when the calendar closes, as wired above, and not at each typed character.
    Grava();
    MainTable->edit();
}

// ---- delivery place ----

void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp()
{
    // Without a place the four address labels are emptied, or they would go on showing the
    // previous one.
    if (DBLookupComboBox2->keyValue().isNull()) {
        for (QLabel* l : {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega})
            l->clear();
        return;
    }
    exibeLocalEntrega();
}

// A place chosen with the keyboard may never open the list, so leaving the field refreshes the
// address as well.
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit() { DBLookupComboBox2CloseUp(); }

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick()
{
    // The search is limited to the customer's own places and cannot run without one. The focus
    // goes to the customer field, or to its panel when the field cannot take it.
    if (campo("CODIGO_CLIENTE")->isNull()) {
        platform::ui::messageBox(QStringLiteral("É necessário informar o Cliente!"), MsgKind::Warning, MsgButtons::Ok);
        if (!setFocusIfCan(DBEdit4))
            setFocusIfCan(Panel_AgenteCliente);
        throw platform::Abort();
    }
    setFocusIfCan(DBLookupComboBox2);
    const QVariant local = abrePesquisa(orders::editor::kPesquisaLocalEntrega, 1, 1, 3,
                                        {{QStringLiteral("CODIGO_CLIENTE"), inteiro(campo("CODIGO_CLIENTE"))}});
    if (!escolhido(local))
        return;
    campo("SEQUENCIAL_LOCAL_ENTREGA")->setValue(local);
    // The query is reopened with the chosen place before the exit handler runs, so the address
    // labels are refreshed from data that already include it.
    platform::data::Query& q = *Q_LocalEntrega;
    q.close();
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
    q.paramByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).setValue(local);
    // The parameter tells the statement whether a place is set: 1 when the order has one, 0 when
    // it has none.
    q.paramByName(QStringLiteral("LOCAL_ENTREGA")).setAsInteger(campo("SEQUENCIAL_LOCAL_ENTREGA")->isNull() ? 0 : 1);
    q.open();
    DBLookupComboBox2Exit();
}

// ---- commercial section ----

void TF_DigitacaoPedidoDetalhe::b_secaoClick()
{
    setFocusIfCan(DBEdit9);
    const QVariant secao = abrePesquisa(orders::editor::kPesquisaSecao, 2, 1, 3,
                                        {{QStringLiteral("CODIGO_CLIENTE"), inteiro(campo("CODIGO_CLIENTE"))}});
    if (!escolhido(secao))
        return;
    campo("ID_SECAO_COMERCIAL")->setValue(secao);
    // The exit handler brings the section's description and price table, as it does after typing.
    DBEdit9Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit9Exit()
{
    // An unchanged order is left alone, so merely passing through the field does not replace its
    // price table with the section's.
    if (campo("ID_SECAO_COMERCIAL")->isNull() || !RegistroAlterado(MainTable))
        return;
    const auto q = frame::openQuery(lit(orders::editor::kSecaoCliente),
                                    {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()},
                                     {"ID_SECAO_COMERCIAL", campo("ID_SECAO_COMERCIAL")->value()}});
    // A section that the query does not find for this customer changes neither the description nor
    // the price table.
    if (q->isEmpty())
        return;
    // The section brings its price table.
    campo("DESCRICAO_SECAO_COMERCIAL")->setValue(q->fieldByName(QStringLiteral("DESCRICAO_SECAO"))->value());
    campo("NUMERO_TABELA")->setValue(q->fieldByName(QStringLiteral("NUMERO_TABELA"))->value());
    campo("DESCRICAO_TABELA_PRECO")->setValue(q->fieldByName(QStringLiteral("DESCRICAO_TABELA"))->value());
    // The section has supplied a price table, so that part of the header counts as complete too.
    Cabecalho.Secao_OK = true;
    Cabecalho.TabelaPreco_OK = true;
}

// ---- customer order number ----

void TF_DigitacaoPedidoDetalhe::DBEdit12Exit()
{
    // Nothing is written for a null number, nor when Cabecalho does not allow the change.
    if (campo("PEDIDO_CLIENTE")->isNull() || !Cabecalho.PermiteAlterarPedidoCliente())
        return;
    // Written at once: a manifest order's editor has no save of its own.
    frame::execQuery(lit(orders::editor::kAtualizaPedidoCliente),
                     {{"PEDIDO_CLIENTE", campo("PEDIDO_CLIENTE")->asString()},
                      {"SEQUENCIAL_PEDIDO", campo("SEQUENCIAL_PEDIDO")->value()}});
}

bool TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente()
{
    // The number is required only when vExigeInfPedidoCompraXML is 1 and the order has items. In
    // other cases the method agrees at once and leaves sair and permiteFechar as they were.
    if (Cabecalho.vExigeInfPedidoCompraXML != 1 || Itens.QuantidadeItensPedido(campo("SEQUENCIAL_PEDIDO")->asFloat()) <= 0)
        return true;
    // A number just typed may still be only in the edit. Moving the focus on makes the control
    // finish its entry, and its exit handler run, before the field is read below.
    if (DBEdit12->hasFocus())
        focusNextChild();
    const QString numero = campo("PEDIDO_CLIENTE")->asString().trimmed();
    // "S/N" counts as no number. The text is trimmed first, so blanks alone, or blanks around
    // "S/N", are refused too.
    if (!numero.isEmpty() && numero != u"S/N") {
        // Both flags are set together, as they are both taken back on refusal. sair also keeps
        // CondicaoPagamentoPadraoCliente from applying a default while the editor is closing.
        sair = true;
        permiteFechar = true;
        return true;
    }
    platform::ui::messageBox(
        QStringLiteral("Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!"),
        MsgKind::Error, MsgButtons::Ok);
    // The flags must be reset before the abort, since nothing after the throw runs; values left
    // from an earlier successful check would otherwise remain.
    sair = false;
    permiteFechar = false;
    throw platform::Abort();
}

// ---- export port ----

void TF_DigitacaoPedidoDetalhe::b_portoClick()
{
    setFocusIfCan(DBEdit14);
    const QVariant porto = abrePesquisa(orders::editor::kPesquisaPorto, 1, 2, 1);
    if (!escolhido(porto))
        return;
    campo("SEQUENCIAL_PORTO")->setAsFloat(porto.toDouble());
    // The search returns only the key; the exit handler looks up the description.
    DBEdit14Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit14Exit()
{
    if (DBEdit14->text().trimmed().isEmpty())
        return;
    // The description is looked up by the key in the order's field, not by the text in the edit,
    // which serves only to see whether anything was entered.
    campo("DESCRICAO_PORTO")
        ->setValue(BuscaValor(QStringLiteral("TORVA_VEN.PORTO"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("SEQUENCIAL_PORTO"), QString(), campo("SEQUENCIAL_PORTO")->value()));
}

// ---- remittance customer ----

void TF_DigitacaoPedidoDetalhe::SpeedButton4Click()
{
    setFocusIfCan(DBEdit15);
    const platform::data::Field* representante = campo("CODIGO_REPRESENTANTE");
    QString sql = lit(orders::editor::kPesquisaClienteRemessa);
    PesquisaParametros parametros;
    // With an agent on the order, the condition and its parameter are added together, as neither
    // is of use without the other. Without an agent the marker stays in the text, where SQL reads
    // it as a comment, and the search is not limited to one agent.
    if (!representante->isNull()) {
        sql.replace(QStringLiteral("/*REPRESENTANTE*/"), lit(orders::editor::kCondicaoRepresentanteRemessa));
        parametros.emplace_back(QStringLiteral("CODIGO_REPRESENTANTE"), inteiro(representante));
    }
    const QVariant cliente = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(), parametros);
    if (!escolhido(cliente))
        return;
    campo("CODIGO_CLIENTE_REMESSA")->setValue(cliente);
    DBEdit15Exit();
}

void TF_DigitacaoPedidoDetalhe::DBEdit15Exit()
{
    if (campo("CODIGO_CLIENTE_REMESSA")->isNull()) {
        // The SEFAZ situation belongs to the remittance customer, so its panel goes when there is
        // none.
        tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(false);
        return;
    }
    // A code typed by hand has not been through the search, so it is looked up here together with
    // the order's agent.
    const auto q = frame::openQuery(lit(orders::editor::kClienteRemessa),
                                    {{"CODIGO_CLIENTE_REMESSA", campo("CODIGO_CLIENTE_REMESSA")->value()},
                                     {"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->value()}});
    if (!q->isEmpty()) {
        campo("RAZAO_SOCIAL_CLIENTE_REMESSA")->setValue(q->fieldByName(QStringLiteral("NOME"))->value());
        Cabecalho.ConsultaClienteNotaRemessaSituacaoSEFAZ();
        return;
    }
    // After the message both fields are emptied and the panel is hidden, so the order does not
    // keep a code that was not found. There is no abort: the user can go on without a remittance
    // customer.
    platform::ui::messageBox(QStringLiteral("Cliente não Encontrado"), MsgKind::Error, MsgButtons::Ok);
    campo("RAZAO_SOCIAL_CLIENTE_REMESSA")->clear();
    campo("CODIGO_CLIENTE_REMESSA")->clear();
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(false);
}

// ---- return note ----

void TF_DigitacaoPedidoDetalhe::b_nota_devClick()
{
    setFocusIfCan(DBNotaDevolucao);
    const QVariant nota = abrePesquisa(orders::editor::kPesquisaNotaDevolucao, 1, 4, 3,
                                       {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA")->value()}});
    if (!escolhido(nota))
        return;
    campo("NOTA_DEVOLUCAO")->setValue(nota);
    // A note picked in the search still goes through the exit handler, which checks that it
    // belongs to the order's customer; the search itself is given only the company.
    DBNotaDevolucaoExit();
}

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit()
{
    // Zero covers an order without a return note. The handler writes to the order's fields, so it
    // works only while the order is edited or inserted.
    if (campo("NOTA_DEVOLUCAO")->asFloat() == 0 || !(editando() || inserindo()))
        return;
    const auto q =
        frame::openQuery(lit(orders::editor::kNotaDevolucao), {{"NOTA_DEVOLUCAO", campo("NOTA_DEVOLUCAO")->value()},
                                                               {"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()}});
    if (q->isEmpty()) {
        // The flag is taken back before refuse, which ends the handler. Set afterwards, it would
        // keep its old value and the header could still count as complete.
        Cabecalho.NotaDevolucao_Ok = false;
        platform::ui::refuse(QStringLiteral("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente "
                                            "informado neste pedido! Por favor Verifique!"));
    }
    const QString numero = q->fieldByName(QStringLiteral("NUMERO_NOTA"))->asString();
    // Number 123 with series 1 gives "Nota: 123 Série: 1".
    campo("DESC_ENTRADA_DEV")
        ->setAsString(QStringLiteral("Nota: ") + numero + QStringLiteral(" Série: ")
                      + q->fieldByName(QStringLiteral("SERIE"))->asString());
    campo("NRO_NOTA_DEV")->setValue(q->fieldByName(QStringLiteral("NUMERO_NOTA"))->value());
    Cabecalho.NotaDevolucao_Ok = true;
    // The return note may have been the last part missing, so the header is tested again now that
    // its flag is set.
    adicionaSeCabecalhoCompleto();
}

// The statements of the delivery and freight fields.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheEntrega()
{
    using namespace orders::editor;
    // The remittance search is listed with its marker and the condition that can replace it, the
    // same pair that SpeedButton4Click puts together.
    return {
        {"TF_DigitacaoPedidoDetalhe.Q_ModalidadePadrao", kModalidadePadrao},
        {"TF_DigitacaoPedidoDetalhe.NotaAutorizadaPedido", kNotaAutorizadaPedido},
        {"TF_DigitacaoPedidoDetalhe.AtualizaPedidoCliente", kAtualizaPedidoCliente},
        {"TF_DigitacaoPedidoDetalhe.PesquisaLocalEntrega", kPesquisaLocalEntrega},
        {"TF_DigitacaoPedidoDetalhe.PesquisaSecao", kPesquisaSecao},
        {"TF_DigitacaoPedidoDetalhe.SecaoCliente", kSecaoCliente},
        {"TF_DigitacaoPedidoDetalhe.PesquisaPorto", kPesquisaPorto},
        {"TF_DigitacaoPedidoDetalhe.PesquisaClienteRemessa",
         kPesquisaClienteRemessa,
         platform::data::Runs::OnDemand,
         {{"/*REPRESENTANTE*/", kCondicaoRepresentanteRemessa}}},
        {"TF_DigitacaoPedidoDetalhe.ClienteRemessa", kClienteRemessa},
        {"TF_DigitacaoPedidoDetalhe.PesquisaNotaDevolucao", kPesquisaNotaDevolucao},
        {"TF_DigitacaoPedidoDetalhe.NotaDevolucao", kNotaDevolucao},
    };
}
