// The order editor's re-invoicing panel. The bulletin and the re-invoicing form are the suite's
// (FormBoletimOcorrencia, FormRefaturamentoBoletim); the manifest routines are reached through the link
// the module's start-up sets.
#include "orders/editor/PainelRefaturamento.h"

#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/BoletimRefaturamento.h"
#include "orders/CreditoCliente.h"
#include "orders/PedidoItens.h"
#include "orders/RomaneioRefaturamentoLink.h"
#include "orders/Statements.h"
#include "orders/editor/CasasDecimais.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// The bulletin's lines for the order's customer (or for any customer), per product and price, with the
// sold item they came from.
const char* const kBoletimItens = R"(SELECT /*PRG# 8339*/ B.SEQUENCIAL_PRODUTO,
       BO.OPERACAO,
       BO.ID_BOLETIM_OCORRENCIA_DEV,
       SUM(B.PESO) PESO_BO,
       SUM(B.QUANTIDADE) QUANTIDADE_BO,
       B.VALOR_UNITARIO VALOR_UNITARIO_BO,
       SUM(DECODE(B.CODIGO_UNIDADE_MEDIDA, 'KG', B.PESO, B.QUANTIDADE) * B.VALOR_UNITARIO) VALOR_TOTAL_BO,
       NVL(B.CODIGO_UNIDADE_MEDIDA, 'KG') CODIGO_UNIDADE_MEDIDA_BO,
       NVL(I.TIPO_UNIDADE_MEDIDA, 'P') TIPO_UNIDADE_MEDIDA,
       I.QUANTIDADE_EXPEDIDO,
       I.UNIDADE_MEDIDA_FATURAMENTO,
       I.PERMITE_CARREGAR_PRODUCAO_DIA,
       I.QUANTIDADE_FATURAMENTO,
       I.VALOR_UNITARIO,
       I.VALOR_UNITARIO_FATURAMENTO,
       I.VALOR_UNITARIO_TABELA,
       I.SEQUENCIAL_PRODUTO_FATURAMENTO,
       I.MODO_EMBARQUE,
       P.PESO_BRUTO,
       P.QUANTIDADE_EMBALAGEM,
       BO.TIPO_REFATURAMENTO,
       PM.RASTREABILIDADE_REFATURAMENTO,
       B.CLIENTE_DESTINO_REFATURAMENTO,
       TORVA_VEN.PESO_BRUTO_PRODUTO(B.SEQUENCIAL_PRODUTO, SUM(B.PESO), 0, SUM(B.QUANTIDADE)) QUANTIDADE_PESO_BRUTO_BO
  FROM TORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B
 INNER JOIN TORVA_VEN.BOLETIM_OCORRENCIA_DEV BO ON BO.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV
 INNER JOIN TORVA_VEN.MOTIVO_DEVOLUCAO_VENDA MD ON MD.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA
 INNER JOIN TORVA_VEN.PARAMETROS PM ON PM.CODIGO_EMPRESA = BO.CODIGO_EMPRESA
  LEFT JOIN TORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = B.SEQUENCIAL_ITEM_PEDIDO
 INNER JOIN TORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = NVL(I.SEQUENCIAL_PRODUTO, B.SEQUENCIAL_PRODUTO)
 WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV
   AND (B.CLIENTE_DESTINO_REFATURAMENTO = :CLIENTE_REFATURAMENTO OR B.CLIENTE_DESTINO_REFATURAMENTO IS NULL)
 GROUP BY B.SEQUENCIAL_PRODUTO, BO.OPERACAO, BO.ID_BOLETIM_OCORRENCIA_DEV, B.VALOR_UNITARIO,
          NVL(B.CODIGO_UNIDADE_MEDIDA, 'KG'), NVL(I.TIPO_UNIDADE_MEDIDA, 'P'), I.QUANTIDADE_EXPEDIDO,
          I.UNIDADE_MEDIDA_FATURAMENTO, I.PERMITE_CARREGAR_PRODUCAO_DIA, I.QUANTIDADE_FATURAMENTO, I.VALOR_UNITARIO,
          I.VALOR_UNITARIO_FATURAMENTO, I.VALOR_UNITARIO_TABELA, I.SEQUENCIAL_PRODUTO_FATURAMENTO, I.MODO_EMBARQUE,
          P.PESO_BRUTO, P.QUANTIDADE_EMBALAGEM, BO.TIPO_REFATURAMENTO, PM.RASTREABILIDADE_REFATURAMENTO,
          B.CLIENTE_DESTINO_REFATURAMENTO
 ORDER BY B.SEQUENCIAL_PRODUTO)";

// Run once per bulletin line by incluiItemBoletim, which copies the answer to the new item; a
// product without a row gives the item a null there.
const char* const kPermiteCarregarProducaoDia = R"(SELECT /*PRG #270*/ PERMITE_CARREGAR_PRODUCAO_DIA
  FROM TORVA_VEN.PRODUTO
 WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)";

// Only the presence of a row counts. It keeps a repeated import from adding a product twice, and
// because each item is written as soon as it is posted, a second bulletin line of the same product
// at another price is skipped too.
const char* const kProdutoNoPedido = R"(SELECT SEQUENCIAL_PRODUTO
  FROM TORVA_VEN.ITEM_PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)";

// Gives Q_IncluirItemRefaturamento its columns; new rows are appended to the result and written by
// the insert statement that follows. Every column filled in incluiItemBoletim must be listed here.
// EXPEDIDO is read but not bound, since the insert writes it as the constant 1.
const char* const kItemRefaturamento =
    R"(SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
       VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO,
       UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO,
       SEQUENCIAL_PRODUTO_FATURAMENTO, VALOR_UNITARIO_TABELA, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO,
       QUANTIDADE_PESO_BRUTO, TRAVA_QTDE_ITEM_REFATURADO
  FROM TORVA_VEN.ITEM_PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :P_SEQUENCIAL_PEDIDO)";

// Only inserts: a re-invoiced item is always shipped, its expedited units whole.
const char* const kItemRefaturamentoInsere = R"(INSERT INTO TORVA_VEN.ITEM_PEDIDO
  (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA,
   MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO, UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO,
   QUANTIDADE_FATURAMENTO, SEQUENCIAL_PRODUTO_FATURAMENTO, VALOR_UNITARIO_TABELA, QUANTIDADE_EXPEDIDO,
   QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, TRAVA_QTDE_ITEM_REFATURADO)
VALUES
  (:SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PEDIDO, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO, :TIPO_UNIDADE_MEDIDA,
   :MODO_EMBARQUE, :PERMITE_CARREGAR_PRODUCAO_DIA, 1, :UNIDADE_MEDIDA_FATURAMENTO, :VALOR_UNITARIO_FATURAMENTO,
   :QUANTIDADE_FATURAMENTO, :SEQUENCIAL_PRODUTO_FATURAMENTO, :VALOR_UNITARIO_TABELA, ROUND(:QUANTIDADE_EXPEDIDO),
   :QUANTIDADE_PESO, :QUANTIDADE_PESO_BRUTO, :TRAVA_QTDE_ITEM_REFATURADO))";

// Marks the header, not the items; importaBoletim runs it in its own transaction when the
// bulletin's company has RASTREABILIDADE_REFATURAMENTO at 0.
const char* const kPedidoExpedido =
    R"(UPDATE /*PRG #270*/ TORVA_VEN.PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// One row per component of the selected item's product; b_ComposicaoClick turns each
// SEQUENCIAL_PRODUTO_FILHO into an item of the order.
const char* const kComposicao = R"(SELECT /*PRG# 8339*/ SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE
  FROM TORVA_VEN.COMPOSICAO
 WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)";

const char* const kComponentePermiteCarregar =
    R"(SELECT /*PRG# 8339*/ PERMITE_CARREGAR_PRODUCAO_DIA FROM TORVA_VEN.PRODUTO
 WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)";

// A component enters with quantity 0, price 0 and shipping mode 'B'. Its key comes from the
// sequence inside the statement, whereas the import draws its number first because it fills a
// dataset record.
const char* const kInsereComponente = R"(INSERT /*PRG# 8339*/ INTO TORVA_VEN.ITEM_PEDIDO
  (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA,
   MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)
VALUES
  (TORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :SEQUENCIAL_PEDIDO, :SEQUENCIAL_PRODUTO, 0, 0, :TIPO_UNIDADE_MEDIDA, 'B',
   :PERMITE_CARREGAR_PRODUCAO_DIA))";

// Turns a null field into an invalid QVariant, so that a null column is passed on as null and not
// as a typed zero or empty text. The field has to exist in the dataset: the pointer is used
// without a test.
QVariant valorDe(const platform::data::Dataset& ds, const char* campo)
{
    const platform::data::Field* f = ds.fieldByName(lit(campo));
    return f->isNull() ? QVariant() : f->value();
}

// The outside forms are the suite's; without them the commands cannot run.
orders::BoletimRefaturamento& formRefaturamento()
{
    if (!FormRefaturamentoBoletim)
        throw std::runtime_error(
            "O formulário de refaturamento do boletim (FormRefaturamentoBoletim) não está disponível.");
    return *FormRefaturamentoBoletim;
}

// Reads the key from the record on which the bulletin form's dataset stands at the moment of the
// call. One click on B_AdicionaItens can call it twice, for the manifest and for the import, so
// both follow the form's current bulletin.
double boletimOcorrencia()
{
    if (!FormBoletimOcorrencia)
        throw std::runtime_error("O formulário do boletim de ocorrência (FormBoletimOcorrencia) não está disponível.");
    return FormBoletimOcorrencia->Boletim().fieldByName(QStringLiteral("id_boletim_ocorrencia_dev"))->asFloat();
}

// Tests the link at each use, so the module's start-up has to set it before the first command that
// saves an order being edited, not before the panel is built.
orders::RomaneioRefaturamento& rotinasRomaneio()
{
    if (!orders::romaneioRefaturamento())
        throw std::runtime_error("As rotinas de romaneio do refaturamento não estão disponíveis.");
    return *orders::romaneioRefaturamento();
}

} // namespace

namespace orders::editor {

// Builds the queries and their event chain but opens nothing and creates no widget; cria and monta
// do the visible part later. The screen is the QObject parent, so the panel is destroyed with it.
PainelRefaturamento::PainelRefaturamento(QWidget& tela, platform::data::Query* const& cabecalho,
                                         orders::PedidoItens& itens, orders::CreditoCliente& credito,
                                         platform::data::Query* const& cliente, Tela ligacoes)
    : QObject(&tela), tela_(tela), cabecalho_(cabecalho), itens_(itens), credito_(credito), cliente_(cliente),
      ligacoes_(std::move(ligacoes))
{
    using platform::data::Dataset;
    using platform::data::Query;
    const auto consulta = [this](const char* nome, const char* sql) {
        auto* q = new Query(&Data_Base(), this);
        q->setObjectName(lit(nome));
        q->setSqlText(lit(sql));
        return q;
    };
    Q_boletim_ocorrencia_dev_item = consulta("Q_boletim_ocorrencia_dev_item", kBoletimItens);
    Q_Composicao = consulta("Q_Composicao", kComposicao);
    Q_IncluirItemRefaturamento = consulta("Q_IncluirItemRefaturamento", kItemRefaturamento);
    // With cached updates a post stays in memory until aposIncluir applies it. The select is not
    // relied on for writing: the update object supplies the insert, and it has no statement for
    // changes or deletions here.
    Q_IncluirItemRefaturamento->setCachedUpdates(true);
    UpdQ_Item_Refaturado.setInsertSql(lit(kItemRefaturamentoInsere).split(u'\n'));
    Q_IncluirItemRefaturamento->setUpdateObject(&UpdQ_Item_Refaturado);
    // Each post of an imported item passes through these two hooks. The first checks the credit
    // and raises the order total; the second writes the row to the database. A refusal thrown by
    // the first therefore stops the item before anything of it is stored.
    Q_IncluirItemRefaturamento->beforePost.add([this](Dataset& ds) { antesDeIncluir(ds); });
    Q_IncluirItemRefaturamento->afterPost.add([this](Dataset&) { aposIncluir(); });
}

// Reads from the header's current record, so the screen must have set its header dataset before
// any handler runs.
platform::data::Field* PainelRefaturamento::campo(const char* nome) const { return cabecalho_->fieldByName(lit(nome)); }

// Has to run before monta, which lays out and connects the widgets made here. The composition
// button starts disabled, and b_ComposicaoClick tests that state again.
void PainelRefaturamento::cria()
{
    gbAdicionaItensBO = new QGroupBox(QString(), &tela_);
    gbAdicionaItensBO->setObjectName(QStringLiteral("gbAdicionaItensBO"));
    const auto botao = [this](const char* nome, const char* legenda, const char* dica) {
        auto* b = new QToolButton(&tela_);
        b->setObjectName(lit(nome));
        b->setText(lit(legenda));
        b->setToolTip(lit(dica));
        return b;
    };
    B_AdicionaItens = botao("B_AdicionaItens", "BO", "Inclui Produto do Boletim de Ocorrência");
    b_Composicao = botao("b_Composicao", "Cp", "Inclui Produto Composição");
    b_Composicao->setEnabled(false);
}

void PainelRefaturamento::monta(QVBoxLayout& botoes)
{
    // Adding the buttons to this layout makes them children of the group box, so the single
    // setVisible on the group hides or shows both.
    auto* bo = new QVBoxLayout(gbAdicionaItensBO);
    bo->setContentsMargins(2, 2, 2, 2);
    for (QToolButton* b : {B_AdicionaItens, b_Composicao}) {
        b->setFixedSize(30, 30);
        bo->addWidget(b);
    }
    gbAdicionaItensBO->setVisible(false);
    botoes.addWidget(gbAdicionaItensBO);
    using platform::ui::connectGuarded;
    // The handlers signal refusals and failures by throwing, and an exception must not leave a Qt
    // slot into the event loop; hence the guarded connection instead of a plain connect.
    connectGuarded(B_AdicionaItens, &QToolButton::clicked, this, [this] { B_AdicionaItensClick(); });
    connectGuarded(b_Composicao, &QToolButton::clicked, this, [this] { b_ComposicaoClick(); });
}

// ---- the bulletin's products ----

void PainelRefaturamento::B_AdicionaItensClick()
{
    // Taken once at the start, so the import below follows the state at the click even if the save
    // in between changes the button. With the button disabled, the method still checks the
    // customer's situation and reopens the items, but imports nothing.
    const bool importa = B_AdicionaItens->isEnabled();
    if (importa && cabecalho_->isEditing()) {
        // The form, the bulletin key and the manifest routines are all fetched before the save: if
        // one is unavailable, the exception comes before the order has been touched.
        orders::BoletimRefaturamento& form = formRefaturamento();
        const double boletim = boletimOcorrencia();
        orders::RomaneioRefaturamento& rotinas = rotinasRomaneio();
        ligacoes_.grava();
        // Read after the save, so that the manifest is generated for the key the saved order has.
        // The header then goes back into edit before the routines receive it through form.Pedido.
        const double pedido = campo("SEQUENCIAL_PEDIDO")->asFloat();
        try {
            form.Pedido = cabecalho_;
            cabecalho_->edit();
            rotinas.gerarRomaneioRefaturamento(form, boletim, pedido);
        } catch (const platform::Abort&) {
            throw;
        } catch (const std::exception& e) {
            // An abort was passed on above without undoing anything or showing a message. Any
            // other standard exception undoes the re-invoiced order for this key, shows the cause
            // and returns, so neither the situation check nor the import follows.
            rotinas.desfazerPedidoRefaturado(form, pedido);
            platform::ui::messageBox(QStringLiteral("Não foi possível incluir o pedido. \r\n")
                                         + QString::fromUtf8(e.what()),
                                     MsgKind::Error, MsgButtons::Ok);
            return;
        }
    }
    // Comes after the manifest and before the import: a refusal or a "no" here throws, and no
    // bulletin item is added.
    situacaoSintegra();
    if (importa)
        importaBoletim();
    ligacoes_.abreItens();
}

// Lets the order go on, or throws. 'B' is refused outright, 'N' needs the user's consent, and any
// other value passes silently.
void PainelRefaturamento::situacaoSintegra()
{
    const QString situacao = campo("SITUACAO_SINTEGRA")->asString();
    if (situacao == u"B")
        platform::ui::refuse(
            QStringLiteral("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz."));
    if (situacao != u"N")
        return;
    if (platform::ui::messageBox(QStringLiteral("Não foi possível consultar o Cliente na Sefaz.\r\n"
                                                "Deseja continuar a digitação do pedido?\r\n"
                                                "Obs.: Pode ocasionar problema ao enviar a nota para a Sefaz caso o "
                                                "cliente tenha restrição."),
                                 MsgKind::Question, MsgButtons::YesNo, QString())
        != platform::ui::Answer::Yes)
        throw platform::Abort();
    if (!cabecalho_->isEditing())
        cabecalho_->edit();
    // The consent is kept in the header as 'F', which is neither 'B' nor 'N', so the next click on
    // the same record does not ask again. The header must be in edit for this assignment, and the
    // value stays in its buffer until the header is saved.
    campo("SITUACAO_SINTEGRA")->setAsString(QStringLiteral("F"));
}

// Reads the bulletin's lines for the order's customer and offers them one by one to
// incluiItemBoletim. Each accepted item is committed separately, so a stop halfway does not take
// back the earlier ones.
void PainelRefaturamento::importaBoletim()
{
    platform::data::Query& linhas = *Q_boletim_ocorrencia_dev_item;
    linhas.close();
    linhas.paramByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV")).setAsFloat(boletimOcorrencia());
    // Lines destined for this customer are selected together with those that have no destination;
    // lines meant for another customer are left out.
    linhas.paramByName(QStringLiteral("CLIENTE_REFATURAMENTO")).setValue(campo("CODIGO_CLIENTE")->value());
    linhas.open();
    try {
        for (linhas.first(); !linhas.eof(); linhas.next())
            incluiItemBoletim(linhas);
    } catch (const platform::Abort&) {
        // A refused credit check has shown its warning; the items already added stay.
        if (Q_IncluirItemRefaturamento->isEditing())
            Q_IncluirItemRefaturamento->cancel();
    } catch (...) {
        // Any other failure stops the import too, and is reported: the items added so far stay.
        if (Q_IncluirItemRefaturamento->isEditing())
            Q_IncluirItemRefaturamento->cancel();
        // The exception skips the caller's own abreItens, so the list is reopened here to show the
        // items stored before the failure.
        ligacoes_.abreItens();
        throw;
    }
    // The loop ends past the last line, and the next test needs a current record. The query also
    // stays open on this first line because b_ComposicaoClick later takes the components' unit
    // type from it. The column tested belongs to the bulletin's company, so it is the same on
    // every line.
    linhas.first();
    if (!linhas.isEmpty() && linhas.fieldByName(QStringLiteral("RASTREABILIDADE_REFATURAMENTO"))->asInteger() == 0) {
        // The whole order is shipped at once, so the mark survives whatever the header's later save does.
        platform::data::TransactionScope tx(Data_Base());
        frame::execQuery(lit(kPedidoExpedido), {{"SEQUENCIAL_PEDIDO", campo("SEQUENCIAL_PEDIDO")->value()}});
        tx.commit();
    }
}

// Adds at most one item for a bulletin line. It leaves without a trace when the product is already
// on the order or nothing remains to re-invoice; otherwise it fills a record and posts it, which
// runs the credit check and the write.
void PainelRefaturamento::incluiItemBoletim(platform::data::Dataset& linha)
{
    const QVariant produto = linha.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value();
    const auto permite = frame::openQuery(lit(kPermiteCarregarProducaoDia), {{"SEQUENCIAL_PRODUTO", produto}});
    const QVariant permiteCarregar =
        permite->isEmpty() ? QVariant() : valorDe(*permite, "PERMITE_CARREGAR_PRODUCAO_DIA");
    const QVariant pedido = campo("SEQUENCIAL_PEDIDO")->value();
    try {
        if (frame::hasRows(lit(kProdutoNoPedido), {{"SEQUENCIAL_PEDIDO", pedido}, {"SEQUENCIAL_PRODUTO", produto}}))
            return;
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception&) {
        // A look-up that fails counts as no item of the product.
    }

    using platform::data::CallArg;
    using platform::data::ParamDirection;
    // The amounts to re-invoice come from the database package, by bulletin, product and
    // destination customer, not from the line's own sums. The line supplies prices, units and
    // shipping data.
    const QVariantMap saldo =
        Data_Base().call(QStringLiteral("TORVA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO"),
                         {CallArg{QStringLiteral("p_id_boletim_ocorrencia"),
                                  linha.fieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->value()},
                          CallArg{QStringLiteral("p_sequencial_produto"), produto},
                          CallArg{QStringLiteral("p_sequencial_pedido_refatura"), 0},
                          CallArg{QStringLiteral("p_cliente_destino"), valorDe(linha, "CLIENTE_DESTINO_REFATURAMENTO")},
                          CallArg{QStringLiteral("p_quantidade_refaturar"), QVariant(), ParamDirection::Out},
                          CallArg{QStringLiteral("p_peso_refaturar"), QVariant(), ParamDirection::Out},
                          CallArg{QStringLiteral("p_qtde_peso_bruto_refatura"), QVariant(), ParamDirection::Out}});
    const auto saida = [&](const char* nome) {
        for (auto it = saldo.begin(); it != saldo.end(); ++it)
            if (it.key().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    const double quantidade = saida("p_quantidade_refaturar").toDouble();
    const double peso = saida("p_peso_refaturar").toDouble();
    // Both amounts must be positive: a balance of 10 units with weight 0 adds nothing, and neither
    // does 30 of weight with 0 units.
    if (quantidade <= 0 || peso <= 0)
        return;

    // Drawn only after the skips above, so a line that adds nothing uses up no number.
    const double item = ProximoSequencial(QStringLiteral("TORVA_VEN.SQ_ITEM_PEDIDO"));
    platform::data::Query& q = *Q_IncluirItemRefaturamento;
    // Opened for the first accepted line and left open; later lines append to the same result.
    // Each record receives its order key explicitly, so it does not depend on this parameter.
    if (!q.isActive()) {
        q.paramByName(QStringLiteral("P_SEQUENCIAL_PEDIDO")).setValue(pedido);
        q.open();
    }
    q.append();
    const auto f = [&](const char* nome) { return q.fieldByName(lit(nome)); };
    // Works only for columns with the same name in the bulletin query and in the item; a null
    // stays null, as happens to the sold item's columns when the line has no sold item.
    const auto copia = [&](const char* nome) { f(nome)->setValue(valorDe(linha, nome)); };
    f("SEQUENCIAL_ITEM_PEDIDO")->setAsFloat(item);
    f("SEQUENCIAL_PEDIDO")->setValue(pedido);
    f("SEQUENCIAL_PRODUTO")->setValue(produto);
    // Type 'P' orders by weight. With a balance of 12 units weighing 30, QUANTIDADE becomes 30 for
    // 'P' and 12 for any other type. The bulletin query replaces a missing type with 'P', so
    // weight is the default.
    const bool porPeso = linha.fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->asString() == u"P";
    f("QUANTIDADE")->setAsFloat(porPeso ? peso : quantidade);
    f("QUANTIDADE_PESO_BRUTO")->setValue(saida("p_qtde_peso_bruto_refatura"));
    for (const char* nome :
         {"VALOR_UNITARIO", "TIPO_UNIDADE_MEDIDA", "VALOR_UNITARIO_TABELA", "UNIDADE_MEDIDA_FATURAMENTO",
          "VALOR_UNITARIO_FATURAMENTO", "SEQUENCIAL_PRODUTO_FATURAMENTO"})
        copia(nome);
    f("PERMITE_CARREGAR_PRODUCAO_DIA")->setValue(permiteCarregar);
    // The sold item's invoicing quantity decides only whether there is one; the amount itself
    // comes from the bulletin line. With PESO_BO 30 and QUANTIDADE_BO 12, a line in 'KG' gets 30
    // and one in another unit gets 12, while a null stays null.
    if (linha.fieldByName(QStringLiteral("QUANTIDADE_FATURAMENTO"))->isNull())
        f("QUANTIDADE_FATURAMENTO")->setValue(QVariant());
    else
        f("QUANTIDADE_FATURAMENTO")
            ->setValue(linha.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA_BO"))->asString() == u"KG"
                           ? valorDe(linha, "PESO_BO")
                           : valorDe(linha, "QUANTIDADE_BO"));
    // Needs both the company's parameter and a sold item whose mode is not 'B'. The four fields
    // below follow from it and must stay consistent: for 12 units weighing 30, a tracked item gets
    // 'L', 1, 0 and 0, and any other gets 'B', 0, 12 and 30.
    const bool rastreado = linha.fieldByName(QStringLiteral("RASTREABILIDADE_REFATURAMENTO"))->asInteger() != 0
                           && linha.fieldByName(QStringLiteral("MODO_EMBARQUE"))->asString() != u"B";
    f("MODO_EMBARQUE")->setAsString(rastreado ? QStringLiteral("L") : QStringLiteral("B"));
    f("TRAVA_QTDE_ITEM_REFATURADO")->setAsInteger(rastreado ? 1 : 0);
    f("QUANTIDADE_EXPEDIDO")->setAsFloat(rastreado ? 0 : quantidade);
    f("QUANTIDADE_PESO")->setAsFloat(rastreado ? 0 : peso);
    // Runs antesDeIncluir and then aposIncluir before returning. A refusal leaves the record
    // unposted, and importaBoletim cancels it.
    q.post();
}

// Tests the item against the customer's limits and then adds its value to the order total. A
// refusal throws before the total is reached, so a refused item does not count in it.
void PainelRefaturamento::antesDeIncluir(platform::data::Dataset& DataSet)
{
    // Rounded to cents before it is checked and summed: 12.5 at 3.333 gives 41.6625, which counts
    // as 41.66.
    const double valor =
        ArredondaCasasDecimais(2, DataSet.fieldByName(QStringLiteral("QUANTIDADE"))->asFloat()
                                      * DataSet.fieldByName(QStringLiteral("VALOR_UNITARIO"))->asFloat());
    if (DataSet.state() == platform::data::DatasetState::Insert && valor > 0) {
        // Closed and reopened for each new item with a value, so the limits are tested on figures
        // read after the previous item was stored.
        credito_.Q_Credito_Cliente->close();
        credito_.AbreCliente();
        const QString advertencia = QStringLiteral(".:: Advertência ::.");
        const auto recusa = [&](const char* texto) {
            platform::ui::refuse(QString::fromUtf8(texto), MsgKind::Warning, nullptr, advertencia);
        };
        // The import's own record is not the editor's item list: the limit is not written on any item.
        if (credito_.UltrapassouLimiteCredito(valor, false))
            recusa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
        // Chooses which second limit applies: 'D' means the daily one, and anything else,
        // including an empty customer dataset, means the one per order. The general credit limit
        // is tested first in both cases.
        const bool porDia =
            !cliente_->isEmpty() && cliente_->fieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->asString() == u"D";
        if (!porDia && credito_.UltrapassouLimitePedido(valor))
            recusa("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
        if (porDia && credito_.UltrapassouLimiteDia(valor))
            recusa("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
    }
    if (!cabecalho_->isEditing())
        cabecalho_->edit();
    // The sum goes into the header's edit buffer, not to the database: a total of 100.00 with an
    // item of 41.66 becomes 141.66 and is stored with the header's next save.
    platform::data::Field* total = campo("VALOR_TOTAL");
    total->setAsFloat(total->asFloat() + valor);
}

// Writes the one item just posted in a transaction of its own. The cached change is released only
// after the database commit; if it stayed pending, the next item's applyUpdates would meet it
// again.
void PainelRefaturamento::aposIncluir()
{
    platform::data::TransactionScope tx(Data_Base());
    Q_IncluirItemRefaturamento->applyUpdates();
    tx.commit();
    Q_IncluirItemRefaturamento->commitUpdates();
}

// ---- composition ----

void PainelRefaturamento::b_ComposicaoClick()
{
    // Leaves silently when there is no stored item to replace; an item still being inserted has no
    // row in the database to delete.
    if (!b_Composicao->isEnabled() || !itens_.Q_Item_Pedido->isActive() || itens_.Q_Item_Pedido->isEmpty()
        || itens_.Q_Item_Pedido->state() == platform::data::DatasetState::Insert)
        return;
    // An order being edited is saved first, since the components are inserted directly in the
    // database and refer to its key. The form then gets the header, which goes back into edit. An
    // order that is not being edited needs neither the save nor the form.
    if (cabecalho_->isEditing()) {
        orders::BoletimRefaturamento& form = formRefaturamento();
        ligacoes_.grava();
        form.Pedido = cabecalho_;
        cabecalho_->edit();
    }
    // The components' unit comes from the bulletin lines of an earlier import in this editor.
    if (!Q_boletim_ocorrencia_dev_item->isActive())
        throw std::runtime_error("Inclua antes os produtos do boletim de ocorrência (Q_boletim_ocorrencia_dev_item "
                                 "não está aberto).");
    // Taken from the bulletin query's current record, the first line after a completed import, and
    // given to every component whatever its own product is.
    const QVariant tipoUnidade = valorDe(*Q_boletim_ocorrencia_dev_item, "TIPO_UNIDADE_MEDIDA");
    Q_Composicao->close();
    Q_Composicao->paramByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
        .setValue(itens_.Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value());
    Q_Composicao->open();
    // Tested before the deletion, so a product without components keeps its item.
    if (Q_Composicao->isEmpty())
        platform::ui::refuse(QStringLiteral("Este produto não possui composição!"), MsgKind::Information);

    // The item and its components change together: a failure leaves the item in place.
    const QVariant pedido = campo("SEQUENCIAL_PEDIDO")->value();
    try {
        platform::data::TransactionScope tx(Data_Base());
        itens_.Q_Item_Pedido->deleteRecord();
        // The list works with cached updates, so the deletion reaches the database only here,
        // inside the same transaction as the inserts that follow.
        itens_.Q_Item_Pedido->applyUpdates();
        for (Q_Composicao->first(); !Q_Composicao->eof(); Q_Composicao->next()) {
            const QVariant componente = valorDe(*Q_Composicao, "SEQUENCIAL_PRODUTO_FILHO");
            const auto permite =
                frame::openQuery(lit(kComponentePermiteCarregar), {{"SEQUENCIAL_PRODUTO", componente}});
            frame::execQuery(lit(kInsereComponente),
                             {{"SEQUENCIAL_PEDIDO", pedido},
                              {"SEQUENCIAL_PRODUTO", componente},
                              {"TIPO_UNIDADE_MEDIDA", tipoUnidade},
                              {"PERMITE_CARREGAR_PRODUCAO_DIA",
                               permite->isEmpty() ? QVariant() : valorDe(*permite, "PERMITE_CARREGAR_PRODUCAO_DIA")}});
        }
        tx.commit();
    } catch (...) {
        // The uncommitted transaction covers the database side; this drops the pending deletion
        // from the dataset, and reopening the list shows the stored items again before the error
        // goes on.
        itens_.Q_Item_Pedido->cancelUpdates();
        ligacoes_.abreItens();
        throw;
    }
    ligacoes_.abreItens();
}

} // namespace orders::editor

// The re-invoicing statements.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheRefaturamento()
{
    // Pairs each name with the same constant the panel runs, so a changed statement needs no
    // second edit here, but a new one has to be added by hand.
    return {
        {"TF_DigitacaoPedidoDetalhe.Q_boletim_ocorrencia_dev_item", kBoletimItens},
        {"TF_DigitacaoPedidoDetalhe.PermiteCarregarProducaoDia", kPermiteCarregarProducaoDia},
        {"TF_DigitacaoPedidoDetalhe.ProdutoNoPedido", kProdutoNoPedido},
        {"TF_DigitacaoPedidoDetalhe.Q_IncluirItemRefaturamento", kItemRefaturamento},
        {"TF_DigitacaoPedidoDetalhe.UpdQ_Item_Refaturado (insert)", kItemRefaturamentoInsere},
        {"TF_DigitacaoPedidoDetalhe.PedidoExpedido", kPedidoExpedido},
        {"TF_DigitacaoPedidoDetalhe.Q_Composicao", kComposicao},
        {"TF_DigitacaoPedidoDetalhe.ComponentePermiteCarregar", kComponentePermiteCarregar},
        {"TF_DigitacaoPedidoDetalhe.InsereComponente", kInsereComponente},
    };
}
