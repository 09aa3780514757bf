/*
 * Builds the order register's window on top of the header record it owns and keeps the two in
 * step. The constructor lends the record's dataset to the base form, hooks its events, makes the
 * widgets, lays them out and then runs the creation steps, which load company, rights and
 * parameters. From then on the company combo passes its key to the header, an opening of the
 * dataset renews the fields the scroll handler reads, and a scroll relabels the move button. The
 * last function lists the variants of the header statement for the statement catalogue.
 */
#include "orders/register/TF_DigitacaoPedido.h"

#include "base/Componentes.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "lookups/TF_SEFAZ.h"
#include "orders/OrigemPedido.h"
#include "orders/Statements.h"
#include "orders/register/DigitacaoPedidoSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using orders::OrigemPedido;

platform::ui::FormInstance<TF_DigitacaoPedido> F_DigitacaoPedido;

namespace {

using platform::lit;
using platform::data::Dataset;
using platform::data::Query;

} // namespace

// Cabecalho is a reference to a heap object; setParent hands it to Qt, which deletes it with the
// form, so the destructor has nothing to release.
TF_DigitacaoPedido::TF_DigitacaoPedido(QWidget* owner)
    : TF_EntryGrid5(owner), Cabecalho(*new orders::PedidoCabecalho(Data_Base()))
{
    // Parented only now: the application's event filter reaches this screen while a child is added, and
    // must find the widget pointers already set.
    Cabecalho.setParent(this);
    // Has to come before createComponents, which hooks its handlers to MainTable.
    adoptMainTable(*Cabecalho.MainTable);
    createComponents();
    // The layouts take widgets that must already exist, so this follows createComponents.
    createLayout();
    // A manifest uses the register without showing it: the creation steps run now.
    created();
}

TF_DigitacaoPedido::~TF_DigitacaoPedido() = default;

void TF_DigitacaoPedido::createComponents()
{
    setObjectName(QStringLiteral("F_DigitacaoPedido"));
    setWindowTitle(lit(orders::kTituloCadastroPedido));

    // Scroll, new record and insert are hooked here. Posts take another way: the
    // MainTableAfterPost override is empty, and the base version runs from the header's gravado
    // signal, so a post without that signal leaves the buttons alone.
    MainTable->afterScroll.add([this](Dataset& ds) { MainTableAfterScroll(ds); });
    MainTable->onNewRecord.add([this](Dataset& ds) { MainTableNewRecord(ds); });
    MainTable->afterInsert.add([this](Dataset& ds) { MainTableAfterInsert(ds); });
    // The list's buttons after a post the header's checks let through.
    connect(&Cabecalho, &orders::PedidoCabecalho::gravado, this,
            [this] { TF_EntryGrid5::MainTableAfterPost(*MainTable); });
    // The handler writes to grd_Pedido, so the company list must not be opened before the list
    // components are made; FormCreate opens it.
    Cabecalho.Q_Empresa->afterOpen.add([this](Dataset& ds) { Q_EmpresaAfterOpen(ds); });

    ComboEmpresa = new platform::ui::DBLookupCombo(this);
    ComboEmpresa->setObjectName(QStringLiteral("ComboEmpresa"));
    // The user sees RAZAO_SOCIAL while the key, which Empresa() returns, is CODIGO_EMPRESA.
    ComboEmpresa->setListSource(Cabecalho.Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    // Every change of the key the combo signals; its own settings (setKeyValue) are told where made.
    connect(ComboEmpresa, &QComboBox::currentIndexChanged, this, [this] { InformaEmpresa(); });

    ComboCampo = new QComboBox(this);
    ComboCampo->setObjectName(QStringLiteral("ComboCampo"));
    ComboCampo->addItems({QStringLiteral("Número Pedido"), QStringLiteral("Categoria"), QStringLiteral("Romaneio"),
                          QStringLiteral("Cliente"), QStringLiteral("CNPJ/CPF Cliente"),
                          QStringLiteral("Equipe de Venda"), QStringLiteral("Região de Venda")});
    // Index 0 is "Número Pedido", so the panel starts out searching by order number.
    ComboCampo->setCurrentIndex(0);

    Word_Search = new QLineEdit(this);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Data = new platform::ui::DateEdit(this);
    Data->setObjectName(QStringLiteral("Data"));
    DataFinal = new platform::ui::DateEdit(this);
    DataFinal->setObjectName(QStringLiteral("DataFinal"));
    lbRegiaoVenda = new QLabel(this);
    lbRegiaoVenda->setObjectName(QStringLiteral("lbRegiaoVenda"));
    lblEqpVenda = new QLabel(this);
    lblEqpVenda->setObjectName(QStringLiteral("lblEqpVenda"));

    B_Carregamento = new QToolButton(this);
    B_Carregamento->setObjectName(QStringLiteral("B_Carregamento"));
    B_Carregamento->setText(QStringLiteral("&Gerar Romaneio"));
    B_Cancela = new QToolButton(this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Cancela->setText(QStringLiteral("&Cancela"));
    B_Cancela->setToolTip(QStringLiteral("Cancelar Pedido"));
    B_MoverPedido = new QToolButton(this);
    B_MoverPedido->setObjectName(QStringLiteral("B_MoverPedido"));
    B_MoverPedido->setText(QStringLiteral("&Mover"));
    B_MoverPedido->setToolTip(QStringLiteral("Mover o pedido para outra Empresa"));
    createListComponents();
}

void TF_DigitacaoPedido::createLayout()
{
    resize(1000, 600);
    auto* campos = new QGridLayout;
    auto* lbEmpresa = new QLabel(QStringLiteral("Emp&resa"), this);
    lbEmpresa->setBuddy(ComboEmpresa);
    auto* lbPesquisa = new QLabel(QStringLiteral("&Pesquisa"), this);
    lbPesquisa->setBuddy(Word_Search);
    campos->addWidget(lbEmpresa, 0, 0);
    campos->addWidget(ComboEmpresa, 0, 1, 1, 4);
    campos->addWidget(ComboCampo, 1, 0);
    campos->addWidget(ComboOperador, 1, 1);
    campos->addWidget(lbPesquisa, 1, 2);
    campos->addWidget(Word_Search, 1, 3);
    auto* nomes = new QHBoxLayout;
    nomes->addWidget(btnPesquisaCliente);
    nomes->addWidget(btnPesqEquipeVendas);
    nomes->addWidget(btnPesqRegiaoVenda);
    nomes->addWidget(lbCliente);
    nomes->addWidget(lbRegiaoVenda);
    nomes->addWidget(lblEqpVenda);
    campos->addLayout(nomes, 1, 4);
    campos->addWidget(ComboTipoData, 2, 0);
    campos->addWidget(lbPeriodo, 2, 1);
    campos->addWidget(ComboPeriodo, 2, 2);
    // Built on the panel itself, so the two dates and the label between them become its children
    // and show or hide with it.
    auto* datas = new QHBoxLayout(pnlPeriodo);
    datas->setContentsMargins(0, 0, 0, 0);
    datas->addWidget(Data);
    datas->addWidget(lbA);
    datas->addWidget(DataFinal);
    campos->addWidget(pnlPeriodo, 2, 3);
    auto* aguardando = new QHBoxLayout(pnlAguardandoLiberacao);
    aguardando->setContentsMargins(0, 0, 0, 0);
    aguardando->addWidget(cb_somente_aguardando_liberacao);
    campos->addWidget(pnlAguardandoLiberacao, 3, 0, 1, 4);

    auto* situacoes = new QGridLayout(gbSituacoes);
    situacoes->addWidget(cbSituacoes, 0, 0, 1, 2);
    // Two columns under the "all situations" row, which takes row 0: box 0 lands at row 1, column
    // 0, and box 3 at row 2, column 1.
    for (int i = 0; i < situacoes_.size(); ++i)
        situacoes->addWidget(situacoes_[i], 1 + i / 2, i % 2);
    auto* producao = new QVBoxLayout(pnlProducaoEncomenda);
    producao->addWidget(ckbProducaoSobEncomenda);
    for (QCheckBox* c : producao_)
        producao->addWidget(c);

    auto* busca = new QHBoxLayout;
    busca->addLayout(campos, 1);
    busca->addWidget(gbSituacoes);
    busca->addWidget(pnlProducaoEncomenda);

    auto* rodape = new QHBoxLayout;
    for (QPushButton* b :
         {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, btnExportaExcel, b_Expandir, b_Retrair})
        rodape->addWidget(b);
    rodape->addStretch();
    auto* acoes = new QHBoxLayout;
    // A leading stretch pushes the action buttons to the right, while the trailing one in rodape
    // keeps the selection buttons on the left.
    acoes->addStretch();
    acoes->addWidget(B_Carregamento);
    acoes->addWidget(B_Cancela);
    acoes->addWidget(B_MoverPedido);
    acoes->addWidget(btnPreferencias);
    FormLayout->addLayout(busca);
    // The stretch of 1 gives the grid the spare height when the window grows.
    FormLayout->addWidget(grd_Pedido, 1);
    FormLayout->addLayout(rodape);
    FormLayout->addLayout(acoes);
}

QVariant TF_DigitacaoPedido::Empresa() const { return ComboEmpresa->keyValue(); }

void TF_DigitacaoPedido::setFiltroDigitacaoPedido(const QString& tipo) { Cabecalho.vFiltro_digitacao_pedido = tipo; }

// The header keeps its own copy of the key and uses it as the company in the remittance customer's
// registry consult. Any code that sets the combo's key without a signal has to call this too, or
// the header stays on the former company.
void TF_DigitacaoPedido::InformaEmpresa() { Cabecalho.Empresa = Empresa(); }

// The steps lean on each other: companies are opened before one is chosen, and the rights are read
// before the cancel button is set from them.
void TF_DigitacaoPedido::FormCreate()
{
    TF_EntryGrid5::FormCreate();
    orders::PedidoCabecalho& c = Cabecalho;
    // Closing first makes the open a real one, so the list is read again and its afterOpen handler
    // sets the customer caption.
    c.Q_Empresa->close();
    c.Q_Empresa->open();
    const QVariant empresa = EmpresaAtual();
    ComboEmpresa->setKeyValue(empresa);
    InformaEmpresa();
    // Puts the company dataset on the chosen row as well, because the header's price-table code
    // takes CODIGO_EMPRESA from the current row of Q_Empresa and not from the combo.
    c.Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), empresa);
    // Keeps the header statement as it stands at creation; SQL changes made above this line would
    // become part of the kept copy.
    MainTableOriginal = MainTable->sqlText();
    F_SEFAZ = new TF_SEFAZ(this);
    // The register owns the form and the header only borrows the pointer. Without it
    // ConsultaSefazCliente answers 'N'.
    c.F_SEFAZ = F_SEFAZ;
    c.validarGravacaoPedido = true;
    BuscaPermissaoUsuario();
    // Only a value of 1 enables cancelling.
    B_Cancela->setEnabled(c.Q_VerificaPermissao->fieldByName(QStringLiteral("CANCELAR_PEDIDO"))->asInteger() == 1);
    c.LeParametros();
    // Text that is not a number turns into 0 here, which hides the manifest button below just as a
    // setting of 0 does.
    c.vGerarRomaneioPedido = ValorConfigTorva(QStringLiteral("gerar_romaneio_pedido")).toInt();
    B_Carregamento->setVisible(c.vGerarRomaneioPedido != 0);
}

// Both pointers are cleared before the delete, so code that runs meanwhile finds null instead of a
// form being torn down. Deleting the child by hand also takes it off the register's list of
// children, so Qt does not delete it a second time.
void TF_DigitacaoPedido::FormDestroy()
{
    TF_EntryGrid5::FormDestroy();
    TF_SEFAZ* sefaz = F_SEFAZ;
    F_SEFAZ = nullptr;
    Cabecalho.F_SEFAZ = nullptr;
    delete sefaz;
}

void TF_DigitacaoPedido::BuscaPermissaoUsuario() { Cabecalho.BuscaPermissaoUsuario(); }

// Keeps ASCII 0 to 9 only, so digits of other scripts are dropped too. "12.345-6" gives "123456",
// and a text without digits gives an empty string.
QString TF_DigitacaoPedido::SomenteNumeros(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    return digitos;
}

// The heading of the customer column is company data, so it is set again whenever the company list
// is reopened.
void TF_DigitacaoPedido::Q_EmpresaAfterOpen(Dataset& DataSet)
{
    grd_Pedido->setColumnCaption(QStringLiteral("NOME_CLIENTE"),
                                 DataSet.fieldByName(QStringLiteral("DESC_NOME_CLIENTE"))->asString());
}

void TF_DigitacaoPedido::MainTableAfterOpen(Dataset& DataSet)
{
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // Looked up by name once per opening instead of on each scroll. The scroll handler uses both
    // pointers without a null test, so it relies on this step.
    fCondicaoPedido_ = DataSet.fieldByName(QStringLiteral("CONDICAO_PEDIDO"));
    fEmpresaMovido_ = DataSet.fieldByName(QStringLiteral("CODIGO_EMPRESA_MOVIDO"));
    // Only the shown list has an item level.
    if (Cabecalho.origem == OrigemPedido::Cadastro) {
        formataColunasLista(DataSet);
        AtualizaItensPedido();
    }
}

void TF_DigitacaoPedido::MainTableAfterScroll(Dataset& DataSet)
{
    // Without a current row, as in an empty list, there are no values to read and the button keeps
    // its text.
    if (DataSet.currentRow() < 0)
        return;
    // An order counts as moved when it has a target company and is not cancelled. A cancelled
    // order that was moved before therefore shows "&Mover", not the undo text.
    const bool movido = fCondicaoPedido_->asString() != QLatin1String("CANCELADO") && !fEmpresaMovido_->isNull();
    B_MoverPedido->setText(movido ? QStringLiteral("Desfazer &Mover") : QStringLiteral("&Mover"));
    // Used from elsewhere, the register has no item level to refresh.
    if (Cabecalho.origem == OrigemPedido::Cadastro)
        view_PedidoFocusedRecordChanged();
}

// The header announces the posts its checks let through (PedidoCabecalho::gravado).
void TF_DigitacaoPedido::MainTableAfterPost(Dataset&) {}

// The entries share one statement and differ in the slots they fill. A slot is written as an SQL
// comment, so one left unfilled adds no condition. Slot names here must match those in
// cabecalhoPedido().
platform::data::StatementList orders::catalogue::TF_DigitacaoPedido()
{
    using platform::data::Runs;
    namespace sql = orders::pedido;
    const QString dia = QStringLiteral(" AND PEDIDO.DATA_EMISSAO = :DATA ");
    // The list's periods are half open: from the 3rd to the 5th, the condition reads from the
    // start of the 3rd to before the start of the 6th, which keeps orders with a time of day on
    // the last day.
    return {
        {"TF_DigitacaoPedido.MainTable (the day's orders)",
         sql::cabecalhoPedido(),
         Runs::EveryOpening,
         {{"/*FILTRO_DATA*/", dia}}},
        {"TF_DigitacaoPedido.MainTable (one order, from a manifest)",
         sql::cabecalhoPedido(),
         Runs::EveryOpening,
         {{"/*FILTRO_DATA*/", dia}, {"/*FILTRO_PEDIDO*/", " AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "}}},
        {"TF_DigitacaoPedido.MainTable (the list, by issue date and situation)",
         sql::cabecalhoPedido(),
         Runs::EveryOpening,
         {{"/*FILTRO_DATA*/",
           " AND PEDIDO.DATA_EMISSAO >= TRUNC(:DATA) AND PEDIDO.DATA_EMISSAO < TRUNC(:DATA_FINAL) + 1 "},
          {"/*FILTRO_SITUACAO*/", " AND (SITUACAO_PED IN ( 'Pendente','Aprovado' ) ) "},
          {"/*FILTRO_PRODUCAO_ENCOMENDA*/", " AND (DESCRICAO_SITUACAO_PRODUCAO IN ( 'Planejamento' ) ) "}}},
        {"TF_DigitacaoPedido.MainTable (the list, by invoicing date and customer)",
         sql::cabecalhoPedido(),
         Runs::OnDemand,
         {{"/*FILTRO_DATA*/",
           " AND PEDIDO.DATA_FATURAMENTO >= TRUNC(:DATA) AND PEDIDO.DATA_FATURAMENTO < TRUNC(:DATA_FINAL) + 1 "},
          {"/*FILTRO*/", " AND CODIGO_CLIENTE = :PESQUISA "}}},
        {"TF_DigitacaoPedido.MainTable (the list, one order number)",
         sql::cabecalhoPedido(),
         Runs::OnDemand,
         {{"/*FILTRO_PEDIDO*/", " AND PEDIDO.NUMERO_PEDIDO = :PESQUISA "}}},
        {"TF_DigitacaoPedido.MainTable (the list, one manifest)",
         sql::cabecalhoPedido(),
         Runs::OnDemand,
         {{"/*FILTRO_ROMANEIO*/", " AND PEDIDO.SEQUENCIAL_ROMANEIO = :PESQUISA "}}},
    };
}
