// The register shown as a list: the search panel, the situation and production boxes, the order grid,
// and the search that builds the header statement from them.
#include "orders/register/TF_DigitacaoPedido.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/U_TORVA_Controles.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/OrigemPedido.h"
#include "orders/Statements.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/WholeNumber.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MasterDetailGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using orders::OrigemPedido;

namespace {

using platform::lit;
using platform::ui::connectGuarded;

// Items of the search-field box and of the period box.
enum Campo { kNumeroPedido, kCategoria, kRomaneio, kCliente, kCnpj, kEquipeVenda, kRegiaoVenda };
// The values are positions in ComboPeriodo, whose index goes straight to periodo(). A new period
// must be inserted at the same place in both.
enum Periodo { kHoje, kOntem, kEstaSemana, kSemanaPassada, kEsteMes, kMesPassado, kPersonalizado };

// The compared column and its marker, per search field; text fields compare as text.
struct CampoBusca {
    // Written into the statement as it stands, so an expression such as TO_NUMBER(...) works as
    // well as a column name.
    const char* coluna;
    const char* marcador;
    // When true the typed text is bound unchanged, which keeps leading zeros: "007" stays "007"
    // instead of becoming 7.
    bool texto;
};
// Indexed by the position chosen in ComboCampo, so the rows must keep the order of the Campo
// values.
constexpr CampoBusca kCampos[] = {
    {"PEDIDO.NUMERO_PEDIDO", "/*FILTRO_PEDIDO*/", true},
    {"SEQUENCIAL_CATEGORIA_PEDIDO", "/*FILTRO*/", false},
    // The order's own manifest key: the same value as the joined manifest's, and indexed.
    {"PEDIDO.SEQUENCIAL_ROMANEIO", "/*FILTRO_ROMANEIO*/", false},
    {"CODIGO_CLIENTE", "/*FILTRO*/", false},
    {"CGC_CLIENTE", "/*FILTRO*/", true},
    // The team's code is kept as text.
    {"TO_NUMBER(CODIGO_EQUIPE_VENDA)", "/*FILTRO*/", false},
    {"SEQUENCIAL_REGIAO_VENDA", "/*FILTRO*/", false},
};

// The grid's bands, each over its columns.
struct Banda {
    // Empty for the two fixed bands, which show no title.
    const char* titulo;
    platform::ui::BandFix fixa;
    // Field names, which must also be columns of colunasPedido.
    QStringList campos;
};
// The list is built on the first call and shared afterwards; callers get a reference to it and
// must not expect a fresh copy.
const std::vector<Banda>& bandas()
{
    using platform::ui::BandFix;
    static const std::vector<Banda> lista{
        {"", BandFix::Left, {"CODIGO_EMPRESA", "NUMERO_PEDIDO", "SITUACAO_PED", "DESCRICAO_SITUACAO_PRODUCAO"}},
        {"Pedido",
         BandFix::None,
         {"SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_ROMANEIO", "DATA_ENTREGA", "CODIGO_CLIENTE", "NOME_CLIENTE",
          "PESO", "TOTAL_DESCONTOS", "VALOR_TOTAL_GRID"}},
        {"Condições Comerciais",
         BandFix::None,
         {"CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE", "DESCRICAO_TABELA_PRECO",
          "DESCRICAO_CONDICAO_PAGAMENTO", "DESCRICAO_ESPECIE_COBRANCA"}},
        {"Cliente", BandFix::None, {"TIPO_PESSOA", "CGC_CLIENTE", "CEP", "CIDADE", "UF", "REGIAO_VENDA"}},
        {"Faturamento", BandFix::None, {"MODELO_NF", "ESPECIE", "NR_NF", "SERIE", "DATA_FATURAMENTO", "SITUACAO_NF"}},
        {"Criação", BandFix::None, {"USUARIO_CRIACAO", "DATA_CRIACAO_TRATADA"}},
        {"Alteração", BandFix::None, {"USUARIO_ALTERACAO", "DATA_ALTERACAO"}},
        {"Cancelamento", BandFix::None, {"USUARIO_CANCELAMENTO", "DATA_CANCELAMENTO"}},
        {"", BandFix::Right, {"SELECIONA"}},
    };
    return lista;
}

// Parallel to situacoes_: position i here is the text searched for when box i is checked. The
// texts must equal the values of SITUACAO_PED, accents included, and reordering one list alone
// would filter by the wrong situation.
const char* const kSituacoes[] = {"Incompleto", "Pendente",  "Expedido", "Em Expedição",
                                  "Aprovado",   "Cancelado", "Faturado", "Reprovado"};
// Parallel to producao_ in the same way, compared with DESCRICAO_SITUACAO_PRODUCAO.
const char* const kProducao[] = {"Planejamento", "Produzindo", "Finalizado", "Estoque"};

// FormShow reads the two columns by position, 0 and 1, so their order here matters. NVL makes an
// unset numbering control read as 0.
const char* const kConfigPedido = R"(SELECT /*PRG# 0263*/ NVL(CONTROLA_NUMERACAO_PEDIDO, 0) CONTROLA_NUMERACAO_PEDIDO,
       CALCULO_FATURAMENTO
  FROM TORVA.CONFIG_TORVA)";

// The pickers beside the search box.
const char* const kPesquisaClienteRazao = R"(SELECT /*PRG# 0263*/ CODIGO_CLIENTE "Código", RAZAO_SOCIAL "Razão Social"
  FROM TORVA_FIN.CLIENTE)";
const char* const kPesquisaClienteFantasia =
    R"(SELECT /*PRG# 0263*/ CODIGO_CLIENTE "Código", NOME_FANTAZIA "Nome Fantasia"
  FROM TORVA_FIN.CLIENTE)";
// Offers just the teams linked to the connected database user, the same restriction
// Word_SearchExit applies when it looks up the team's description.
const char* const kPesquisaEquipe =
    R"(SELECT /*PRG# 0263*/ DISTINCT EV.CODIGO_EQUIPE_VENDA "Código", EV.DESCRICAO "Descrição"
  FROM TORVA_VEN.EQUIPE_VENDA EV
 INNER JOIN TORVA_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA
 WHERE EVU.USERNAME = USER
 ORDER BY EV.DESCRICAO)";
// The first SELECT adds a row with code 0 for all regions. Both halves of the UNION must keep the
// same number and types of columns.
const char* const kPesquisaRegiaoTodas = R"(SELECT /*PRG# 0263*/ 0 "Código", '< Todas >' "Nome" FROM DUAL
UNION
SELECT DISTINCT SEQUENCIAL_REGIAO_VENDA, NOME
  FROM TORVA_FIN.REGIAO_VENDA)";
// The variant for users without VISUALIZAR_PEDIDOS: the same extra row, but regions are limited to
// those linked to the user in REGIAO_USUARIO.
const char* const kPesquisaRegiaoUsuario = R"(SELECT /*PRG# 0263*/ 0 "Código", '< Todas >' "Nome" FROM DUAL
UNION
SELECT DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME
  FROM TORVA_FIN.REGIAO_VENDA RV
 INNER JOIN TORVA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA
 WHERE RU.USUARIO = USER)";

// A user without an employee row gets no row at all, which FormShow treats as not permitted.
const char* const kLiberaPreco = R"(SELECT /*PRG# 0263*/ PERMITE_LIBERAR_PRECO_VENDA
  FROM TORVA_RH.FUNCIONARIO
 WHERE USERNAME = USER)";

// " AND (COLUNA IN ( 'a','b' ) ) " for one to all-but-one of the checked texts, else nothing.
QString condicaoLista(const char* coluna, const QList<QCheckBox*>& caixas, const char* const* textos)
{
    QStringList marcados;
    // The box's position selects its text, so the texts array must have at least as many entries
    // as there are boxes.
    for (int i = 0; i < caixas.size(); ++i)
        if (caixas[i]->isChecked())
            marcados << QLatin1Char('\'') + QString::fromUtf8(textos[i]) + QLatin1Char('\'');
    // None checked and all checked both mean no restriction. With Pendente and Faturado checked
    // among the eight, the result is " AND (SITUACAO_PED IN ( 'Pendente','Faturado' ) ) ".
    if (marcados.isEmpty() || marcados.size() == caixas.size())
        return {};
    return QStringLiteral(" AND (") + lit(coluna) + QStringLiteral(" IN ( ") + marcados.join(QLatin1Char(','))
           + QStringLiteral(" ) ) ");
}

// The first and last day of a period, on the server's date.
std::pair<QDate, QDate> periodo(int escolha, const QDate& hoje, const QDate& data, const QDate& dataFinal)
{
    // Qt numbers the days from Monday as 1 to Sunday as 7. A Wednesday moves by 1 - 3 = -2 and a
    // Sunday by 1 - 7 = -6, both landing on the Monday of their week.
    const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    switch (escolha) {
    case kOntem: return {hoje.addDays(-1), hoje.addDays(-1)};
    case kEstaSemana: return {segunda, hoje};
    // The seven days before this week's Monday, that is, the previous Monday to the previous
    // Sunday.
    case kSemanaPassada: return {segunda.addDays(-7), segunda.addDays(-1)};
    case kEsteMes: return {primeiro, hoje};
    // The day before the first of this month is the last of the previous one, whatever its length:
    // from 1 March this gives 1 February to 28 or 29 February.
    case kMesPassado: return {primeiro.addMonths(-1), primeiro.addDays(-1)};
    // The typed dates pass through as they are, and may be null dates when a box is empty.
    case kPersonalizado: return {data, dataFinal};
    // Covers kHoje and also an index outside the list, such as -1 when nothing is selected.
    default: return {hoje, hoje};
    }
}

// Each order is written in the colour of its situation's box.
QColor corSituacao(const QString& situacao)
{
    // The keys are the situation texts of kSituacoes. A text not found here gives an invalid
    // colour, which the drawing code takes as a sign to leave the cell alone.
    static const QHash<QString, QColor> cores{{QStringLiteral("Pendente"), QColor(0x1E, 0x90, 0xFF)},
                                              {QStringLiteral("Incompleto"), QColor(0xFF, 0, 0)},
                                              {QStringLiteral("Em Expedição"), QColor(0, 0xFF, 0x80)},
                                              {QStringLiteral("Expedido"), QColor(0, 0x80, 0)},
                                              {QStringLiteral("Aprovado"), QColor(0, 0, 0xFF)},
                                              {QStringLiteral("Cancelado"), QColor(0x8C, 0, 0x8C)},
                                              {QStringLiteral("Faturado"), QColor(0x80, 0x80, 0x80)},
                                              {QStringLiteral("Reprovado"), QColor(0xFF, 0x6F, 0x28)}};
    return cores.value(situacao);
}

// Builds the order columns in display order. Some captions repeat, such as "Nome", "Data" and
// "Usuário", because the band above tells them apart.
std::vector<platform::ui::GridColumn> colunasPedido()
{
    const std::pair<const char*, const char*> colunas[] = {
        {"CODIGO_EMPRESA", "Emp."},
        {"NUMERO_PEDIDO", "Nº Pedido"},
        {"SITUACAO_PED", "Situação"},
        {"DESCRICAO_SITUACAO_PRODUCAO", "Encomenda"},
        {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria"},
        {"SEQUENCIAL_ROMANEIO", "Romaneio"},
        {"DATA_ENTREGA", "Data Entrega"},
        {"CODIGO_CLIENTE", "Cliente"},
        {"NOME_CLIENTE", "Nome"},
        {"PESO", "Peso Total"},
        {"TOTAL_DESCONTOS", "Desconto"},
        {"VALOR_TOTAL_GRID", "Valor Total"},
        {"CODIGO_REPRESENTANTE", "Agente Vendas"},
        {"NOME_FANTASIA_REPRESENTANTE", "Nome"},
        {"DESCRICAO_TABELA_PRECO", "Tabela de Preço"},
        {"DESCRICAO_CONDICAO_PAGAMENTO", "Condição Pagamento"},
        {"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança"},
        {"TIPO_PESSOA", "Tipo Pessoa"},
        {"CGC_CLIENTE", "CNPJ/CPF"},
        {"CEP", "CEP"},
        {"CIDADE", "Cidade"},
        {"UF", "UF"},
        {"REGIAO_VENDA", "Região de Venda"},
        {"MODELO_NF", "Modelo"},
        {"ESPECIE", "Espécie"},
        {"NR_NF", "Nota Fiscal"},
        {"SERIE", "Série"},
        {"DATA_FATURAMENTO", "Data"},
        {"SITUACAO_NF", "Situação"},
        {"USUARIO_CRIACAO", "Usuário"},
        {"DATA_CRIACAO_TRATADA", "Data"},
        {"USUARIO_ALTERACAO", "Usuário"},
        {"DATA_ALTERACAO", "Data"},
        {"USUARIO_CANCELAMENTO", "Usuário"},
        {"DATA_CANCELAMENTO", "Data"},
        {"SELECIONA", "Imprime"},
    };
    std::vector<platform::ui::GridColumn> out;
    for (const auto& [campo, titulo] : colunas) {
        platform::ui::GridColumn c(lit(campo));
        c.caption = QString::fromUtf8(titulo);
        out.push_back(c);
    }
    // SELECIONA must remain the last entry above: back() is how it becomes the tick column the
    // user can change.
    out.back().tick = true;
    out.back().readOnly = false;
    return out;
}

// Boxes start checked, so before preferences are loaded the situation and production lists
// restrict nothing. The parent widget owns the box.
QCheckBox* caixa(QWidget* pai, const char* nome, const char* texto)
{
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(lit(nome));
    c->setChecked(true);
    return c;
}

QPushButton* botao(QWidget* pai, const char* nome, const char* texto)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(lit(nome));
    return b;
}

} // namespace

// Creates the search widgets, binds the grid to the orders and their items, and connects the
// signals last. The order matters where a step uses earlier ones: the bands need the grid's
// columns, and mostraPesquisa needs the picker buttons and labels.
void TF_DigitacaoPedido::createListComponents()
{
    ComboOperador = new QComboBox(this);
    ComboOperador->setObjectName(QStringLiteral("ComboOperador"));
    // montaBusca compares these texts: the first three become LIKE patterns, and the others are
    // written into the statement as the operator. A new entry must therefore be valid SQL or get a
    // case there.
    ComboOperador->addItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                             QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                             QStringLiteral(">="), QStringLiteral("<>")});
    ComboOperador->setCurrentText(QStringLiteral("="));
    ComboTipoData = new QComboBox(this);
    ComboTipoData->setObjectName(QStringLiteral("ComboTipoData"));
    // Position 0 filters by issue date and the other by billing date, as montaBusca reads the
    // index and not the text.
    ComboTipoData->addItems({QStringLiteral("Emitidos"), QStringLiteral("Faturados")});
    lbPeriodo = new QLabel(QStringLiteral("Perío&do"), this);
    ComboPeriodo = new QComboBox(this);
    ComboPeriodo->setObjectName(QStringLiteral("ComboPeriodo"));
    // Same order as the Periodo values, because the index is what periodo() receives.
    ComboPeriodo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Esta Semana"),
                            QStringLiteral("Semana Passada"), QStringLiteral("Este Mês"), QStringLiteral("Mês Passado"),
                            QStringLiteral("Periodo Personalizado")});
    lbPeriodo->setBuddy(ComboPeriodo);
    pnlPeriodo = new QWidget(this);
    pnlPeriodo->setObjectName(QStringLiteral("pnlPeriodo"));
    lbA = new QLabel(QStringLiteral("a"), pnlPeriodo);
    pnlPeriodo->hide();

    pnlAguardandoLiberacao = new QWidget(this);
    cb_somente_aguardando_liberacao =
        new QCheckBox(QStringLiteral("Somente Pedidos aguardando li&beração de preço"), pnlAguardandoLiberacao);
    cb_somente_aguardando_liberacao->setObjectName(QStringLiteral("cb_somente_aguardando_liberacao"));
    pnlAguardandoLiberacao->hide();

    gbSituacoes = new QGroupBox(this);
    // Kept out of situacoes_, since it drives the other boxes and has no situation text of its
    // own.
    cbSituacoes = caixa(gbSituacoes, "cbSituacoes", " &Todas Situações ");
    // In the order of the situation condition.
    situacoes_ = {
        caixa(gbSituacoes, "cbIncompletos", " Incompletos"), caixa(gbSituacoes, "cbPendentes", " Pendentes"),
        caixa(gbSituacoes, "cbExpedidos", " Expedidos"),     caixa(gbSituacoes, "cbEmExpedicao", " Em Expedição"),
        caixa(gbSituacoes, "cbAprovados", " Aprovados"),     caixa(gbSituacoes, "cbCancelados", " Cancelados"),
        caixa(gbSituacoes, "cbFaturados", " Faturados"),     caixa(gbSituacoes, "cbReprovados", " Reprovados")};
    pnlProducaoEncomenda = new QWidget(this);
    pnlProducaoEncomenda->setObjectName(QStringLiteral("pnlProducaoEncomenda"));
    ckbProducaoSobEncomenda = caixa(pnlProducaoEncomenda, "ckbProducaoSobEncomenda", "&Produção sob Encomenda");
    // In the order of kProducao, which supplies the text of each box.
    producao_ = {caixa(pnlProducaoEncomenda, "ckbProducaoSobEncomendaPlanejamento", "Planejamento"),
                 caixa(pnlProducaoEncomenda, "ckbProducaoSobEncomendaProduzindo", "Produzindo"),
                 caixa(pnlProducaoEncomenda, "ckbProducaoSobEncomendaFinalizado", " Finalizado"),
                 caixa(pnlProducaoEncomenda, "ckbProducaoSobEncomendaEstoque", " Estoque")};
    // Hidden until empresaEscolhida finds that the company uses production to order. While hidden,
    // montaBusca leaves the production filter out.
    pnlProducaoEncomenda->hide();
    // Click focus takes these boxes out of the Tab order, so Tab does not have to pass through a
    // dozen of them.
    for (QCheckBox* c : situacoes_ + producao_)
        c->setFocusPolicy(Qt::ClickFocus);

    grd_Pedido = new platform::ui::MasterDetailGrid(this);
    grd_Pedido->setObjectName(QStringLiteral("grd_Pedido"));
    grd_Pedido->masterDetailModel()->setMaster(MainTable, colunasPedido());
    Q_ItemPedido = new platform::data::Query(&Data_Base(), this);
    Q_ItemPedido->setObjectName(QStringLiteral("Q_ItemPedido"));
    // Items hang under the order with the same SEQUENCIAL_PEDIDO. Both statements must return that
    // column.
    grd_Pedido->masterDetailModel()->setDetail(Q_ItemPedido, colunasItens(), QStringLiteral("SEQUENCIAL_PEDIDO"),
                                               QStringLiteral("SEQUENCIAL_PEDIDO"));
    grd_Pedido->setSelectedColors(QColor(0x0A, 0x24, 0x6A), Qt::white);
    grd_Pedido->setOddRowColor(QColor(0xF4, 0xF4, 0xF4));
    for (const Banda& b : bandas())
        grd_Pedido->addBand(QString::fromUtf8(b.titulo), b.campos, b.fixa);
    using platform::ui::GridSummary;
    using platform::ui::SummaryKind;
    auto* itens = grd_Pedido->masterDetailModel();
    itens->setDetailTitles(true);
    itens->addDetailSummary(GridSummary{QStringLiteral("VALOR_TOTAL"), SummaryKind::Sum, QStringLiteral(",0.00"),
                                        QStringLiteral("VALOR_TOTAL")});
    for (const char* campo : {"QUANTIDADE", "PESO_LIQUIDO", "QUANTIDADE_ORIGINAL"})
        itens->addDetailSummary(GridSummary{lit(campo), SummaryKind::Sum, QStringLiteral(",0.000"), lit(campo)});
    grd_Pedido->addSummary(
        GridSummary{QStringLiteral("PESO"), SummaryKind::Sum, QStringLiteral(",0.000"), QStringLiteral("PESO")});
    grd_Pedido->addSummary(GridSummary{QStringLiteral("TOTAL_DESCONTOS"), SummaryKind::Sum, QStringLiteral(",0.00"),
                                       QStringLiteral("TOTAL_DESCONTOS")});
    grd_Pedido->addSummary(GridSummary{QStringLiteral("VALOR_TOTAL"), SummaryKind::Sum, QStringLiteral(",0.00"),
                                       QStringLiteral("VALOR_TOTAL_GRID")});
    // The index is kept so that the text hook below can recognise this total among the others.
    const int pedidos = grd_Pedido->addSummary(GridSummary{QStringLiteral("QTD_PEDIDOS"), SummaryKind::Sum,
                                                           QStringLiteral(",0"), QStringLiteral("NUMERO_PEDIDO")});
    // Turns a count of "12" into "12 Pedidos" and blanks a "0"; the other totals pass unchanged.
    // The index is captured by value because the hook outlives this method.
    grd_Pedido->onSummaryText = [pedidos](int index, double, const QString& text) {
        if (index != pedidos)
            return text;
        return text == QLatin1String("0") ? QString() : text + QStringLiteral(" Pedidos");
    };
    // A tick clicked in the grid is posted through PostaMarcacao, the route marcaLinhas also uses,
    // and not as an ordinary edit of the order.
    grd_Pedido->masterDetailModel()->tickPost = [this](platform::data::Dataset& DataSet) {
        Cabecalho.PostaMarcacao(DataSet);
    };
    // Clears the tick flag once a post has succeeded, so the next post is treated as a normal
    // save.
    MainTable->afterPost.add([this](platform::data::Dataset&) { Cabecalho.vSelecao = false; });
    grd_Pedido->onCustomDraw = [this](const platform::ui::CellInfo& cell, platform::ui::CellStyle& style) {
        // The focused order keeps the selection's white on navy.
        if (cell.level != 0 || cell.selected)
            return;
        // The situation is read from the row being drawn, not from the current record, since
        // painting goes through rows without moving the dataset.
        const QColor cor = corSituacao(
            MainTable->valueAt(cell.row, MainTable->fieldByName(QStringLiteral("SITUACAO_PED"))->index()).toString());
        if (cor.isValid())
            style.text = cor;
    };
    b_SelecionarTodos = botao(this, "b_SelecionarTodos", "Selecionar Todos");
    b_DesmarcarTodos = botao(this, "b_DesmarcarTodos", "Desmarcar Todos");
    b_InverterSelecao = botao(this, "b_InverterSelecao", "Inverter Seleção");
    btnExportaExcel = botao(this, "btnExportaExcel", "Exportar para Excel");
    b_Expandir = botao(this, "b_Expandir", "Expandir Ítens");
    b_Retrair = botao(this, "b_Retrair", "Retrair Ítens");
    btnPreferencias = new QToolButton(this);
    btnPreferencias->setObjectName(QStringLiteral("btnPreferencias"));
    btnPreferencias->hide();
    B_Pesquisa_Principal->setText(QStringLiteral("Est&oque"));
    B_Pesquisa_Principal->show();
    // The button and the menu entry are removed together, so that neither way to delete is offered
    // on this screen.
    B_Exclui->hide();
    Exclui1->setVisible(false);

    // The activated signal comes from the user's choice alone. Setting the index in code does not
    // clear the search text.
    connectGuarded(ComboCampo, &QComboBox::activated, this, [this](int) { ComboCampoCloseUp(); });
    connectGuarded(Word_Search, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // Codes and names are searched as the suite stores them: in upper case.
        if (texto != texto.toUpper()) {
            // setText moves the cursor to the end, so its position is saved and restored to let
            // the user type in the middle. setText does not emit textEdited, so this handler does
            // not call itself.
            const int cursor = Word_Search->cursorPosition();
            Word_Search->setText(texto.toUpper());
            Word_Search->setCursorPosition(cursor);
        }
        HabilitaFiltrosPeriodo();
    });
    // Enter emits returnPressed and also editingFinished, so it both searches and refreshes the
    // name beside the box.
    connectGuarded(Word_Search, &QLineEdit::returnPressed, this, [this] { buscaDaCaixa(); });
    connectGuarded(Word_Search, &QLineEdit::editingFinished, this, [this] { Word_SearchExit(); });
    // The two date boxes appear for the custom period alone, and the focus goes to the first of
    // them.
    connectGuarded(ComboPeriodo, &QComboBox::activated, this, [this](int escolha) {
        pnlPeriodo->setVisible(escolha == kPersonalizado);
        if (escolha == kPersonalizado)
            Data->setFocus();
    });
    // Choosing a company adjusts the production panel first, because the search that follows reads
    // its state. The parameters are then reopened for the new company, whose rules the later
    // checks read.
    connectGuarded(ComboEmpresa, &platform::ui::DBLookupCombo::activated, this, [this](int) {
        empresaEscolhida();
        B_LocalizaClick();
        Cabecalho.Q_Parametros->close();
        Cabecalho.Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Empresa());
        Cabecalho.Q_Parametros->open();
    });
    connectGuarded(cb_somente_aguardando_liberacao, &QCheckBox::clicked, this, [this](bool) { B_LocalizaClick(); });
    // The clicked signal is not emitted by setChecked. The "all" box and the single boxes can
    // therefore update each other without starting a loop.
    connectGuarded(cbSituacoes, &QCheckBox::clicked, this, [this](bool) { cbSituacoesClick(); });
    for (QCheckBox* c : situacoes_)
        connectGuarded(c, &QCheckBox::clicked, this, [this, c](bool) { situacaoClick(c); });
    connectGuarded(ckbProducaoSobEncomenda, &QCheckBox::clicked, this,
                   [this](bool) { ckbProducaoSobEncomendaClick(); });
    for (QCheckBox* c : producao_)
        connectGuarded(c, &QCheckBox::clicked, this, [this, c](bool) { producaoClick(c); });
    btnPesquisaCliente = new QToolButton(this);
    btnPesquisaCliente->setObjectName(QStringLiteral("btnPesquisaCliente"));
    btnPesquisaCliente->setToolTip(QStringLiteral("Pesquisar Cliente"));
    btnPesqEquipeVendas = new QToolButton(this);
    btnPesqEquipeVendas->setObjectName(QStringLiteral("btnPesqEquipeVendas"));
    btnPesqEquipeVendas->setToolTip(QStringLiteral("Pesquisar Equipe de Vendas"));
    btnPesqRegiaoVenda = new QToolButton(this);
    btnPesqRegiaoVenda->setObjectName(QStringLiteral("btnPesqRegiaoVenda"));
    btnPesqRegiaoVenda->setToolTip(QStringLiteral("Pesquisar Região de Vendas"));
    lbCliente = new QLabel(this);
    lbCliente->setObjectName(QStringLiteral("lbCliente"));
    for (QLabel* l : {lbCliente, lbRegiaoVenda, lblEqpVenda}) {
        QFont negrito = l->font();
        negrito.setBold(true);
        l->setFont(negrito);
    }
    // Called once the pickers and labels it touches have been created, so they start matching the
    // selected field.
    mostraPesquisa();
    connectGuarded(btnPesquisaCliente, &QToolButton::clicked, this, [this] {
        // "R" makes the company search clients by RAZAO_SOCIAL, anything else by NOME_FANTAZIA.
        // Word_SearchExit uses the same test, so picker and label show the same kind of name.
        const bool razao = Cabecalho.Q_Empresa->fieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->asString() == u"R";
        escolhe(lit(razao ? kPesquisaClienteRazao : kPesquisaClienteFantasia));
    });
    connectGuarded(btnPesqEquipeVendas, &QToolButton::clicked, this, [this] { escolhe(lit(kPesquisaEquipe)); });
    connectGuarded(btnPesqRegiaoVenda, &QToolButton::clicked, this, [this] {
        // The permission is read again before it is used, so that the choice of region list
        // reflects its current value.
        BuscaPermissaoUsuario();
        const bool todas =
            Cabecalho.Q_VerificaPermissao->fieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->asInteger() != 0;
        escolhe(lit(todas ? kPesquisaRegiaoTodas : kPesquisaRegiaoUsuario));
    });
    // Needed for Tab, which moves the focus without emitting returnPressed; eventFilter handles
    // it.
    Word_Search->installEventFilter(this);
    auto* localiza = new QAction(QStringLiteral("Localiza"), this);
    connectGuarded(localiza, &QAction::triggered, this, [this] { B_LocalizaClick(); });
    auto* estoque = new QAction(QStringLiteral("Estoque"), this);
    connectGuarded(estoque, &QAction::triggered, this, [this] { B_Pesquisa_PrincipalClick(); });
    PopupMenu1->addAction(localiza);
    PopupMenu1->addAction(estoque);
    connectGuarded(btnPreferencias, &QToolButton::clicked, this, [this] { SalvaPreferencias(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connectGuarded(B_MoverPedido, &QToolButton::clicked, this, [this] { B_MoverPedidoClick(); });
    connectGuarded(B_Carregamento, &QToolButton::clicked, this, [this] { B_CarregamentoClick(); });
    // A double click on the grid does the same as the alter button.
    connectGuarded(grd_Pedido, &QTreeView::doubleClicked, this, [this](const QModelIndex&) { B_AlteraClick(); });
    connectGuarded(b_SelecionarTodos, &QPushButton::clicked, this, [this] { MarcaTodos(1); });
    connectGuarded(b_DesmarcarTodos, &QPushButton::clicked, this, [this] { MarcaTodos(0); });
    connectGuarded(b_InverterSelecao, &QPushButton::clicked, this, [this] { InverteSelecao(); });
    connectGuarded(btnExportaExcel, &QPushButton::clicked, this, [this] { ExportaGridExcel(grd_Pedido); });
    connectGuarded(b_Expandir, &QPushButton::clicked, this, [this] { grd_Pedido->expandAll(); });
    connectGuarded(b_Retrair, &QPushButton::clicked, this, [this] { grd_Pedido->collapseAll(); });
}

// Sets the starting state before the inherited FormShow runs: item statement, origin, dates,
// configuration, permissions and saved boxes, then the search built from them. Selecting the first
// order and setting the buttons come last, when there is a list to read.
void TF_DigitacaoPedido::FormShow()
{
    // Drops a changed item statement left from an earlier showing.
    SqlItemPedido = sqlItemPedidoOriginal();
    Cabecalho.origem = OrigemPedido::Cadastro;
    // The server's date is used, so the default period does not depend on the workstation's clock.
    const QDate hoje = DataHoraServidor().date();
    Data->setDate(hoje);
    DataFinal->setDate(hoje);
    Log.clear();
    const auto config = frame::openQuery(lit(kConfigPedido));
    // Without a configuration row the two members keep the values they had.
    if (!config->isEmpty()) {
        v_controla_numeracao_pedido = int(config->field(0)->asInteger());
        Cabecalho.vCalculoFaturamento = config->field(1)->asString();
    }
    const auto libera = frame::openQuery(lit(kLiberaPreco));
    cb_somente_aguardando_liberacao->setChecked(false);
    // The box is offered when the user's row has the permission set to 1. It was unticked just
    // before, so while the panel is hidden the filter stays off.
    pnlAguardandoLiberacao->setVisible(!libera->isEmpty() && libera->field(0)->asInteger() == 1);
    ChamadaTelaDetalhe = false;
    try {
        CarregaPreferenciasUsuario(objectName(), gbSituacoes);
    } catch (const std::exception&) {
        // Saved preferences are a convenience: a broken row leaves the boxes as designed.
    }
    // Loading preferences may have changed single boxes, so the "all" box is worked out again. No
    // box was clicked, hence the null argument, which the method does not use.
    situacaoClick(nullptr);
    // Must come before montaBusca, which checks whether the production panel is hidden.
    empresaEscolhida();
    // The first showing searches with the starting values, so the list never opens on unbound parameters.
    montaBusca();
    TF_EntryGrid5::FormShow();
    MainTable->first();
    estadoCancela();
}

// Shows the production panel and its grid column for a company with UTILIZA_PRODUCAO_ENCOMENDA at
// 1. A company that is not located counts as not using it. The locate also leaves Q_Empresa on
// that company, whose row the client name lookup reads later.
void TF_DigitacaoPedido::empresaEscolhida()
{
    InformaEmpresa();
    const bool producao =
        Cabecalho.Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), Empresa())
        && Cabecalho.Q_Empresa->fieldByName(QStringLiteral("UTILIZA_PRODUCAO_ENCOMENDA"))->asInteger() == 1;
    pnlProducaoEncomenda->setVisible(producao);
    grd_Pedido->setColumnVisible(QStringLiteral("DESCRICAO_SITUACAO_PRODUCAO"), producao);
}

// Rebuilds the statement from the panel before opening, so the current choices take effect. The
// buttons are updated last because they depend on the row that first() selects.
void TF_DigitacaoPedido::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    montaBusca();
    MainTable->open();
    MainTable->first();
    estadoCancela();
}

// Builds the search by replacing markers in the header statement and binding the parameters; the
// callers open it. Markers that get no replacement stay as SQL comments and restrict nothing.
void TF_DigitacaoPedido::montaBusca()
{
    using platform::data::Query;
    Query& q = *MainTable;
    q.close();
    // Starts from the original text each time. The markers are there again, and no condition of
    // the previous search is left.
    q.setSqlText(MainTableOriginal);

    const QString texto = Word_Search->text().trimmed();
    const int campo = ComboCampo->currentIndex();
    // Searching by order or manifest number leaves out the period and the situations, so an old
    // order is found without widening the dates.
    const bool porNumero = (campo == kNumeroPedido || campo == kRomaneio) && !texto.isEmpty();
    if (!texto.isEmpty()) {
        const CampoBusca& c = kCampos[campo];
        // The team column goes through TO_NUMBER, so the typed code is reduced to its digits.
        const QString valor = campo == kEquipeVenda ? SomenteNumeros(texto) : texto;
        const QString op = ComboOperador->currentText();
        QString condicao;
        QVariant parametro;
        if (op == QLatin1String("Contendo") || op == QLatin1String("Iniciado") || op == QLatin1String("Finalizado")) {
            // For the text ABC, "Contendo" gives %ABC%, "Iniciado" gives ABC% and "Finalizado"
            // gives %ABC.
            const QString antes = op == QLatin1String("Iniciado") ? QString() : QStringLiteral("%");
            const QString depois = op == QLatin1String("Finalizado") ? QString() : QStringLiteral("%");
            condicao = QStringLiteral(" AND %1 LIKE :PESQUISA ").arg(lit(c.coluna));
            parametro = antes + valor + depois;
        } else {
            condicao = QStringLiteral(" AND %1 %2 :PESQUISA ").arg(lit(c.coluna), op);
            bool numero = false;
            const double n = valor.toDouble(&numero);
            // A whole number binds as an integer, so that a code kept as text compares equal too.
            if (c.texto || !numero)
                parametro = valor;
            else if (n == std::floor(n))
                parametro = platform::data::wholeNumber<qint64>(n, ComboCampo->currentText(),
                                                                platform::data::WholeNumberOf::Field, valor);
            else
                parametro = n;
        }
        SubstituiTextoSQL(q, lit(c.marcador), condicao);
        // The PESQUISA parameter enters the statement with the condition, so it can be bound just
        // after the replacement.
        q.paramByName(QStringLiteral("PESQUISA")).setValue(parametro);
    }

    if (!porNumero) {
        // The chosen date column, compared over whole days, so that its index serves.
        const QString coluna = ComboTipoData->currentIndex() == 0 ? QStringLiteral("PEDIDO.DATA_EMISSAO")
                                                                  : QStringLiteral("PEDIDO.DATA_FATURAMENTO");
        // The end is exclusive at the next midnight. From the 10th to the 10th covers the 10th at
        // 00:00 up to, but not including, the 11th at 00:00, so orders with a time of day are
        // found.
        SubstituiTextoSQL(q, QStringLiteral("/*FILTRO_DATA*/"),
                          QStringLiteral(" AND %1 >= TRUNC(:DATA) AND %1 < TRUNC(:DATA_FINAL) + 1 ").arg(coluna));
        const QDate hoje = DataHoraServidor().date();
        // An empty date box becomes a null date. It has an effect for the custom period alone, as
        // the other choices are computed from the server's date.
        const auto [inicio, fim] = periodo(ComboPeriodo->currentIndex(), hoje, Data->isEmpty() ? QDate() : Data->date(),
                                           DataFinal->isEmpty() ? QDate() : DataFinal->date());
        q.paramByName(QStringLiteral("DATA")).setAsDateTime(QDateTime(inicio, QTime(0, 0)));
        q.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(QDateTime(fim, QTime(0, 0)));
        const QString situacao = condicaoLista("SITUACAO_PED", situacoes_, kSituacoes);
        if (!situacao.isEmpty())
            SubstituiTextoSQL(q, QStringLiteral("/*FILTRO_SITUACAO*/"), situacao);
    }
    // Applies to number searches too, being outside the block above. The test is isHidden and not
    // isVisible, because a panel counts as not visible while its window is still to be shown, and
    // FormShow calls this method before the inherited one.
    if (ckbProducaoSobEncomenda->isChecked() && !pnlProducaoEncomenda->isHidden()) {
        const QString producao = condicaoLista("DESCRICAO_SITUACAO_PRODUCAO", producao_, kProducao);
        if (!producao.isEmpty())
            SubstituiTextoSQL(q, QStringLiteral("/*FILTRO_PRODUCAO_ENCOMENDA*/"), producao);
    }
    // HabilitaFiltrosPeriodo disables the box during a number search. A tick that remains in a
    // disabled box therefore counts as 0.
    q.paramByName(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO"))
        .setAsFloat(cb_somente_aguardando_liberacao->isEnabled() && cb_somente_aguardando_liberacao->isChecked() ? 1
                                                                                                                 : 0);
    BuscaPermissaoUsuario();
    // 1 when the list serves the manifest, 0 for the other origins, including the Cadastro set by
    // FormShow.
    q.paramByName(QStringLiteral("CONSULTA")).setAsFloat(Cabecalho.origem == OrigemPedido::Romaneio ? 1 : 0);
    // Region and team searches go through their rows in kCampos. These two parameters still need a
    // value and stay at 0.
    q.paramByName(QStringLiteral("REGIAO_VENDA")).setAsFloat(0);
    q.paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsFloat(0);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Empresa());
}

// With no order to act on, cancelling is switched off. Otherwise the focused order's own rules
// decide.
void TF_DigitacaoPedido::estadoCancela()
{
    const bool vazio = !MainTable->isActive() || MainTable->isEmpty();
    if (vazio) {
        B_Cancela->setEnabled(false);
        return;
    }
    view_PedidoFocusedRecordChanged();
}

// Sets the loading, cancel and alter buttons from the focused order and the user's permissions. It
// reads the current record, so it must run after the dataset has moved.
void TF_DigitacaoPedido::view_PedidoFocusedRecordChanged()
{
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    BuscaPermissaoUsuario();
    auto campo = [this](const char* nome) { return MainTable->fieldByName(lit(nome)); };
    // An order counts as expedited when it has a manifest and that manifest is marked as
    // expedited. A flag without a manifest is not enough.
    const bool expedido = !campo("SEQUENCIAL_ROMANEIO")->isNull() && campo("ROM_EXPEDIDO")->asInteger() != 0;
    B_Carregamento->setEnabled(!expedido);
    // The three state fields must all say cancelled. If one of them differs, the order is treated
    // as active.
    const bool cancelado = campo("SITUACAO")->asString() == u"C" && campo("SITUACAO_PEDIDO")->asString() == u"CA"
                           && campo("CONDICAO_PEDIDO")->asString() == u"CANCELADO";
    // Comes after the manifest rule so that it overrides it: a cancelled order can be neither
    // cancelled again nor loaded, whatever its manifest says.
    if (cancelado) {
        B_Cancela->setEnabled(false);
        B_Carregamento->setEnabled(false);
    } else {
        B_Cancela->setEnabled(Cabecalho.Q_VerificaPermissao->fieldByName(QStringLiteral("CANCELAR_PEDIDO"))->asInteger()
                              == 1);
    }
    // An order tied to a contract cannot be altered from here.
    B_Altera->setEnabled(campo("ID_CONTRATO")->isNull());
}

// Runs the present statement again and returns to the same order. The key is taken before closing,
// when the record can still be read. Unlike B_LocalizaClick it does not rebuild the search, so
// filters changed since the last one have no effect here.
void TF_DigitacaoPedido::AtualizaLista()
{
    const QVariant pedido =
        MainTable->isEmpty() ? QVariant() : MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
    MainTable->close();
    MainTable->open();
    if (!pedido.isNull())
        MainTable->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
}

// Sets the display formats by field name. In the number formats the part after the semicolon puts
// negatives in parentheses, so a discount of -12.5 appears as 12.50 inside them.
void TF_DigitacaoPedido::formataColunasLista(platform::data::Dataset& DataSet)
{
    const std::pair<const char*, const char*> formatos[] = {
        {"DATA_ENTREGA", "dd/mm/yyyy"},       {"PESO", ",0.000;(,0.000)"},
        {"TOTAL_DESCONTOS", ",0.00;(,0.00)"}, {"VALOR_TOTAL_GRID", ",0.00;(,0.00)"},
        {"DATA_FATURAMENTO", "dd/mm/yyyy"},   {"DATA_ALTERACAO", "dd/mm/yyyy hh:mm"},
    };
    for (const auto& [campo, formato] : formatos)
        DataSet.fieldByName(lit(campo))->setDisplayFormat(lit(formato));
}

// Ignores the present tick and gives each listed order the same value, 1 or 0.
void TF_DigitacaoPedido::MarcaTodos(int valor)
{
    marcaLinhas([valor](int) { return valor; });
}

// A 1 becomes 0 and anything else becomes 1, so an empty tick, which reads as 0, ends up ticked.
void TF_DigitacaoPedido::InverteSelecao()
{
    marcaLinhas([](int atual) { return atual == 1 ? 0 : 1; });
}

// Counts the rows of the current view whose tick is 1, with the same test B_PrintClick uses to
// collect them. A closed list counts as 0.
int TF_DigitacaoPedido::QuantidadeSelecionados() const
{
    if (!MainTable->isActive())
        return 0;
    const int f = MainTable->fieldByName(QStringLiteral("SELECIONA"))->index();
    int n = 0;
    for (int row = 0; row < MainTable->viewRowCount(); ++row)
        if (MainTable->valueAt(row, f).toString() == QLatin1String("1"))
            ++n;
    return n;
}

// Walks the listed orders, asks novoValor for each new tick and posts the rows that change. The
// current row and the grid's controls are restored whether or not a post fails.
void TF_DigitacaoPedido::marcaLinhas(const std::function<int(int atual)>& novoValor)
{
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    const int atual = MainTable->currentRow();
    const int f = MainTable->fieldByName(QStringLiteral("SELECIONA"))->index();
    // Keeps the grid from following the cursor through each row during the walk.
    MainTable->disableControls();
    try {
        for (int row = 0; row < MainTable->viewRowCount(); ++row) {
            const int valor = novoValor(MainTable->valueAt(row, f).toInt());
            // A row that already has the value is skipped to save a post. An invalid value also
            // reads as 0, so isValid makes sure it is still written as an explicit 0.
            if (MainTable->valueAt(row, f).toInt() == valor && MainTable->valueAt(row, f).isValid())
                continue;
            // Editing acts on the current record, so the cursor has to move to the row first.
            MainTable->setCurrentRow(row);
            MainTable->edit();
            MainTable->field(f)->setAsInteger(valor);
            Cabecalho.PostaMarcacao(*MainTable);
        }
    } catch (...) {
        MainTable->setCurrentRow(atual);
        MainTable->enableControls();
        throw;
    }
    MainTable->setCurrentRow(atual);
    MainTable->enableControls();
}

// Greys the period and situation filters out when montaBusca would ignore them. The condition must
// stay the same as porNumero there, or the panel would show filters that do not apply. The
// production panel is not in the list, because it also counts in number searches.
void TF_DigitacaoPedido::HabilitaFiltrosPeriodo()
{
    const int campo = ComboCampo->currentIndex();
    const bool habilita = !((campo == kNumeroPedido || campo == kRomaneio) && !Word_Search->text().trimmed().isEmpty());
    for (QWidget* w :
         {static_cast<QWidget*>(lbPeriodo), static_cast<QWidget*>(ComboTipoData), static_cast<QWidget*>(ComboPeriodo),
          static_cast<QWidget*>(Data), static_cast<QWidget*>(DataFinal), static_cast<QWidget*>(lbA),
          static_cast<QWidget*>(cb_somente_aguardando_liberacao), static_cast<QWidget*>(gbSituacoes)})
        w->setEnabled(habilita);
}

// Shows the picker and the name label that belong to the chosen field, for client, team and
// region. The other fields have neither, so the six widgets are hidden.
void TF_DigitacaoPedido::mostraPesquisa()
{
    const int campo = ComboCampo->currentIndex();
    btnPesquisaCliente->setVisible(campo == kCliente);
    lbCliente->setVisible(campo == kCliente);
    btnPesqEquipeVendas->setVisible(campo == kEquipeVenda);
    lblEqpVenda->setVisible(campo == kEquipeVenda);
    btnPesqRegiaoVenda->setVisible(campo == kRegiaoVenda);
    lbRegiaoVenda->setVisible(campo == kRegiaoVenda);
}

// Puts the picked code in the search box and brings the panel up to date. A cancelled pick returns
// no code and leaves the typed text as it was.
void TF_DigitacaoPedido::escolhe(const QString& sql)
{
    const QVariant codigo = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, QString());
    if (codigo.isNull() || !codigo.isValid())
        return;
    Word_Search->setText(codigo.toString());
    // setText in code emits neither textEdited nor editingFinished, so the two handlers are called
    // by hand.
    HabilitaFiltrosPeriodo();
    Word_SearchExit();
}

bool TF_DigitacaoPedido::eventFilter(QObject* watched, QEvent* event)
{
    // Tab in the search box searches as Enter does, and then moves on. The event's kind first: the filter also
    // sees the record's events while this screen is being built, before its widget pointers are set.
    if (event->type() == QEvent::KeyPress && watched == Word_Search
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab)
        platform::ui::guard([this] { buscaDaCaixa(); }, this);
    return TF_EntryGrid5::eventFilter(watched, event);
}

// Searches from the box and goes straight to the order when the result leaves no doubt. An empty
// box does nothing, so leaving it with Tab does not repeat the search.
void TF_DigitacaoPedido::buscaDaCaixa()
{
    if (Word_Search->text().trimmed().isEmpty())
        return;
    B_LocalizaClick();
    // Requires the number field, the "=" operator and a single row. A "Contendo" search that
    // happens to find one order stays in the list, as does a search made while ChamadaTelaDetalhe
    // is set.
    if (!ChamadaTelaDetalhe && ComboCampo->currentIndex() == kNumeroPedido
        && ComboOperador->currentText() == QLatin1String("=") && MainTable->viewRowCount() == 1)
        B_AlteraClick();
}

// A new field makes the old text and names meaningless, so they are cleared. Clearing comes before
// HabilitaFiltrosPeriodo, which then sees an empty box and enables the period filters again.
void TF_DigitacaoPedido::ComboCampoCloseUp()
{
    Word_Search->clear();
    lbRegiaoVenda->clear();
    lblEqpVenda->clear();
    lbCliente->clear();
    mostraPesquisa();
    HabilitaFiltrosPeriodo();
    ComboOperador->setCurrentText(QStringLiteral("="));
    Word_Search->setFocus();
}

// Shows the name that belongs to the typed code: client, region or team, according to the chosen
// field. It changes a label only and neither blocks the search nor alters the text.
void TF_DigitacaoPedido::Word_SearchExit()
{
    const QString texto = Word_Search->text().trimmed();
    const int campo = ComboCampo->currentIndex();
    if (campo == kEquipeVenda || campo == kRegiaoVenda)
        BuscaPermissaoUsuario();
    if (campo == kCliente) {
        const bool razao = Cabecalho.Q_Empresa->fieldByName(QStringLiteral("TIPO_NOME_CLIENTE"))->asString() == u"R";
        lbCliente->setText(texto.isEmpty()
                               ? QString()
                               : BuscaValor(QStringLiteral("TORVA_FIN.CLIENTE"),
                                            razao ? QStringLiteral("RAZAO_SOCIAL") : QStringLiteral("NOME_FANTAZIA"),
                                            QStringLiteral("CODIGO_CLIENTE"), QString(), texto)
                                     .toString());
    } else if (campo == kRegiaoVenda) {
        // A text that is no whole number names no region.
        bool inteiro = false;
        // "12" looks up region 12, while "12A" or an empty box fails the conversion and leaves the
        // label blank.
        const int regiao = texto.toInt(&inteiro);
        QString nome;
        if (inteiro) {
            const bool todas =
                Cabecalho.Q_VerificaPermissao->fieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))->asInteger() != 0;
            // Without VISUALIZAR_PEDIDOS the lookup has an extra condition on the user's own
            // regions, so the label does not reveal the name of another one.
            nome = BuscaValor(QStringLiteral("TORVA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                              QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                              todas ? QString()
                                    : QStringLiteral("SEQUENCIAL_REGIAO_VENDA IN (SELECT SEQUENCIAL_REGIAO_VENDA "
                                                     "FROM TORVA_FIN.REGIAO_USUARIO WHERE USUARIO = USER)"),
                              regiao)
                       .toString();
        }
        lbRegiaoVenda->setText(nome);
    } else if (campo == kEquipeVenda) {
        // The team lookup is restricted to the user's teams whatever the permission, as in
        // kPesquisaEquipe.
        lblEqpVenda->setText(texto.isEmpty()
                                 ? QString()
                                 : BuscaValor(QStringLiteral("TORVA_VEN.EQUIPE_VENDA"), QStringLiteral("DESCRICAO"),
                                              QStringLiteral("CODIGO_EQUIPE_VENDA"),
                                              QStringLiteral("ID_EQUIPE_VENDA IN (SELECT ID_EQUIPE_VENDA FROM "
                                                             "TORVA_VEN.EQUIPE_VENDA_USUARIO WHERE USERNAME = USER)"),
                                              texto)
                                       .toString());
    }
}

// Copies the "all" box to the eight situations. setChecked does not emit clicked, so situacaoClick
// does not run for each of them.
void TF_DigitacaoPedido::cbSituacoesClick()
{
    for (QCheckBox* c : situacoes_)
        c->setChecked(cbSituacoes->isChecked());
}

// Keeps the "all" box checked exactly while the eight situations are. The state is worked out from
// the boxes themselves, which is why the clicked box is not needed.
void TF_DigitacaoPedido::situacaoClick(QCheckBox*)
{
    bool todas = true;
    for (QCheckBox* c : situacoes_)
        todas = todas && c->isChecked();
    cbSituacoes->setChecked(todas);
}

// Copies the main box to the four states. Cleared, it also switches the production filter off in
// montaBusca, so having no state checked is valid then.
void TF_DigitacaoPedido::ckbProducaoSobEncomendaClick()
{
    for (QCheckBox* c : producao_)
        c->setChecked(ckbProducaoSobEncomenda->isChecked());
}

// Stops the user from clearing the last checked state by hand. The main box is not touched.
void TF_DigitacaoPedido::producaoClick(QCheckBox* box)
{
    for (QCheckBox* c : producao_)
        if (c->isChecked())
            return;
    // At least one production state stays chosen: the next one after the box just cleared.
    const int i = int(producao_.indexOf(box));
    // The remainder wraps around at the end: clearing Estoque, index 3 of 4, gives (3 + 1) % 4 = 0
    // and checks Planejamento.
    producao_[(i + 1) % producao_.size()]->setChecked(true);
}

// Saves the situation boxes under this screen's object name, the same pair FormShow passes when it
// loads them. Renaming the screen object would therefore lose the saved choice.
void TF_DigitacaoPedido::SalvaPreferencias()
{
    if (platform::ui::messageBox(QStringLiteral("Deseja salvar as personalização de filtros da tela?"),
                                 platform::ui::MsgKind::Confirmation, platform::ui::MsgButtons::YesNo)
        == platform::ui::Answer::Yes)
        GravaPreferenciasUsuario(objectName(), gbSituacoes);
}

// The first two statements run from FormShow at each showing and are marked EveryOpening. The
// pickers run when their button is pressed and carry no such mark.
platform::data::StatementList orders::catalogue::DigitacaoPedidoLista()
{
    return {
        {"TF_DigitacaoPedido.ConfigPedido", kConfigPedido, platform::data::Runs::EveryOpening},
        {"TF_DigitacaoPedido.LiberaPreco", kLiberaPreco, platform::data::Runs::EveryOpening},
        {"TF_DigitacaoPedido.PesquisaClienteRazao", kPesquisaClienteRazao},
        {"TF_DigitacaoPedido.PesquisaClienteFantasia", kPesquisaClienteFantasia},
        {"TF_DigitacaoPedido.PesquisaEquipe", kPesquisaEquipe},
        {"TF_DigitacaoPedido.PesquisaRegiaoTodas", kPesquisaRegiaoTodas},
        {"TF_DigitacaoPedido.PesquisaRegiaoUsuario", kPesquisaRegiaoUsuario},
    };
}
