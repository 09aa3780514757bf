/*
 * Runs the entry window in which one price release is typed, suggested or taken over from an order
 * item. The data controls are bound to the dataset of the list passed to the constructor, so the
 * window keeps no copy of the release. An exit handler turns a typed code into the key and name
 * fields beside it, and the later steps read those fields back. Agent and client lead to a
 * suggested table and condition, and table, product and condition lead to the previous price. The
 * same handlers are called directly after a search and during a hand-off from the order editor,
 * where the order of the calls matters because later steps read or overwrite what earlier ones
 * wrote.
 */
#include "approvals/TF_LiberacaoPrecoDetalhe.h"

#include "approvals/LiberacaoPrecoPesquisasSql.h"
#include "approvals/RegrasLiberacaoPreco.h"
#include "approvals/Statements.h"
#include "approvals/TF_LiberacaoPreco.h"
#include "base/PesquisaGlobais.h"
#include "base/PesquisaTypes.h"
#include "base/Rotinas.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/U_TORVA_Controles.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_LiberacaoPrecoDetalhe> F_LiberacaoPrecoDetalhe;

namespace {

using platform::data::Field;
using platform::data::Query;
using platform::ui::MsgKind;

// Shared by the agent and the client: both are typed as an entity code, and resolveEntidade goes
// on from the ID_ENTIDADE found here to the key in their own table.
const char* const kEntidade = R"(SELECT ID_ENTIDADE, FANTASIA
  FROM TORVA_VEN.ENTIDADE
 WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE)";

// The agreement of the client, representative, condition and company (an empty column matches any), and
// the head office's agreements that extend to its branches; the most specific row first.
const char* const kAcordoComercial = R"(SELECT * FROM(
SELECT CD.DESCONTO_INSTRUCAO DESCONTO_FIXO, CD.DESCONTO_INSTRUCAO_ACRESCIDO DESCONTO_ACRESCIDO,
       CD.CODIGO_CLIENTE, CD.CODIGO_REPRESENTANTE, CD.ID_ESPECIE_COBRANCA, CD.SEQUENCIAL_CONDICAO_PAGAMENTO,
       CD.CODIGO_EMPRESA, CD.SEQUENCIAL_SECAO_COMERCIAL
  FROM TORVA_VEN.CONDICAO_DESCONTO CD
 WHERE (CD.CODIGO_EMPRESA IS NULL OR CD.CODIGO_EMPRESA = :p_codigo_empresa)
   AND (CD.CODIGO_CLIENTE IS NULL OR CD.CODIGO_CLIENTE = :p_codigo_cliente)
   AND (CD.CODIGO_REPRESENTANTE IS NULL OR CD.CODIGO_REPRESENTANTE = :p_codigo_representante)
   AND (CD.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR CD.SEQUENCIAL_CONDICAO_PAGAMENTO = :p_condicao_pagamento)
UNION ALL
SELECT CD.DESCONTO_INSTRUCAO DESCONTO_FIXO, CD.DESCONTO_INSTRUCAO_ACRESCIDO DESCONTO_ACRESCIDO,
       M.CODIGO_CLIENTE, CD.CODIGO_REPRESENTANTE, CD.ID_ESPECIE_COBRANCA, CD.SEQUENCIAL_CONDICAO_PAGAMENTO,
       CD.CODIGO_EMPRESA, CD.SEQUENCIAL_SECAO_COMERCIAL
  FROM TORVA_FIN.CLIENTE K
 INNER JOIN TORVA_FIN.CLIENTE M ON M.CGC = K.CGC_MATRIZ
 INNER JOIN TORVA_VEN.CONDICAO_DESCONTO CD ON CD.CODIGO_CLIENTE = M.CODIGO_CLIENTE
 WHERE K.CODIGO_CLIENTE = :p_codigo_cliente
   AND CD.INCLUIR_REDE = 1
   AND (CD.CODIGO_EMPRESA IS NULL OR CD.CODIGO_EMPRESA = :p_codigo_empresa)
   AND (CD.CODIGO_REPRESENTANTE IS NULL OR CD.CODIGO_REPRESENTANTE = :p_codigo_representante)
   AND (CD.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR CD.SEQUENCIAL_CONDICAO_PAGAMENTO = :p_condicao_pagamento))
 ORDER BY NVL(CODIGO_EMPRESA, 0) DESC, NVL(CODIGO_CLIENTE, 0) DESC, NVL(CODIGO_REPRESENTANTE, 0) DESC,
          NVL(ID_ESPECIE_COBRANCA, 0) DESC, NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, 0) DESC)";

// The client's tables still in use, its default first. /*EMPRESA*/: only the company's, when tables belong
// to a company.
const char* const kTabelasCliente = R"(SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO
  FROM TORVA_FIN.CLIENTE_TABELA_PRECO CT
 INNER JOIN TORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO
 WHERE CT.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND NVL(T.CANCELADO, 0) <> 1
/*EMPRESA*/
 ORDER BY NVL(CT.PADRAO, 0) DESC)";

// The columns must stay in the same order as in kTabelasCliente, since SugereTabelaPreco reads
// both results by position. No ordering is needed because the result is used only when it has
// exactly one row.
const char* const kTabelasRepresentante = R"(SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO
  FROM TORVA_VEN.TABELA_PRECO_REPRESENTANTE TR
 INNER JOIN TORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO
 WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND NVL(T.CANCELADO, 0) <> 1
/*EMPRESA*/)";

// The picked value is written into the agent's code field, so the entity code has to stay the
// first column, the one SpeedButton2Click asks for.
const char* const kPesquisaRepresentante = R"(SELECT E.CODIGO_ENTIDADE "Código", E.FANTASIA "Nome Fantasia"
  FROM TORVA_VEN.V_ENTIDADE E
 WHERE EXISTS (SELECT 1 FROM TORVA_FIN.REPRESENTANTE R WHERE R.ID_ENTIDADE = E.ID_ENTIDADE))";

// The WHERE is appended to a shared text, which must therefore bring the alias CR and no WHERE of
// its own. While no agent is resolved the parameter is null, the comparison matches nothing and
// the search lists no client.
const char* const kPesquisaCliente =
    PESQUISA_CLIENTES_DOS_REPRESENTANTES R"( WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
 ORDER BY 2)";

// It returns the table's number, not its key. DBEdit5Exit finds the key from the number
// afterwards, within the company when tables belong to one.
const char* const kPesquisaTabela = R"(SELECT T.NUMERO_TABELA "Número Tabela", T.DESCRICAO "Descrição"
  FROM TORVA_VEN.TABELA_PRECO_REPRESENTANTE TR
 INNER JOIN TORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO
 WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND NVL(T.CANCELADO, 0) <> 1
/*EMPRESA*/)";

// Offers just the products that have a price in the chosen table; without a table the comparison
// with null leaves the list empty.
const char* const kPesquisaProduto = R"(SELECT P.CODIGO_PRODUTO "Código", P.DESCRICAO "Descrição"
  FROM TORVA_VEN.PRODUTO P
 WHERE EXISTS (SELECT 1 FROM TORVA_VEN.ITEM_PRECO I
                WHERE I.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
                  AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO))";

// The marker is itself an SQL comment, so a statement in which it is not replaced stays valid and
// covers the tables of all companies.
const char* const kMarcadorEmpresa = "/*EMPRESA*/";
// It begins with AND and uses the alias T, so a statement carrying the marker needs a WHERE before
// it and the price table under that alias. The parameter exists only once the marker has been
// replaced, so it may be set only in that case.
const char* const kFiltroEmpresa = "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA";

using platform::lit;

// Covers both forms of "no value": a variant that was never set, such as QVariant(), and one that
// has a type but is null.
bool temValor(const QVariant& v) { return v.isValid() && !v.isNull(); }

// A hand-off number as the text of a code field ("1001", not "1001.0").
QString numeroComoTexto(double valor) { return QString::number(valor, 'g', 15); }

} // namespace

// The order is fixed: Lista is bound first because createComponents reads Lista.MainTable, and
// createLayout places the widgets that createComponents made. The list must therefore have its
// dataset before it creates this entry.
TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco& lista, QWidget* owner)
    : TF_DetailGrid5(owner), Lista(lista)
{
    setObjectName(QStringLiteral("F_LiberacaoPrecoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes da Liberação de Preço"));
    createComponents();
    createLayout();
}

TF_LiberacaoPrecoDetalhe::~TF_LiberacaoPrecoDetalhe() = default;

void TF_LiberacaoPrecoDetalhe::createComponents()
{
    using namespace platform::ui;
    // The list's own dataset, not a second query: what is typed here is at once the list's current
    // row, and its insert or edit state decides what this window lets the user change.
    Query* ds = Lista.MainTable;
    const auto edit = [&](const char* nome, const char* campo) {
        auto* e = new DBEdit(this);
        e->setObjectName(lit(nome));
        e->setDataSource(ds, lit(campo));
        return e;
    };
    const auto texto = [&](const char* nome, const char* campo) {
        auto* l = new DBLabel(this);
        l->setObjectName(lit(nome));
        l->setDataSource(ds, lit(campo));
        l->setMinimumWidth(200);
        return l;
    };
    const auto botao = [&](const char* nome, const char* dica) {
        auto* b = new QToolButton(this);
        b->setObjectName(lit(nome));
        b->setText(QStringLiteral("..."));
        b->setToolTip(lit(dica));
        return b;
    };
    // The values 1 and 0 match what the rest of the code writes to these columns as numbers, for
    // instance ALTERA_COMISSAO from the order editor's record. Another pair would leave the box
    // out of step with the field.
    const auto marca = [&](const char* nome, const char* titulo, const char* campo) {
        auto* c = new DBCheckBox(lit(titulo), this);
        c->setObjectName(lit(nome));
        c->setDataSource(ds, lit(campo));
        c->setValueChecked(QStringLiteral("1"));
        c->setValueUnchecked(QStringLiteral("0"));
        return c;
    };

    Q_Entidade = new Query(&Data_Base(), this);
    Q_Entidade->setObjectName(QStringLiteral("Q_Entidade"));
    Q_Entidade->setSqlText(lit(kEntidade));
    qryAcordoComercial = new Query(&Data_Base(), this);
    qryAcordoComercial->setObjectName(QStringLiteral("qryAcordoComercial"));
    qryAcordoComercial->setSqlText(lit(kAcordoComercial));

    Panel1 = new QFrame(this);
    Panel2 = new QFrame(this);
    Panel3 = new QFrame(this);
    for (QFrame* p : {Panel1, Panel2, Panel3})
        p->setFrameShape(QFrame::StyledPanel);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel3->setObjectName(QStringLiteral("Panel3"));

    Label1 = new QLabel(QStringLiteral("Representante"), this);
    DBEdit3 = edit("DBEdit3", "CODIGO_ENTIDADE_REPRESENTANTE");
    SpeedButton2 = botao("SpeedButton2", "Pesquisa Representantes");
    DBText3 = texto("DBText3", "Representante");
    Label2 = new QLabel(QStringLiteral("Cliente"), this);
    DBEdit1 = edit("DBEdit1", "CODIGO_ENTIDADE_CLIENTE");
    SpeedButton8 = botao("SpeedButton8", "Pesquisa Clientes");
    DBText1 = texto("DBText1", "Cliente");
    ckhLiberarRede = marca("ckhLiberarRede", "Liberar Rede", "REDE");
    Label3 = new QLabel(QStringLiteral("Tabela de Preço"), this);
    DBEdit5 = edit("DBEdit5", "Número Tabela");
    SpeedButton3 = botao("SpeedButton3", "Pesquisa Tabela de Preços");
    DBText5 = texto("DBText5", "Tabela Preço");
    Label4 = new QLabel(QStringLiteral("Condição"), this);
    DBEdit6 = edit("DBEdit6", "CODIGO_CONDICAO_PAGAMENTO");
    SpeedButton4 = botao("SpeedButton4", "Pesquisa Condições de Pagamento");
    DBText6 = texto("DBText6", "Condição Pagamento");
    Label5 = new QLabel(QStringLiteral("Produto"), this);
    DBEdit2 = edit("DBEdit2", "CODIGO_PRODUTO");
    SpeedButton1 = botao("SpeedButton1", "Pesquisa Produtos");
    DBText2 = texto("DBText2", "Produto");
    Label6 = new QLabel(QStringLiteral("Data"), this);
    AdrockDBDateTimeEdit1 = new DBDateEdit(this);
    AdrockDBDateTimeEdit1->setObjectName(QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->setDataSource(ds, QStringLiteral("Data"));

    gbAcordoComercial = new QGroupBox(QStringLiteral("Acordo Comercial"), this);
    gbAcordoComercial->setObjectName(QStringLiteral("gbAcordoComercial"));
    lblDescontoFixo = new QLabel(QStringLiteral("Desconto Fixo"), gbAcordoComercial);
    lblDescontoFixoValor = new QLabel(gbAcordoComercial);
    lblDescontoFixoValor->setObjectName(QStringLiteral("lblDescontoFixoValor"));
    lblDescontoFixoValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPercentual = new QLabel(QStringLiteral("%"), gbAcordoComercial);
    lblValorTabela = new QLabel(QStringLiteral("Valor Tabela"), gbAcordoComercial);
    lblValorTabelaValor = new QLabel(gbAcordoComercial);
    lblValorTabelaValor->setObjectName(QStringLiteral("lblValorTabelaValor"));
    lblValorTabelaValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    chkDescontoAcrescido = new QCheckBox(QStringLiteral("Desconto Acrescido"), gbAcordoComercial);
    chkDescontoAcrescido->setObjectName(QStringLiteral("chkDescontoAcrescido"));
    // Display only: CarregaAcordoComercial sets it from the agreement found, and the user cannot
    // change it.
    chkDescontoAcrescido->setEnabled(false);
    // Stays hidden until CarregaAcordoComercial finds an agreement for the keys of the release.
    gbAcordoComercial->hide();

    Label7 = new QLabel(QStringLiteral("Quantidade Prevista"), this);
    DBEdit9 = edit("DBEdit9", "PESO_MINIMO_LIBERACAO");

    Label8 = new QLabel(QStringLiteral("Preço Anterior"), this);
    DBText4 = texto("DBText4", "Preço Anterior");
    Label9 = new QLabel(QStringLiteral("Preço Liberado"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    DBEdit4 = edit("DBEdit4", "Preço Liberado");
    DBChk_VendaLiberada = marca("DBChk_VendaLiberada", "Forçar Venda Liberada", "VENDA_LIBERADA");
    DBChk_VendaLiberada->setToolTip(QStringLiteral(
        "A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de preços"));
    Label10 = new QLabel(QStringLiteral("Preço Custo Anterior"), this);
    DBText8 = texto("DBText8", "PRECO_CUSTO_ANTERIOR");
    Label11 = new QLabel(QStringLiteral("Preço Custo Liberado"), this);
    DBEdit8 = edit("DBEdit8", "PRECO_CUSTO_LIBERADO");
    cxDBCheckBox1 = marca("cxDBCheckBox1", "Altera Preço Custo", "ALTERA_PRECO_CUSTO");
    Label12 = new QLabel(QStringLiteral("Comissão"), this);
    DBEdit7 = edit("DBEdit7", "COMISSAO");
    AdrockDBCheckBox1 = marca("AdrockDBCheckBox1", "Altera Comissão", "ALTERA_COMISSAO");
    Label13 = new QLabel(QStringLiteral("Usuário Liberação"), this);
    DBText7 = texto("DBText7", "Usuário Liberação");

    // These handlers fire when the focus leaves an edit. Writing a field from code does not move
    // the focus, so pesquisa and CarregaLiberacaoTelaPedido call the same methods themselves after
    // they set a value.
    setOnExit(DBEdit3, [this] { DBEdit3Exit(); });
    setOnExit(DBEdit1, [this] { DBEdit1Exit(); });
    setOnExit(DBEdit5, [this] { DBEdit5Exit(); });
    setOnExit(DBEdit6, [this] { DBEdit6Exit(); });
    setOnExit(DBEdit2, [this] { DBEdit2Exit(); });
    setOnExit(AdrockDBDateTimeEdit1, [this] { AdrockDBDateTimeEdit1Exit(); });
    setOnExit(DBEdit9, [this] { DBEdit9Exit(); });
    setOnExit(DBEdit4, [this] { DBEdit4Exit(); });
    bindSearchKey(DBEdit3, SpeedButton2);
    bindSearchKey(DBEdit1, SpeedButton8);
    bindSearchKey(DBEdit5, SpeedButton3);
    bindSearchKey(DBEdit6, SpeedButton4);
    bindSearchKey(DBEdit2, SpeedButton1);
    connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connectGuarded(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connectGuarded(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    // Qt emits clicked when the user toggles the box and not when code calls setChecked. Loading a
    // release therefore does not reach these handlers, and FormShow applies the state of both
    // boxes itself.
    connectGuarded(AdrockDBCheckBox1, &QCheckBox::clicked, this, [this] { AdrockDBCheckBox1Click(); });
    connectGuarded(cxDBCheckBox1, &QCheckBox::clicked, this, [this] { cxDBCheckBox1Click(); });
    FirstTabField = DBEdit3;
}

void TF_LiberacaoPrecoDetalhe::createLayout()
{
    resize(760, 470);
    auto* cabecalho = new QGridLayout(Panel1);
    // One row of the header grid: label, edit, search button and resolved name in columns 0 to 3.
    // Button and name may be null, as in the date's row, and their cells then stay empty.
    const auto linha = [&](int row, QLabel* rotulo, QWidget* editor, QWidget* botao, QWidget* nome) {
        cabecalho->addWidget(rotulo, row, 0);
        cabecalho->addWidget(editor, row, 1);
        if (botao)
            cabecalho->addWidget(botao, row, 2);
        if (nome)
            cabecalho->addWidget(nome, row, 3);
    };
    linha(0, Label1, DBEdit3, SpeedButton2, DBText3);
    linha(1, Label2, DBEdit1, SpeedButton8, DBText1);
    cabecalho->addWidget(ckhLiberarRede, 2, 1, 1, 3);
    linha(3, Label3, DBEdit5, SpeedButton3, DBText5);
    linha(4, Label4, DBEdit6, SpeedButton4, DBText6);
    linha(5, Label5, DBEdit2, SpeedButton1, DBText2);
    linha(6, Label6, AdrockDBDateTimeEdit1, nullptr, nullptr);
    // The codes' edits; the date's is as wide as a date needs.
    for (QWidget* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2})
        e->setFixedWidth(90);
    auto* acordo = new QGridLayout(gbAcordoComercial);
    acordo->addWidget(lblDescontoFixo, 0, 0);
    acordo->addWidget(lblDescontoFixoValor, 0, 1);
    acordo->addWidget(lblPercentual, 0, 2);
    acordo->addWidget(lblValorTabela, 1, 0);
    acordo->addWidget(lblValorTabelaValor, 1, 1);
    acordo->addWidget(chkDescontoAcrescido, 2, 0, 1, 3);
    // The box stands in column 4 beside all seven header rows (0 to 6). A new row in the header
    // needs a larger span here.
    cabecalho->addWidget(gbAcordoComercial, 0, 4, 7, 1, Qt::AlignTop);
    // The name column takes the spare width, so the fixed-width code edits and their buttons stay
    // together when the window grows.
    cabecalho->setColumnStretch(3, 1);

    auto* quantidade = new QHBoxLayout(Panel2);
    quantidade->addWidget(Label7);
    quantidade->addWidget(DBEdit9);
    quantidade->addStretch();
    DBEdit9->setFixedWidth(110);

    auto* precos = new QGridLayout(Panel3);
    precos->addWidget(Label8, 0, 0);
    precos->addWidget(DBText4, 0, 1);
    precos->addWidget(Label9, 1, 0);
    precos->addWidget(DBEdit4, 1, 1);
    precos->addWidget(DBChk_VendaLiberada, 1, 2);
    precos->addWidget(Label10, 2, 0);
    precos->addWidget(DBText8, 2, 1);
    precos->addWidget(Label11, 3, 0);
    precos->addWidget(DBEdit8, 3, 1);
    precos->addWidget(cxDBCheckBox1, 3, 2);
    precos->addWidget(Label12, 4, 0);
    precos->addWidget(DBEdit7, 4, 1);
    precos->addWidget(AdrockDBCheckBox1, 4, 2);
    precos->addWidget(Label13, 5, 0);
    precos->addWidget(DBText7, 5, 1);
    precos->setColumnStretch(3, 1);
    for (QWidget* e : {DBEdit4, DBEdit8, DBEdit7})
        e->setFixedWidth(110);

    FormLayout->addWidget(Panel1);
    FormLayout->addWidget(Panel2);
    FormLayout->addWidget(Panel3, 1);

    // Each call places the second widget right after the first, so the calls have to form one
    // unbroken chain in this order. A new control must be linked to both its neighbours. The
    // search buttons are left out of the chain.
    setTabOrder(DBEdit3, DBEdit1);
    setTabOrder(DBEdit1, ckhLiberarRede);
    setTabOrder(ckhLiberarRede, DBEdit5);
    setTabOrder(DBEdit5, DBEdit6);
    setTabOrder(DBEdit6, DBEdit2);
    setTabOrder(DBEdit2, AdrockDBDateTimeEdit1);
    setTabOrder(AdrockDBDateTimeEdit1, DBEdit9);
    setTabOrder(DBEdit9, DBEdit4);
    setTabOrder(DBEdit4, DBChk_VendaLiberada);
    setTabOrder(DBChk_VendaLiberada, DBEdit8);
    setTabOrder(DBEdit8, cxDBCheckBox1);
    setTabOrder(cxDBCheckBox1, DBEdit7);
    setTabOrder(DBEdit7, AdrockDBCheckBox1);
}

// ---- small helpers ----

Field* TF_LiberacaoPrecoDetalhe::campo(const char* nome) const { return Lista.MainTable->fieldByName(lit(nome)); }

// Asked before a field is written as a side effect of a display change, so that showing a release
// which is only being browsed does not write to it.
bool TF_LiberacaoPrecoDetalhe::emEdicaoOuInclusao() const { return Lista.MainTable->isEditing(); }

// The two flags give the keys three looks: (true, true) for a new release, (false, true) for an
// existing one, whose keys can be read but not typed over, and (false, false) for a hand-off,
// where they are disabled altogether. The search buttons need both flags, because a pick writes
// into the field just as typing does.
void TF_LiberacaoPrecoDetalhe::travaChaves(bool editavel, bool habilitado)
{
    for (platform::ui::DBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9}) {
        e->setReadOnly(!editavel);
        e->setEnabled(habilitado);
    }
    AdrockDBDateTimeEdit1->setReadOnly(!editavel);
    AdrockDBDateTimeEdit1->setEnabled(habilitado);
    for (QToolButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->setEnabled(editavel && habilitado);
}

// Ties an amount to its check box. Ticked, the edit opens and takes the focus; unticked, it closes
// and the amount becomes 0, so that no earlier figure stays in the release behind a disabled edit.
// The zero is written only while the dataset accepts changes.
void TF_LiberacaoPrecoDetalhe::ativaPorMarcacao(platform::ui::DBEdit* edit, bool marcado, const char* campoZerado)
{
    edit->setEnabled(marcado);
    platform::ui::setControlColor(edit, marcado ? platform::ui::clWindow() : platform::ui::clBtnFace());
    if (marcado)
        platform::ui::setFocusIfCan(edit);
    else if (emEdicaoOuInclusao())
        campo(campoZerado)->setAsFloat(0);
}

// ---- showing and closing ----

void TF_LiberacaoPrecoDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    // The keys can be typed on a new release only; on an existing one they stay locked and the
    // prices and marks remain to be changed.
    const bool inclusao = Lista.MainTable->state() == platform::data::DatasetState::Insert;
    travaChaves(inclusao, true);
    for (QWidget* e :
         std::initializer_list<QWidget*>{DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9, AdrockDBDateTimeEdit1})
        platform::ui::setControlColor(e, platform::ui::clWindow());

    // From here on the check box handlers act on clicks; FormClose switches them off again.
    Ativo = true;
    // Brings both edits in line with the boxes of the release just loaded. Each call may move the
    // focus to its edit, which is one reason why the focus is set to the first field only further
    // down.
    ativaPorMarcacao(DBEdit7, AdrockDBCheckBox1->isChecked(), "COMISSAO");
    ativaPorMarcacao(DBEdit8, cxDBCheckBox1->isChecked(), "PRECO_CUSTO_LIBERADO");
    if (campo("VARIACAO_UNIDADE_VENDIDA")->asInteger() == 1)
        AtivaQuantidadePrevista(true);
    // It has to come after the locking and colouring above: it needs DBEdit6 still open to tell
    // whether the table allows a condition, and at its end it locks and greys the same keys.
    if (!vLiberacaoTelaPedido.empty())
        CarregaLiberacaoTelaPedido();
    // A release made for an order item is only viewed from the list window.
    const bool soConsulta = Lista.isVisible() && !campo("SEQUENCIAL_ITEM_PEDIDO")->isNull();
    // Disabling a panel also disables what stands in it, whatever travaChaves and ativaPorMarcacao
    // have just enabled. It is set both ways on each show, so that a release that was only viewed
    // does not leave the panels closed for the next one. Opened over the hidden list, the same
    // release can be edited.
    for (QFrame* p : {Panel1, Panel2, Panel3})
        p->setEnabled(!soConsulta);
    platform::ui::setFocusIfCan(DBEdit3);
    // Comes last so that the agreement is looked up with the keys the hand-off may have written.
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::FormClose(bool& Fecha)
{
    // The base class decides whether the window may close. If it refuses, Ativo stays true,
    // because the window is still in use and its check boxes must go on responding.
    TF_DetailGrid5::FormClose(Fecha);
    if (Fecha)
        Ativo = false;
}

void TF_LiberacaoPrecoDetalhe::CarregaLiberacaoTelaPedido()
{
    // Takes the first hand-off record. A release already in edit gets just the new released price.
    // Otherwise the entry is replayed as a user would type it, each code followed by its exit
    // handler, which fills in key and name. A handler that refuses a value ends the replay there,
    // and the fields after it are not filled.
    const TLiberacaoTelaPedido& r = vLiberacaoTelaPedido.front();
    if (Lista.MainTable->state() == platform::data::DatasetState::Edit) {
        campo("Preço Liberado")->setAsFloat(r.PRECO_LIBERADO);
    } else {
        // The company goes first: when tables belong to a company, both the suggestion and the
        // lookup by table number read it from this field.
        campo("CODIGO_EMPRESA")->setAsFloat(r.CODIGO_EMPRESA);
        campo("CODIGO_ENTIDADE_REPRESENTANTE")->setAsFloat(r.CODIGO_REPRESENTANTE);
        DBEdit3Exit();
        campo("CODIGO_ENTIDADE_CLIENTE")->setAsFloat(r.CODIGO_CLIENTE);
        DBEdit1Exit();
        // Set only after the client's exit, because that exit suggests a table and would overwrite
        // the one the order item really uses.
        campo("Número Tabela")->setAsString(r.NUMERO_TABELA);
        DBEdit5Exit();
        // The product follows the table, since its exit calculates the table price from both keys.
        campo("CODIGO_PRODUTO")->setAsString(numeroComoTexto(r.CODIGO_PRODUTO));
        DBEdit2Exit();
        campo("Preço Anterior")->setAsFloat(r.PRECO_ANTERIOR);
        campo("Preço Liberado")->setAsFloat(r.PRECO_LIBERADO);
        campo("Data")->setAsDate(r.DATA);
        campo("COMISSAO")->setAsFloat(r.COMISSAO);
        campo("ALTERA_COMISSAO")->setAsFloat(r.ALTERA_COMISSAO);
        campo("PRECO_CUSTO_ANTERIOR")->setAsFloat(r.PRECO_CUSTO_ANTERIOR);
        campo("PRECO_CUSTO_LIBERADO")->setAsFloat(r.PRECO_CUSTO_LIBERADO);
        campo("ALTERA_PRECO_CUSTO")->setAsFloat(r.ALTERA_PRECO_CUSTO);
        campo("VENDA_LIBERADA")->setAsFloat(r.VENDA_LIBERADA);
        campo("LIBERADO_PRECO_FORA_ALCADA")->setAsFloat(r.LIBERADO_PRECO_FORA_ALCADA);
        // This link to the order item is what FormShow tests later to make the release view-only
        // from the list window.
        campo("SEQUENCIAL_ITEM_PEDIDO")->setAsFloat(r.SEQUENCIAL_ITEM_PEDIDO);
        // DBEdit5Exit has just made this edit read-only if the table's price type is "UN". Such a
        // table takes no condition, so the one in the record is then left out.
        if (!DBEdit6->isReadOnly()) {
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->setAsFloat(r.SEQUENCIAL_CONDICAO_PAGAMENTO);
            campo("CODIGO_CONDICAO_PAGAMENTO")->setAsString(r.CODIGO_CONDICAO_PAGAMENTO);
            DBEdit6Exit();
        }
        // The table price replaces the previous price the order editor brought, first without and then
        // with the expected quantity.
        AdrockDBDateTimeEdit1Exit();
        campo("PESO_MINIMO_LIBERACAO")->setAsFloat(r.PESO_MINIMO_LIBERACAO);
        DBEdit9Exit();
        // Gives the authority warning for the price brought in; it does not stop the hand-off.
        DBEdit4Exit();
        B_Novo->setEnabled(false);
    }
    // Applies to a new and to an existing release alike: the keys belong to the order item and
    // cannot be changed here, while the released price and the forced-sale mark are kept open.
    travaChaves(false, false);
    for (platform::ui::DBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9})
        platform::ui::setControlColor(e, platform::ui::clBtnFace());
    platform::ui::setControlColor(AdrockDBDateTimeEdit1, platform::ui::clBtnFace());
    Label9->setEnabled(true);
    DBEdit4->setEnabled(true);
    DBChk_VendaLiberada->setEnabled(true);
}

// ---- field exits ----

void TF_LiberacaoPrecoDetalhe::resolveEntidade(const char* campoCodigo, const char* campoNome, const char* tabela,
                                               const char* chave, const QString& naoCadastrado,
                                               platform::ui::DBEdit* edit, bool agente)
{
    // Works in two steps: the typed code gives ID_ENTIDADE, and that gives the key in the table
    // passed in. A code that exists but belongs to no client (or no agent) fails at the second
    // step and gets the same "não cadastrado" message as an unknown one.
    Field* codigoEntidade = campo(campoCodigo);
    Q_Entidade->close();
    Q_Entidade->paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(codigoEntidade->value());
    Q_Entidade->open();
    const QVariant idEntidade =
        Q_Entidade->isEmpty() ? QVariant() : Q_Entidade->fieldByName(QStringLiteral("ID_ENTIDADE"))->value();
    const QVariant codigo = BuscaValor(lit(tabela), lit(chave), QStringLiteral("ID_ENTIDADE"), QString(), idEntidade);
    // Written before the check, also when nothing was found, so that the key of the entity entered
    // before does not remain under the new code.
    campo(chave)->setValue(codigo);
    // The code after it relies on refuse not returning: the name and the activity check are meant
    // for a resolved entity only.
    if (!temValor(codigo))
        platform::ui::refuse(naoCadastrado, MsgKind::Warning, edit);
    campo(campoNome)->setValue(Q_Entidade->fieldByName(QStringLiteral("FANTASIA"))->value());
    if (approvals::EntidadeInativa(idEntidade))
        approvals::RecusaEntidadeInativa(agente ? approvals::TipoEntidade::Agente : approvals::TipoEntidade::Cliente);
}

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit()
{
    // An empty code clears key and name, and a code of 0 is left unresolved. The lookup runs only
    // when the record has changed, so passing through the field of an untouched release does not
    // query the entity again.
    Field* codigo = campo("CODIGO_ENTIDADE_REPRESENTANTE");
    if (codigo->isNull()) {
        campo("CODIGO_REPRESENTANTE")->clear();
        campo("Representante")->clear();
    } else if (codigo->asFloat() != 0 && RegistroAlterado(Lista.MainTable)) {
        resolveEntidade("CODIGO_ENTIDADE_REPRESENTANTE", "Representante", "TORVA_FIN.REPRESENTANTE",
                        "CODIGO_REPRESENTANTE", QStringLiteral("Representante não cadastrado!"), DBEdit3, true);
    }
    // The suggestion comes before the agreement because it may change the payment condition, which
    // is one of the keys the agreement is searched by.
    SugereTabelaCondicao();
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit1Exit()
{
    // Follows the same steps as the agent's exit, except that a code of 0 is looked up like any
    // other.
    Field* codigo = campo("CODIGO_ENTIDADE_CLIENTE");
    if (codigo->isNull()) {
        campo("CODIGO_CLIENTE")->clear();
        campo("Cliente")->clear();
    } else if (RegistroAlterado(Lista.MainTable)) {
        resolveEntidade("CODIGO_ENTIDADE_CLIENTE", "Cliente", "TORVA_FIN.CLIENTE", "CODIGO_CLIENTE",
                        QStringLiteral("Cliente não cadastrado!"), DBEdit1, false);
    }
    SugereTabelaCondicao();
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit()
{
    const QString numero = campo("Número Tabela")->asString().trimmed();
    if (numero.isEmpty()) {
        campo("SEQUENCIAL_TABELA_PRECO")->clear();
        campo("Tabela Preço")->clear();
    } else if (numero != QLatin1String("0") && RegistroAlterado(Lista.MainTable)) {
        // Stays empty when tables are common to all companies. When each company keeps its own,
        // the number alone does not tell which table is meant, so the company of the release goes
        // into the search.
        std::optional<double> empresa;
        if (Lista.TabelaPrecoDescentralizada())
            empresa = campo("CODIGO_EMPRESA")->asFloat();
        const auto tabela = approvals::TabelaPorNumero(numero, empresa);
        // The lines below dereference tabela, so they too depend on refuse leaving the method.
        if (!tabela)
            platform::ui::refuse(QStringLiteral("Tabela de preço não cadastrada!"), MsgKind::Warning, DBEdit5);
        campo("SEQUENCIAL_TABELA_PRECO")->setAsFloat(tabela->sequencial);
        campo("Tabela Preço")->setAsString(tabela->descricao);
        // The table decides two things about the rest of the entry. With the price type "UN" the
        // condition is cleared and locked, with any other it is open. The expected quantity counts
        // only if the table's sold unit varies, that is, if the value is 1.
        AtivaCondicaoPagamento(tabela->tipoPreco != QLatin1String("UN"));
        AtivaQuantidadePrevista(tabela->variacaoUnidadeVendida == 1);
    }
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit()
{
    Field* codigo = campo("CODIGO_CONDICAO_PAGAMENTO");
    const QString texto = codigo->asString().trimmed();
    if (texto.isEmpty()) {
        codigo->clear();
        campo("Condição Pagamento")->clear();
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->clear();
    } else {
        if (texto != QLatin1String("0") && RegistroAlterado(Lista.MainTable)) {
            // Goes from code to key and then from key to description. An unknown code is not
            // refused here: it leaves an empty key, and the admissibility check below decides.
            const QVariant chave = BuscaValor(QStringLiteral("TORVA_VEN.CONDICAO_PAGAMENTO"),
                                              QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                              QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), texto);
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->setValue(chave);
            campo("Condição Pagamento")
                ->setValue(BuscaValor(QStringLiteral("TORVA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"),
                                      QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QString(), chave));
        }
        // Runs on each exit with a code present, even if the record is unchanged, because the
        // client or the table may have changed since and the condition may no longer suit them.
        if (!approvals::CondicaoAdmissivel(campo("CODIGO_CLIENTE")->value(), campo("SEQUENCIAL_TABELA_PRECO")->value(),
                                           campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value())) {
            platform::ui::messageBox(approvals::kCondicaoNaoCadastrada, MsgKind::Warning, platform::ui::MsgButtons::Ok);
            codigo->clear();
            campo("Condição Pagamento")->clear();
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->clear();
            // The message has been shown and the three fields are empty, so all that remains is to
            // stop the caller too: a hand-off, for example, does not go on to the price with a
            // rejected condition.
            throw platform::Abort();
        }
    }
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit()
{
    // Unlike the other codes, the product is looked up on each exit, whether or not the record has
    // changed.
    const QString codigo = campo("CODIGO_PRODUTO")->asString().trimmed();
    if (!codigo.isEmpty()) {
        const QVariant produto = BuscaValor(QStringLiteral("TORVA_VEN.PRODUTO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                                            QStringLiteral("CODIGO_PRODUTO"), QString(), codigo);
        if (!temValor(produto))
            platform::ui::refuse(QStringLiteral("Produto não cadastrado!"), MsgKind::Warning, DBEdit2);
        campo("SEQUENCIAL_PRODUTO")->setValue(produto);
        campo("Produto")->setValue(BuscaValor(QStringLiteral("TORVA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"),
                                              QStringLiteral("SEQUENCIAL_PRODUTO"), QString(), produto));
    } else {
        campo("SEQUENCIAL_PRODUTO")->clear();
        campo("Produto")->clear();
    }
    // First renews the previous price for the new product, then shows the agreement's value from
    // it. The agreement query is not reopened, since it depends on client, agent, condition and
    // company but not on the product. Without an agreement the discount is 0 and the price passes
    // through unchanged.
    AdrockDBDateTimeEdit1Exit();
    const bool temAcordo = qryAcordoComercial->isActive() && !qryAcordoComercial->isEmpty();
    ExibeValorTabela(temAcordo ? int(qryAcordoComercial->fieldByName(QStringLiteral("DESCONTO_ACRESCIDO"))->asInteger())
                               : 0,
                     temAcordo ? qryAcordoComercial->fieldByName(QStringLiteral("DESCONTO_FIXO"))->asFloat() : 0,
                     campo("Preço Anterior")->asFloat());
}

void TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit()
{
    // The one place where the table price enters the release; product, date, quantity and hand-off
    // all end up here. It runs only for a new release, so an existing one keeps the previous price
    // and cost it was recorded with.
    if (Lista.MainTable->state() != platform::data::DatasetState::Insert)
        return;
    // The quantity influences the price only for a table whose sold unit varies; for the others 0
    // is passed, even if the field holds a quantity.
    const double quantidade =
        campo("VARIACAO_UNIDADE_VENDIDA")->asInteger() == 1 ? campo("PESO_MINIMO_LIBERACAO")->asFloat() : 0;
    const auto preco =
        approvals::CalculaPrecoTabela(campo("SEQUENCIAL_TABELA_PRECO")->value(), campo("SEQUENCIAL_PRODUTO")->value(),
                                      campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value(), quantidade);
    // Without a table price the fields keep their values, so in a hand-off the previous price
    // brought by the order editor stands.
    if (!preco)
        return;
    campo("Preço Anterior")->setAsFloat(preco->preco);
    campo("PRECO_CUSTO_ANTERIOR")->setAsFloat(preco->precoCusto);
    campo("VENDA_LIBERADA")->setAsInteger(preco->vendaLiberada);
}

// The price may depend on the expected quantity, so leaving that field calculates it again.
void TF_LiberacaoPrecoDetalhe::DBEdit9Exit() { AdrockDBDateTimeEdit1Exit(); }

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit()
{
    // Compares the released price with the previous one and only warns when it lies outside the
    // user's band without permission. The typed price stays and the user can go on; the authority
    // is checked again when the release is saved.
    const approvals::ResultadoAlcada alcada = approvals::VerificaAlcada(
        approvals::FormaAlcada::Entrada, campo("Preço Anterior")->asFloat(), campo("Preço Liberado")->asFloat());
    if (alcada.situacao == approvals::Alcada::ForaSemPermissao)
        platform::ui::messageBox(alcada.aviso, MsgKind::Warning, platform::ui::MsgButtons::Ok);
}

// ---- check boxes ----

void TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click()
{
    // Before the window is shown, and after it has closed, the click must neither move the focus
    // nor set the amount to zero.
    if (Ativo)
        ativaPorMarcacao(DBEdit7, AdrockDBCheckBox1->isChecked(), "COMISSAO");
}

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click()
{
    if (Ativo)
        ativaPorMarcacao(DBEdit8, cxDBCheckBox1->isChecked(), "PRECO_CUSTO_LIBERADO");
}

// ---- suggestions ----

void TF_LiberacaoPrecoDetalhe::SugereTabelaCondicao()
{
    // Needs both client and agent, so the first of the two to be typed suggests nothing. The table
    // comes before the condition because the admissible conditions depend on it.
    if (campo("CODIGO_ENTIDADE_CLIENTE")->isNull() || campo("CODIGO_ENTIDADE_REPRESENTANTE")->isNull())
        return;
    SugereTabelaPreco();
    SugereCondicaoPagamento();
}

void TF_LiberacaoPrecoDetalhe::SugereTabelaPreco()
{
    // The client's own tables win, the default one first. The agent's are tried only if the table
    // number is still empty, and taken only if there is exactly one. With no table for the client
    // and two for the agent, nothing is suggested and the user has to choose.
    const bool daEmpresa = Lista.TabelaPrecoDescentralizada();
    const auto abre = [&](const char* sql, const char* parametro, const QVariant& valor) {
        auto q = std::make_unique<Query>(&Data_Base());
        q->setSqlText(lit(sql));
        if (daEmpresa) {
            // The marker must be replaced before the company is set, because the parameter comes
            // in with the replaced text.
            SubstituiTextoSQL(*q, lit(kMarcadorEmpresa), lit(kFiltroEmpresa));
            q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA")->value());
        }
        q->paramByName(lit(parametro)).setValue(valor);
        q->open();
        return q;
    };
    // Reads by position: key, number and description, in the column order shared by the two table
    // statements.
    const auto toma = [&](Query& q) {
        campo("SEQUENCIAL_TABELA_PRECO")->setValue(q.field(0)->value());
        campo("Número Tabela")->setValue(q.field(1)->value());
        campo("Tabela Preço")->setValue(q.field(2)->value());
    };
    auto doCliente = abre(kTabelasCliente, "CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value());
    if (!doCliente->isEmpty())
        toma(*doCliente);
    if (campo("Número Tabela")->isNull() && !campo("CODIGO_REPRESENTANTE")->isNull()) {
        auto doRepresentante =
            abre(kTabelasRepresentante, "CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->value());
        if (doRepresentante->recordCount() == 1)
            toma(*doRepresentante);
    }
}

void TF_LiberacaoPrecoDetalhe::SugereCondicaoPagamento()
{
    const QVariant cliente = campo("CODIGO_CLIENTE")->value();
    const QVariant tabela = campo("SEQUENCIAL_TABELA_PRECO")->value();
    // Asks with false first and keeps the answer only if it is a single condition; otherwise it
    // asks again with true and takes the first one. If the first call gives three and the second
    // two, the first of those two is suggested. If the second gives none, the condition fields
    // stay as they are.
    std::vector<approvals::Condicao> condicoes = approvals::CondicoesAdmissiveis(cliente, tabela, false);
    if (condicoes.size() != 1)
        condicoes = approvals::CondicoesAdmissiveis(cliente, tabela, true);
    if (condicoes.empty())
        return;
    campo("CODIGO_CONDICAO_PAGAMENTO")->setAsString(condicoes.front().codigo);
    campo("Condição Pagamento")->setAsString(condicoes.front().descricao);
    campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
        ->setValue(BuscaValor(QStringLiteral("TORVA_VEN.CONDICAO_PAGAMENTO"),
                              QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                              QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), condicoes.front().codigo));
}

void TF_LiberacaoPrecoDetalhe::AtivaCondicaoPagamento(bool ativa)
{
    // Switching off also empties the code, description and key, so that a condition chosen for an
    // earlier table is not saved with one that takes none. The dataset is put into edit first
    // because clearing a field is a change to the record.
    if (!ativa) {
        if (!Lista.MainTable->isEditing())
            Lista.MainTable->edit();
        campo("CODIGO_CONDICAO_PAGAMENTO")->clear();
        campo("Condição Pagamento")->clear();
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->clear();
    }
    // Locked through read-only rather than by disabling the edit; CarregaLiberacaoTelaPedido tests
    // this very property before it writes a condition.
    DBEdit6->setReadOnly(!ativa);
    platform::ui::setControlColor(DBEdit6, ativa ? platform::ui::clWindow() : platform::ui::clMenu());
    SpeedButton4->setEnabled(ativa);
    CondicaoAtiva = ativa;
}

void TF_LiberacaoPrecoDetalhe::AtivaQuantidadePrevista(bool ativa)
{
    // The switch is kept in the record itself, in VARIACAO_UNIDADE_VENDIDA, from where FormShow
    // and the price calculation read it. Nothing is written unless the release is being edited,
    // and switching off also drops a quantity that no longer counts.
    if (!emEdicaoOuInclusao())
        return;
    if (!ativa)
        campo("PESO_MINIMO_LIBERACAO")->clear();
    campo("VARIACAO_UNIDADE_VENDIDA")->setAsInteger(ativa ? 1 : 0);
}

// ---- commercial agreement ----

void TF_LiberacaoPrecoDetalhe::CarregaAcordoComercial()
{
    // Hidden before the search, so that the agreement of the previous keys does not stay on screen
    // when the new ones have none.
    gbAcordoComercial->hide();
    qryAcordoComercial->close();
    qryAcordoComercial->paramByName(QStringLiteral("p_codigo_cliente")).setValue(campo("CODIGO_CLIENTE")->asInteger());
    qryAcordoComercial->paramByName(QStringLiteral("p_codigo_representante"))
        .setValue(campo("CODIGO_REPRESENTANTE")->asInteger());
    qryAcordoComercial->paramByName(QStringLiteral("p_condicao_pagamento"))
        .setValue(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->asInteger());
    // The company is the one selected in the list. When the list has none, toLongLong turns the
    // null into 0, a value that still lets agreements without a company match.
    qryAcordoComercial->paramByName(QStringLiteral("p_codigo_empresa")).setValue(Lista.EmpresaDaLista().toLongLong());
    qryAcordoComercial->open();
    // Only the first row is used, and the ordering puts the company ahead of the client: an
    // agreement for company 5 and any client comes before one for client 1001 and any company,
    // because 5 sorts above the 0 that stands for an empty company.
    if (qryAcordoComercial->isEmpty())
        return;
    gbAcordoComercial->show();
    const double descontoFixo = qryAcordoComercial->fieldByName(QStringLiteral("DESCONTO_FIXO"))->asFloat();
    const int descontoAcrescido =
        int(qryAcordoComercial->fieldByName(QStringLiteral("DESCONTO_ACRESCIDO"))->asInteger());
    lblDescontoFixoValor->setText(platform::data::formatFloat(QStringLiteral("##0.00"), descontoFixo));
    chkDescontoAcrescido->setChecked(descontoAcrescido == 1);
    ExibeValorTabela(descontoAcrescido, descontoFixo, campo("Preço Anterior")->asFloat());
}

void TF_LiberacaoPrecoDetalhe::ExibeValorTabela(int descontoAcrescido, double descontoFixo, double precoAnterior)
{
    // The discount lowers the price only when the flag is 1. A price of 12.34 with a discount of 5
    // gives 12.34 * 0.95 = 11.723, rounded to 11.72 and shown with four decimals. With any other
    // flag 12.34 is shown as it is, without rounding.
    const double valor =
        descontoAcrescido == 1 ? ArredondaDecimais(precoAnterior * (1 - descontoFixo / 100), 2) : precoAnterior;
    lblValorTabelaValor->setText(platform::data::formatFloat(QStringLiteral("##,###,##0.0000"), valor));
}

// ---- searches ----

void TF_LiberacaoPrecoDetalhe::pesquisa(platform::ui::DBEdit* edit, const QString& sql, int resultado, int campoPadrao,
                                        int operador, const std::vector<std::pair<QString, QVariant>>& parametros,
                                        void (TF_LiberacaoPrecoDetalhe::*saida)())
{
    // The common path of the five search buttons. A search closed without a choice changes nothing
    // and does not put the dataset into edit. A chosen value is written to the edit's field, and
    // the exit handler passed in then resolves it just like a typed code.
    platform::ui::setFocusIfCan(edit);
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(sql, resultado, campoPadrao, operador, pgWordSearch, QString(), parametros);
    if (!temValor(escolhido))
        return;
    if (!Lista.MainTable->isEditing())
        Lista.MainTable->edit();
    edit->field()->setValue(escolhido);
    (this->*saida)();
}

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click()
{
    pesquisa(DBEdit3, lit(kPesquisaRepresentante), 1, 2, 3, {}, &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click()
{
    // Filters by the agent's resolved key, not by the code typed, so the agent has to be entered
    // before the search can find clients.
    pesquisa(DBEdit1, lit(kPesquisaCliente), 1, 2, 3,
             {{QStringLiteral("CODIGO_REPRESENTANTE"), campo("CODIGO_REPRESENTANTE")->value()}},
             &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click()
{
    QString sql = lit(kPesquisaTabela);
    std::vector<std::pair<QString, QVariant>> parametros{
        {QStringLiteral("CODIGO_REPRESENTANTE"), campo("CODIGO_REPRESENTANTE")->value()}};
    // The filter and its parameter go together: the text gets the company condition only here, and
    // only then may the parameter be passed.
    if (Lista.TabelaPrecoDescentralizada()) {
        sql = SubstituiTexto(sql, lit(kMarcadorEmpresa), lit(kFiltroEmpresa));
        parametros.emplace_back(QStringLiteral("CODIGO_EMPRESA"), Lista.EmpresaDaLista());
    }
    pesquisa(DBEdit5, sql, 1, 1, 3, parametros, &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click()
{
    // Here the second column is the one returned to the field, while the other searches return
    // their first.
    pesquisa(DBEdit6, approvals::SqlPesquisaCondicoes(), 2, 1, 3,
             {{QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE")->value()},
              {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), campo("SEQUENCIAL_TABELA_PRECO")->value()}},
             &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click()
{
    // Takes the table's key from the release, so the table has to be resolved before products are
    // listed.
    pesquisa(DBEdit2, lit(kPesquisaProduto), 1, 2, 1,
             {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), campo("SEQUENCIAL_TABELA_PRECO")->value()}},
             &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
}

platform::data::StatementList approvals::catalogue::TF_LiberacaoPrecoDetalhe()
{
    using platform::data::Runs;
    // The same marker and filter that the window uses when it runs the three table statements, so
    // the catalogue can describe them with the company condition as well. A statement that gets
    // the marker has to be listed with this entry.
    const platform::data::CatalogStatement::Markers daEmpresa{{kMarcadorEmpresa, kFiltroEmpresa}};
    return {
        {"TF_LiberacaoPrecoDetalhe.Q_Entidade", kEntidade},
        {"TF_LiberacaoPrecoDetalhe.qryAcordoComercial", kAcordoComercial},
        {"TF_LiberacaoPrecoDetalhe.SugereTabelaPreco (client)", kTabelasCliente, Runs::OnDemand, daEmpresa},
        {"TF_LiberacaoPrecoDetalhe.SugereTabelaPreco (representative)", kTabelasRepresentante, Runs::OnDemand,
         daEmpresa},
        {"TF_LiberacaoPrecoDetalhe.DBEdit3 (search)", kPesquisaRepresentante},
        {"TF_LiberacaoPrecoDetalhe.DBEdit1 (search)", kPesquisaCliente},
        {"TF_LiberacaoPrecoDetalhe.Tabela (search)", kPesquisaTabela, Runs::OnDemand, daEmpresa},
        {"TF_LiberacaoPrecoDetalhe.DBEdit2 (search)", kPesquisaProduto},
    };
}
