/*
 * Lists the cuts of a customer's order items, pending and discarded, and lets the user discard the
 * ticked ones or bring them back into the open order. Ticks live in the pending query; ticados()
 * copies the ticked item keys to the IN-list table, and the SQL that follows picks its rows from
 * there. Discarding stamps those items. Reclaiming first tests the customer's credit, then moves
 * the boxes that the stock covers, cut by cut, in one transaction. The customer and order come
 * from the order register's current row, and the credit test borrows the editor's customer query.
 */
#include "orders/cortes/TF_DigitacaoPedidoListaCortesProdutos.h"

#include "base/Componentes.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/RadioGroup.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

platform::ui::FormInstance<TF_DigitacaoPedidoListaCortesProdutos> F_DigitacaoPedidoListaCortesProdutos;

namespace {

using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// The IN-list key of the ticked cut items.
constexpr int kChaveCortes = 19;

// A cut in kilograms and in boxes, whichever unit it was typed in: a box cut weighed at the stock's mean box
// weight, a kilogram cut counted in boxes rounded up.
#define CORTE_EM_PESO_E_CAIXAS                                                                                         \
    "               DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', IP.QUANTIDADE_CORTE,\n"                                        \
    "                      ROUND(IP.QUANTIDADE_CORTE * IP.PESO_MEDIO_ESTOQUE, 3)) PESO_CORTE,\n"                       \
    "               DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE_CORTE,\n"                                        \
    "                      ROUND(IP.QUANTIDADE_CORTE / NULLIF(IP.PESO_MEDIO_ESTOQUE, 0) + 0.499)) QTDE_CORTE,\n"

// An order item with its order and its product.
#define ITEM_COM_PEDIDO_E_PRODUTO                                                                                      \
    "          FROM TORVA_VEN.ITEM_PEDIDO IP\n"                                                                        \
    "         INNER JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"                           \
    "         INNER JOIN TORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"

// Pending cuts of products the stock function has a row for. A cut counts in boxes (QTDE_CORTE of the whole
// cut: rounded up, a fraction below 0.001 box dropped) and is pending while those exceed the boxes already
// reclaimed; the list shows what is left of it, in boxes and in its share of the cut's kilograms. A weight cut
// without an average box weight has no box count: it stays listed, to be discarded. The customer 0 lists every
// customer's cuts.
const char* const kPendentes =
    R"(SELECT /*PRG #8959*/ 0 FLAG, Y.*,
       ROUND(DECODE(Y.UNIDADE_MEDIDA_PRODUTO, 'KG', Y.PESO_CORTE, Y.QTDE_CORTE) * Y.VALOR_UNITARIO, 2) VALOR_TOTAL_ITEM
  FROM (SELECT X.CODIGO_PRODUTO, X.DESCRICAO_PRODUTO, X.UNIDADE_MEDIDA_PRODUTO, X.NUMERO_PEDIDO,
               DECODE(X.QUANTIDADE_RESGATADA, 0, X.PESO_CORTE,
                      ROUND(X.PESO_CORTE * (X.QTDE_CORTE - X.QUANTIDADE_RESGATADA) / X.QTDE_CORTE, 3)) PESO_CORTE,
               X.QTDE_CORTE - X.QUANTIDADE_RESGATADA QTDE_CORTE, X.CODIGO_UNIDADE_MEDIDO, X.VALOR_UNITARIO,
               E.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA, E.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO,
               X.DATA_CORTE, X.USUARIO_CORTE, X.JUSTIFICATIVA_CORTE, X.DATA_DESCARTE, X.USUARIO_DESCARTE,
               X.SEQUENCIAL_ITEM_PEDIDO
          FROM (SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, P.CODIGO_EMPRESA, PR.CODIGO_MATERIAL,
                       PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, PR.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRODUTO,
                       P.NUMERO_PEDIDO, IP.VALOR_UNITARIO, IP.DATA_CORTE, IP.USUARIO_CORTE, IP.JUSTIFICATIVA_CORTE,
                       IP.DATA_DESCARTE, IP.USUARIO_DESCARTE, NVL(IP.QUANTIDADE_RESGATADA, 0) QUANTIDADE_RESGATADA,
)" CORTE_EM_PESO_E_CAIXAS
    R"(                       DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'UN') CODIGO_UNIDADE_MEDIDO
)" ITEM_COM_PEDIDO_E_PRODUTO R"(                 WHERE IP.DATA_DESCARTE IS NULL
                   AND IP.USUARIO_DESCARTE IS NULL
                   AND IP.QUANTIDADE_CORTE > 0
                   AND (P.CODIGO_CLIENTE = :CODIGO_CLIENTE OR :CODIGO_CLIENTE = 0)
                   AND (P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO OR :LISTA_PEDIDOS <> 1)) X,
               TABLE(TORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(X.CODIGO_EMPRESA, 0, X.CODIGO_MATERIAL, TRUNC(SYSDATE))) E
         WHERE E.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO
           AND (X.QTDE_CORTE > X.QUANTIDADE_RESGATADA OR X.QTDE_CORTE IS NULL)) Y
 ORDER BY TO_NUMBER(Y.CODIGO_PRODUTO), Y.DATA_CORTE)";

// What was discarded: the part of each cut that had not been reclaimed.
const char* const kDescartados = R"(SELECT /*PRG #8959*/ X.CODIGO_PRODUTO, X.DESCRICAO_PRODUTO, X.NUMERO_PEDIDO,
       DECODE(X.QUANTIDADE_RESGATADA, 0, X.PESO_CORTE,
              ROUND(X.PESO_CORTE * (X.QTDE_CORTE - X.QUANTIDADE_RESGATADA) / X.QTDE_CORTE, 3)) PESO_CORTE,
       X.QTDE_CORTE - X.QUANTIDADE_RESGATADA QTDE_CORTE, X.CODIGO_UNIDADE_MEDIDO, X.VALOR_UNITARIO, X.DATA_DESCARTE,
       X.USUARIO_DESCARTE
  FROM (SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, P.NUMERO_PEDIDO,
)" CORTE_EM_PESO_E_CAIXAS R"(               NVL(IP.QUANTIDADE_RESGATADA, 0) QUANTIDADE_RESGATADA,
               DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'UN') CODIGO_UNIDADE_MEDIDO,
               IP.VALOR_UNITARIO, IP.DATA_DESCARTE, IP.USUARIO_DESCARTE
)" ITEM_COM_PEDIDO_E_PRODUTO R"(         WHERE IP.DATA_DESCARTE IS NOT NULL
           AND IP.USUARIO_DESCARTE IS NOT NULL
           AND (P.CODIGO_CLIENTE = :CODIGO_CLIENTE OR :CODIGO_CLIENTE = 0)
           AND (P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO OR :LISTA_PEDIDOS <> 1)) X
 ORDER BY TO_NUMBER(X.CODIGO_PRODUTO), X.DATA_DESCARTE DESC)";

// The 19 is kChaveCortes written out, so both must change together. The reclaimed count is left
// alone: of a cut of 5 boxes with 2 reclaimed, the discarded list shows 3.
const char* const kDescarta = R"(UPDATE /*PRG #8959*/ TORVA_VEN.ITEM_PEDIDO
   SET DATA_DESCARTE = SYSDATE, USUARIO_DESCARTE = USER
 WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT C.NUMERO FROM TORVA.CLAUSULA_IN C WHERE C.CHAVE = 19))";

// The ticked cuts (whole, in kilograms and boxes, with the boxes already reclaimed) and what the stock has of
// their products.
const char* const kResgates =
    R"(SELECT /*PRG #8959*/ X.*, E.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA,
       E.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO
  FROM (SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, P.CODIGO_EMPRESA, PR.CODIGO_MATERIAL,
               IP.QUANTIDADE_CORTE, IP.VALOR_UNITARIO, IP.MODO_EMBARQUE, IP.VALOR_UNITARIO_TABELA,
               IP.TIPO_UNIDADE_MEDIDA, NVL(IP.QUANTIDADE_RESGATADA, 0) QUANTIDADE_RESGATADA,
)" CORTE_EM_PESO_E_CAIXAS R"(               DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'UN') CODIGO_UNIDADE_MEDIDO
)" ITEM_COM_PEDIDO_E_PRODUTO
    R"(         WHERE IP.SEQUENCIAL_ITEM_PEDIDO IN (SELECT C.NUMERO FROM TORVA.CLAUSULA_IN C WHERE C.CHAVE = 19)) X,
       TABLE(TORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(X.CODIGO_EMPRESA, 0, X.CODIGO_MATERIAL, TRUNC(SYSDATE))) E
 WHERE E.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO
 ORDER BY X.SEQUENCIAL_ITEM_PEDIDO)";

// An order can hold the same product more than once; the sort makes the lowest item number the one
// that receives the boxes. The unit comes along because the quantity must be given in it.
const char* const kItemDoProduto = R"(SELECT /*PRG #8959*/ SEQUENCIAL_ITEM_PEDIDO, TIPO_UNIDADE_MEDIDA
  FROM TORVA_VEN.ITEM_PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
 ORDER BY SEQUENCIAL_ITEM_PEDIDO)";

// The right-hand sides of an Oracle UPDATE see the old row, which is why the sum is repeated in
// the DECODE. An item that was cut to 0 and marked EXPEDIDO 1 goes back to 0 here: 0 + 5 gives
// quantity 5 and EXPEDIDO 0.
const char* const kAumentaItem = R"(UPDATE /*PRG #8959*/ TORVA_VEN.ITEM_PEDIDO
   SET QUANTIDADE = NVL(QUANTIDADE, 0) + :ACRESCIMO,
       EXPEDIDO = DECODE(NVL(QUANTIDADE, 0) + :ACRESCIMO, 0, 1, 0)
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)";

// Used when the open order has no item of the product. Price, shipping mode and unit are carried
// over from the item that was cut, so the quantity has to be in that item's unit.
const char* const kNovoItem = R"(INSERT /*PRG #8959*/ INTO TORVA_VEN.ITEM_PEDIDO
       (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO, QUANTIDADE, VALOR_UNITARIO, MODO_EMBARQUE,
        VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA)
VALUES (TORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_PEDIDO, :QUANTIDADE, :VALOR_UNITARIO,
        :MODO_EMBARQUE, :VALOR_UNITARIO_TABELA, :TIPO_UNIDADE_MEDIDA))";

// Adds to the count instead of setting it, so one cut can be reclaimed in several goes. The count
// is in boxes for weight items too.
const char* const kResgatada = R"(UPDATE /*PRG #8959*/ TORVA_VEN.ITEM_PEDIDO
   SET QUANTIDADE_RESGATADA = NVL(QUANTIDADE_RESGATADA, 0) + :CAIXAS
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)";

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// Reads the order register's current row, so F_DigitacaoPedido must exist and stay on the open
// order while this form works.
platform::data::Field* pedido(const char* nome) { return F_DigitacaoPedido->MainTable->fieldByName(lit(nome)); }

// Calls must come in pairs: the mode belongs to the database session and would otherwise outlast
// the statement it was meant for.
void replicacao(platform::data::Session& s, bool ligada)
{
    s.call(ligada ? QStringLiteral("TORVA.PKG_RPL.ENABLE_REPLICATION_MODE")
                  : QStringLiteral("TORVA.PKG_RPL.DISABLE_REPLICATION_MODE"),
           std::vector<platform::data::CallArg>{});
}

// One ticked cut into the open order. Only the boxes not yet reclaimed come back, as far as the stock covers
// them; a weight item takes their share of the cut's kilograms. The order's first item of the product takes
// them, else a new item, and the cut counts them as reclaimed.
void resgata(platform::data::Session& s, const platform::data::Query& corte, const QVariant& pedidoAberto)
{
    const auto v = [&](const char* nome) { return corte.fieldByName(lit(nome)); };
    const double qtdeCorte = v("QTDE_CORTE")->asFloat();
    const double pesoCorte = v("PESO_CORTE")->asFloat();
    // A worked case: a cut of 10 boxes and 100 kg with 4 reclaimed leaves 6 pending. If the stock
    // has 5, then 5 boxes come back, and the count rises from 4 to 9, so one box stays pending.
    const double pendente = qtdeCorte - v("QUANTIDADE_RESGATADA")->asFloat();
    const double caixas = std::min(pendente, v("DISPONIVEL_CAIXA")->asFloat());
    if (caixas <= 0)
        return; // nothing left to reclaim, or no box count to reclaim by
    // Gives the boxes in the unit of the receiving item. In the case above a weight item gets 100
    // * 5 / 10 = 50 kg, a unit item 5.
    const auto quantidadeEm = [&](const QString& tipo) {
        // A cut taken back whole keeps its exact kilograms and skips the division. Dividing is
        // possible otherwise, since a pending box count above zero needs a cut count above zero.
        if (tipo == u"P")
            return caixas == qtdeCorte ? pesoCorte : pesoCorte * caixas / qtdeCorte;
        return caixas;
    };
    const auto alvo = frame::openQuery(lit(kItemDoProduto), {{"SEQUENCIAL_PEDIDO", pedidoAberto},
                                                             {"SEQUENCIAL_PRODUTO", v("SEQUENCIAL_PRODUTO")->value()}});
    if (!alvo->isEmpty()) {
        // The unit is that of the item found, field 1, which may differ from the unit in which the
        // cut was made.
        frame::execQuery(lit(kAumentaItem), {{"ACRESCIMO", quantidadeEm(alvo->field(1)->asString())},
                                             {"SEQUENCIAL_ITEM_PEDIDO", alvo->field(0)->value()}});
    } else {
        // Here the new item takes the cut's own unit, so quantity and price stay in the terms of
        // the item they came from.
        frame::execQuery(lit(kNovoItem), {{"SEQUENCIAL_PRODUTO", v("SEQUENCIAL_PRODUTO")->value()},
                                          {"SEQUENCIAL_PEDIDO", pedidoAberto},
                                          {"QUANTIDADE", quantidadeEm(v("TIPO_UNIDADE_MEDIDA")->asString())},
                                          {"VALOR_UNITARIO", v("VALOR_UNITARIO")->value()},
                                          {"MODO_EMBARQUE", v("MODO_EMBARQUE")->value()},
                                          {"VALOR_UNITARIO_TABELA", v("VALOR_UNITARIO_TABELA")->value()},
                                          {"TIPO_UNIDADE_MEDIDA", v("TIPO_UNIDADE_MEDIDA")->value()}});
    }
    // Switched on just for the count. The changes to the open order's items above are written in
    // normal mode.
    replicacao(s, true);
    try {
        frame::execQuery(lit(kResgatada),
                         {{"CAIXAS", caixas}, {"SEQUENCIAL_ITEM_PEDIDO", v("SEQUENCIAL_ITEM_PEDIDO")->value()}});
    } catch (...) {
        // Off again before the error goes on, so that the session is not left in replication mode.
        replicacao(s, false);
        throw;
    }
    replicacao(s, false);
}

} // namespace

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(QWidget* owner) : TF_Single_Form5(owner)
{
    createComponents();
    createLayout();
}

void TF_DigitacaoPedidoListaCortesProdutos::createComponents()
{
    using platform::data::Dataset;
    using platform::ui::GridColumn;
    setObjectName(QStringLiteral("F_DigitacaoPedidoListaCortesProdutos"));
    setWindowTitle(QStringLiteral("Lista de Cortes de Produtos"));

    Q_Pendentes = new platform::data::Query(&Data_Base(), this);
    Q_Pendentes->setObjectName(QStringLiteral("Q_Pendentes"));
    Q_Pendentes->setSqlText(lit(kPendentes));
    // FLAG is a constant 0 in the select and has no column behind it. Cached updates let the ticks
    // be edited and posted in the dataset; they are lost when the query is reopened.
    Q_Pendentes->setCachedUpdates(true);
    Q_Pendentes->setUpdateObject(&UpdQ_Pendentes);
    // The parameters are filled at each opening, so closing and opening a list is enough to apply
    // a changed filter.
    Q_Pendentes->beforeOpen.add([this](Dataset& ds) { Q_PendentesBeforeOpen(ds); });
    Q_Pendentes->afterOpen.add([this](Dataset& ds) { Q_PendentesAfterOpen(ds); });
    Q_Descartados = new platform::data::Query(&Data_Base(), this);
    Q_Descartados->setObjectName(QStringLiteral("Q_Descartados"));
    Q_Descartados->setSqlText(lit(kDescartados));
    Q_Descartados->beforeOpen.add([this](Dataset& ds) { Q_DescartadosBeforeOpen(ds); });
    Q_Descartados->afterOpen.add([this](Dataset& ds) { Q_DescartadosAfterOpen(ds); });

    rdgTipoFiltro = new platform::ui::RadioGroup(this);
    rdgTipoFiltro->setObjectName(QStringLiteral("rdgTipoFiltro"));
    rdgTipoFiltro->setItems({QStringLiteral("Todos"), QStringLiteral("Meu Pedido")});
    // Set before the click handler is connected, so that the choice of the default does not open
    // the lists while the form is still being built.
    rdgTipoFiltro->setItemIndex(0);

    pgcCortes = new QTabWidget(this);
    pgcCortes->setObjectName(QStringLiteral("pgcCortes"));
    tsPendentes = new QWidget(pgcCortes);
    tsPendentes->setObjectName(QStringLiteral("tsPendentes"));
    tsDescartados = new QWidget(pgcCortes);
    tsDescartados->setObjectName(QStringLiteral("tsDescartados"));
    pgcCortes->addTab(tsPendentes, QStringLiteral("Pendentes"));
    pgcCortes->addTab(tsDescartados, QStringLiteral("Descartados"));

    using Colunas = std::vector<std::pair<const char*, const char*>>;
    // Builds one grid from pairs of field and caption. Columns appear in the order of the list.
    const auto grade = [](QWidget* pai, const char* nome, platform::data::Query* ds, const Colunas& colunas) {
        auto* g = new platform::ui::DataGrid(pai);
        g->setObjectName(lit(nome));
        g->setDataset(ds);
        for (const auto& [campo, titulo] : colunas) {
            GridColumn c{lit(campo)};
            c.caption = lit(titulo);
            // The tick column is the one that is made editable.
            if (QLatin1String(campo) == QLatin1String("FLAG")) {
                c.tick = true;
                c.readOnly = false;
            }
            g->addColumn(c);
        }
        return g;
    };
    // The cut, as both lists show it.
    const Colunas corte{{"CODIGO_PRODUTO", "Código"},
                        {"DESCRICAO_PRODUTO", "Descrição"},
                        {"NUMERO_PEDIDO", "Pedido"},
                        {"QTDE_CORTE", "Qtde"},
                        {"PESO_CORTE", "KG"},
                        {"CODIGO_UNIDADE_MEDIDO", "Unid."},
                        {"VALOR_UNITARIO", "Vlr. Unit."}};
    // Puts the shared cut columns between those before and after them. The first list is taken by
    // value, so the caller's list is not changed.
    const auto com = [&](Colunas antes, const Colunas& depois) {
        antes.insert(antes.end(), corte.begin(), corte.end());
        antes.insert(antes.end(), depois.begin(), depois.end());
        return antes;
    };
    cxGridPendentes = grade(tsPendentes, "cxGridPendentes", Q_Pendentes,
                            com({{"FLAG", "..."}}, {{"VALOR_TOTAL_ITEM", "Vlr. Total Item"},
                                                    {"DISPONIVEL_CAIXA", "Qtde"},
                                                    {"DISPONIVEL_PESO", "KG"},
                                                    {"DATA_CORTE", "Data Corte"},
                                                    {"USUARIO_CORTE", "Usuário Corte"},
                                                    {"SEQUENCIAL_ITEM_PEDIDO", ""},
                                                    {"JUSTIFICATIVA_CORTE", "Justificativa Corte"}}));
    cxGridPendentes->setReadOnly(false); // the tick only
    // The item key has no caption and stays hidden.
    cxGridPendentes->setColumnVisible(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), false);
    // The captions Qtde and KG occur twice in this grid, for the cut and for the stock; the bands
    // above them tell the two pairs apart.
    cxGridPendentes->addBand(QStringLiteral("Corte"), {QStringLiteral("QTDE_CORTE"), QStringLiteral("PESO_CORTE")});
    cxGridPendentes->addBand(QStringLiteral("Estoque Diponível"),
                             {QStringLiteral("DISPONIVEL_CAIXA"), QStringLiteral("DISPONIVEL_PESO")});
    cxGridDescartados = grade(tsDescartados, "cxGridDescartados", Q_Descartados,
                              com({}, {{"DATA_DESCARTE", "Data Descarte"}, {"USUARIO_DESCARTE", "Usuário Descarte"}}));
    cxGridDescartados->setReadOnly(true);
    cxGridDescartados->addBand(QStringLiteral("Corte"), {QStringLiteral("QTDE_CORTE"), QStringLiteral("PESO_CORTE")});
    using platform::ui::SummaryKind;
    for (const char* soma : {"QTDE_CORTE", "PESO_CORTE", "DISPONIVEL_CAIXA", "DISPONIVEL_PESO"}) {
        const QString mascara = QLatin1String(soma).endsWith(QLatin1String("PESO")) ? QStringLiteral("###,##0.000")
                                                                                    : QStringLiteral("###,##0");
        cxGridPendentes->addSummary({lit(soma), SummaryKind::Sum, mascara, lit(soma)});
        // The discarded list has no stock columns, so it gets the sums of the cut fields alone.
        if (QLatin1String(soma).endsWith(QLatin1String("CORTE")))
            cxGridDescartados->addSummary({lit(soma), SummaryKind::Sum, mascara, lit(soma)});
    }

    const auto lateral = [this](const char* nome, const char* titulo) {
        auto* b = new QToolButton(tsPendentes);
        b->setObjectName(lit(nome));
        b->setText(lit(titulo));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFixedWidth(110);
        return b;
    };
    btnSelecionarTodos = lateral("btnSelecionarTodos", "Selecionar Todos");
    btnDesmarcarTodos = lateral("btnDesmarcarTodos", "Desmarcar Todos");
    btnInverterSelecao = lateral("btnInverterSelecao", "Inverter Seleção");
    btnRecuperar = base::addToolButton(Bar, QStringLiteral("btnRecuperar"), QStringLiteral("&Recuperar"),
                                       QStringLiteral("Recuperar Produto"), 80, 26);
    btnDescartar = base::addToolButton(Bar, QStringLiteral("btnDescartar"), QStringLiteral("&Descartar"),
                                       QStringLiteral("Descartar Produto"), 80, 26);
    Recuperar1 = base::addMenuItem(this, PopupMenu3, QStringLiteral("Recuperar1"), QStringLiteral("Recuperar "));
    Descartar1 = base::addMenuItem(this, PopupMenu3, QStringLiteral("Descartar1"), QStringLiteral("Descartar"));
    // Each entry goes directly in front of Sair1, so Recuperar stays before Descartar and the exit
    // entry follows both.
    for (QAction* a : {Recuperar1, Descartar1}) {
        PopupMenu3->removeAction(a);
        PopupMenu3->insertAction(Sair1, a);
    }

    using platform::ui::connectGuarded;
    connectGuarded(rdgTipoFiltro, &platform::ui::RadioGroup::itemClicked, this, [this] { rdgTipoFiltroClick(); });
    connectGuarded(btnSelecionarTodos, &QToolButton::clicked, this, [this] { btnSelecionarTodosClick(); });
    connectGuarded(btnDesmarcarTodos, &QToolButton::clicked, this, [this] { btnDesmarcarTodosClick(); });
    connectGuarded(btnInverterSelecao, &QToolButton::clicked, this, [this] { btnInverterSelecaoClick(); });
    connectGuarded(btnRecuperar, &QToolButton::clicked, this, [this] { btnRecuperarClick(); });
    connectGuarded(btnDescartar, &QToolButton::clicked, this, [this] { btnDescartarClick(); });
    // The menu entries press the buttons, so an empty list, which disables the buttons, blocks the
    // menu as well.
    connectGuarded(Recuperar1, &QAction::triggered, this, [this] { btnRecuperar->click(); });
    connectGuarded(Descartar1, &QAction::triggered, this, [this] { btnDescartar->click(); });
}

void TF_DigitacaoPedidoListaCortesProdutos::createLayout()
{
    Bar.buttons->removeWidget(btnRecuperar);
    Bar.buttons->removeWidget(btnDescartar);
    // The two actions take the first places of the bar, in this order.
    Bar.buttons->insertWidget(0, btnRecuperar);
    Bar.buttons->insertWidget(1, btnDescartar);
    auto* pendentes = new QHBoxLayout(tsPendentes);
    pendentes->addWidget(cxGridPendentes, 1);
    auto* lado = new QVBoxLayout;
    for (QToolButton* b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        lado->addWidget(b);
    lado->addStretch(1);
    pendentes->addLayout(lado);
    auto* descartados = new QVBoxLayout(tsDescartados);
    descartados->addWidget(cxGridDescartados);
    FormLayout->addWidget(rdgTipoFiltro);
    FormLayout->addWidget(pgcCortes, 1);
    resize(1000, 520);
}

void TF_DigitacaoPedidoListaCortesProdutos::FormShow()
{
    TF_Single_Form5::FormShow();
    pgcCortes->setCurrentWidget(tsPendentes);
    // The lists open when the form is shown, not when it is built, because their parameters come
    // from the order that is current at that moment.
    abreListas();
}

void TF_DigitacaoPedidoListaCortesProdutos::abreListas()
{
    for (platform::data::Query* q : {Q_Pendentes, Q_Descartados}) {
        // Opening alone would not do for a list that is already open: the close lets the query run
        // again with fresh parameters. Ticks are lost with it.
        q->close();
        q->open();
    }
}

void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick() { abreListas(); }

// Shared by both lists, whose statements take the same three parameters. They are read from the
// order register each time, so the lists follow its current row.
void TF_DigitacaoPedidoListaCortesProdutos::filtros(platform::data::Dataset& DataSet)
{
    // Valid because the handlers that call this are attached to Query objects only.
    auto& q = static_cast<platform::data::Query&>(DataSet);
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(pedido("CODIGO_CLIENTE")->value());
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido("SEQUENCIAL_PEDIDO")->value());
    q.paramByName(QStringLiteral("LISTA_PEDIDOS")).setAsInteger(rdgTipoFiltro->itemIndex());
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesBeforeOpen(platform::data::Dataset& DataSet)
{
    filtros(DataSet);
}
void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosBeforeOpen(platform::data::Dataset& DataSet)
{
    filtros(DataSet);
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesAfterOpen(platform::data::Dataset& DataSet)
{
    // Prices show 4 decimals, totals 2 and weights 3; the stored values are not rounded by this.
    DataSet.fieldByName(QStringLiteral("VALOR_UNITARIO"))->setDisplayFormat(QStringLiteral("###,##0.0000"));
    DataSet.fieldByName(QStringLiteral("VALOR_TOTAL_ITEM"))->setDisplayFormat(QStringLiteral("###,##0.00"));
    for (const char* peso : {"PESO_CORTE", "DISPONIVEL_PESO"})
        DataSet.fieldByName(lit(peso))->setDisplayFormat(QStringLiteral("###,##0.000"));
    // The actions follow the pending list: with no rows there is nothing to tick, reclaim or
    // discard. The discarded list has no say in it.
    const bool linhas = !DataSet.isEmpty();
    for (QToolButton* b : {btnRecuperar, btnDescartar, btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        b->setEnabled(linhas);
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosAfterOpen(platform::data::Dataset& DataSet)
{
    DataSet.fieldByName(QStringLiteral("VALOR_UNITARIO"))->setDisplayFormat(QStringLiteral("###,##0.0000"));
    DataSet.fieldByName(QStringLiteral("PESO_CORTE"))->setDisplayFormat(QStringLiteral("###,##0.000"));
}

// ---- ticks ----

void TF_DigitacaoPedidoListaCortesProdutos::marca(Marca marca)
{
    platform::data::Query& q = *Q_Pendentes;
    // Without an open list with rows there is no current row to edit or to come back to.
    if (!q.isActive() || q.isEmpty())
        return;
    const platform::data::Bookmark atual = q.bookmark();
    platform::data::Field* flag = q.fieldByName(QStringLiteral("FLAG"));
    // Keeps the grid from following the loop row by row.
    q.disableControls();
    // Runs on every way out, also when edit or post throws, so the grid is not left frozen. The
    // user's row is restored first, while the controls are still off.
    const auto volta = qScopeGuard([&] {
        if (q.bookmarkValid(atual))
            q.gotoBookmark(atual);
        q.enableControls();
    });
    for (q.first(); !q.eof(); q.next()) {
        q.edit();
        // For the inversion a 1 becomes 0 and anything else becomes 1.
        flag->setAsInteger(marca == Marca::Todos ? 1 : marca == Marca::Nenhum ? 0 : (flag->asInteger() == 1 ? 0 : 1));
        q.post();
    }
}

void TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick() { marca(Marca::Todos); }
void TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick() { marca(Marca::Nenhum); }
void TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick() { marca(Marca::Inverte); }

// Returns how many rows are ticked and leaves the keys of the usable ones in the IN-list. The two
// can differ: with somenteComEstoque, 3 ticks of which one has no stock return 3 but store 2 keys.
// The return value answers whether anything was ticked, not how much will be processed.
int TF_DigitacaoPedidoListaCortesProdutos::ticados(bool somenteComEstoque, double* valor)
{
    // Emptied before anything else, even when the method then returns 0, so that keys from an
    // earlier click cannot be discarded or reclaimed again.
    LimpaClausulaIn(kChaveCortes);
    platform::data::Query& q = *Q_Pendentes;
    if (!q.isActive())
        return 0;
    const auto f = [&](const char* nome) { return q.fieldByName(lit(nome)); };
    int contados = 0;
    // Reads rows by their number and leaves the current row where it is, so no bookmark is needed
    // as in marca().
    for (int row = 0; row < q.viewRowCount(); ++row) {
        const auto v = [&](const char* nome) { return q.valueAt(row, f(nome)->index()); };
        if (v("FLAG").toInt() != 1)
            continue;
        ++contados;
        // Both stock figures must be above zero. A null converts to 0 and so counts as no stock.
        if (somenteComEstoque && !(v("DISPONIVEL_PESO").toDouble() > 0 && v("DISPONIVEL_CAIXA").toDouble() > 0))
            continue;
        InsereClausulaIn(kChaveCortes, v("SEQUENCIAL_ITEM_PEDIDO"));
        // Added to what the caller passed, which must therefore start at 0. A row counts its full
        // pending value, even if the stock turns out to cover just a part of its boxes.
        if (valor)
            *valor += v("VALOR_TOTAL_ITEM").toDouble();
    }
    return contados;
}

// ---- discarding and reclaiming ----

void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick()
{
    // Covers direct calls of the handler; a click on a disabled button does not get here.
    if (!btnDescartar->isEnabled())
        return;
    // The stock does not matter for discarding, so the ticked rows go into the IN-list without
    // that test. This is also how a weight cut without a box count can be cleared from the list.
    if (ticados(false) == 0)
        platform::ui::refuse(QStringLiteral("Não há itens selecionados para realizar o descarte!"), MsgKind::Warning);
    if (platform::ui::messageBox(QStringLiteral("Os itens selecionados serão descartados e não aparecerão mais como "
                                                "corte a ser resgatado. Confirma Operação?"),
                                 MsgKind::Confirmation, MsgButtons::YesNo)
        != platform::ui::Answer::Yes)
        return;
    {
        // The inner block ends the transaction before the lists are read again.
        platform::data::TransactionScope tx(Data_Base(), platform::data::TransactionScope::Nested::TakeOver);
        frame::execQuery(lit(kDescarta));
        tx.commit();
    }
    // Both lists are reopened, as the rows have moved from one to the other.
    abreListas();
}

// Returns quietly when the value fits the customer's limits and refuses otherwise. The order's
// customer is loaded into the editor's Q_Cliente first, and it stays loaded afterwards. The editor
// must therefore exist, even though this form belongs to the cuts.
void TF_DigitacaoPedidoListaCortesProdutos::verificaCredito(double valorPendente)
{
    TF_DigitacaoPedidoDetalhe& editor = *F_DigitacaoPedidoDetalhe;
    editor.Q_Cliente->close();
    editor.Q_Cliente->paramByName(QStringLiteral("CODIGO_ENTIDADE"))
        .setValue(pedido("CODIGO_ENTIDADE_CLIENTE")->value());
    editor.Q_Cliente->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(pedido("CODIGO_EMPRESA")->value());
    editor.Q_Cliente->open();
    if (editor.Credito.UltrapassouLimiteCredito(valorPendente, true))
        platform::ui::refuse(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"),
                             MsgKind::Warning, nullptr, kAdvertencia);
    // The general credit limit is tested for everybody; after it comes either the daily limit, for
    // type D, or the limit per order. A customer without a row in Q_Cliente counts as not daily
    // and gets the test per order.
    const bool porDia = !editor.Q_Cliente->isEmpty()
                        && editor.Q_Cliente->fieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->asString() == u"D";
    if (!porDia && editor.Credito.UltrapassouLimitePedido(valorPendente))
        platform::ui::refuse(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"),
                             MsgKind::Warning, nullptr, kAdvertencia);
    if (porDia && editor.Credito.UltrapassouLimiteDia(valorPendente))
        platform::ui::refuse(QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"),
                             MsgKind::Warning, nullptr, kAdvertencia);
}

void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick()
{
    if (!btnRecuperar->isEnabled())
        return;
    double valor = 0;
    const int contados = ticados(true, &valor);
    // Done before the transaction starts, so a refusal leaves the database rows of the orders as
    // they were.
    verificaCredito(valor);
    if (contados == 0)
        platform::ui::refuse(QStringLiteral("Não há itens selecionados para recuperar!"), MsgKind::Warning);
    {
        platform::data::Session& s = Data_Base();
        platform::data::TransactionScope tx(s, platform::data::TransactionScope::Nested::TakeOver);
        // Fetched once, so that the ticked cuts all go into the same order.
        const QVariant pedidoAberto = pedido("SEQUENCIAL_PEDIDO")->value();
        // Reads the cuts and the stock anew from the IN-list instead of using the grid's figures,
        // so boxes reclaimed since the list was opened are taken into account.
        const auto cortes = frame::openQuery(lit(kResgates));
        for (cortes->first(); !cortes->eof(); cortes->next())
            resgata(s, *cortes, pedidoAberto);
        // One commit for the whole selection: an error in any cut skips it, and the cuts handled
        // before are not committed either.
        tx.commit();
    }
    Q_Pendentes->close();
    Q_Pendentes->open();
    // The form closes after a successful reclaim, while discarding leaves it open for further
    // work.
    close();
}

platform::data::StatementList orders::catalogue::TF_DigitacaoPedidoListaCortesProdutos()
{
    using platform::data::Runs;
    // The two list queries are marked EveryOpening, as they run each time a list is opened; the
    // others run on a user's action and keep the default.
    return {
        {"TF_DigitacaoPedidoListaCortesProdutos.Q_Pendentes", kPendentes, Runs::EveryOpening},
        {"TF_DigitacaoPedidoListaCortesProdutos.Q_Descartados", kDescartados, Runs::EveryOpening},
        {"TF_DigitacaoPedidoListaCortesProdutos.Descarta", kDescarta},
        {"TF_DigitacaoPedidoListaCortesProdutos.Resgates", kResgates},
        {"TF_DigitacaoPedidoListaCortesProdutos.ItemDoProduto", kItemDoProduto},
        {"TF_DigitacaoPedidoListaCortesProdutos.AumentaItem", kAumentaItem},
        {"TF_DigitacaoPedidoListaCortesProdutos.NovoItem", kNovoItem},
        {"TF_DigitacaoPedidoListaCortesProdutos.Resgatada", kResgatada},
    };
}
