/*
 * Shows a manifest's approved orders with their loading positions, lets the user retype a
 * position, and prints the list. FormShow builds and opens the list query and stores the positions
 * it shows; from then on each posted row is written at once by Q_Pedido_RomaneioAfterPost, which
 * can also push later orders along. Closing posts a pending edit and checks for repeated
 * positions. Printing uses a second query over the same columns, sorted by position or by the last
 * header clicked. numero_romaneio must be set before the form is shown, since both queries take it
 * as their parameter.
 */
#include "manifests/TF_Romaneio_Detalhe_Ordem_Carregamento.h"

#include "base/TF_Preview.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/report/Band.h"
#include "platform/report/ColumnFit.h"
#include "platform/report/DatasetRowSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/CellStyle.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QHeaderView>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

platform::ui::FormInstance<TF_Romaneio_Detalhe_Ordem_Carregamento> F_Romaneio_Detalhe_Ordem_Carregamento;

namespace {

using platform::data::Query;
using platform::ui::Answer;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

using platform::lit;

// The approved orders of the manifest; an order without a position shows its customer's delivery sequence.
const char* const kColunas = R"(SELECT /*+RULE*/ /*PRG # 6076*/
       DECODE(NVL(P.ORDEM_CARREGAMENTO, 0), 0, C.SEQUENCIA_ENTREGA, P.ORDEM_CARREGAMENTO) ORDEM_CARREGAMENTO,
       RA.SEQUENCIAL_ROMANEIO ROMANEIO,
       P.NUMERO_PEDIDO, P.DATA_CHEGADA, P.SEQUENCIAL_PEDIDO, P.CODIGO_REPRESENTANTE, P.SEQUENCIAL_CATEGORIA_PEDIDO,
       P.PREFERENCIA_FATURAMENTO,
       C.CODIGO_CLIENTE, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.SEQUENCIAL_REGIAO_VENDA, C.ID_SETOR_ENTREGA,
       C.CODIGO_CIDADE, /*HORARIO*/
       NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.ENDERECO || ' ' || LE.NUMERO, C.ENDERECO || ' ' || C.NUMERO) ENDERECO,
       NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.BAIRRO, C.BAIRRO) BAIRRO,
       CI.DESCRICAO,
       NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.CIDADE || ' (' || CL.UF || ')', CI.DESCRICAO || ' (' || CI.UF || ')') CIDADE,
       SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,
       TORVA_VEN.VALOR_PEDIDO(P.SEQUENCIAL_PEDIDO)
         - TORVA_VEN.VALOR_PEDIDO(P.SEQUENCIAL_PEDIDO) * NVL(P.DESCONTO_PROMOCIONAL, 0) / 100
         - TORVA_VEN.VALOR_PEDIDO(P.SEQUENCIAL_PEDIDO) * NVL(P.DESCONTO_CONCEDIDO, 0) / 100
         - TORVA_VEN.VALOR_PEDIDO(P.SEQUENCIAL_PEDIDO) * NVL(P.DESCONTO_ESPECIAL, 0) / 100 VALOR_TOTAL,
       TORVA_VEN.VALOR_PEDIDO_FATURAR(P.SEQUENCIAL_PEDIDO)
         - TORVA_VEN.VALOR_PEDIDO_FATURAR(P.SEQUENCIAL_PEDIDO) * NVL(P.DESCONTO_PROMOCIONAL, 0) / 100
         - TORVA_VEN.VALOR_PEDIDO_FATURAR(P.SEQUENCIAL_PEDIDO) * NVL(P.DESCONTO_CONCEDIDO, 0) / 100
         - TORVA_VEN.VALOR_PEDIDO_FATURAR(P.SEQUENCIAL_PEDIDO) * NVL(P.DESCONTO_ESPECIAL, 0) / 100 VALOR_TOTAL_FATURAR,
       (SELECT NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.QUANTIDADE_FATURAR, 0)
                            WHEN NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'
                              THEN NVL(PR.PESO_BRUTO, 0) * NVL(I.QUANTIDADE_FATURAR, 0)
                            WHEN NVL(PR.QUANTIDADE_EMBALAGEM, 1) = 0 THEN 0
                            ELSE NVL(PR.PESO_BRUTO, 0) / NVL(PR.QUANTIDADE_EMBALAGEM, 1) * NVL(I.QUANTIDADE_FATURAR, 0) END), 0)
          FROM TORVA_VEN.ITEM_PEDIDO I
          LEFT JOIN TORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) PESO_BRUTO,
       :SEQUENCIAL_ROMANEIO NUMERO_ROMANEIO
  FROM TORVA_VEN.PEDIDO P
  JOIN TORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN TORVA_VEN.ROMANEIO RA ON RA.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO_ANTERIOR
  LEFT JOIN TORVA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA
                                      AND LE.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  LEFT JOIN TORVA_FIN.CIDADE CL ON CL.ID_CIDADE = LE.CODIGO_CIDADE
  LEFT JOIN TORVA_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE
  LEFT JOIN TORVA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = C.ID_SETOR_ENTREGA
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND P.SITUACAO = 'A')";

// The %1 receives DESC or nothing and affects the position alone; orders that share a position
// stay in ascending order number either way.
const char* const kOrdemLista = R"(
 ORDER BY ORDEM_CARREGAMENTO %1, NUMERO_PEDIDO)";

// Every section is an SQL comment until AtivaBlocoSQL switches it on by name. At most one may be
// on at a time, because a statement takes a single ORDER BY at its end; with all of them off the
// report is unsorted. The sorts here are ascending, whatever direction the list on screen has.
const char* const kSecoes = R"(
/*P_ORDER_CARREGAMENTO(R) ORDER BY ORDEM_CARREGAMENTO P_ORDER_CARREGAMENTO(R)*/
/*P_ORDER_PEDIDO(R) ORDER BY NUMERO_PEDIDO P_ORDER_PEDIDO(R)*/
/*P_ORDER_CLIENTE(R) ORDER BY CODIGO_CLIENTE P_ORDER_CLIENTE(R)*/
/*P_ORDER_FANTAZIA(R) ORDER BY NOME_FANTAZIA P_ORDER_FANTAZIA(R)*/
/*P_ORDER_RAZAO(R) ORDER BY RAZAO_SOCIAL P_ORDER_RAZAO(R)*/
/*P_ORDER_ENTREGA(R) ORDER BY DESCRICAO_SETOR_ENTREGA P_ORDER_ENTREGA(R)*/
/*P_ORDER_ENDERECO(R) ORDER BY ENDERECO P_ORDER_ENDERECO(R)*/
/*P_ORDER_BAIRRO(R) ORDER BY BAIRRO P_ORDER_BAIRRO(R)*/
/*P_ORDER_PESO(R) ORDER BY PESO_BRUTO P_ORDER_PESO(R)*/
/*P_ORDER_CIDADE(R) ORDER BY CIDADE P_ORDER_CIDADE(R)*/
/*P_ORDER_VALOR_TOTAL(R) ORDER BY VALOR_TOTAL P_ORDER_VALOR_TOTAL(R)*/
/*P_ORDER_VALOR_FATURAR(R) ORDER BY VALOR_TOTAL_FATURAR P_ORDER_VALOR_FATURAR(R)*/)";

// The list joins several tables, so the query is given this statement to save a row: it writes the
// position back to the order and touches nothing else.
const char* const kPosicaoUpdate = R"(UPDATE TORVA_VEN.PEDIDO
   SET ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO
 WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO)";

// The order just edited is excluded, otherwise it would find itself. A null position matches
// nothing, as an SQL comparison with null is not true, so clearing a position raises no question.
const char* const kMesmaOrdem = R"(SELECT NUMERO_PEDIDO
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND SITUACAO = 'A'
   AND ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO
   AND SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO)";

// The >= takes in the order that already holds the position as well as those after it. The
// ascending sort matters: the caller hands out new numbers in the sequence read here, so it
// preserves the relative order of the positions. Orders with a null position are left out.
const char* const kSeguintes = R"(SELECT SEQUENCIAL_PEDIDO
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND SITUACAO = 'A'
   AND ORDEM_CARREGAMENTO >= :ORDEM_CARREGAMENTO
   AND SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO
 ORDER BY ORDEM_CARREGAMENTO)";

// Runs directly against the table, outside the list's cached updates, so the list has to be
// reopened before it shows the result.
const char* const kMove =
    R"(UPDATE TORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :ORDEM WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// Field of each header that orders the printed list, with its section.
const std::pair<const char*, const char*> kSecaoDoCampo[] = {
    {"NUMERO_PEDIDO", "P_ORDER_PEDIDO"},
    {"CODIGO_CLIENTE", "P_ORDER_CLIENTE"},
    {"NOME_FANTAZIA", "P_ORDER_FANTAZIA"},
    {"RAZAO_SOCIAL", "P_ORDER_RAZAO"},
    {"DESCRICAO_SETOR_ENTREGA", "P_ORDER_ENTREGA"},
    {"ENDERECO", "P_ORDER_ENDERECO"},
    {"BAIRRO", "P_ORDER_BAIRRO"},
    {"PESO_BRUTO", "P_ORDER_PESO"},
    {"CIDADE", "P_ORDER_CIDADE"},
    {"VALOR_TOTAL", "P_ORDER_VALOR_TOTAL"},
    {"VALOR_TOTAL_FATURAR", "P_ORDER_VALOR_FATURAR"},
};

// Builds the full set of section names for MontaRelatorio() to switch off. The position section is
// added by hand because it has no entry in kSecaoDoCampo; a new section in kSecoes must be
// reachable from here too, or it would stay on after its first use.
QStringList todasSecoes()
{
    QStringList s{QStringLiteral("P_ORDER_CARREGAMENTO")};
    for (const auto& [campo, secao] : kSecaoDoCampo)
        s << lit(secao);
    return s;
}

} // namespace

TF_Romaneio_Detalhe_Ordem_Carregamento::TF_Romaneio_Detalhe_Ordem_Carregamento(manifests::RomaneioRegistro& registro,
                                                                               QWidget* owner)
    : TF_Single_Form(owner), Registro(registro)
{
    setObjectName(QStringLiteral("F_Romaneio_Detalhe_Ordem_Carregamento"));
    setWindowTitle(QStringLiteral("Detalhes Ordem Carregamento"));
    createComponents();
    createLayout();
}

// Defaulted here, where DatasetRowSource.h is included, because destroying the row source owned by
// FonteRelatorio needs the complete type.
TF_Romaneio_Detalhe_Ordem_Carregamento::~TF_Romaneio_Detalhe_Ordem_Carregamento() = default;

void TF_Romaneio_Detalhe_Ordem_Carregamento::createComponents()
{
    using platform::ui::connectGuarded;
    B_Visualiza = base::addToolButton(Bar, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                      QStringLiteral("Imprime relatório de conferência"), 70, 26);
    B_Imprime = base::addToolButton(Bar, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprime relatório de conferência"), 70, 26);
    connectGuarded(B_Visualiza, &QToolButton::clicked, this, [this] { B_PrintClick(true); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_PrintClick(false); });

    Q_Pedido_Romaneio = new Query(&Data_Base(), this);
    // The update object takes its SQL as a list of lines, hence the split at the line breaks.
    Upd_Pedido_Romaneio.setModifySql(lit(kPosicaoUpdate).split(u'\n'));
    Q_Pedido_Romaneio->setCachedUpdates(true);
    Q_Pedido_Romaneio->setUpdateObject(&Upd_Pedido_Romaneio);
    Q_Pedido_Romaneio->afterPost.add([this](platform::data::Dataset&) { Q_Pedido_RomaneioAfterPost(); });
    // The list never grows: a row inserted in the grid is dropped at once.
    Q_Pedido_Romaneio->afterInsert.add([](platform::data::Dataset& d) { d.cancel(); });
    // The report does not print the receiving hours, so their marker is removed instead of filled.
    // The ORDER BY sections are appended once here and switched on or off at each printing.
    Q_Relatorio = new Query(&Data_Base(), this);
    Q_Relatorio->setSqlText(QString(lit(kColunas)).replace(QStringLiteral("/*HORARIO*/"), QString()) + lit(kSecoes));

    cxgOrdemCarregamento = new platform::ui::DataGrid(this);
    cxgOrdemCarregamento->setObjectName(QStringLiteral("cxgOrdemCarregamento"));
    cxgOrdemCarregamento->setDataset(Q_Pedido_Romaneio);
    // The position and the receiving hours are typed in the grid; the columns say which.
    cxgOrdemCarregamento->setReadOnly(false);
    // The custom colour is for the position column alone; other cells keep the style the grid
    // gives them.
    cxgOrdemCarregamento->onCustomDraw = [this](const platform::ui::CellInfo& c, platform::ui::CellStyle& s) {
        if (c.fieldName == u"ORDEM_CARREGAMENTO")
            cxgOrdemCarregamentoDBTableView1Column1CustomDrawCell(c, s);
    };
    using platform::ui::GridColumn;
    // This column gets no caption or width here, since both depend on a setting that FormShow
    // reads each time the form is shown.
    GridColumn ordem(QStringLiteral("ORDEM_CARREGAMENTO"));
    ordem.readOnly = false;
    cxgOrdemCarregamento->addColumn(ordem);
    // Columns are read-only unless the caller asks otherwise; among those added through this
    // helper, the receiving hours are the one editable column.
    const auto coluna = [this](const char* campo, const char* titulo, bool editavel = false) {
        GridColumn c(lit(campo));
        c.caption = lit(titulo);
        c.readOnly = !editavel;
        cxgOrdemCarregamento->addColumn(c);
    };
    coluna("NUMERO_PEDIDO", "Pedido");
    coluna("CODIGO_CLIENTE", "Cliente");
    coluna("NOME_FANTAZIA", "Fantasia");
    coluna("RAZAO_SOCIAL", "Razão Social");
    coluna("DESCRICAO_SETOR_ENTREGA", "Setor Entrega");
    coluna("ENDERECO", "Endereço ");
    coluna("BAIRRO", "Bairro");
    coluna("PESO_BRUTO", "Peso Bruto");
    coluna("CIDADE", "Cidade");
    coluna("VALOR_TOTAL", "Valor Total");
    coluna("VALOR_TOTAL_FATURAR", "Total a Faturar");
    coluna("HORARIO_RECEBIMENTO", "Horário Recebimento", true);
    // Totals the weight the query works out per order. An item of type P counts its quantity to
    // invoice as the weight; one measured in KG multiplies gross weight by quantity; the others
    // first divide by the package size. A gross weight of 12 with 6 to a package and 3 to invoice
    // gives 12 / 6 * 3 = 6, and a package size of 0 gives 0.
    cxgOrdemCarregamento->addSummary({QStringLiteral("PESO_BRUTO"), platform::ui::SummaryKind::Sum,
                                      QStringLiteral("###,##0.00"), QStringLiteral("PESO_BRUTO")});
    connect(cxgOrdemCarregamento, &QAbstractItemView::clicked, this, [this](const QModelIndex& celula) {
        platform::ui::guard([&] { cxgOrdemCarregamentoDBTableView1CellClick(celula.row()); }, this);
    });
    // Qt passes the logical section index, which still names the same model column after a column
    // has been moved on screen, so the field name can be looked up directly.
    connect(cxgOrdemCarregamento->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) {
        platform::ui::guard(
            [&] {
                cxgOrdemCarregamentoDBTableView1ColumnHeaderClick(
                    cxgOrdemCarregamento->datasetModel()->column(secao).fieldName);
            },
            this);
    });
}

void TF_Romaneio_Detalhe_Ordem_Carregamento::createLayout()
{
    FormLayout->addWidget(cxgOrdemCarregamento, 1);
    resize(1000, 500);
}

// Asks about the manifest on which Registro's query stands, while the queries of this form use
// numero_romaneio; the two have to refer to the same manifest. FormShow uses the answer to lock
// the position column, and the cell drawing uses it for the colour.
bool TF_Romaneio_Detalhe_Ordem_Carregamento::permiteAlterar() const
{
    return PermiteAlterarRomaneioIntegrado(
        Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat());
}

void TF_Romaneio_Detalhe_Ordem_Carregamento::FormShow()
{
    TF_Single_Form::FormShow();
    // A header clicked during an earlier showing must not decide the order of a report printed in
    // this one.
    vNomeCampoOrdenacao.clear();
    const bool decrescente = v_ordem_carregamento_romaneio != 0;
    Q_Pedido_Romaneio->close();
    // The marker sits between two columns of the select list, so its replacement brings its own
    // trailing comma. The text is rebuilt at each showing because the sort direction comes from a
    // setting: 0 sorts ascending, another value descending.
    Q_Pedido_Romaneio->setSqlText(
        QString(lit(kColunas)).replace(QStringLiteral("/*HORARIO*/"), QStringLiteral("C.HORARIO_RECEBIMENTO,"))
        + lit(kOrdemLista).arg(decrescente ? QStringLiteral("DESC") : QString()));
    Q_Pedido_Romaneio->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(numero_romaneio);
    Q_Pedido_Romaneio->open();
    // The total takes each discount off the full value, not one after the other: 1000 with 10 and
    // 5 percent gives 1000 - 100 - 50 = 850, where chained discounts would give 855.
    Q_Pedido_Romaneio->fieldByName(QStringLiteral("VALOR_TOTAL"))->setDisplayFormat(QStringLiteral(",0.00"));
    Q_Pedido_Romaneio->fieldByName(QStringLiteral("VALOR_TOTAL_FATURAR"))->setDisplayFormat(QStringLiteral(",0.00"));
    Q_Pedido_Romaneio->fieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->setDisplayFormat(QStringLiteral(",0.000"));
    Q_Pedido_Romaneio->fieldByName(QStringLiteral("PESO_BRUTO"))->setDisplayFormat(QStringLiteral("###,##0.00"));

    // The position each order shows is stored at once (orders from a previous manifest keep theirs).
    {
        // While this is true, Q_Pedido_RomaneioAfterPost saves the row and returns before looking
        // for repeated positions; otherwise opening the form could ask a question for each row.
        // The rollback restores the old value even if a post throws.
        const QScopedValueRollback<bool> inicializando(InicializandoForm, true);
        const platform::data::Field* anterior = Q_Pedido_Romaneio->fieldByName(QStringLiteral("ROMANEIO"));
        platform::data::Field* ordem = Q_Pedido_Romaneio->fieldByName(QStringLiteral("ORDEM_CARREGAMENTO"));
        for (Q_Pedido_Romaneio->first(); !Q_Pedido_Romaneio->eof(); Q_Pedido_Romaneio->next()) {
            // ROMANEIO is the previous manifest, found through a left join, and is null when the
            // order has none. The continue still runs next() in the loop header.
            if (!anterior->isNull())
                continue;
            Q_Pedido_Romaneio->edit();
            // Assigning the field its own value looks idle but gives the post a position to write.
            // An order stored with 0 whose customer has delivery sequence 15 is shown as 15, and
            // this step turns that 15 into its stored position.
            ordem->setValue(ordem->value());
            Q_Pedido_Romaneio->post();
        }
        Q_Pedido_Romaneio->first();
        // The lock comes after the loop and applies to what the user types; the loop has already
        // stored the positions by then.
        cxgOrdemCarregamento->setColumnReadOnly(QStringLiteral("ORDEM_CARREGAMENTO"), !permiteAlterar());
    }

    // This test is for 1, while the sort direction above tests for nonzero. A setting of 0 gives
    // an ascending list headed "Ordem Embarque", and 1 gives a descending one headed "Ordem
    // Carregamento". MontaRelatorio() repeats the same choice for the printed title.
    if (v_ordem_carregamento_romaneio != 1) {
        cxgOrdemCarregamento->setColumnCaption(QStringLiteral("ORDEM_CARREGAMENTO"), QStringLiteral("Ordem Embarque"));
        cxgOrdemCarregamento->setColumnWidthOf(QStringLiteral("ORDEM_CARREGAMENTO"), 70);
    } else {
        cxgOrdemCarregamento->setColumnCaption(QStringLiteral("ORDEM_CARREGAMENTO"),
                                               QStringLiteral("Ordem Carregamento"));
        cxgOrdemCarregamento->setColumnWidthOf(QStringLiteral("ORDEM_CARREGAMENTO"), 100);
    }
    // When the receiving hours are mandatory (setting 1) their column stands beside the delivery
    // sector; otherwise it goes back to the end. Both cases are set explicitly because the form
    // may be shown again after the setting has changed.
    cxgOrdemCarregamento->moveColumnAfter(QStringLiteral("HORARIO_RECEBIMENTO"),
                                          v_obriga_inf_horario_recebimento != 1
                                              ? QStringLiteral("VALOR_TOTAL_FATURAR")
                                              : QStringLiteral("DESCRICAO_SETOR_ENTREGA"));
}

void TF_Romaneio_Detalhe_Ordem_Carregamento::cxgOrdemCarregamentoDBTableView1Column1CustomDrawCell(
    const platform::ui::CellInfo&, platform::ui::CellStyle& style)
{
    // Evaluated at each painting of the cell, so the colour follows the current permission,
    // whereas the column lock is fixed when the form is shown.
    style.background = permiteAlterar() ? platform::ui::clInfoBk() : platform::ui::clWindow();
}

// Whatever cell is clicked, the position is what gets typed.
void TF_Romaneio_Detalhe_Ordem_Carregamento::cxgOrdemCarregamentoDBTableView1CellClick(int linha)
{
    const int posicao = cxgOrdemCarregamento->columnOf(QStringLiteral("ORDEM_CARREGAMENTO"));
    // Keeps the clicked row and changes just the column; the focus call then sends the next
    // keystrokes to that cell.
    cxgOrdemCarregamento->setCurrentIndex(cxgOrdemCarregamento->model()->index(linha, posicao));
    cxgOrdemCarregamento->setFocus();
}

void TF_Romaneio_Detalhe_Ordem_Carregamento::cxgOrdemCarregamentoDBTableView1ColumnHeaderClick(const QString& campo)
{
    // The click leaves the list on screen as it is. The field is kept for MontaRelatorio(), which
    // uses it when no order shown has a position.
    vNomeCampoOrdenacao = campo;
}

void TF_Romaneio_Detalhe_Ordem_Carregamento::Q_Pedido_RomaneioAfterPost()
{
    // Updates are cached, so without these two calls a posted position would stay in memory. It
    // has to reach the table before the searches below and before the list is reopened, which
    // reads everything again.
    Q_Pedido_Romaneio->applyUpdates();
    Q_Pedido_Romaneio->commitUpdates();
    if (InicializandoForm)
        return;
    // These are copies, taken while the edited row is still current. The order's key is needed
    // after the close and reopen at the end, when the field no longer stands on that row.
    const QVariant romaneio = numero_romaneio;
    const QVariant pedido = Q_Pedido_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
    const QVariant posicao = Q_Pedido_Romaneio->fieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->value();
    Query outro(&Data_Base());
    outro.setSqlText(lit(kMesmaOrdem));
    outro.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio);
    outro.paramByName(QStringLiteral("ORDEM_CARREGAMENTO")).setValue(posicao);
    outro.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
    outro.open();
    if (outro.isEmpty())
        return;
    const QString pergunta = QStringLiteral("Existe outro pedido com esta mesma ordem (Pedido: ")
                             + outro.fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString()
                             + QStringLiteral("), deseja reorganizar o mesmo e o(s) demais subsequente(s) ?");
    // Answering no undoes nothing: the position is already saved and stays shared. For a company
    // of the branch tested in posicoesRepetidas(), that repetition is then caught on closing.
    if (platform::ui::messageBox(pergunta, MsgKind::Confirmation, MsgButtons::YesNo) != Answer::Yes)
        return;
    // Every order at or after the position moves to the consecutive places that follow it.
    Query seguintes(&Data_Base());
    seguintes.setSqlText(lit(kSeguintes));
    seguintes.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio);
    seguintes.paramByName(QStringLiteral("ORDEM_CARREGAMENTO")).setValue(posicao);
    seguintes.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
    seguintes.open();
    // Numbering starts from the edited order's own position, which it keeps. With 2 typed and the
    // following orders at 2, 3 and 7, they become 3, 4 and 5, so gaps close up as well. A fraction
    // is carried along: 1.5 is followed by 2.5 and 3.5.
    double n = posicao.isNull() ? 1 : posicao.toDouble();
    for (seguintes.first(); !seguintes.eof(); seguintes.next()) {
        n += 1;
        Query move(&Data_Base());
        move.setSqlText(lit(kMove));
        move.paramByName(QStringLiteral("ORDEM")).setAsFloat(n);
        move.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            .setValue(seguintes.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
        move.execSql();
    }
    // Reopening shows the moved orders in their new places and leaves the current row elsewhere,
    // so the edited order is located again by its key.
    Q_Pedido_Romaneio->close();
    Q_Pedido_Romaneio->open();
    Q_Pedido_Romaneio->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
    platform::ui::messageBox(QStringLiteral("Pedidos reorganizados !"), MsgKind::Information, MsgButtons::Ok);
}

// Tells whether closing must be stopped because two listed orders share a position, and warns the
// user itself. The rule applies to companies of the FRIG branch; for others, or with an empty
// list, the answer is false at once.
bool TF_Romaneio_Detalhe_Ordem_Carregamento::posicoesRepetidas()
{
    if (RamoAtividadeEmpresa(Registro.EmpresaSelecionada) != u"FRIG" || Q_Pedido_Romaneio->isEmpty())
        return false;
    // The check walks the same dataset the grid displays, so the place is remembered and the
    // controls are detached until the walk ends. Leaving the loop by break still reaches the lines
    // that restore both.
    const auto marca = Q_Pedido_Romaneio->bookmark();
    Q_Pedido_Romaneio->disableControls();
    bool repetida = false;
    QList<double> vistas;
    const platform::data::Field* ordem = Q_Pedido_Romaneio->fieldByName(QStringLiteral("ORDEM_CARREGAMENTO"));
    for (Q_Pedido_Romaneio->first(); !Q_Pedido_Romaneio->eof(); Q_Pedido_Romaneio->next()) {
        const double p = ordem->asFloat();
        // A position of 0 counts as not set, so several orders may have it. With 0, 0, 1, 2, 2 the
        // zeros pass and the last row triggers the warning, which names position 2; the search
        // stops there.
        if (p == 0)
            continue;
        if (vistas.contains(p)) {
            platform::ui::messageBox(
                QStringLiteral("Existem várias Ordens de Carregamento na Posição \"") + ordem->asString()
                    + QStringLiteral("\" !\r\n\r\nCorrija as ordens antes de Confirmar ou sair da Tela."),
                MsgKind::Warning, MsgButtons::Ok, QStringLiteral(".:: Advertência ::."));
            repetida = true;
            break;
        }
        vistas << p;
    }
    if (Q_Pedido_Romaneio->bookmarkValid(marca))
        Q_Pedido_Romaneio->gotoBookmark(marca);
    Q_Pedido_Romaneio->enableControls();
    return repetida;
}

bool TF_Romaneio_Detalhe_Ordem_Carregamento::onCloseQuery()
{
    // Starts as true and becomes false solely when the check below runs to its end and finds a
    // repetition.
    bool fecha = true;
    platform::ui::guard(
        [&] {
            // The edit in progress has to be posted first, or the position just typed would be
            // neither saved nor compared. That post runs Q_Pedido_RomaneioAfterPost, so the
            // question about reorganizing may appear during the close.
            if (Q_Pedido_Romaneio->isActive() && Q_Pedido_Romaneio->isEditing())
                Q_Pedido_Romaneio->post();
            fecha = !posicoesRepetidas();
        },
        this);
    // The base is asked only if the positions raised no objection.
    return fecha && TF_Single_Form::onCloseQuery();
}

// Chooses the sort, opens the report query and lays out the page, returning a report the caller
// owns. The rows come from FonteRelatorio, which stays with the form and is replaced at each call,
// so a report from an earlier call must not be used after a new one is built.
std::unique_ptr<platform::report::Report> TF_Romaneio_Detalhe_Ordem_Carregamento::MontaRelatorio()
{
    using namespace platform::report;
    // The query outlives each printing, so the section chosen last time must be switched off
    // before another is switched on.
    AtivaBlocoSQL(*Q_Relatorio, todasSecoes(), false);
    Q_Relatorio->close();
    Q_Relatorio->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(numero_romaneio);
    bool algumaPosicao = false;
    const int col = Q_Pedido_Romaneio->fieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->index();
    // Reads the list by row number, which leaves the grid's current row alone. One position that
    // is not null is enough to sort the report by position.
    for (int r = 0; r < Q_Pedido_Romaneio->viewRowCount(); ++r)
        algumaPosicao = algumaPosicao || !Q_Pedido_Romaneio->valueAt(r, col).isNull();
    if (algumaPosicao) {
        AtivaBlocoSQL(*Q_Relatorio, {QStringLiteral("P_ORDER_CARREGAMENTO")}, true);
    } else {
        // Reached when no row shows a position. If no header was clicked, or the clicked field is
        // not in the table, such as the receiving hours, no section is switched on and the rows
        // come in the order the database returns them.
        for (const auto& [campo, secao] : kSecaoDoCampo)
            if (vNomeCampoOrdenacao.toUpper() == lit(campo))
                AtivaBlocoSQL(*Q_Relatorio, {lit(secao)}, true);
    }
    Q_Relatorio->open();

    auto rel = std::make_unique<Report>(QStringLiteral("Relatorio"));
    rel->title = QStringLiteral("Listagem Detalhes Ordem Carregamento");
    rel->setOrientation(QPageLayout::Landscape);
    rel->twoPass = true;
    FonteRelatorio = std::make_unique<DatasetRowSource>(*Q_Relatorio);
    // The report gets a plain pointer, so the row source must live at least as long as the
    // printing; keeping it in a member does that.
    rel->source = FonteRelatorio.get();
    rel->beforePrint = [this](Report& r) { RelatorioBeforePrint(r); };
    Band& topo = rel->addBand(BandType::PageHeader, QStringLiteral("Cabecalho"), 24);
    // Left empty here: RelatorioBeforePrint finds the item by this name and puts the logo in it,
    // so the two names must match.
    topo.add<ImageItem>(QStringLiteral("ppImage2"), QRectF(0, 0, 40, 9)).keepAspect = true;
    topo.addLabel(QStringLiteral("Titulo"), QRectF(60, 2, 160, 6),
                  QStringLiteral("Listagem Detalhes Ordem Carregamento"));
    topo.addLabel(QStringLiteral("LRomaneio"), QRectF(0, 10, 22, 5), QStringLiteral("Romaneio:"));
    // NUMERO_ROMANEIO is the query's own parameter returned as a column, thus the manifest being
    // printed. The similar ROMANEIO column holds the previous manifest.
    topo.addField(QStringLiteral("FRomaneio"), QRectF(22, 10, 30, 5), QStringLiteral("NUMERO_ROMANEIO"));
    // The columns are as wide as their titles and values; the long texts share what the others leave
    // and wrap within their row.
    const struct {
        const char* titulo;
        const char* campo;
        bool longo;
    } colunas[] = {
        {v_ordem_carregamento_romaneio != 1 ? "Ordem Embarque" : "Ordem Carregamento", "ORDEM_CARREGAMENTO", false},
        {"Pedido", "NUMERO_PEDIDO", false},
        {"Cliente", "CODIGO_CLIENTE", false},
        {"Razão Social", "RAZAO_SOCIAL", true},
        {"Setor Entrega", "DESCRICAO_SETOR_ENTREGA", true},
        {"Endereço", "ENDERECO", true},
        {"Bairro", "BAIRRO", true},
        {"Cidade", "CIDADE", true},
        {"Peso Bruto", "PESO_BRUTO", false}};
    Band& linha = rel->addBand(BandType::Detail, QStringLiteral("Detalhe"), 5);
    ColumnFit& ajuste = rel->addColumnFit();
    ajuste.gap = 2;
    // Titles and values are created with zero width because the column fit decides where each pair
    // goes. The flag marks the long texts, which share the remaining width.
    for (const auto& c : colunas)
        ajuste.addColumn(topo.addLabel(QStringLiteral("L_") + lit(c.campo), QRectF(0, 18, 0, 5), lit(c.titulo)),
                         linha.addField(QStringLiteral("F_") + lit(c.campo), QRectF(0, 0, 0, 5), lit(c.campo)),
                         c.longo);
    // Found by the name made in the loop above, F_ plus the field, so this needs the weight column
    // to remain in the table.
    static_cast<DataField*>(linha.item(QStringLiteral("F_PESO_BRUTO")))->displayFormat = QStringLiteral("###,##0.00");
    Band& resumo = rel->addBand(BandType::Summary, QStringLiteral("Resumo"), 7);
    // "TOTAL" under the city, the sum under the weights.
    const int peso = int(std::size(colunas)) - 1;
    // Nine columns make peso 8, and peso - 1 is 7, the city. The weight must therefore stay last
    // in the table with the city just before it, or the word and the sum land under other columns.
    ajuste.addFollower(resumo.addLabel(QStringLiteral("Total"), QRectF(0, 1, 0, 5), QStringLiteral("TOTAL")), peso - 1);
    DataField& soma = resumo.addField(QStringLiteral("SomaPeso"), QRectF(0, 1, 0, 5), QStringLiteral("PESO_BRUTO"));
    // Without the aggregate this would be an ordinary field showing a single order's weight; with
    // it the summary band prints the total.
    soma.aggregate = Aggregate::Sum;
    soma.displayFormat = QStringLiteral("###,##0.00");
    ajuste.addFollower(soma, peso);
    Band& rodape = rel->addBand(BandType::PageFooter, QStringLiteral("Rodape"), 8);
    rodape.addLabel(QStringLiteral("Empresa"), QRectF(0, 2, 50, 5), QStringLiteral("QUILLORA Software"));
    auto& emissao = rodape.add<SystemVariable>(QStringLiteral("Emissao"), QRectF(100, 2, 80, 5), SysVar::PrintDateTime);
    emissao.text = QStringLiteral("Emissão: ");
    auto& pagina = rodape.add<SystemVariable>(QStringLiteral("Pagina"), QRectF(240, 2, 37, 5), SysVar::PageNumber);
    pagina.text = QStringLiteral("Pag.: ");
    return rel;
}

void TF_Romaneio_Detalhe_Ordem_Carregamento::RelatorioBeforePrint(platform::report::Report& relatorio)
{
    // With the image item absent or hidden, the logo is not read at all.
    auto* imagem = relatorio.itemAs<platform::report::ImageItem>(QStringLiteral("ppImage2"));
    if (!imagem || !imagem->visible)
        return;
    // The logo is read once in the life of the form and reused by later reports. The flag is
    // raised before the reading, so an empty result is remembered too and not tried again.
    if (!logotipoLido_) {
        logotipoLido_ = true;
        logotipo_ = LogotipoEmpresa(); // empty when the company has none or it cannot be read
    }
    imagem->image = logotipo_;
}

void TF_Romaneio_Detalhe_Ordem_Carregamento::B_PrintClick(bool visualiza)
{
    // The report is owned by this call, so previewing or printing has to finish before the method
    // returns. As libera is declared after rel, it is destroyed first, and the preview is let go
    // before the report it was showing.
    auto rel = MontaRelatorio();
    if (visualiza) {
        F_Preview.create(this);
        auto libera = F_Preview.releaseAfterUse();
        F_Preview->Execute(*rel);
        return;
    }
    // At the resolution the report measures its texts in, so that they wrap on paper where they were laid out.
    QPrinter impressora(QPrinter::HighResolution);
    platform::report::printReport(*rel, impressora, true, this);
}

platform::data::StatementList manifests::catalogue::TF_Romaneio_Detalhe_Ordem_Carregamento()
{
    using platform::data::Runs;
    // Gives the form's six statements as they are run, with the marker replacements used in
    // FormShow() and createComponents(). The list query appears in its ascending form, and the
    // report query with its sort sections still commented out. A change to how either text is
    // assembled has to be repeated here.
    return {
        {"TF_Romaneio_Detalhe_Ordem_Carregamento.Q_Pedido_Romaneio",
         lit(kColunas) + lit(kOrdemLista).arg(QString()),
         Runs::EveryOpening,
         {{"/*HORARIO*/", "C.HORARIO_RECEBIMENTO,"}}},
        {"TF_Romaneio_Detalhe_Ordem_Carregamento.Upd_Pedido_Romaneio (modify)", kPosicaoUpdate},
        {"TF_Romaneio_Detalhe_Ordem_Carregamento.Q_Relatorio",
         lit(kColunas) + lit(kSecoes),
         Runs::OnDemand,
         {{"/*HORARIO*/", ""}}},
        {"TF_Romaneio_Detalhe_Ordem_Carregamento.MesmaOrdem", kMesmaOrdem},
        {"TF_Romaneio_Detalhe_Ordem_Carregamento.Seguintes", kSeguintes},
        {"TF_Romaneio_Detalhe_Ordem_Carregamento.Move", kMove},
    };
}
