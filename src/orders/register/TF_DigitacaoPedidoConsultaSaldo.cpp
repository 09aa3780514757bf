/*
 * Shows how much of each product a sales region or a sales team may still sell on one day, and
 * prints the same rows. FormShow reads the company's filter setting, picks one of two statements
 * by it, and fills the parameters from the register's list form, which must therefore exist. The
 * grid and the report share the one open query, and the report also reuses the filter stored by
 * FormShow, so it has to be built after the form was shown. With any other filter setting the grid
 * stays empty and no report is made.
 */
#include "orders/register/TF_DigitacaoPedidoConsultaSaldo.h"

#include "base/Componentes.h"
#include "base/TF_Preview.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/report/Band.h"
#include "platform/report/DatasetRowSource.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/HandlerGuard.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

using platform::lit;

// ESTOQUE is the initial quantity plus the reallocated one, and DISPONIVEL takes the sold quantity
// off that: 100 initial, 20 reallocated and 45 sold give 120 and 75. Nulls count as zero in these
// sums, but a row without a positive initial quantity is left out. The date test is a half-open
// range, so a DATA with a time of day still falls on its day. The zero-padded code at the front of
// the description makes the text order follow the code: 000042 comes before 000100.
const char* const kRegiao = R"(SELECT /*PRG# 0263*/ USER USUARIO, DV.DATA,
       TO_CHAR(R.SEQUENCIAL_REGIAO_VENDA, '000') || ' - ' || R.NOME REGIAO_VENDA,
       SUBSTR(LPAD(P.CODIGO_PRODUTO, 6, '0') || '-' || SUBSTR(P.DESCRICAO, 1, 200), 1, 210) DESCRICAO_PRODUTO,
       NVL(DR.QUANTIDADE_INICIAL, 0) + NVL(DR.QUANTIDADE_REALOCADA, 0) ESTOQUE,
       NVL(DR.VENDIDO, 0) VENDIDOS,
       NVL(DR.QUANTIDADE_INICIAL, 0) + NVL(DR.QUANTIDADE_REALOCADA, 0) - NVL(DR.VENDIDO, 0) DISPONIVEL
  FROM TORVA_VEN.DISPONIBILIDADE_VENDA DV
 INNER JOIN TORVA_VEN.DISPONIBILIDADE_PRODUTO DP ON DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA
 INNER JOIN TORVA_VEN.DISPONIBILIDADE_REGIAO DR ON DR.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO
 INNER JOIN TORVA_FIN.REGIAO_VENDA R ON R.SEQUENCIAL_REGIAO_VENDA = DR.SEQUENCIAL_REGIAO_VENDA
 INNER JOIN TORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO
 WHERE DV.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND DV.DATA >= :DATA AND DV.DATA < :DATA + 1
   AND DR.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA
   AND DR.QUANTIDADE_INICIAL > 0
 ORDER BY DESCRICAO_PRODUTO)";

// The same calculation per team. The aliases must stay equal to those of kRegiao, since the grid
// and the report use one set of field names for both; only the group column differs, EQUIPE_VENDA
// in place of REGIAO_VENDA. The team is found by its code, not by the ID used in the join.
const char* const kEquipe = R"(SELECT /*PRG# 0263*/ USER USUARIO, DV.DATA,
       EQ.CODIGO_EQUIPE_VENDA || ' - ' || EQ.DESCRICAO EQUIPE_VENDA,
       SUBSTR(LPAD(P.CODIGO_PRODUTO, 6, '0') || '-' || SUBSTR(P.DESCRICAO, 1, 200), 1, 210) DESCRICAO_PRODUTO,
       NVL(DE.QUANTIDADE_INICIAL, 0) + NVL(DE.QUANTIDADE_REALOCADA, 0) ESTOQUE,
       NVL(DE.VENDIDO, 0) VENDIDOS,
       NVL(DE.QUANTIDADE_INICIAL, 0) + NVL(DE.QUANTIDADE_REALOCADA, 0) - NVL(DE.VENDIDO, 0) DISPONIVEL
  FROM TORVA_VEN.DISPONIBILIDADE_VENDA DV
 INNER JOIN TORVA_VEN.DISPONIBILIDADE_PRODUTO DP ON DP.ID_DISPONIBILIDADE_VENDA = DV.ID_DISPONIBILIDADE_VENDA
 INNER JOIN TORVA_VEN.DISPONIBILIDADE_EQUIPE_VENDA DE ON DE.ID_DISPONIBILIDADE_PRODUTO = DP.ID_DISPONIBILIDADE_PRODUTO
 INNER JOIN TORVA_VEN.EQUIPE_VENDA EQ ON EQ.ID_EQUIPE_VENDA = DE.ID_EQUIPE_VENDA
 INNER JOIN TORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = DP.SEQUENCIAL_PRODUTO
 WHERE DV.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND DV.DATA >= :DATA AND DV.DATA < :DATA + 1
   AND EQ.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA
   AND DE.QUANTIDADE_INICIAL > 0
 ORDER BY DESCRICAO_PRODUTO)";

// The setting must be exactly R or E. For any other text, including an empty one, both tests are
// false, and the callers treat that as nothing to show.
bool porRegiao(const QString& filtro) { return filtro == u"R"; }
bool porEquipe(const QString& filtro) { return filtro == u"E"; }

} // namespace

TF_DigitacaoPedidoConsultaSaldo::TF_DigitacaoPedidoConsultaSaldo(QWidget* owner) : TF_Single_Form5(owner)
{
    createComponents();
}

// Defined here and not in the header because fonte_ is a unique_ptr to a type the header only
// declares; deleting it needs the full type, which this file includes.
TF_DigitacaoPedidoConsultaSaldo::~TF_DigitacaoPedidoConsultaSaldo() = default;

void TF_DigitacaoPedidoConsultaSaldo::createComponents()
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoConsultaSaldo"));
    setWindowTitle(QStringLiteral("Consulta Saldo Estoque"));
    SpeedButton1 =
        base::addToolButton(Bar, QStringLiteral("SpeedButton1"), QStringLiteral("&Imprime"), QString(), 70, 26);
    Q_Saldo = new platform::data::Query(&Data_Base(), this);
    Q_Saldo->setObjectName(QStringLiteral("Q_Saldo"));
    grdSaldo = new platform::ui::DataGrid(this);
    grdSaldo->setObjectName(QStringLiteral("grdSaldo"));
    grdSaldo->setReadOnly(true);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"DESCRICAO_PRODUTO", "Descrição Produto", 330},
                   {"ESTOQUE", "Alocado ", 90},
                   {"VENDIDOS", "Vendidos", 90},
                   {"DISPONIVEL", "Saldo p/ Venda", 100}};
    for (const auto& c : colunas) {
        platform::ui::GridColumn coluna(lit(c.campo));
        coluna.caption = lit(c.titulo);
        // This compares pointers, not texts. It works because c refers to the array's own
        // elements, so only the first column matches and keeps its default alignment; the
        // quantities go to the right.
        if (c.campo != colunas[0].campo)
            coluna.alignment = Qt::AlignRight | Qt::AlignVCenter;
        if (lit(c.campo) == u"DISPONIVEL")
            coluna.background = QColor(0xBE, 0xDE, 0xDE);
        grdSaldo->addColumn(coluna);
        grdSaldo->setColumnWidthOf(lit(c.campo), c.largura);
    }
    FormLayout->addWidget(grdSaldo, 1);
    resize(660, 420);
    platform::ui::connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

// Reads the filter setting again on each showing, so a changed setting takes effect the next time
// the form is shown.
void TF_DigitacaoPedidoConsultaSaldo::FormShow()
{
    TF_Single_Form5::FormShow();
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    const QVariant empresa = lista.Empresa();
    vFiltro_digitacao_pedido =
        BuscaValor(QStringLiteral("TORVA_VEN.PARAMETROS"), QStringLiteral("FILTRO_DIGITACAO_PEDIDO"),
                   QStringLiteral("CODIGO_EMPRESA"), QString(), empresa)
            .toString();
    // The query is closed and the grid detached before the filter is tested, so the early return
    // leaves an empty grid and not the rows of an earlier showing. It also means the statement is
    // replaced only while the query is closed.
    Q_Saldo->close();
    grdSaldo->setDataset(nullptr);
    if (!porRegiao(vFiltro_digitacao_pedido) && !porEquipe(vFiltro_digitacao_pedido))
        return;
    Q_Saldo->setSqlText(lit(porRegiao(vFiltro_digitacao_pedido) ? kRegiao : kEquipe));
    Q_Saldo->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    // The time is set to midnight because the statement covers DATA up to, but not including, DATA
    // + 1. A later time would shift that window into the next day.
    Q_Saldo->paramByName(QStringLiteral("DATA")).setAsDateTime(QDateTime(lista.Data->date(), QTime(0, 0)));
    if (porRegiao(vFiltro_digitacao_pedido)) {
        // A region text that is no whole number lists nothing rather than failing the opening.
        bool ok = false;
        // The text "12" searches region 12, while "12A" or an empty text searches region 0. That
        // lists nothing as long as no region has the number 0.
        const int regiao = lista.RegVenda().toInt(&ok);
        Q_Saldo->paramByName(QStringLiteral("REGIAO_VENDA")).setAsInteger(ok ? regiao : 0);
    } else {
        Q_Saldo->paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsString(lista.EqpVenda().trimmed());
    }
    Q_Saldo->open();
    // The grid gets the query only once it is open with the right statement and parameters.
    grdSaldo->setDataset(Q_Saldo);
}

// The report does not own all it uses: its source is held by fonte_ and its print hook captures
// this form. It must therefore not outlive the form, nor be used after another call here, which
// replaces fonte_.
std::unique_ptr<platform::report::Report> TF_DigitacaoPedidoConsultaSaldo::MontaRelatorio()
{
    using namespace platform::report;
    const bool regiao = porRegiao(vFiltro_digitacao_pedido);
    if (!regiao && !porEquipe(vFiltro_digitacao_pedido))
        return nullptr;
    auto rel = std::make_unique<Report>(QStringLiteral("Relatorio"));
    rel->title = QStringLiteral("Saldo Estoque");
    fonte_ = std::make_unique<DatasetRowSource>(*Q_Saldo);
    rel->source = fonte_.get();
    rel->beforePrint = [this](Report& r) {
        auto* imagem = r.itemAs<ImageItem>(QStringLiteral("Logotipo"));
        if (!imagem)
            return;
        // A flag marks the logo as read, not the image itself, so a company without a logo is not
        // asked again at each print. The image is kept for as long as the form lives.
        if (!logotipoLido_) {
            logotipoLido_ = true;
            logotipo_ = LogotipoEmpresa(); // empty when the company has none or it cannot be read
        }
        imagem->image = logotipo_;
    };
    Band& topo = rel->addBand(BandType::PageHeader, QStringLiteral("Cabecalho"), 30);
    topo.add<ImageItem>(QStringLiteral("Logotipo"), QRectF(0, 0, 40, 12)).keepAspect = true;
    topo.addLabel(QStringLiteral("Titulo"), QRectF(70, 2, 60, 6), QStringLiteral("Saldo Estoque"));
    topo.addLabel(QStringLiteral("LGrupo"), QRectF(0, 14, 32, 5),
                  regiao ? QStringLiteral("Região de Venda:") : QStringLiteral("Equipe de Venda:"));
    // REGIAO_VENDA and EQUIPE_VENDA each exist in only one of the statements, so this choice has
    // to follow the same filter that chose the open one.
    topo.addField(QStringLiteral("FGrupo"), QRectF(33, 14, 110, 5),
                  regiao ? QStringLiteral("REGIAO_VENDA") : QStringLiteral("EQUIPE_VENDA"));
    topo.addLabel(QStringLiteral("LData"), QRectF(150, 14, 12, 5), QStringLiteral("Data:"));
    topo.addField(QStringLiteral("FData"), QRectF(162, 14, 28, 5), QStringLiteral("DATA"));
    const struct {
        const char* titulo;
        const char* campo;
        double x, w;
    } colunas[] = {{"Produto", "DESCRICAO_PRODUTO", 0, 110},
                   {"Alocado", "ESTOQUE", 112, 24},
                   {"Vendido", "VENDIDOS", 138, 24},
                   {"Saldo para Venda", "DISPONIVEL", 164, 26}};
    Band& linha = rel->addBand(BandType::Detail, QStringLiteral("Detalhe"), 5);
    linha.background = Qt::white;
    linha.alternateBackground = QColor(0xDB, 0xDB, 0xDB);
    // One table places both the caption in the page header and the field in the detail band, so
    // they stay aligned. Each x is the previous x + w plus a gap of 2: 0 + 110 + 2 = 112. The last
    // column ends at 164 + 26 = 190, level with the date above and the page number below.
    for (const auto& c : colunas) {
        topo.addLabel(QStringLiteral("L_") + lit(c.campo), QRectF(c.x, 23, c.w, 5), lit(c.titulo));
        linha.addField(QStringLiteral("F_") + lit(c.campo), QRectF(c.x, 0, c.w, 5), lit(c.campo));
    }
    Band& rodape = rel->addBand(BandType::PageFooter, QStringLiteral("Rodape"), 8);
    rodape.addLabel(QStringLiteral("Sistema"), QRectF(0, 2, 60, 5),
                    QStringLiteral("Torva - Sistemas Corporativos - RB"));
    rodape.addLabel(QStringLiteral("LUsuario"), QRectF(62, 2, 16, 5), QStringLiteral("Usuário:"));
    // The footer prints outside the rows: the user is the same on every row, taken from the first.
    Q_Saldo->first();
    // The user's name is copied into the label as fixed text while the report is built; it does
    // not follow the rows during printing.
    rodape.addLabel(QStringLiteral("FUsuario"), QRectF(78, 2, 30, 5),
                    Q_Saldo->isActive() ? Q_Saldo->fieldByName(QStringLiteral("USUARIO"))->asString() : QString());
    auto& emissao = rodape.add<SystemVariable>(QStringLiteral("Emissao"), QRectF(110, 2, 55, 5), SysVar::PrintDateTime);
    emissao.text = QStringLiteral("Emissão: ");
    auto& pagina = rodape.add<SystemVariable>(QStringLiteral("Pagina"), QRectF(167, 2, 23, 5), SysVar::PageNumber);
    pagina.text = QStringLiteral("Pag.: ");
    return rel;
}

// Locals are destroyed in reverse order, so libera goes before rel, and the report outlives the
// preview's use of it. Building the report first means no preview is created when there is nothing
// to print.
void TF_DigitacaoPedidoConsultaSaldo::SpeedButton1Click()
{
    auto rel = MontaRelatorio();
    if (!rel)
        return;
    F_Preview.create(this);
    auto libera = F_Preview.releaseAfterUse();
    F_Preview->Execute(*rel);
}

// Both variants of Q_Saldo are listed, though one showing of the form opens only one of them.
platform::data::StatementList orders::catalogue::TF_DigitacaoPedidoConsultaSaldo()
{
    return {
        {"TF_DigitacaoPedidoConsultaSaldo.Q_Saldo (region)", kRegiao, platform::data::Runs::EveryOpening},
        {"TF_DigitacaoPedidoConsultaSaldo.Q_Saldo (team)", kEquipe, platform::data::Runs::EveryOpening},
    };
}
