/*
 * Lists a company's price releases and guards how they are written. The company box drives the
 * form: B_LocalizaClick moves Q_Empresa to the box's key, reopens the parameters and then the
 * list, and later steps read the company from Q_Empresa's current row. New, changed and deleted
 * records go through the entry F_LiberacaoPrecoDetalhe, which works on this form's MainTable;
 * MainTableAfterInsert fills a new record and MainTableBeforePost checks a record before it is
 * written. The entry is created with the list and has to be freed before the list's dataset.
 */
#include "approvals/TF_LiberacaoPreco.h"

#include "approvals/RegrasLiberacaoPreco.h"
#include "approvals/Statements.h"
#include "approvals/TF_LiberacaoPrecoDetalhe.h"
#include "approvals/TF_LiberacaoPrecoProduto.h"
#include "base/ReabreLista.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_LiberacaoPreco> F_LiberacaoPreco;

namespace {

using platform::data::Field;
using platform::data::Query;
using platform::ui::MsgKind;

const char* const kParametros = R"(SELECT TABELA_PRECO_DESCENTRALIZADA
  FROM TORVA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The releases of a company with the table, client, representative, product and condition they name.
const char* const kDeLiberacoes = R"(  FROM TORVA_VEN.LIBERACAO_PRECO L
 INNER JOIN TORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO
 INNER JOIN TORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE
 INNER JOIN TORVA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE
 INNER JOIN TORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE
 INNER JOIN TORVA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE
 INNER JOIN TORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO
  LEFT JOIN TORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = L.SEQUENCIAL_CONDICAO_PAGAMENTO
 WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The releases of a company, newest first (%1: kDeLiberacoes); the joins give the names the grid and the
// entry show.
const char* const kMainTable = R"(SELECT * FROM(
SELECT /*PRG#295*/ L.CODIGO_CLIENTE,
       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE,
       EC.CPF_CNPJ CGC_CLIENTE,
       EC.FANTASIA "Cliente",
       EC.NOME RAZAO_SOCIAL_CLIENTE,
       L.SEQUENCIAL_PRODUTO,
       P.CODIGO_PRODUTO,
       P.DESCRICAO "Produto",
       L.CODIGO_REPRESENTANTE,
       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,
       ER.NOME RAZAO_SOCIAL_REPRESENTANTE,
       ER.FANTASIA "Representante",
       L.DATA_VENCIMENTO "Data",
       L.PRECO_ANTERIOR "Preço Anterior",
       L.PRECO_LIBERADO "Preço Liberado",
       L.ID_LIBERACAO_PRECO,
       L.CODIGO_EMPRESA,
       L.SEQUENCIAL_TABELA_PRECO,
       L.ALTERA_COMISSAO,
       T.NUMERO_TABELA "Número Tabela",
       T.DESCRICAO "Tabela Preço",
       L.SEQUENCIAL_CONDICAO_PAGAMENTO,
       L.COMISSAO,
       CP.CODIGO_CONDICAO_PAGAMENTO,
       CP.DESCRICAO "Condição Pagamento",
       L.USUARIO "Usuário Liberação",
       L.PRECO_CUSTO_ANTERIOR,
       L.PRECO_CUSTO_LIBERADO,
       L.ALTERA_PRECO_CUSTO,
       NVL(L.VENDA_LIBERADA, 1) VENDA_LIBERADA,
       L.LIBERADO_PRECO_FORA_ALCADA,
       L.PESO_MINIMO_LIBERACAO,
       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,
       L.REDE,
       L.SEQUENCIAL_ITEM_PEDIDO
%1
)
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "Data" DESC, ID_LIBERACAO_PRECO DESC)";

// Must match the marker inside kMainTable character for character, because B_LocalizaClick finds
// it by plain text replacement; the catalogue entry at the end of the file repeats it too.
const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
// Only an order item's release, at the list's marker.
const char* const kDoItem = " WHERE ID_LIBERACAO_PRECO = :LIBERACAO_ITEM ";

// The USUARIO column takes the releasing user, so the releaser of an out-of-band release is kept.
const char* const kInsere = R"(INSERT /*PRG#295*/ INTO TORVA_VEN.LIBERACAO_PRECO
  (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO,
   SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, COMISSAO,
   ALTERA_COMISSAO, PRECO_CUSTO_ANTERIOR, PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO, VENDA_LIBERADA,
   LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO, REDE, SEQUENCIAL_ITEM_PEDIDO, USUARIO)
VALUES
  (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :SEQUENCIAL_TABELA_PRECO,
   :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :"Preço Anterior", :"Preço Liberado", :"Data", :COMISSAO,
   :ALTERA_COMISSAO, :PRECO_CUSTO_ANTERIOR, :PRECO_CUSTO_LIBERADO, :ALTERA_PRECO_CUSTO, :VENDA_LIBERADA,
   :LIBERADO_PRECO_FORA_ALCADA, :PESO_MINIMO_LIBERACAO, :REDE, :SEQUENCIAL_ITEM_PEDIDO, :"Usuário Liberação"))";

// Client, company, representative, table, condition, product, previous prices and date are not in
// the SET list, so a change to them in the dataset does not reach the row through this statement.
// The row is found by its key alone.
const char* const kAltera = R"(UPDATE /*PRG#295*/ TORVA_VEN.LIBERACAO_PRECO
   SET PRECO_LIBERADO = :"Preço Liberado",
       PRECO_CUSTO_LIBERADO = :PRECO_CUSTO_LIBERADO,
       ALTERA_PRECO_CUSTO = :ALTERA_PRECO_CUSTO,
       ALTERA_COMISSAO = :ALTERA_COMISSAO,
       COMISSAO = :COMISSAO,
       VENDA_LIBERADA = :VENDA_LIBERADA,
       LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA,
       PESO_MINIMO_LIBERACAO = :PESO_MINIMO_LIBERACAO,
       REDE = :REDE,
       USUARIO = :"Usuário Liberação"
 WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO)";

const char* const kExclui = R"(DELETE /*PRG#295*/ FROM TORVA_VEN.LIBERACAO_PRECO
 WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO)";

// The company's latest release on a table still in use (%1: kDeLiberacoes).
const char* const kUltimaLiberacao = R"(SELECT * FROM(
SELECT /*PRG#295*/ L.CODIGO_REPRESENTANTE,
       L.CODIGO_CLIENTE,
       L.SEQUENCIAL_TABELA_PRECO,
       L.SEQUENCIAL_CONDICAO_PAGAMENTO,
       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,
       ER.FANTASIA "Representante",
       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE,
       EC.FANTASIA "Cliente",
       T.NUMERO_TABELA "Número Tabela",
       T.DESCRICAO "Tabela Preço",
       CP.DESCRICAO "Condição Pagamento",
       CP.CODIGO_CONDICAO_PAGAMENTO
%1
   AND NVL(T.CANCELADO, 0) <> 1
 ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC)
 WHERE ROWNUM = 1)";

// The fields a new release takes from the company's latest one.
const char* const kCamposCopiados[] = {"CODIGO_REPRESENTANTE",
                                       "CODIGO_CLIENTE",
                                       "SEQUENCIAL_TABELA_PRECO",
                                       "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                       "CODIGO_ENTIDADE_REPRESENTANTE",
                                       "Representante",
                                       "CODIGO_ENTIDADE_CLIENTE",
                                       "Cliente",
                                       "Número Tabela",
                                       "Tabela Preço",
                                       "Condição Pagamento",
                                       "CODIGO_CONDICAO_PAGAMENTO"};

using platform::lit;

// Names go through lit because several aliases carry accents, such as "Preço Anterior". Callers
// use the result without a null check, so a name passed here has to be a column of the query's
// SELECT.
Field* campo(Query* q, const char* nome) { return q->fieldByName(lit(nome)); }

} // namespace

// The layout places widgets that createComponents makes, and created() needs the queries and the
// company box, so the three steps keep this order.
TF_LiberacaoPreco::TF_LiberacaoPreco(QWidget* owner) : TF_EntryGrid5(owner)
{
    setObjectName(QStringLiteral("F_LiberacaoPreco"));
    setWindowTitle(QStringLiteral("Liberação de Preço"));
    createComponents();
    createLayout();
    // The list lives hidden behind the order editor: its creation handler runs now, not at a first show.
    created();
}

TF_LiberacaoPreco::~TF_LiberacaoPreco()
{
    // Deleted directly (the order editor frees it): the entry goes first, while the list's dataset exists.
    if (!destroyed_)
        F_LiberacaoPrecoDetalhe.free();
}

void TF_LiberacaoPreco::createComponents()
{
    using platform::ui::connectGuarded;
    Q_Empresa = new Query(&Data_Base(), this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSqlText(approvals::SqlEmpresasPermitidas(false));
    Q_Parametros = new Query(&Data_Base(), this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setSqlText(lit(kParametros));

    // The first arg fills the only placeholder, %1, with the shared joins, which end in the
    // company's WHERE condition.
    MainTable->setSqlText(lit(kMainTable).arg(lit(kDeLiberacoes)));
    // The order of the arguments is modify, insert, delete; each text is handed over as a list of
    // lines.
    UPD_MainTable =
        platform::data::UpdateSql(lit(kAltera).split(u'\n'), lit(kInsere).split(u'\n'), lit(kExclui).split(u'\n'));
    MainTable->afterInsert.add([this](platform::data::Dataset&) { MainTableAfterInsert(); });
    // Checks run on the dataset and not on a button, so a post of MainTable meets them wherever it
    // comes from.
    MainTable->beforePost.add([this](platform::data::Dataset&) { MainTableBeforePost(); });

    Label1 = new QLabel(QStringLiteral("Empresa"), this);
    DBLookupComboBox1 = new platform::ui::DBLookupCombo(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setListSource(Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    DBLookupComboBox1->setMinimumWidth(320);
    Label1->setBuddy(DBLookupComboBox1);
    connectGuarded(DBLookupComboBox1, &platform::ui::DBLookupCombo::closeUp, this,
                   [this] { DBLookupComboBox1CloseUp(); });

    DBGrid1 = new platform::ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGridStyle(platform::ui::DataGrid::PlainGrid);
    DBGrid1->setDataset(MainTable);
    DBGrid1->setReadOnly(true);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"Data", "Data", 73},
                   {"Cliente", "Cliente", 205},
                   {"Produto", "Produto", 247},
                   {"Preço Anterior", "Anterior", 63},
                   {"Preço Liberado", "Liberado", 64},
                   {"Representante", "Representante", 265}};
    for (const auto& c : colunas) {
        platform::ui::GridColumn coluna(lit(c.campo));
        coluna.caption = lit(c.titulo);
        // Both sides are bytes of this same source file, so the accented letter compares equal
        // without conversion. It picks the two price columns for right alignment.
        if (QByteArray(c.campo).startsWith("Preço"))
            coluna.alignment = Qt::AlignRight | Qt::AlignVCenter;
        DBGrid1->addColumn(coluna);
        DBGrid1->setColumnWidthOf(lit(c.campo), c.largura);
    }
    Grid = DBGrid1;
    bindTitleClick(DBGrid1);
    // Qt reports this position in the viewport's coordinates for a scrolling view, hence the
    // mapping through viewport() and not through the grid itself.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    // The grid passes itself as the sender, which B_NovoClick treats like the change button.
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { B_NovoClick(DBGrid1); });

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    SpeedButton1 = new QToolButton(Panel2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Planilha de Liberação"));
    SpeedButton1->setAutoRaise(true);
    QFont negrito = SpeedButton1->font();
    negrito.setBold(true);
    SpeedButton1->setFont(negrito);
    SpeedButton1->setStyleSheet(QStringLiteral("color: navy;"));
    connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TF_LiberacaoPreco::createLayout()
{
    resize(960, 480);
    auto* empresa = new QHBoxLayout;
    empresa->setContentsMargins(8, 6, 8, 6);
    empresa->addWidget(Label1);
    empresa->addWidget(DBLookupComboBox1);
    empresa->addStretch();
    auto* barra = new QHBoxLayout(Panel2);
    barra->setContentsMargins(4, 2, 4, 2);
    barra->addWidget(SpeedButton1);
    barra->addStretch();
    FormLayout->addLayout(empresa);
    FormLayout->addWidget(DBGrid1, 1);
    FormLayout->addWidget(Panel2);
    setTabOrder(DBLookupComboBox1, DBGrid1);
}

// ---- creation, showing, leaving ----

void TF_LiberacaoPreco::FormCreate()
{
    TF_EntryGrid5::FormCreate();
    // Created up front because B_NovoClick calls the entry without testing that it exists.
    F_LiberacaoPrecoDetalhe.create(*this, this);
    Q_Empresa->close();
    Q_Empresa->open();
    // After opening, Q_Empresa stands on its first row, so the box starts with the first permitted
    // company; FormShow later replaces it with the current one.
    DBLookupComboBox1->setKeyValue(EmpresaDaLista());
    reabreParametros();
}

void TF_LiberacaoPreco::FormShow()
{
    TF_EntryGrid5::FormShow();
    // The key has to be set before the search, since B_LocalizaClick takes the company from the
    // box.
    DBLookupComboBox1->setKeyValue(EmpresaAtual());
    B_LocalizaClick();
}

void TF_LiberacaoPreco::FormDestroy()
{
    TF_EntryGrid5::FormDestroy();
    F_LiberacaoPrecoDetalhe.free();
}

// Reads the current row of Q_Empresa and not the box, so after the box changes the result is right
// only once B_LocalizaClick has located the new key. With the list closed or without rows it
// returns an empty QVariant.
QVariant TF_LiberacaoPreco::EmpresaDaLista() const
{
    if (!Q_Empresa->isActive() || Q_Empresa->isEmpty())
        return {};
    return Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value();
}

// The query is bound to one company, so it has to be reopened whenever Q_Empresa moves; otherwise
// TabelaPrecoDescentralizada would answer for the company chosen before.
void TF_LiberacaoPreco::reabreParametros()
{
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaDaLista());
    Q_Parametros->open();
}

// A closed query, a company without a parameter row and a value other than 1 all give false. When
// true, verificaTabelaECondicao accepts only a table of the release's own company.
bool TF_LiberacaoPreco::TabelaPrecoDescentralizada() const
{
    return Q_Parametros->isActive() && !Q_Parametros->isEmpty()
           && Q_Parametros->fieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->asInteger() == 1;
}

// ---- entry points ----

void TF_LiberacaoPreco::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // The box's key chooses the company; its parameters follow it, so tables are looked up for the
    // company the releases are written for.
    if (DBLookupComboBox1->keyValue().isValid())
        Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), DBLookupComboBox1->keyValue());
    reabreParametros();
    base::reabreLista(*MainTable, [this] {
        // The item's condition takes the marker's place and gives it back, so the list's ordering stays.
        QString sql = MainTable->sqlText();
        // Undoing the earlier swap first makes the search repeatable. After an item's list has
        // been shown, the text holds the item condition instead of the marker; without this step,
        // clearing the item would leave that condition in force.
        sql.replace(lit(kDoItem), kMarcaWhere);
        if (liberacaoDoItem_)
            sql.replace(kMarcaWhere, lit(kDoItem));
        // The text goes in before the values, because the parameter LIBERACAO_ITEM exists only
        // while the item condition is part of it.
        MainTable->setSqlText(sql);
        MainTable->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaDaLista());
        if (liberacaoDoItem_)
            MainTable->paramByName(QStringLiteral("LIBERACAO_ITEM")).setValue(*liberacaoDoItem_);
    });
}

// Only stores the choice; the next B_LocalizaClick applies it, and FormShow makes that call. An
// empty optional brings back the company's whole list, whereas one that holds a null value still
// filters by it.
void TF_LiberacaoPreco::ListaDoItem(const std::optional<QVariant>& liberacao) { liberacaoDoItem_ = liberacao; }

// One place decides what the entry does, by comparing the sender with the known buttons and the
// grid. Another sender does nothing, and a deletion is passed on only while its button is enabled.
void TF_LiberacaoPreco::B_NovoClick(QObject* Sender)
{
    if (Sender == B_Novo)
        F_LiberacaoPrecoDetalhe->NovoRegistro(MainTable);
    else if (Sender == B_Altera || Sender == DBGrid1)
        F_LiberacaoPrecoDetalhe->AlteraRegistro(MainTable);
    else if (Sender == B_Exclui && B_Exclui->isEnabled())
        F_LiberacaoPrecoDetalhe->ExcluiRegistro(MainTable, true, platform::ui::Answer::None);
}

// These three name their button as the sender, so the rules of the dispatch above, such as the
// enabled test for deletion, hold for them as well.
void TF_LiberacaoPreco::B_NovoClick() { B_NovoClick(B_Novo); }
void TF_LiberacaoPreco::B_AlteraClick() { B_NovoClick(B_Altera); }
void TF_LiberacaoPreco::B_ExcluiClick() { B_NovoClick(B_Exclui); }

// The search has to run before anything else reads the company, because it is what moves Q_Empresa
// to the key just picked.
void TF_LiberacaoPreco::DBLookupComboBox1CloseUp()
{
    B_LocalizaClick();
    reabreParametros();
}

void TF_LiberacaoPreco::SpeedButton1Click()
{
    F_LiberacaoPrecoProduto.create(this);
    {
        // The inner block ends the guard's life before the list is reread, so the sheet is
        // released first.
        const auto libera = F_LiberacaoPrecoProduto.releaseAfterUse();
        F_LiberacaoPrecoProduto->showModal();
    }
    // The releases the sheet wrote appear.
    MainTable->close();
    // A plain reopening keeps the SQL text and parameter values of the last search, including an
    // item condition if one is set.
    MainTable->open();
}

// ---- the release record ----

void TF_LiberacaoPreco::MainTableAfterOpen(platform::data::Dataset& DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // Unit prices are shown with four decimals, the commission below with two; the stored values
    // are not rounded by this.
    for (const char* nome : {"Preço Anterior", "Preço Liberado", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        campo(MainTable, nome)->setDisplayFormat(QStringLiteral("##,###,##0.0000"));
    campo(MainTable, "COMISSAO")->setDisplayFormat(QStringLiteral("##,###,##0.00"));
}

// Gives a new record what the entry does not have to ask for: its key from the sequence, the
// company of the list, the server's date instead of the workstation's, and the current user.
void TF_LiberacaoPreco::MainTableAfterInsert()
{
    campo(MainTable, "ID_LIBERACAO_PRECO")
        ->setAsFloat(ProximoSequencial(QStringLiteral("TORVA_VEN.SQ_LIBERACAO_PRECO")));
    campo(MainTable, "CODIGO_EMPRESA")->setValue(EmpresaDaLista());
    campo(MainTable, "Data")->setAsDate(DataHoraServidor().date());
    // The flags are written as 0 so that they are not stored as null. For VENDA_LIBERADA this
    // matters, because the list reads a null as 1.
    for (const char* nome : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
        campo(MainTable, nome)->setAsInteger(0);
    campo(MainTable, "Usuário Liberação")->setAsString(UsuarioAtual());
    if (ValorConfigTorva(QStringLiteral("calculo_faturamento")).toString() == QLatin1String("METODO_C"))
        copiaUltimaLiberacao();
}

// Takes the latest release on a table not cancelled, by date and then by key: of releases 10 and
// 12 with the same date, 12 is copied. Product and prices are not among the copied fields and
// remain to be entered. Without an earlier release the record keeps what MainTableAfterInsert gave
// it.
void TF_LiberacaoPreco::copiaUltimaLiberacao()
{
    Query ultima(&Data_Base());
    // The text put in for %1 ends in a WHERE clause, and the statement continues it with AND; the
    // joins cannot be given a different ending without changing this query too.
    ultima.setSqlText(lit(kUltimaLiberacao).arg(lit(kDeLiberacoes)));
    ultima.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaDaLista());
    ultima.open();
    if (ultima.isEmpty())
        return;
    // Each name in the array has to be a column of both the list's SELECT and this query, since it
    // is used to read one and write the other.
    for (const char* nome : kCamposCopiados)
        campo(MainTable, nome)->setValue(campo(&ultima, nome)->value());
}

// The checks run from cheap to costly: active entities, required fields, the user's authority,
// then table, price and condition. A refusal has to end the method, because later steps rely on
// what earlier ones established.
void TF_LiberacaoPreco::MainTableBeforePost()
{
    using approvals::TipoEntidade;
    // An empty or 0 entity code is not refused here; the check is for a filled code whose entity
    // is inactive or unknown.
    approvals::VerificaEntidadeAtiva(campo(MainTable, "CODIGO_ENTIDADE_CLIENTE")->value(), TipoEntidade::Cliente);
    approvals::VerificaEntidadeAtiva(campo(MainTable, "CODIGO_ENTIDADE_REPRESENTANTE")->value(), TipoEntidade::Agente);
    if (campo(MainTable, "SEQUENCIAL_PRODUTO")->isNull())
        platform::ui::refuse(QStringLiteral("Não foi informado o produto. Por favor, verifique!"), MsgKind::Error,
                             F_LiberacaoPrecoDetalhe ? F_LiberacaoPrecoDetalhe->DBEdit2 : nullptr);
    // The test is for null, so a released price of 0 passes on to the band check. The entry's
    // control is handed over only if the entry exists.
    if (campo(MainTable, "Preço Liberado")->isNull())
        platform::ui::refuse(QStringLiteral("Não foi informado o Preço Liberado. Por favor, verifique!"),
                             MsgKind::Error, F_LiberacaoPrecoDetalhe ? F_LiberacaoPrecoDetalhe->DBEdit4 : nullptr);

    // The band check reads the previous price as the entry shows it; a release inside a band or outside
    // it by a user with the right is stamped with the releasing user.
    campo(MainTable, "LIBERADO_PRECO_FORA_ALCADA")->setAsInteger(0);
    // Both prices are read before verificaTabelaECondicao, which may put the table's price into
    // "Preço Anterior". For 10.00 released at 9.00 the discount is 1.00 in money or 10 percent,
    // and each band is measured in its own unit.
    const double anterior = campo(MainTable, "Preço Anterior")->asFloat();
    const double liberado = campo(MainTable, "Preço Liberado")->asFloat();
    const approvals::ResultadoAlcada alcada =
        approvals::VerificaAlcada(approvals::FormaAlcada::Lista, anterior, liberado);
    switch (alcada.situacao) {
    // With 10.00 released at 10.00 or 11.00 no band is read and the user is left alone: a new
    // record already carries the one set on insertion, an edited one keeps its stored releaser.
    case approvals::Alcada::NaoVerificada: break;
    case approvals::Alcada::Dentro: campo(MainTable, "Usuário Liberação")->setAsString(UsuarioAtual()); break;
    // The flag was set to 0 before the check, so an edited release that returns to a band loses
    // its old mark; only this case sets it again.
    case approvals::Alcada::ForaComPermissao:
        campo(MainTable, "Usuário Liberação")->setAsString(UsuarioAtual());
        campo(MainTable, "LIBERADO_PRECO_FORA_ALCADA")->setAsInteger(1);
        break;
    case approvals::Alcada::ForaSemPermissao: platform::ui::refuse(alcada.aviso, MsgKind::Warning);
    }
    // A release inside a band still needs a known table, an admissible condition and its quantity.
    verificaTabelaECondicao();
}

// Looks the table up again by its number, refreshes the previous prices where the product or table
// is new, and settles the payment condition and the minimum quantity. It may change fields of the
// record being posted, so it has to run before the write.
void TF_LiberacaoPreco::verificaTabelaECondicao()
{
    // Left empty, the table is sought by number alone; filled, it must also belong to the
    // release's company.
    std::optional<double> empresa;
    if (TabelaPrecoDescentralizada())
        empresa = campo(MainTable, "CODIGO_EMPRESA")->asFloat();
    const std::optional<approvals::TabelaPreco> tabela =
        approvals::TabelaPorNumero(campo(MainTable, "Número Tabela")->asString(), empresa);
    // Further down tabela is dereferenced without another test, which relies on refuse not
    // returning.
    if (!tabela)
        platform::ui::refuse(
            QStringLiteral("Tabela de Preço não existente ou não permitida para a empresa selecionada! "),
            MsgKind::Error);

    const bool variaComQuantidade = campo(MainTable, "VARIACAO_UNIDADE_VENDIDA")->asInteger() == 1;
    Field* produto = campo(MainTable, "SEQUENCIAL_PRODUTO");
    Field* sequencialTabela = campo(MainTable, "SEQUENCIAL_TABELA_PRECO");
    // Compares with the values the record was loaded with. Changing the table from 5 to 7 fetches
    // the price anew, while editing only the released price keeps the previous price recorded at
    // the time of the release.
    const bool novaOuTrocada = MainTable->state() == platform::data::DatasetState::Insert
                               || !platform::ui::sameKey(produto->value(), produto->oldValue())
                               || !platform::ui::sameKey(sequencialTabela->value(), sequencialTabela->oldValue());
    if (novaOuTrocada) {
        // The minimum quantity influences the price only for tables that vary with it; for the
        // others 0 is passed even when the field is filled.
        const double quantidade = variaComQuantidade ? campo(MainTable, "PESO_MINIMO_LIBERACAO")->asFloat() : 0;
        // If the table has no row for the product, the previous prices stay as they are in the
        // record.
        if (const auto preco =
                approvals::CalculaPrecoTabela(sequencialTabela->value(), produto->value(),
                                              campo(MainTable, "SEQUENCIAL_CONDICAO_PAGAMENTO")->value(), quantidade)) {
            campo(MainTable, "Preço Anterior")->setAsFloat(preco->preco);
            campo(MainTable, "PRECO_CUSTO_ANTERIOR")->setAsFloat(preco->precoCusto);
        }
    }

    // A table of type UN takes no payment condition, so one left over, for example copied from the
    // latest release, is removed instead of being refused. For other types the condition must be
    // admissible for this client and table.
    if (tabela->tipoPreco == QLatin1String("UN"))
        campo(MainTable, "SEQUENCIAL_CONDICAO_PAGAMENTO")->clear();
    else if (!approvals::CondicaoAdmissivel(campo(MainTable, "CODIGO_CLIENTE")->value(), sequencialTabela->value(),
                                            campo(MainTable, "SEQUENCIAL_CONDICAO_PAGAMENTO")->value()))
        platform::ui::refuse(approvals::kCondicaoNaoCadastrada, MsgKind::Warning);

    // Written as "not greater than 0", so that 0 and negative quantities are refused while 0.5
    // passes.
    if (variaComQuantidade && !(campo(MainTable, "PESO_MINIMO_LIBERACAO")->asFloat() > 0))
        platform::ui::refuse(
            QStringLiteral("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. "
                           "Por favor verifique."),
            MsgKind::Error);
}

// Lists the texts as the form runs them, with the joins already filled in. The list appears twice,
// because B_LocalizaClick can swap the marker for the item condition and that variant needs its
// own check; a change to the swap there has to be repeated in the pair given here.
platform::data::StatementList approvals::catalogue::TF_LiberacaoPreco()
{
    using platform::data::Runs;
    return {
        {"TF_LiberacaoPreco.Q_Parametros", kParametros, Runs::EveryOpening},
        {"TF_LiberacaoPreco.MainTable", lit(kMainTable).arg(lit(kDeLiberacoes)), Runs::EveryOpening},
        {"TF_LiberacaoPreco.MainTable (of an order item)",
         lit(kMainTable).arg(lit(kDeLiberacoes)),
         Runs::EveryOpening,
         {{"/* Clausula WHERE */", kDoItem}}},
        {"TF_LiberacaoPreco.UPD_MainTable (modify)", kAltera},
        {"TF_LiberacaoPreco.UPD_MainTable (insert)", kInsere},
        {"TF_LiberacaoPreco.UPD_MainTable (delete)", kExclui},
        {"TF_LiberacaoPreco.UltimaLiberacao", lit(kUltimaLiberacao).arg(lit(kDeLiberacoes))},
    };
}
