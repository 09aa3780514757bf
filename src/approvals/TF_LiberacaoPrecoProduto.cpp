/*
 * Fills a price-release sheet: a header of company, client, representative, price table, condition
 * and period, above a grid of products with their released prices. Leaving a header box turns the
 * typed code into a key held in a v_ member and proposes what depends on it, from client to
 * representative to table to condition. Opening Q_Produtos binds those keys and reads the matching
 * releases together with the default products. Posting a grid row checks it and writes
 * LIBERACAO_PRECO at once with a commit, so a refresh must post the row being edited before it
 * closes the dataset, and must stop if that post fails.
 */
#include "approvals/TF_LiberacaoPrecoProduto.h"

#include "approvals/LiberacaoPrecoPesquisasSql.h"
#include "approvals/RegrasLiberacaoPreco.h"
#include "approvals/Statements.h"
#include "approvals/TF_LiberacaoPrecoProdutoPadrao.h"
#include "base/PesquisaGlobais.h"
#include "base/PesquisaTypes.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/TNumEdit.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Params.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/CellStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_LiberacaoPrecoProduto> F_LiberacaoPrecoProduto;

namespace {

using platform::data::Field;
using platform::data::Query;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// A null parameter reads as 0 here, and liberarPrecoAcordoQtdeNeg also answers 0 when the company
// has no row, so both cases count as switched off.
const char* const kParametros =
    R"(SELECT /*PRG #6575*/ NVL(LIBERAR_PRECO_ACORDO_QTDE_NEG, 0) LIBERAR_PRECO_ACORDO_QTDE_NEG
  FROM TORVA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

const char* const kEntidade = R"(SELECT /*PRG #6575*/ ID_ENTIDADE, FANTASIA
  FROM TORVA_VEN.ENTIDADE
 WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE)";

// A release of the sheet's header: its company, client, representative, table and condition (none
// counting as 0), with a period that covers both dates.
const char* const kDoCabecalho = R"(CODIGO_CLIENTE = :cliente
   AND CODIGO_EMPRESA = :empresa
   AND CODIGO_REPRESENTANTE = :representante
   AND SEQUENCIAL_TABELA_PRECO = :tabela_preco
   AND NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, 0) = :condicao_pagamento
   AND DATA_VENCIMENTO <= :data_vencimento AND DATA_VENCIMENTO <= :data_vencimento_final
   AND NVL(DATA_VENCIMENTO_FINAL, DATA_VENCIMENTO) >= :data_vencimento
   AND NVL(DATA_VENCIMENTO_FINAL, DATA_VENCIMENTO) >= :data_vencimento_final)";

// The products released for the header (%1: kDoCabecalho), one row per product, condition and forced sale,
// flagged when they are default products; then the default products without such a release, at their
// minimum price; by the number in the product code.
const char* const kProdutos = R"(SELECT /*PRG #6575*/ * FROM (
SELECT P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO,
       MAX(L.PESO_MINIMO_LIBERACAO) PESO_MINIMO_LIBERACAO,
       MIN(L.PRECO_ANTERIOR) PRECO_ANTERIOR,
       MIN(L.PRECO_LIBERADO) PRECO_LIBERADO,
       NVL(L.VENDA_LIBERADA, 0) VENDA_LIBERADA,
       MAX(L.ALTERA_COMISSAO) ALTERA_COMISSAO,
       MAX(L.COMISSAO) COMISSAO,
       NVL(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0) SEQUENCIAL_CONDICAO_PAGAMENTO,
       NVL2(D.ID_LIBERACAO_PRECO_PRODUTO, 1, 0) PADRAO,
       TO_NUMBER(SUBSTR(TORVA.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)) ORDEM
  FROM TORVA_VEN.LIBERACAO_PRECO L
 INNER JOIN TORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  LEFT JOIN TORVA_VEN.LIBERACAO_PRECO_PRODUTO D ON D.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
 WHERE %1
 GROUP BY P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO, NVL(L.SEQUENCIAL_CONDICAO_PAGAMENTO, 0),
          NVL(L.VENDA_LIBERADA, 0), NVL2(D.ID_LIBERACAO_PRECO_PRODUTO, 1, 0)
UNION ALL
SELECT P.CODIGO_PRODUTO, P.DESCRICAO, P.SEQUENCIAL_PRODUTO,
       0 PESO_MINIMO_LIBERACAO,
       torva_ven.pkg_tabela_preco.preco_minimo(:tabela_preco, P.SEQUENCIAL_PRODUTO, :empresa, :cliente,
                                               :condicao_pagamento, :data_vencimento, P.SEQUENCIAL_LINHA,
                                               C.SEQUENCIAL_REGIAO_VENDA, :representante) PRECO_ANTERIOR,
       0 PRECO_LIBERADO, 0 VENDA_LIBERADA, 0 ALTERA_COMISSAO, 0 COMISSAO, 0 SEQUENCIAL_CONDICAO_PAGAMENTO,
       1 PADRAO,
       TO_NUMBER(SUBSTR(TORVA.SO_NUMERO(P.CODIGO_PRODUTO), 1, 50)) ORDEM
  FROM TORVA_VEN.LIBERACAO_PRECO_PRODUTO D
 INNER JOIN TORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO
  LEFT JOIN TORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :cliente
 WHERE NOT EXISTS (SELECT 1
                     FROM TORVA_VEN.LIBERACAO_PRECO L
                    WHERE L.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO
                      AND %1)
) X
 ORDER BY ORDEM)";

// The write of a posted row (%1: kDoCabecalho). The update narrows every matching release to the chosen
// period.
const char* const kAtualiza = R"(UPDATE /*PRG #6575*/ TORVA_VEN.LIBERACAO_PRECO
   SET PRECO_ANTERIOR = :preco_anterior,
       PRECO_LIBERADO = :preco_liberado,
       PESO_MINIMO_LIBERACAO = DECODE(:rede, 1, NULL, :peso_minimo_liberacao),
       DATA_VENCIMENTO = :data_vencimento,
       DATA_VENCIMENTO_FINAL = :data_vencimento_final,
       COMISSAO = :comissao,
       ALTERA_COMISSAO = :altera_comissao,
       REDE = :rede,
       VENDA_LIBERADA = :venda_liberada,
       LIBERADO_PRECO_FORA_ALCADA = :liberado_preco_fora_alcada
 WHERE SEQUENCIAL_PRODUTO = :sequencial_produto
   AND %1)";

// A condition key of 0 is stored as NULL, matching how kDoCabecalho reads it: NVL turns that NULL
// back into 0, so a release written without a condition is found again by the next update, refresh
// or delete of the same header. With :rede at 1 the minimum quantity is stored as NULL whatever
// the row holds, as in kAtualiza.
const char* const kInsere = R"(INSERT /*PRG #6575*/ INTO TORVA_VEN.LIBERACAO_PRECO
  (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO,
   SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, PESO_MINIMO_LIBERACAO,
   DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL, COMISSAO, ALTERA_COMISSAO, REDE, VENDA_LIBERADA,
   LIBERADO_PRECO_FORA_ALCADA)
VALUES
  (:id_liberacao_preco, :cliente, :empresa, :representante, :tabela_preco,
   DECODE(:condicao_pagamento, 0, NULL, :condicao_pagamento), :sequencial_produto,
   :preco_anterior, :preco_liberado, DECODE(:rede, 1, NULL, :peso_minimo_liberacao), :data_vencimento,
   :data_vencimento_final, :comissao, :altera_comissao, :rede, :venda_liberada, :liberado_preco_fora_alcada))";

// Deletes the product's releases of the header (%1: kDoCabecalho); it commits on its own.
const char* const kExclui = R"(BEGIN
  DELETE /*PRG #6575*/ FROM TORVA_VEN.LIBERACAO_PRECO
   WHERE SEQUENCIAL_PRODUTO = :sequencial_produto
     AND %1;
  COMMIT;
END;)";

// The client is left-joined so that the product still comes back when the client key is 0 or finds
// no client; its sales region is then passed to the price function as NULL. With an inner join,
// BuscaProdutoLiberacao would report an existing product as not found.
const char* const kProduto = R"(SELECT /*PRG #6575*/ P.SEQUENCIAL_PRODUTO, P.DESCRICAO,
       torva_ven.pkg_tabela_preco.preco_minimo(:tabela_preco, P.SEQUENCIAL_PRODUTO, :empresa, :cliente,
                                               :condicao_pagamento, :data_vencimento, P.SEQUENCIAL_LINHA,
                                               C.SEQUENCIAL_REGIAO_VENDA) PRECO_ANTERIOR
  FROM TORVA_VEN.PRODUTO P
  LEFT JOIN TORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = :cliente
 WHERE P.CODIGO_PRODUTO = :codigo_produto)";

// The representatives still linked to the client :CODIGO_CLIENTE.
#define REPRESENTANTES_DO_CLIENTE                                                                                      \
    "  FROM TORVA_FIN.CLIENTE_REPRESENTANTE CR\n"                                                                      \
    " INNER JOIN TORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"                      \
    " INNER JOIN TORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"                                              \
    " WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"                                                                     \
    "   AND CR.DATA_EXCLUSAO IS NULL\n"                                                                                \
    "   AND CR.USUARIO_EXCLUSAO IS NULL\n"

// The client's representatives, the highest entity code first.
const char* const kRepresentantesCliente =
    "SELECT E.CODIGO_ENTIDADE\n" REPRESENTANTES_DO_CLIENTE " ORDER BY E.CODIGO_ENTIDADE DESC";

// Has no ORDER BY: when a representative has several tables in the company, NumEdit2Exit proposes
// whichever row the database returns first. The user can replace it through the table box or its
// search.
const char* const kTabelaRepresentante = R"(SELECT T.NUMERO_TABELA
  FROM TORVA_VEN.TABELA_PRECO_REPRESENTANTE TR
 INNER JOIN TORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO
 WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND NVL(T.CANCELADO, 0) <> 1)";

// The column order matters, because NumEdit3Exit reads the row by position: 0 is the key, 1 the
// number for the box, 2 the description for the label.
const char* const kTabelaCliente = R"(SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO
  FROM TORVA_FIN.CLIENTE_TABELA_PRECO CT
 INNER JOIN TORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO
 WHERE CT.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND NVL(T.CANCELADO, 0) <> 1)";

// The conditions open to a client come from the client's situation, not from the client directly.
// NumEdit3Exit proposes the first one returned, and NumEdit4Exit still checks it against client
// and table.
const char* const kCondicoesSituacao = R"(SELECT CP.CODIGO_CONDICAO_PAGAMENTO
  FROM TORVA_FIN.CLIENTE C
 INNER JOIN TORVA_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
 INNER JOIN TORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)";

// Adjacent string literals are joined by the compiler, so the macro has to supply a statement that
// a WHERE can follow and that gives the alias CR to the table holding the two exclusion columns.
// ORDER BY 2 sorts by the second selected column, so reordering the macro's columns changes the
// sort.
const char* const kPesquisaCliente = PESQUISA_CLIENTES_DOS_REPRESENTANTES R"( WHERE CR.DATA_EXCLUSAO IS NULL
   AND CR.USUARIO_EXCLUSAO IS NULL
 ORDER BY 2)";

// Shares its FROM and WHERE with kRepresentantesCliente, so the search offers the same
// representatives that NumEdit2Exit picks its proposal from. A change to the macro reaches both.
const char* const kPesquisaRepresentante = PESQUISA_ENTIDADE_COLUNAS REPRESENTANTES_DO_CLIENTE " ORDER BY 2";

const char* const kPesquisaTabela = R"(SELECT T.NUMERO_TABELA "Número Tabela", T.DESCRICAO "Descrição"
  FROM TORVA_VEN.TABELA_PRECO_REPRESENTANTE TR
 INNER JOIN TORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO
 WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND NVL(T.CANCELADO, 0) <> 1)";

const char* const kExplicacaoVendaLiberada =
    "* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar bloqueada na tabela "
    "de preço";

using platform::lit;

bool temValor(const QVariant& v) { return v.isValid() && !v.isNull(); }

// Returns the query already open, positioned by its opening and owned by the caller, who frees it
// by letting the pointer go. The names in the list must be bind names of the statement, without
// the colon. If the opening throws, the unique_ptr releases the query on the way out.
std::unique_ptr<Query> consulta(const char* sql, std::initializer_list<std::pair<const char*, QVariant>> parametros)
{
    auto q = std::make_unique<Query>(&Data_Base());
    q->setSqlText(lit(sql));
    for (const auto& [nome, valor] : parametros)
        q->paramByName(lit(nome)).setValue(valor);
    q->open();
    return q;
}

} // namespace

// The order of the three calls counts: the layout places widgets that createComponents made, and
// the columns go into a grid that already has its dataset and selection model.
TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_LiberacaoPrecoProduto"));
    setWindowTitle(QStringLiteral("Planilha de Liberação"));
    createComponents();
    createLayout();
    createGridColumns();
}

TF_LiberacaoPrecoProduto::~TF_LiberacaoPrecoProduto() = default;

void TF_LiberacaoPrecoProduto::createComponents()
{
    using platform::ui::connectGuarded;
    const auto botao = [&](const char* nome, const char* texto, const char* dica) {
        auto* b = new QToolButton(this);
        b->setObjectName(lit(nome));
        b->setText(lit(texto));
        b->setToolTip(lit(dica));
        return b;
    };
    const auto numero = [&](const char* nome) {
        auto* e = new TNumEdit(this);
        e->setObjectName(lit(nome));
        e->setDecimals(0);
        e->setShowSeparator(false);
        e->setAlignment(Qt::AlignLeft);
        return e;
    };
    // The table number and the condition code use plain text boxes, unlike the entity codes, and
    // their exit handlers look them up as trimmed text. pesquisa relies on this difference to
    // decide how to fill a box.
    const auto texto = [&](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(lit(nome));
        return e;
    };
    const auto rotulo = [&](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(lit(nome));
        l->setMinimumWidth(220);
        return l;
    };

    QEmpresa = new Query(&Data_Base(), this);
    QEmpresa->setObjectName(QStringLiteral("QEmpresa"));
    QEmpresa->setSqlText(approvals::SqlEmpresasPermitidas(true));
    Q_Parametros = new Query(&Data_Base(), this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setSqlText(lit(kParametros));
    Q_Entidade = new Query(&Data_Base(), this);
    Q_Entidade->setObjectName(QStringLiteral("Q_Entidade"));
    Q_Entidade->setSqlText(lit(kEntidade));
    Q_Produtos = new Query(&Data_Base(), this);
    Q_Produtos->setObjectName(QStringLiteral("Q_Produtos"));
    // One arg call is enough although kProdutos holds the marker twice, because QString::arg
    // replaces each occurrence of the same number. The inserted columns carry no table alias, so
    // joining another table that has, say, a CODIGO_CLIENTE column would make the first half of
    // the statement ambiguous.
    Q_Produtos->setSqlText(lit(kProdutos).arg(lit(kDoCabecalho)));
    // The dataset keeps posted changes to itself; the release table is written by gravaLiberacao,
    // which runs from the before-post handler. The grid shows what the table really holds after
    // the next closing and reopening.
    Q_Produtos->setCachedUpdates(true);
    Q_Produtos->setUpdateObject(&UpdProdutos);
    // The handlers split the work by moment: before opening the header is bound, after opening the
    // columns and buttons are set from the new data, on scroll the delete button follows the
    // current row, on insert the flags get defaults, and before posting the row is checked and
    // written.
    Q_Produtos->beforeOpen.add([this](platform::data::Dataset&) { Q_ProdutosBeforeOpen(); });
    Q_Produtos->afterOpen.add([this](platform::data::Dataset&) { Q_ProdutosAfterOpen(); });
    Q_Produtos->afterScroll.add([this](platform::data::Dataset&) { Q_ProdutosAfterScroll(); });
    Q_Produtos->afterInsert.add([this](platform::data::Dataset&) { Q_ProdutosAfterInsert(); });
    Q_Produtos->beforePost.add([this](platform::data::Dataset&) { Q_ProdutosBeforePost(); });

    Label1 = new QLabel(QStringLiteral("Empresa"), this);
    dblEmpresa = new platform::ui::DBLookupCombo(this);
    dblEmpresa->setObjectName(QStringLiteral("dblEmpresa"));
    // The box shows the company name but its key value is the company code, which empresa() reads
    // directly. There is no separate copy to keep in step, so a newly chosen company applies to
    // the next query that binds it.
    dblEmpresa->setListSource(QEmpresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    dblEmpresa->setMinimumWidth(320);
    Label3 = new QLabel(QStringLiteral("Cliente"), this);
    NumEdit2 = numero("NumEdit2");
    SpeedButton8 = botao("SpeedButton8", "...", "Pesquisa Clientes");
    Label5 = rotulo("Label5");
    Label4 = new QLabel(QStringLiteral("Representante"), this);
    NumEdit1 = numero("NumEdit1");
    SpeedButton2 = botao("SpeedButton2", "...", "Pesquisa Representantes");
    Label2 = rotulo("Label2");
    Label7 = new QLabel(QStringLiteral("Tabela de Preço"), this);
    NumEdit3 = texto("NumEdit3");
    SpeedButton3 = botao("SpeedButton3", "...", "Pesquisa Tabela de Preços");
    Label6 = rotulo("Label6");
    Label8 = new QLabel(QStringLiteral("Condição"), this);
    NumEdit4 = texto("NumEdit4");
    SpeedButton4 = botao("SpeedButton4", "...", "Pesquisa Condições de Pagamento");
    Label9 = rotulo("Label9");
    CheckBox1 = new QCheckBox(QStringLiteral("Rede"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setLayoutDirection(Qt::RightToLeft); // caption at the left
    Label10 = new QLabel(QStringLiteral("Data"), this);
    AdrockDateTimeEdit1 = new platform::ui::DateEdit(this);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit2 = new platform::ui::DateEdit(this);
    AdrockDateTimeEdit2->setObjectName(QStringLiteral("AdrockDateTimeEdit2"));
    b_execute = botao("b_execute", "Executa", "Executa");
    Execute1 = new QAction(QStringLiteral("Execute"), this);
    Execute1->setObjectName(QStringLiteral("Execute1"));
    Execute1->setShortcut(QKeySequence(Qt::Key_F9));
    Execute1->setShortcutContext(Qt::WindowShortcut);
    addAction(Execute1);

    GroupBox1 = new QGroupBox(QStringLiteral(" Produtos "), this);
    NovaLinha = new QToolButton(GroupBox1);
    NovaLinha->setObjectName(QStringLiteral("NovaLinha"));
    NovaLinha->setText(QStringLiteral("Clique aqui para incluir um novo registro"));
    NovaLinha->setAutoRaise(true);
    NovaLinha->setToolButtonStyle(Qt::ToolButtonTextOnly);
    DTVProduto = new platform::ui::DataGrid(GroupBox1);
    DTVProduto->setObjectName(QStringLiteral("DTVProduto"));
    DTVProduto->setDataset(Q_Produtos);
    // Posting writes to the database and runs the authority check, so a row is held until it is
    // complete instead of being posted after each cell.
    DTVProduto->datasetModel()->setPostPerCell(false);
    DTVProduto->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    DTVProduto->setTabKeyNavigation(true);
    DTVProduto->onCustomDraw = [this](const platform::ui::CellInfo& cell, platform::ui::CellStyle& style) {
        DTVProdutoCustomDrawCell(cell, style);
    };
    B_Adiciona = botao("B_Adiciona", "&Incluir", "Incluir");
    B_Exclui = botao("B_Exclui", "&Excluir", "Excluir");
    B_Exclui->setEnabled(false);
    b_produtos = botao("b_produtos", "&Produtos Padrão", "Produtos Padrão");
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Incluir1 = PopupMenu1->addAction(QStringLiteral("&Incluir"));
    Incluir1->setObjectName(QStringLiteral("Incluir1"));
    Incluir1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Excluir1 = PopupMenu1->addAction(QStringLiteral("&Excluir"));
    Excluir1->setObjectName(QStringLiteral("Excluir1"));
    Excluir1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->addSeparator();
    ProdutosPadrao1 = PopupMenu1->addAction(QStringLiteral("&Produtos Padrão"));
    ProdutosPadrao1->setObjectName(QStringLiteral("ProdutosPadrao1"));
    for (QAction* a : {Incluir1, Excluir1})
        a->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works through the widgets its action belongs to, and a context menu that is
    // closed does not serve. Adding the two actions to the form as well lets Ctrl+Insert and
    // Ctrl+Delete work while the menu is not open.
    addActions({Incluir1, Excluir1});
    DTVProduto->setContextMenuPolicy(Qt::CustomContextMenu);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);

    // These handlers run when the focus leaves a box. Setting a box from code does not count as
    // leaving it, which is why the handlers and pesquisa call the matching exit method themselves
    // after filling one.
    platform::ui::setOnExit(NumEdit2, [this] { NumEdit2Exit(); });
    platform::ui::setOnExit(NumEdit1, [this] { NumEdit1Exit(); });
    platform::ui::setOnExit(NumEdit3, [this] { NumEdit3Exit(); });
    platform::ui::setOnExit(NumEdit4, [this] { NumEdit4Exit(); });
    platform::ui::setOnExit(AdrockDateTimeEdit2, [this] { AdrockDateTimeEdit2Exit(); });
    platform::ui::bindSearchKey(NumEdit2, SpeedButton8);
    platform::ui::bindSearchKey(NumEdit1, SpeedButton2);
    platform::ui::bindSearchKey(NumEdit3, SpeedButton3);
    platform::ui::bindSearchKey(NumEdit4, SpeedButton4);
    // The handlers end early by throwing platform::Abort, and database errors are thrown too. Qt
    // does not support exceptions leaving a slot, so a handler that can throw has to be connected
    // through the guard and not with a plain connect.
    connectGuarded(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connectGuarded(b_execute, &QToolButton::clicked, this, [this] { b_executeClick(); });
    connectGuarded(Execute1, &QAction::triggered, this, [this] { b_executeClick(); });
    connectGuarded(dblEmpresa, &platform::ui::DBLookupCombo::closeUp, this, [this] { dblEmpresaClick(); });
    connectGuarded(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connectGuarded(B_Adiciona, &QToolButton::clicked, this, [this] { B_AdicionaClick(); });
    connectGuarded(NovaLinha, &QToolButton::clicked, this, [this] { B_AdicionaClick(); });
    connectGuarded(B_Exclui, &QToolButton::clicked, this, [this] { B_ExcluiClick(); });
    connectGuarded(b_produtos, &QToolButton::clicked, this, [this] { b_produtosClick(); });
    // Goes through the button's click and not straight to the handler: QToolButton::click does
    // nothing on a disabled button, so the menu entry and its shortcut obey the same state as the
    // button.
    connectGuarded(Incluir1, &QAction::triggered, this, [this] { B_Adiciona->click(); });
    connectGuarded(Excluir1, &QAction::triggered, this, [this] { B_Exclui->click(); });
    connectGuarded(ProdutosPadrao1, &QAction::triggered, this, [this] { b_produtosClick(); });
    connectGuarded(DTVProduto, &QAbstractItemView::doubleClicked, this, [this] { SpeedButton8Click(); });
    connectGuarded(DTVProduto, &platform::ui::DataGrid::buttonClicked, this,
                   [this] { DTVProdutoCODIGO_PRODUTOPropertiesButtonClick(); });
    connect(DTVProduto, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DTVProduto->viewport()->mapToGlobal(at)); });
}

void TF_LiberacaoPrecoProduto::createLayout()
{
    resize(1120, 600);
    auto* cabecalho = new QGridLayout;
    cabecalho->setContentsMargins(8, 6, 8, 6);
    const auto linha = [&](int row, QLabel* rotulo, QWidget* editor, QWidget* botao, QWidget* nome) {
        cabecalho->addWidget(rotulo, row, 0);
        cabecalho->addWidget(editor, row, 1);
        cabecalho->addWidget(botao, row, 2);
        cabecalho->addWidget(nome, row, 3, 1, 3);
        editor->setFixedWidth(90);
    };
    cabecalho->addWidget(Label1, 0, 0);
    cabecalho->addWidget(dblEmpresa, 0, 1, 1, 5);
    linha(1, Label3, NumEdit2, SpeedButton8, Label5);
    linha(2, Label4, NumEdit1, SpeedButton2, Label2);
    linha(3, Label7, NumEdit3, SpeedButton3, Label6);
    linha(4, Label8, NumEdit4, SpeedButton4, Label9);
    cabecalho->addWidget(CheckBox1, 5, 0, 1, 2, Qt::AlignLeft);
    auto* datas = new QHBoxLayout;
    datas->addWidget(AdrockDateTimeEdit1);
    datas->addWidget(new QLabel(QStringLiteral("a"), this));
    datas->addWidget(AdrockDateTimeEdit2);
    datas->addWidget(b_execute);
    datas->addStretch(); // the date edits as wide as a date needs
    cabecalho->addWidget(Label10, 6, 0);
    cabecalho->addLayout(datas, 6, 1, 1, 5);
    cabecalho->setColumnStretch(5, 1);

    auto* botoes = new QVBoxLayout;
    for (QToolButton* b : {B_Adiciona, B_Exclui, b_produtos}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(110);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    auto* grade = new QVBoxLayout;
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(NovaLinha, 0, Qt::AlignLeft);
    grade->addWidget(DTVProduto, 1);
    auto* produtos = new QHBoxLayout(GroupBox1);
    produtos->addLayout(grade, 1);
    produtos->addLayout(botoes);

    FormLayout->addLayout(cabecalho);
    FormLayout->addWidget(GroupBox1, 1);
    FormLayout->addWidget(Panel1);

    // setTabOrder places the second widget right after the first, so the chain must be built from
    // start to end, with the second widget of one call as the first of the next. A new box has to
    // be inserted into the chain at its place.
    setTabOrder(dblEmpresa, NumEdit2);
    setTabOrder(NumEdit2, NumEdit1);
    setTabOrder(NumEdit1, NumEdit3);
    setTabOrder(NumEdit3, NumEdit4);
    setTabOrder(NumEdit4, CheckBox1);
    setTabOrder(CheckBox1, AdrockDateTimeEdit1);
    setTabOrder(AdrockDateTimeEdit1, AdrockDateTimeEdit2);
    setTabOrder(AdrockDateTimeEdit2, b_execute);
}

void TF_LiberacaoPrecoProduto::createGridColumns()
{
    using platform::ui::GridColumn;
    // Adds one plain column and returns its index. Everything but the description is
    // right-aligned, and editavel at false makes the column read-only from the start; for
    // PESO_MINIMO_LIBERACAO that setting is replaced later, when Q_Produtos opens.
    const auto coluna = [&](const char* campo, const char* titulo, int largura, bool editavel) {
        GridColumn c(lit(campo));
        c.caption = lit(titulo);
        c.readOnly = !editavel;
        if (QByteArray(campo) != "DESCRICAO")
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        const int at = DTVProduto->addColumn(c);
        DTVProduto->setColumnWidth(at, largura);
        return at;
    };
    // The product code has to stay the first column: B_AdicionaClick and novaLinhaAposComissao
    // place the cursor of a new row at column 0 so that typing starts with the code.
    GridColumn codigo(QStringLiteral("CODIGO_PRODUTO"));
    codigo.caption = QStringLiteral("Código");
    codigo.readOnly = false;
    codigo.button = true;
    DTVProduto->setColumnWidth(DTVProduto->addColumn(codigo), 80);
    coluna("DESCRICAO", "Descrição", 250, false);
    coluna("PESO_MINIMO_LIBERACAO", "Peso Mínimo", 95, true);
    coluna("PRECO_ANTERIOR", "Preço Tabela", 95, false);
    coluna("PRECO_LIBERADO", "Preço Liberado", 105, true);
    GridColumn venda(QStringLiteral("VENDA_LIBERADA"));
    venda.caption = QStringLiteral("Forçar Venda Liberada");
    venda.readOnly = false;
    venda.tick = true;
    DTVProduto->setColumnWidth(DTVProduto->addColumn(venda), 160);
    GridColumn altera(QStringLiteral("ALTERA_COMISSAO"));
    altera.caption = QStringLiteral(" ");
    altera.readOnly = false;
    altera.tick = true;
    DTVProduto->setColumnWidth(DTVProduto->addColumn(altera), 28);
    // The commission is the last column, and FormKeyPress treats Tab or Enter on it as the end of
    // a new row. A column added after it would be skipped by that key handling.
    coluna("COMISSAO", "Comissão", 80, true);
    DTVProduto->setReadOnly(false);
    // A view receives a new selection model whenever its model is set, so this connection holds as
    // long as the grid keeps the model it was given in createComponents. The guard is called by
    // hand here because the lambda needs both indexes.
    connect(DTVProduto->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                platform::ui::guard(
                    [&] {
                        // A move from row 2, column 5 to row 3, column 5 runs both handlers; a
                        // move from column 5 to column 6 within row 2 runs the item handler alone.
                        if (atual.row() != anterior.row())
                            DTVProdutoFocusedRecordChanged();
                        DTVProdutoFocusedItemChanged();
                    },
                    this);
            });
}

// ---- small helpers ----

double TF_LiberacaoPrecoProduto::empresa() const { return dblEmpresa->keyValue().toDouble(); }

// A key of 0 means "not resolved". With client 15, representative 3, table 0 and company 1 the
// answer is false. The buttons and the grid take the answer over in Q_ProdutosAfterOpen, so a
// changed header shows there after the next refresh.
bool TF_LiberacaoPrecoProduto::podeAdicionar() const
{
    // Releases are written for the company of the box: none while "<Todas>" is chosen.
    return v_codigo_representante != 0 && v_codigo_cliente != 0 && v_sequencial_tabela_preco != 0 && empresa() != 0;
}

// The post runs Q_ProdutosBeforePost, which writes the release and can throw. Callers depend on
// that: when the row is refused, the exception skips their next step, such as closing the grid or
// the form, and the row stays for correction.
void TF_LiberacaoPrecoProduto::postaSeEditando()
{
    if (Q_Produtos->isEditing())
        Q_Produtos->post();
}

// Must run again whenever the company may have changed, since the parameters belong to one
// company. Q_ProdutosBeforeOpen calls it so that Q_ProdutosAfterOpen already sees the row of the
// company just bound.
void TF_LiberacaoPrecoProduto::reabreParametros()
{
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
    Q_Parametros->open();
}

// Callable at any time: a closed query or a company without parameters gives 0, which the callers
// treat like a parameter that is switched off.
int TF_LiberacaoPrecoProduto::liberarPrecoAcordoQtdeNeg() const
{
    if (!Q_Parametros->isActive() || Q_Parametros->isEmpty())
        return 0;
    return int(Q_Parametros->field(0)->asInteger());
}

// Looks up an entity by the code the user types and returns its internal key, or an empty variant
// for an unknown code. Q_Entidade is left open on the row on purpose, because fantasia reads the
// name from it.
QVariant TF_LiberacaoPrecoProduto::idEntidade(double codigoEntidade)
{
    Q_Entidade->close();
    Q_Entidade->paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(codigoEntidade);
    Q_Entidade->open();
    return Q_Entidade->isEmpty() ? QVariant() : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE"))->value();
}

// Ignores its argument and reads the row that the last idEntidade call left in Q_Entidade. It must
// therefore be called after idEntidade for the same code and before another lookup; with no row it
// returns an empty name, which clears the label.
QString TF_LiberacaoPrecoProduto::fantasia(double)
{
    return Q_Entidade->isEmpty() ? QString() : Q_Entidade->fieldByName(QStringLiteral("FANTASIA"))->asString();
}

// ---- showing and leaving ----

void TF_LiberacaoPrecoProduto::FormCreate()
{
    TF_Single_Form5::FormCreate();
    DTVProduto->setSelectedColors(platform::ui::selectedRowBackground(), platform::ui::selectedRowText());
}

// The dates and the company are set before Q_Produtos is opened, because its before-open handler
// reads them from the controls. Opening it earlier would bind whatever the controls held before.
void TF_LiberacaoPrecoProduto::FormShow()
{
    TF_Single_Form5::FormShow();
    v_codigo_empresa = EmpresaAtual().toDouble();
    AdrockDateTimeEdit1->setDate(DataHoraServidor().date());
    // The period starts as a single day: with the 10th as the first date, the last date is the
    // 10th too, and the sheet lists releases whose period includes that day.
    AdrockDateTimeEdit2->setDate(AdrockDateTimeEdit1->date());
    QEmpresa->close();
    QEmpresa->open();
    dblEmpresa->setKeyValue(v_codigo_empresa);
    Q_Produtos->close();
    Q_Produtos->open();
    platform::ui::setFocusIfCan(dblEmpresa);
    reabreParametros();
    Panel1->clear();
}

// A row still being edited is posted before the form goes. If the post throws, the base handler is
// not reached and the form stays open with the row.
void TF_LiberacaoPrecoProduto::B_SairClick()
{
    postaSeEditando();
    TF_Single_Form5::B_SairClick();
}

// Returns true when the key was used up here and false to leave it to its normal handling. It acts
// while the focus is in the grid with a current cell: F3 on the product code, and Tab or Enter on
// the commission of a new row.
bool TF_LiberacaoPrecoProduto::FormKeyPress(QKeyEvent* Key)
{
    const QModelIndex atual = DTVProduto->currentIndex();
    // While a cell is being typed in, the focus is on an editor widget inside the grid and not on
    // the grid itself, so both cases are tested. Comparing with the grid alone would miss the keys
    // pressed during typing.
    const bool naGrade =
        DTVProduto->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == DTVProduto;
    if (!naGrade || !atual.isValid())
        return false;
    // F3 on the product code opens its search, as the code's button does.
    if (Key->key() == Qt::Key_F3 && atual.column() == DTVProduto->columnOf(QStringLiteral("CODIGO_PRODUTO"))) {
        DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
        return true;
    }
    if (Key->key() != Qt::Key_Tab && Key->key() != Qt::Key_Return && Key->key() != Qt::Key_Enter)
        return false;
    // Limited to a row in Insert state: on an existing release Tab and Enter keep their usual
    // movement and no new row is started.
    if (atual.column() != DTVProduto->columnOf(QStringLiteral("COMISSAO"))
        || Q_Produtos->state() != platform::data::DatasetState::Insert)
        return false;
    // The focus back on the grid gives a commission being typed to the row; then the row is posted and a
    // new one begins.
    DTVProduto->setFocus();
    novaLinhaAposComissao();
    return true;
}

void TF_LiberacaoPrecoProduto::novaLinhaAposComissao()
{
    // The state is read again because returning the focus to the grid, just before this call,
    // hands over the typed value and can run field handlers in between.
    if (Q_Produtos->state() != platform::data::DatasetState::Insert)
        return;
    // If a check refuses the row, the exception leaves here before append, so the cursor stays on
    // the refused row and no empty row is added after it.
    Q_Produtos->post();
    Q_Produtos->append();
    DTVProduto->setFocus();
    DTVProduto->setCurrentIndex(DTVProduto->model()->index(Q_Produtos->currentRow(), 0));
}

// ---- header ----

void TF_LiberacaoPrecoProduto::NumEdit2Exit()
{
    // The key is cleared before the lookup, so an unknown code leaves 0 and not the previous
    // client. The rest of the method cascades: the client gives the representative, the
    // representative and the company give the table, and NumEdit3Exit goes on to the condition.
    v_codigo_cliente = 0;
    const QVariant id = idEntidade(NumEdit2->Value());
    // The box holds an entity code, while releases are stored under the client code. The path is
    // entity code to ID_ENTIDADE to CODIGO_CLIENTE, and an entity that is not a client ends with
    // no value and the key at 0.
    const QVariant cliente = BuscaValor(QStringLiteral("TORVA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                                        QStringLiteral("ID_ENTIDADE"), QString(), id);
    if (temValor(cliente))
        v_codigo_cliente = cliente.toDouble();
    Label5->setText(fantasia(NumEdit2->Value()));
    if (temValor(id) && id.toDouble() != 0 && approvals::EntidadeInativa(id)) {
        // The key is cleared before the refusal, so the inactive client cannot stay selected when
        // the refusal ends the handler.
        v_codigo_cliente = 0;
        approvals::RecusaEntidadeInativa(approvals::TipoEntidade::Cliente);
    }
    // With the client key at 0, because the code was unknown, this normally finds no
    // representative, so the same message also covers a mistyped client code.
    auto representantes = consulta(kRepresentantesCliente, {{"CODIGO_CLIENTE", v_codigo_cliente}});
    if (representantes->isEmpty())
        platform::ui::refuse(
            QStringLiteral("Atenção! O cliente informado não está parametrizado em nenhum Representante. "
                           "Por favor, verifique!"),
            MsgKind::Error);
    // Takes the first row, the highest entity code: for representatives 12 and 40 the box gets 40.
    // The exit method is then called explicitly and has to run before the table query, which binds
    // the representative key it sets.
    NumEdit1->setValue(representantes->field(0)->asFloat());
    NumEdit1Exit();
    auto tabela = consulta(kTabelaRepresentante,
                           {{"CODIGO_REPRESENTANTE", v_codigo_representante}, {"CODIGO_EMPRESA", empresa()}});
    // An empty result clears the box but NumEdit3Exit still runs, because it can fall back on a
    // table linked to the client itself.
    NumEdit3->setText(tabela->isEmpty() ? QString() : tabela->field(0)->asString());
    NumEdit3Exit();
}

void TF_LiberacaoPrecoProduto::NumEdit1Exit()
{
    // Follows the same path as the client: entity code, ID_ENTIDADE, representative code, with 0
    // left when one step finds nothing. The table and the condition are not touched here; the
    // proposal for them is made in NumEdit2Exit.
    v_codigo_representante = 0;
    const QVariant id = idEntidade(NumEdit1->Value());
    const QVariant representante =
        BuscaValor(QStringLiteral("TORVA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"),
                   QStringLiteral("ID_ENTIDADE"), QString(), id);
    if (temValor(representante)) {
        v_codigo_representante = representante.toDouble();
        if (approvals::EntidadeInativa(id)) {
            v_codigo_representante = 0;
            approvals::RecusaEntidadeInativa(approvals::TipoEntidade::Agente);
        }
    }
    Label2->setText(fantasia(NumEdit1->Value()));
}

void TF_LiberacaoPrecoProduto::NumEdit3Exit()
{
    // Two ways lead to a table: the typed number, valid for the chosen company, or else the first
    // non-cancelled table linked to the client. The key is cleared first so that 0 remains when
    // neither gives one, and 0 keeps podeAdicionar false.
    v_sequencial_tabela_preco = 0;
    if (const auto tabela = approvals::TabelaPorNumero(NumEdit3->text().trimmed(), empresa())) {
        v_sequencial_tabela_preco = tabela->sequencial;
        Label6->setText(tabela->descricao);
        // Kept for the grid: Q_ProdutosAfterOpen uses it to open and label the quantity column,
        // and the quantity check recalculates the price when it is not 0.
        v_variacao_unidade_vendida = tabela->variacaoUnidadeVendida;
        // Tables with price type "UN" have no condition, so the box and its search are disabled
        // and the key goes to 0. Other types get the first condition of the client's situation
        // proposed, and NumEdit4Exit checks it as if typed.
        const bool comCondicao = tabela->tipoPreco != QLatin1String("UN");
        NumEdit4->setEnabled(comCondicao);
        SpeedButton4->setEnabled(comCondicao);
        if (comCondicao) {
            auto condicoes = consulta(kCondicoesSituacao, {{"CODIGO_CLIENTE", v_codigo_cliente}});
            NumEdit4->setText(condicoes->isEmpty() ? QString() : condicoes->field(0)->asString());
            NumEdit4Exit();
        } else {
            // A table of one price carries no condition.
            NumEdit4->clear();
            Label9->clear();
            v_sequencial_condicao_pagamento = 0;
        }
        return;
    }
    // Reached when the number is empty or does not match a table of the company. The client's own
    // table then replaces what was typed; without one, box and label are cleared together so that
    // no description stands beside an empty key.
    auto doCliente = consulta(kTabelaCliente, {{"CODIGO_CLIENTE", v_codigo_cliente}});
    if (doCliente->isEmpty()) {
        NumEdit3->clear();
        Label6->clear();
        return;
    }
    v_sequencial_tabela_preco = doCliente->field(0)->asFloat();
    NumEdit3->setText(doCliente->field(1)->asString());
    Label6->setText(doCliente->field(2)->asString());
}

void TF_LiberacaoPrecoProduto::NumEdit4Exit()
{
    // An empty box is valid and means "no condition": the key stays 0, which kDoCabecalho compares
    // with NVL of the stored column, so releases saved without a condition match it.
    v_sequencial_condicao_pagamento = 0;
    const QString codigo = NumEdit4->text().trimmed();
    if (codigo.isEmpty())
        return;
    const QVariant chave =
        BuscaValor(QStringLiteral("TORVA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                   QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo);
    // An unknown code returns the focus to the box and ends by Abort, which also stops the methods
    // that called this one, so the grid is not refreshed with a condition that was not resolved.
    if (!temValor(chave)) {
        platform::ui::messageBox(QStringLiteral("Condição não informada ou não cadastrada!"), MsgKind::Warning,
                                 MsgButtons::Ok, QStringLiteral("Atenção"));
        platform::ui::setFocusIfCan(NumEdit4);
        throw platform::Abort();
    }
    v_sequencial_condicao_pagamento = chave.toDouble();
    // An existing condition may still not be allowed for this client and table. The check needs
    // both keys, so the client and the table have to be resolved before this method runs.
    if (!approvals::CondicaoAdmissivel(v_codigo_cliente, v_sequencial_tabela_preco, chave)) {
        // The refused condition goes; the table stays chosen.
        v_sequencial_condicao_pagamento = 0;
        Label9->clear();
        platform::ui::refuse(approvals::kCondicaoNaoCadastrada, MsgKind::Warning, NumEdit4);
    }
    Label9->setText(BuscaValor(QStringLiteral("TORVA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QString(), chave)
                        .toString());
    b_executeClick();
}

// ---- refreshing ----

void TF_LiberacaoPrecoProduto::b_executeClick()
{
    // The grid's reading binds the two dates: one the edits refuse ends the refresh here, before the grid
    // is closed, so it keeps the rows it shows.
    for (const platform::ui::DateEdit* data : {AdrockDateTimeEdit1, AdrockDateTimeEdit2})
        data->date();
    // The post comes before the close because closing would discard a row still being edited. If
    // the row is refused, the exception leaves the grid open with it.
    postaSeEditando();
    Q_Produtos->close();
    Q_Produtos->open();
}

void TF_LiberacaoPrecoProduto::dblEmpresaClick() { b_executeClick(); }

void TF_LiberacaoPrecoProduto::AdrockDateTimeEdit2Exit() { b_executeClick(); }

void TF_LiberacaoPrecoProduto::Q_ProdutosBeforeOpen()
{
    // These are the same seven values that cabecalhoDaLinha gives to the write and the delete. The
    // two lists have to stay in step, otherwise a row could be listed under one header and saved
    // or deleted under another.
    Q_Produtos->paramByName(QStringLiteral("empresa")).setValue(empresa());
    Q_Produtos->paramByName(QStringLiteral("representante")).setValue(v_codigo_representante);
    Q_Produtos->paramByName(QStringLiteral("cliente")).setValue(v_codigo_cliente);
    Q_Produtos->paramByName(QStringLiteral("tabela_preco")).setValue(v_sequencial_tabela_preco);
    Q_Produtos->paramByName(QStringLiteral("condicao_pagamento")).setValue(v_sequencial_condicao_pagamento);
    Q_Produtos->paramByName(QStringLiteral("data_vencimento")).setValue(AdrockDateTimeEdit1->date());
    Q_Produtos->paramByName(QStringLiteral("data_vencimento_final")).setValue(AdrockDateTimeEdit2->date());
    reabreParametros();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterOpen()
{
    // Without a complete header the grid is disabled as a whole, together with the ways to add a
    // row. This is worked out at each opening because the keys may have changed since the last
    // one.
    const bool adiciona = podeAdicionar();
    B_Adiciona->setEnabled(adiciona);
    Incluir1->setEnabled(adiciona);
    NovaLinha->setEnabled(adiciona);
    DTVProduto->setEnabled(adiciona);
    atualizaExcluir();
    for (const char* nome : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "COMISSAO"})
        Q_Produtos->fieldByName(lit(nome))->setDisplayFormat(QStringLiteral(",0.00"));
    Field* quantidade = Q_Produtos->fieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"));
    quantidade->setDisplayFormat(QStringLiteral(",0.000"));
    // The quantity is editable in two cases: the company parameter is 1 and Rede is not ticked, or
    // the table varies by unit sold. With the parameter at 1, Rede ticked and variation 0 it is
    // read-only; with variation 1 it is editable whatever the other two are.
    const bool porAcordo = !CheckBox1->isChecked() && liberarPrecoAcordoQtdeNeg() == 1;
    DTVProduto->setColumnReadOnly(QStringLiteral("PESO_MINIMO_LIBERACAO"),
                                  !(porAcordo || v_variacao_unidade_vendida != 0));
    // Variation 1 takes precedence over the agreement: the column then counts whole units, so 12
    // shows without decimals, while the agreement case shows the same 12 as a weight with three
    // decimals.
    if (v_variacao_unidade_vendida == 1) {
        DTVProduto->setColumnCaption(QStringLiteral("PESO_MINIMO_LIBERACAO"), QStringLiteral("Qtde Prevista"));
        quantidade->setDisplayFormat(QStringLiteral(",0"));
    } else if (porAcordo) {
        DTVProduto->setColumnCaption(QStringLiteral("PESO_MINIMO_LIBERACAO"), QStringLiteral("Peso Mínimo"));
        quantidade->setDisplayFormat(QStringLiteral(",0.000"));
    }
    // The code and the quantity are checked as they are typed.
    Field* codigo = Q_Produtos->fieldByName(QStringLiteral("CODIGO_PRODUTO"));
    // The handlers are attached with set and not add because this method runs at each opening, and
    // the check should not pile up on the field after several refreshes.
    codigo->onChange.set([this](Field&) { DTVProdutoCODIGO_PRODUTOPropertiesValidate(); });
    quantidade->onChange.set([this](Field&) { DTVProdutoPESO_MINIMOPropertiesValidate(); });
}

void TF_LiberacaoPrecoProduto::atualizaExcluir()
{
    // PADRAO is 1 for products of the default list, released or not, so deletion is offered for
    // the others. The dataset is tested for being open and filled before the field is read, since
    // this also runs on scroll.
    const bool exclui = podeAdicionar() && Q_Produtos->isActive() && !Q_Produtos->isEmpty()
                        && Q_Produtos->fieldByName(QStringLiteral("PADRAO"))->asInteger() == 0;
    B_Exclui->setEnabled(exclui);
    Excluir1->setEnabled(exclui);
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterScroll() { atualizaExcluir(); }

void TF_LiberacaoPrecoProduto::CheckBox1Click()
{
    DTVProduto->setColumnReadOnly(QStringLiteral("PESO_MINIMO_LIBERACAO"),
                                  CheckBox1->isChecked() || liberarPrecoAcordoQtdeNeg() != 1);
}

// ---- editing rows ----

void TF_LiberacaoPrecoProduto::B_AdicionaClick()
{
    // The row in progress is saved before a new one starts; if it is refused, append is not
    // reached.
    postaSeEditando();
    Q_Produtos->append();
    DTVProduto->setFocus();
    DTVProduto->setCurrentIndex(DTVProduto->model()->index(Q_Produtos->currentRow(), 0));
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterInsert()
{
    // Sets the flags that the checks and the write read later. PADRAO at 0 marks the row as one
    // outside the default list, which is what atualizaExcluir tests.
    Q_Produtos->fieldByName(QStringLiteral("PADRAO"))->setAsInteger(0);
    Q_Produtos->fieldByName(QStringLiteral("ALTERA_COMISSAO"))->setAsInteger(0);
    Q_Produtos->fieldByName(QStringLiteral("VENDA_LIBERADA"))->setAsInteger(0);
}

void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesButtonClick()
{
    const QVariant codigo = F_PesquisaGlobal5->Open(TF_LiberacaoPrecoProdutoPadrao::SqlProdutosNaoPadrao(), 1, 2, 1,
                                                    pgWordSearch, QString());
    if (!temValor(codigo))
        return;
    // A field can be set while the row is in edit or insert state, and the code check ignores
    // changes outside it, so the row is put into edit first. A cancelled search has already
    // returned and leaves the row as it was.
    if (!Q_Produtos->isEditing())
        Q_Produtos->edit();
    Q_Produtos->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->setValue(codigo); // runs the code's check
}

void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesValidate()
{
    // The check changes the field it watches: for an unknown product BuscaProdutoLiberacao clears
    // the code, which would call this handler again. validando_ blocks that second call, and the
    // rollback object resets it even when the post inside throws Abort.
    if (validando_ || !Q_Produtos->isEditing())
        return;
    const QScopedValueRollback<bool> validando(validando_, true);
    BuscaProdutoLiberacao();
}

void TF_LiberacaoPrecoProduto::BuscaProdutoLiberacao()
{
    // Reads the product with the price the table gives for the current header, so PRECO_ANTERIOR
    // depends on client, table, condition and first date, not on the product alone.
    auto produto =
        consulta(kProduto, {{"tabela_preco", v_sequencial_tabela_preco},
                            {"empresa", empresa()},
                            {"cliente", v_codigo_cliente},
                            {"condicao_pagamento", v_sequencial_condicao_pagamento},
                            {"data_vencimento", AdrockDateTimeEdit1->date()},
                            {"codigo_produto", Q_Produtos->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->value()}});
    if (produto->isEmpty()) {
        platform::ui::messageBox(QStringLiteral("Produto não encontrado!"), MsgKind::Error, MsgButtons::Ok);
        // Clearing the code is what tells Q_ProdutosBeforePost to cancel the row; the post that
        // follows would otherwise go on to the checks and the write with a code that matches no
        // product.
        Q_Produtos->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->clear();
        Q_Produtos->post(); // the post drops the row without a product
        return;
    }
    Q_Produtos->fieldByName(QStringLiteral("DESCRICAO"))
        ->setValue(produto->fieldByName(QStringLiteral("DESCRICAO"))->value());
    Q_Produtos->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
        ->setValue(produto->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value());
    Q_Produtos->fieldByName(QStringLiteral("PRECO_ANTERIOR"))
        ->setValue(produto->fieldByName(QStringLiteral("PRECO_ANTERIOR"))->value());
    // The values typed for a previous code do not carry over to the new product: a row with price
    // 12.50 and commission 2 goes back to 0 and 0 when its code changes.
    for (const char* nome : {"PRECO_LIBERADO", "COMISSAO", "ALTERA_COMISSAO"})
        Q_Produtos->fieldByName(lit(nome))->setAsFloat(0);
}

void TF_LiberacaoPrecoProduto::DTVProdutoPESO_MINIMOPropertiesValidate()
{
    // For tables with variation by unit sold, the price depends on the quantity, so a typed
    // quantity recalculates the previous price. With variation 0 the quantity has no effect on it
    // and the check ends here.
    if (validando_ || v_variacao_unidade_vendida == 0 || !Q_Produtos->isEditing())
        return;
    // The quantity is written back to the same field below, which fires this handler again; the
    // flag stops that repeat and is reset when the method ends.
    const QScopedValueRollback<bool> validando(validando_, true);
    const double quantidade = Q_Produtos->fieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"))->asFloat();
    // When no price comes back for the quantity, the row keeps the previous price it had.
    if (const auto preco = approvals::CalculaPrecoTabela(
            v_sequencial_tabela_preco, Q_Produtos->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value(),
            v_sequencial_condicao_pagamento, quantidade)) {
        Q_Produtos->fieldByName(QStringLiteral("PRECO_ANTERIOR"))->setAsFloat(preco->preco);
        Q_Produtos->fieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"))->setAsFloat(quantidade);
    }
}

// ---- posting a row ----

void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost()
{
    // Checks and write happen before the post, so an exception here also prevents the post. A row
    // without a product code is cancelled silently, which lets the user leave an unused new row
    // without a message.
    if (Q_Produtos->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->isNull()) {
        Q_Produtos->cancel();
        throw platform::Abort();
    }
    // The commission belongs to a released price. A row with price 0 and commission 2.5 is posted
    // with commission 0 and its tick removed.
    if (Q_Produtos->fieldByName(QStringLiteral("PRECO_LIBERADO"))->asFloat() == 0) {
        Q_Produtos->fieldByName(QStringLiteral("COMISSAO"))->setAsFloat(0);
        Q_Produtos->fieldByName(QStringLiteral("ALTERA_COMISSAO"))->setAsFloat(0);
    }
    // NumEdit4Exit checked the condition when it was chosen, but the client or the table may have
    // been changed since, so the combination is checked again before the write.
    if (v_sequencial_condicao_pagamento != 0
        && !approvals::CondicaoAdmissivel(v_codigo_cliente, v_sequencial_tabela_preco, v_sequencial_condicao_pagamento))
        platform::ui::refuse(approvals::kCondicaoNaoCadastrada, MsgKind::Warning);
    // A row without a released price writes nothing, so it needs no authority.
    double foraAlcada = 0;
    const double liberado = Q_Produtos->fieldByName(QStringLiteral("PRECO_LIBERADO"))->asFloat();
    // The authority check compares the released price with the previous price on the row, so
    // PRECO_ANTERIOR must be up to date by now; the code and quantity checks keep it so while the
    // row is edited.
    const approvals::ResultadoAlcada alcada =
        liberado == 0
            ? approvals::ResultadoAlcada{}
            : approvals::VerificaAlcada(approvals::FormaAlcada::Planilha,
                                        Q_Produtos->fieldByName(QStringLiteral("PRECO_ANTERIOR"))->asFloat(), liberado);
    // Outside the user's authority there are two results: without permission the row is refused
    // with the text of the check, with permission it is saved and marked by 1 in
    // LIBERADO_PRECO_FORA_ALCADA.
    if (alcada.situacao == approvals::Alcada::ForaSemPermissao)
        platform::ui::refuse(alcada.aviso, MsgKind::Warning);
    if (alcada.situacao == approvals::Alcada::ForaComPermissao)
        foraAlcada = 1;
    // Kept last, because it commits: a check placed after it could no longer hold the release
    // back.
    gravaLiberacao(foraAlcada);
}

void TF_LiberacaoPrecoProduto::gravaLiberacao(double liberadoForaAlcada)
{
    platform::data::Params p;
    const auto set = [&](const char* nome, const QVariant& valor) { p.add(lit(nome)).setValue(valor); };
    // Uses one name both for the bind and for the grid field, so a bind in kAtualiza or kInsere
    // that comes from the row has to be named like its column.
    const auto daLinha = [&](const char* nome) { set(nome, Q_Produtos->fieldByName(lit(nome))->value()); };
    set("id_liberacao_preco", ProximoSequencial(QStringLiteral("TORVA_VEN.SQ_LIBERACAO_PRECO")));
    // Both statements share this one parameter set, although the update has no use for the new
    // release number. That number is drawn beforehand and goes unused when an existing release is
    // updated.
    cabecalhoDaLinha(p);
    for (const char* nome : {"sequencial_produto", "preco_anterior", "preco_liberado", "peso_minimo_liberacao",
                             "comissao", "altera_comissao"})
        daLinha(nome);
    set("venda_liberada", Q_Produtos->fieldByName(QStringLiteral("VENDA_LIBERADA"))->asInteger());
    set("rede", CheckBox1->isChecked() ? 1 : 0);
    set("liberado_preco_fora_alcada", liberadoForaAlcada);

    // One unit that ends with a commit: the update of the matching releases, else the insert.
    platform::data::Session& db = Data_Base();
    // Starts a transaction if none is open. One that is already open is joined, and the commit
    // below ends it too, together with whatever the caller had done in it.
    const bool iniciou = !db.inTransaction();
    if (iniciou)
        db.startTransaction();
    try {
        // The update's row count decides: with price 12.50 and one matching release it returns 1
        // and the insert is skipped; with no match it returns 0 and the insert runs. With price 0
        // the first test fails, so neither statement runs and the row stays in the grid alone.
        if (Q_Produtos->fieldByName(QStringLiteral("PRECO_LIBERADO"))->asFloat() != 0
            && db.execSql(lit(kAtualiza).arg(lit(kDoCabecalho)), p) == 0)
            db.execSql(lit(kInsere), p);
        db.commit();
    } catch (...) {
        // Rolls back the transaction begun here and leaves a caller's own to the caller. The state
        // is tested again because the failure may have come from the commit, after which none may
        // be open.
        if (iniciou && db.inTransaction())
            db.rollback();
        // Passed on so that the before-post handler fails too; swallowing it would let the grid
        // post a row that was not saved.
        throw;
    }
}

void TF_LiberacaoPrecoProduto::cabecalhoDaLinha(platform::data::Params& p) const
{
    // Supplies the binds of kDoCabecalho, so a condition added there needs its value here and in
    // Q_ProdutosBeforeOpen.
    p.add(QStringLiteral("cliente")).setValue(v_codigo_cliente);
    p.add(QStringLiteral("empresa")).setValue(empresa());
    p.add(QStringLiteral("representante")).setValue(v_codigo_representante);
    p.add(QStringLiteral("tabela_preco")).setValue(v_sequencial_tabela_preco);
    p.add(QStringLiteral("condicao_pagamento")).setValue(v_sequencial_condicao_pagamento);
    p.add(QStringLiteral("data_vencimento")).setValue(AdrockDateTimeEdit1->date());
    p.add(QStringLiteral("data_vencimento_final")).setValue(AdrockDateTimeEdit2->date());
}

// ---- deleting ----

void TF_LiberacaoPrecoProduto::B_ExcluiClick()
{
    // Any answer but Yes ends here with the row untouched. The question comes first because the
    // delete statement commits by itself and cannot be taken back afterwards.
    if (platform::ui::messageBox(QStringLiteral("Deseja excluir registro?"), MsgKind::Confirmation, MsgButtons::YesNo)
        != platform::ui::Answer::Yes)
        return;
    if (Q_Produtos->state() == platform::data::DatasetState::Insert)
        Q_Produtos->cancel();
    else
        postaSeEditando();
    platform::data::Params p;
    cabecalhoDaLinha(p);
    p.add(QStringLiteral("sequencial_produto"))
        .setValue(Q_Produtos->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->value());
    Data_Base().execSql(lit(kExclui).arg(lit(kDoCabecalho)), p);
    // The delete goes to the table and not through the dataset, so the grid has to be read again
    // for the row to disappear.
    b_executeClick();
}

// ---- default products ----

void TF_LiberacaoPrecoProduto::b_produtosClick()
{
    // The dialog is created for this one use, and the inner block releases it as soon as showModal
    // returns, before the refresh. The refresh follows because the default list decides which
    // unreleased products the grid shows.
    F_LiberacaoPrecoProdutoPadrao.create(this);
    {
        const auto libera = F_LiberacaoPrecoProdutoPadrao.releaseAfterUse();
        F_LiberacaoPrecoProdutoPadrao->showModal();
    }
    b_executeClick();
}

// ---- focus, colours and the explanation line ----

void TF_LiberacaoPrecoProduto::DTVProdutoFocusedRecordChanged() { explicacao(); }

void TF_LiberacaoPrecoProduto::DTVProdutoFocusedItemChanged() { explicacao(); }

void TF_LiberacaoPrecoProduto::explicacao()
{
    // The text depends on the column alone, so it stays while the cursor moves up and down in
    // VENDA_LIBERADA and is cleared in another column.
    const bool vendaLiberada =
        DTVProduto->currentIndex().column() == DTVProduto->columnOf(QStringLiteral("VENDA_LIBERADA"));
    Panel1->setText(vendaLiberada ? lit(kExplicacaoVendaLiberada) : QString());
}

void TF_LiberacaoPrecoProduto::DTVProdutoCustomDrawCell(const platform::ui::CellInfo& cell,
                                                        platform::ui::CellStyle& style)
{
    // Selected cells are left alone so that the selection colours set in FormCreate stay visible;
    // the column colours would cover them.
    if (cell.selected)
        return;
    // Both lists are static because this runs for each cell drawn, and building them again each
    // time would slow the painting. A field in neither list keeps the default style.
    static const QStringList teal{QStringLiteral("PESO_MINIMO_LIBERACAO"), QStringLiteral("PRECO_LIBERADO"),
                                  QStringLiteral("VENDA_LIBERADA")};
    static const QStringList amarelo{QStringLiteral("ALTERA_COMISSAO"), QStringLiteral("COMISSAO")};
    if (teal.contains(cell.fieldName)) {
        style.background = QColor(0, 128, 128);
        style.text = platform::ui::clWhite();
    } else if (amarelo.contains(cell.fieldName)) {
        style.background = platform::ui::clInfoBk();
    }
}

// ---- header searches ----

void TF_LiberacaoPrecoProduto::pesquisa(QLineEdit* caixa, const QString& sql, int resultado, int campoPadrao,
                                        const std::vector<std::pair<QString, QVariant>>& parametros,
                                        void (TF_LiberacaoPrecoProduto::*saida)())
{
    // The shared path of the four header searches: show the search, put the chosen value in the
    // box, then run the box's exit method as if it had been typed. The exit method resolves the
    // key, so a search brings no rules of its own.
    platform::ui::setFocusIfCan(caixa);
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(sql, resultado, campoPadrao, 3, pgWordSearch, QString(), parametros);
    // A search closed without a choice leaves the box and the resolved key as they were.
    if (!temValor(escolhido))
        return;
    // Entity codes go in as numbers and the text boxes take the value as text. The cast tells them
    // apart, so a new box works here without a change if it is of either kind.
    if (auto* numero = qobject_cast<TNumEdit*>(caixa))
        numero->setValue(escolhido.toDouble());
    else
        caixa->setText(escolhido.toString());
    (this->*saida)();
}

void TF_LiberacaoPrecoProduto::SpeedButton8Click()
{
    pesquisa(NumEdit2, lit(kPesquisaCliente), 1, 2, {}, &TF_LiberacaoPrecoProduto::NumEdit2Exit);
}

void TF_LiberacaoPrecoProduto::SpeedButton2Click()
{
    // Lists the representatives of the client already resolved, so the client box has to come
    // first; the key is bound, not the code typed in the box.
    pesquisa(NumEdit1, lit(kPesquisaRepresentante), 1, 2, {{QStringLiteral("CODIGO_CLIENTE"), v_codigo_cliente}},
             &TF_LiberacaoPrecoProduto::NumEdit1Exit);
}

void TF_LiberacaoPrecoProduto::SpeedButton3Click()
{
    // Binds the representative and the company but not the client, so the offer follows the
    // representative's tables. The client's own table comes in through the fallback of
    // NumEdit3Exit.
    pesquisa(NumEdit3, lit(kPesquisaTabela), 1, 1,
             {{QStringLiteral("CODIGO_REPRESENTANTE"), v_codigo_representante},
              {QStringLiteral("CODIGO_EMPRESA"), empresa()}},
             &TF_LiberacaoPrecoProduto::NumEdit3Exit);
}

void TF_LiberacaoPrecoProduto::SpeedButton4Click()
{
    // Binds the client and the table, the same two keys that CondicaoAdmissivel receives when
    // NumEdit4Exit checks the chosen code.
    pesquisa(NumEdit4, approvals::SqlPesquisaCondicoes(), 2, 1,
             {{QStringLiteral("CODIGO_CLIENTE"), v_codigo_cliente},
              {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), v_sequencial_tabela_preco}},
             &TF_LiberacaoPrecoProduto::NumEdit4Exit);
}

// Lists the statements of this form from the same constants the form runs, with %1 filled in the
// same way, so the two cannot drift apart. A new constant has to be added by hand. Texts built by
// approvals functions, such as the company list and the condition search, are not repeated here.
platform::data::StatementList approvals::catalogue::TF_LiberacaoPrecoProduto()
{
    using platform::data::Runs;
    const QString cabecalho = lit(kDoCabecalho);
    return {
        {"TF_LiberacaoPrecoProduto.Q_Parametros", kParametros, Runs::EveryOpening},
        {"TF_LiberacaoPrecoProduto.Q_Entidade", kEntidade},
        {"TF_LiberacaoPrecoProduto.Q_Produtos", lit(kProdutos).arg(cabecalho)},
        {"TF_LiberacaoPrecoProduto.Grava (modify)", lit(kAtualiza).arg(cabecalho)},
        {"TF_LiberacaoPrecoProduto.Grava (insert)", kInsere},
        {"TF_LiberacaoPrecoProduto.Exclui", lit(kExclui).arg(cabecalho)},
        {"TF_LiberacaoPrecoProduto.Produto", kProduto},
        {"TF_LiberacaoPrecoProduto.RepresentantesCliente", kRepresentantesCliente},
        {"TF_LiberacaoPrecoProduto.TabelaRepresentante", kTabelaRepresentante},
        {"TF_LiberacaoPrecoProduto.TabelaCliente", kTabelaCliente},
        {"TF_LiberacaoPrecoProduto.CondicoesSituacao", kCondicoesSituacao},
        {"TF_LiberacaoPrecoProduto.NumEdit2 (search)", kPesquisaCliente},
        {"TF_LiberacaoPrecoProduto.NumEdit1 (search)", kPesquisaRepresentante},
        {"TF_LiberacaoPrecoProduto.NumEdit3 (search)", kPesquisaTabela},
    };
}
