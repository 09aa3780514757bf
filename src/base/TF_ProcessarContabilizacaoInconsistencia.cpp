/*
 * Lists the recorded accounting inconsistencies in a grid with a count and prints the same rows as
 * a report. ListaInconsistencias::showIfAny creates the window, reads the query and shows the
 * window only when rows came back. One query feeds both the grid and, through a DatasetRowSource,
 * the report. FormCreate works out the company and period texts, and RelatorioBeforePrint copies
 * them to the header labels, so FormCreate has to run before anything is printed.
 */
#include "base/TF_ProcessarContabilizacaoInconsistencia.h"

#include "base/Statements.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "platform/data/FormatFloat.h"
#include "platform/report/DatasetRowSource.h"
#include "platform/report/ReportItems.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"

#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_ProcessarContabilizacaoInconsistencia> F_ProcessarContabilizacaoInconsistencia;

namespace {

// Beside the full descricao_erro, the query returns its first 250 characters as descricao. The
// grid shows the short column and the report prints the full one, so both must stay in the result.
const char* const kInconsistencia = R"(select i.*,
       substr(i.descricao_erro, 1, 250) descricao
  from torva_fis.inconsistencia_contabilizacao i
order by i.data,
         i.especie)";

struct Coluna {
    const char* campo;
    const char* titulo;
};
// Grid columns in display order. Each campo has to name a column of the query above; DESCRICAO is
// the shortened alias.
constexpr Coluna kColunas[] = {{"CODIGO_EMPRESA", "Empresa"}, {"DATA", "Data"},           {"CHAVE", "Chave"},
                               {"ESPECIE", "Espécie"},        {"DOCUMENTO", "Documento"}, {"DESCRICAO", "Descrição"}};

} // namespace

void ListaInconsistencias::showIfAny()
{
    F_ProcessarContabilizacaoInconsistencia.create();
    // Releases the window on every way out, including when the list is empty and nothing is shown.
    auto libera = F_ProcessarContabilizacaoInconsistencia.releaseAfterUse();
    platform::data::Query* q = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
    // Closing first makes the open a fresh read, whatever state the query was in.
    q->close();
    q->open();
    if (!q->isEmpty())
        F_ProcessarContabilizacaoInconsistencia->showModal();
}

// createReport comes after createComponents because its row source takes a reference to
// Q_Inconsistencia, which is created there.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    createComponents();
    createLayout();
    createReport();
}

// Defined here, not in the header, because the unique_ptr members need the complete QPrinter and
// DatasetRowSource types to delete them, and the header only declares those.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::createComponents()
{
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    B_Imprime = base::addToolButton(Bar, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"), 70, 26);
    // The print button stands before the exit button.
    Bar.buttons->removeWidget(B_Imprime);
    Bar.buttons->insertWidget(0, B_Imprime);
    platform::ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    Q_Inconsistencia = new platform::data::Query(&Data_Base(), this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setSqlText(QString::fromUtf8(kInconsistencia));
    DS_Inconsistencia = Q_Inconsistencia;

    cxGrid1 = new platform::ui::DataGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    for (const Coluna& c : kColunas) {
        platform::ui::GridColumn col(QString::fromLatin1(c.campo));
        col.caption = QString::fromUtf8(c.titulo);
        cxGrid1->addColumn(col);
    }
    cxGrid1->setDataset(Q_Inconsistencia);
    cxGrid1->addSummary({QStringLiteral("CODIGO_EMPRESA"), platform::ui::SummaryKind::Count, QStringLiteral("Total:,0"),
                         QStringLiteral("CODIGO_EMPRESA")});

    Printer = std::make_unique<QPrinter>();
}

void TF_ProcessarContabilizacaoInconsistencia::createLayout()
{
    // Adds the maximize button to the flags the base class has already set. The grid's stretch
    // factor of 1 then lets it take the extra height of a larger window.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(885, 560);
    FormLayout->addWidget(cxGrid1, 1);
}

void TF_ProcessarContabilizacaoInconsistencia::createReport()
{
    using namespace platform::report;
    // Q_Relatorio owns the row source, while the report receives only a raw pointer to it;
    // replacing the source means setting Relatorio.source again.
    Q_Relatorio = std::make_unique<DatasetRowSource>(*Q_Inconsistencia);
    Relatorio.title = QStringLiteral("Relação Inconsistências Contabilização");
    Relatorio.setPaper(QPageSize::A4);
    Relatorio.source = Q_Relatorio.get();
    Relatorio.beforePrint = [this](Report& r) { RelatorioBeforePrint(r); };

    Band& header = Relatorio.addBand(BandType::PageHeader, QStringLiteral("Header"), 24);
    Label& titulo = header.addLabel(QStringLiteral("ppLabelTitulo"), {0, 0, 190, 7},
                                    QStringLiteral("Relação Inconsistências Contabilização"));
    titulo.font.setBold(true);
    titulo.font.setPointSize(12);
    header.addLabel(QStringLiteral("ppLabelEmpresa"), {0, 9, 20, 5}, QStringLiteral("Empresa:"));
    // This label and pplbPeriodo start empty; their addresses are kept so that
    // RelatorioBeforePrint can fill them.
    pplbEmpresa = &header.addLabel(QStringLiteral("pplbEmpresa"), {21, 9, 120, 5}, QString());
    header.addLabel(QStringLiteral("ppLabelPeriodo"), {0, 15, 20, 5}, QStringLiteral("Período:"));
    pplbPeriodo = &header.addLabel(QStringLiteral("pplbPeriodo"), {21, 15, 120, 5}, QString());

    struct Coluna {
        const char* campo;
        const char* titulo;
        double x, w;
        bool direita;
    };
    // This local Coluna hides the file-level one and adds position, width and right alignment.
    // Each column ends 2 units before the next starts: Empresa covers 0 to 16 and Data begins at
    // 18. The last runs from 104 for 86 and ends at 190, the width of the title label. Widening
    // one column means moving those after it.
    const Coluna colunas[] = {
        {"CODIGO_EMPRESA", "Empresa", 0, 16, true}, {"DATA", "Data", 18, 20, false},
        {"CHAVE", "Chave", 40, 18, true},           {"ESPECIE", "Espécie", 60, 16, false},
        {"DOCUMENTO", "Documento", 78, 24, false},  {"DESCRICAO_ERRO", "Descrição", 104, 86, false}};
    Band& titulos = Relatorio.addBand(BandType::ColumnHeader, QStringLiteral("ColumnHeader"), 6);
    Band& detalhe = Relatorio.addBand(BandType::Detail, QStringLiteral("Detail"), 5);
    for (const Coluna& c : colunas) {
        Label& t = titulos.addLabel(QStringLiteral("L_") + QString::fromLatin1(c.campo), {c.x, 0, c.w, 5},
                                    QString::fromUtf8(c.titulo));
        t.font.setBold(true);
        // The full error text goes into a Memo, and the continue keeps a plain DataField from
        // being added on the same spot. The name tested here must match the last entry of the
        // table above.
        if (QLatin1String(c.campo) == QLatin1String("DESCRICAO_ERRO")) {
            Memo& m = detalhe.add<Memo>(QStringLiteral("F_DESCRICAO_ERRO"), QRectF(c.x, 0, c.w, 5));
            m.field = QStringLiteral("DESCRICAO_ERRO");
            continue;
        }
        DataField& f = detalhe.addField(QStringLiteral("F_") + QString::fromLatin1(c.campo), {c.x, 0, c.w, 5},
                                        QString::fromLatin1(c.campo));
        if (c.direita)
            f.alignment = Qt::AlignRight | Qt::AlignTop;
    }

    Band& rodape = Relatorio.addBand(BandType::PageFooter, QStringLiteral("Footer"), 8);
    rodape.addLabel(QStringLiteral("ppLabelSistema"), {0, 2, 80, 5},
                    QStringLiteral("Torva - Sistemas Corporativos - RB"));
    SystemVariable& emissao = rodape.add<SystemVariable>(QStringLiteral("ppSystemVariableEmissao"),
                                                         QRectF(90, 2, 60, 5), SysVar::PrintDateTime);
    emissao.text = QStringLiteral("Emissão: ");
    SystemVariable& pagina =
        rodape.add<SystemVariable>(QStringLiteral("ppSystemVariablePagina"), QRectF(160, 2, 30, 5), SysVar::PageNumber);
    pagina.text = QStringLiteral("Pag.: ");
}

// An EmpresaAtual() text that is not a number converts to 0 before the name lookup. The period
// starts and ends on the server's current day, so the header shows one date twice, joined by " a
// ".
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString hoje = platform::data::formatDateTime(platform::data::formatSettings().shortDateFormat,
                                                        QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Pages left from an earlier print are dropped first, so a second click does not reuse them.
    Relatorio.clearPages();
    platform::report::printReport(Relatorio, *Printer);
}

// The texts are set at print time because createReport runs in the constructor, before FormCreate
// has produced them.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(platform::report::Report&)
{
    pplbEmpresa->caption = sEmpresaContabil;
    pplbPeriodo->caption = sPeriodoContabil;
}

// The catalogue entry uses the same constant as the form's query, so a change to the SQL reaches
// both. EveryOpening fits showIfAny, which reads the list each time it is called.
platform::data::StatementList base::catalogue::TF_ProcessarContabilizacaoInconsistencia()
{
    return {{"TF_ProcessarContabilizacaoInconsistencia.Q_Inconsistencia", kInconsistencia,
             platform::data::Runs::EveryOpening}};
}
