// Report and text-page output: a 1,000-page dot-matrix job to a file, and a 200-page banded report
// laid out and written to PDF. Counters give pages per second.
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/RowSource.h"
#include "platform/report/TextPrinter.h"
#include "platform/report/TextSinks.h"

#include <QDate>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace platform::report;

namespace {

// Fonts need a GUI application; the benchmark main may not have made one.
bool ensureGuiApp(benchmark::State& state)
{
    if (!QCoreApplication::instance()) {
        // A platform chosen by the user wins. The variable has to be set before the application is
        // constructed, which is when Qt reads it.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to argc and argv, so they must live as long as it does;
        // hence the statics.
        static int argc = 1;
        static char name[] = "romaneio-bench";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
    // An application made elsewhere may be a plain QCoreApplication. Qt allows only one at a time,
    // so the benchmark is skipped instead of making a second.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QGuiApplication");
        return false;
    }
    return true;
}

void fillFreightPage(TextPrinter& p, int n)
{
    p.ImpF(2, 120, QStringLiteral("5102"));
    p.ImpF(3, 120, QString::number(n).rightJustified(6, QLatin1Char('0')));
    p.ImpF(4, 120, QStringLiteral("05/03/2024"));
    for (int line = 8; line <= 15; ++line) {
        p.ImpF(line, 12, QStringLiteral("REMETENTE AÇOUGUE SÃO JOSÉ LTDA %1").arg(line));
        p.ImpF(line, 81, QStringLiteral("DESTINATÁRIO COMÉRCIO %1").arg(line));
    }
    // The cents follow the page number in two digits: page 7 prints "1.234,07" and page 100 prints
    // "1.234,00".
    for (int col : {11, 29, 43, 56, 66, 76, 94, 110, 119, 132})
        p.ImpD(20, col, QStringLiteral("1.234,%1").arg(n % 100, 2, 10, QLatin1Char('0')));
    p.ImpF(23, 3, QStringLiteral("CARNE BOVINA"), TextAttribute::Comp17);
    p.ImpF(28, 6, QStringLiteral("OBSERVAÇÃO DO FRETE NÚMERO %1").arg(n));
}

void BM_TextJob1000PagesToFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fretes.txt"));
    for (auto _ : state) {
        // A new printer each time, so that setting up, opening and closing the job are timed along
        // with its pages, and each job writes to the same path.
        TextPrinter p;
        p.FonteTamanhoPadrao = Pitch::Cpi17;
        p.TamanhoQteLinhas = 36;
        p.TamanhoQteColunas = 140;
        p.setSink(std::make_shared<TextFileSink>(path));
        p.Abrir();
        for (int n = 1; n <= 1000; ++n) {
            // The break comes before each page but the first, so 1,000 pages take 999 breaks.
            if (n > 1)
                p.Novapagina();
            fillFreightPage(p, n);
        }
        p.Fechar();
    }
    // The library multiplies this value by the iterations and divides by the time: jobs of half a
    // second each would show 2,000 pages per second.
    state.counters["pages_per_s"] = benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TextJob1000PagesToFile)->Unit(benchmark::kMillisecond);

// Detail rows of 6 mm below a 28 mm header and above a 10 mm footer: 39 rows a page, 7,800 rows, 200 pages.
struct ListingReport {
    // The report keeps a pointer to these rows, so they are declared before it and destroyed after
    // it. A copy of this struct would still point at the rows of the original.
    MemoryRowSource rows;
    Report report;
    ListingReport()
    {
        rows.setFields(
            {QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"), QStringLiteral("PESO"), QStringLiteral("DATA")});
        // Weights rise by exact quarters, from 1000.25 in row 1 to 2950.00 in row 7,800, while
        // clients repeat every 37 rows and dates every 300.
        for (int i = 1; i <= 7800; ++i)
            rows.addRow({i, QStringLiteral("CLIENTE %1 COMÉRCIO DE CARNES").arg(i % 37), 1000.0 + i / 4.0,
                         QDate(2024, 1, 1).addDays(i % 300)});
        report.source = &rows;
        report.setMarginsMm(QMarginsF(10, 10, 10, 10));
        // A fixed print time keeps the footer's text the same in each run.
        report.fixedPrintDateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
        // With the column band's 8 mm this makes the 28 mm header. On an A4 page, 297 - 20 of
        // margins - 28 - 10 leaves 239 mm, which holds 39 rows of 6 mm; a change to any of these
        // heights can break the page count checked below.
        Band& header = report.addBand(BandType::PageHeader, QStringLiteral("bdCabecalho"), 20);
        header.addLabel(QStringLiteral("lbTitulo"), QRectF(40, 2, 150, 8), QStringLiteral("Relação de Pedidos"));
        header.add<LineItem>(QStringLiteral("lnCabecalho"), QRectF(0, 18, 190, 0));
        Band& columns = report.addBand(BandType::ColumnHeader, QStringLiteral("bdColunas"), 8);
        columns.addLabel(QStringLiteral("lbNumero"), QRectF(0, 1, 20, 6), QStringLiteral("Número"));
        columns.addLabel(QStringLiteral("lbCliente"), QRectF(25, 1, 80, 6), QStringLiteral("Cliente"));
        Band& detail = report.addBand(BandType::Detail, QStringLiteral("bdDetalhe"), 6);
        detail.alternateBackground = QColor(0xDB, 0xDB, 0xDB);
        detail.addField(QStringLiteral("fdNumero"), QRectF(0, 0, 20, 6), QStringLiteral("NUMERO"));
        detail.addField(QStringLiteral("fdCliente"), QRectF(25, 0, 80, 6), QStringLiteral("CLIENTE"));
        detail.addField(QStringLiteral("fdData"), QRectF(110, 0, 30, 6), QStringLiteral("DATA")).displayFormat =
            QStringLiteral("dd/mm/yyyy");
        DataField& peso = detail.addField(QStringLiteral("fdPeso"), QRectF(145, 0, 45, 6), QStringLiteral("PESO"));
        peso.displayFormat = QStringLiteral("#,##0.00");
        peso.alignment = Qt::AlignRight;
        Band& footer = report.addBand(BandType::PageFooter, QStringLiteral("bdRodape"), 10);
        footer.add<SystemVariable>(QStringLiteral("svEmissao"), QRectF(0, 2, 60, 6), SysVar::PrintDateTime);
        footer.add<SystemVariable>(QStringLiteral("svPagina"), QRectF(150, 2, 40, 6), SysVar::PageNofM);
    }
};

void BM_BandedReport200PagesLayout(benchmark::State& state)
{
    if (!ensureGuiApp(state))
        return;
    // Rows and bands are built once, outside the loop, so only the layout is timed.
    ListingReport r;
    for (auto _ : state)
        r.report.prepare();
    // A changed band height or row count shows up here as an error, instead of quietly altering
    // the amount of work measured.
    if (r.report.pageCount() != 200)
        state.SkipWithError("expected 200 pages");
    state.counters["pages_per_s"] =
        benchmark::Counter(r.report.pageCount(), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BandedReport200PagesLayout)->Unit(benchmark::kMillisecond);

void BM_BandedReport200PagesToPdf(benchmark::State& state)
{
    if (!ensureGuiApp(state))
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pedidos.pdf"));
    ListingReport r;
    for (auto _ : state) {
        // The layout is redone before each write, so this rate covers both steps, not the PDF
        // output alone.
        r.report.prepare();
        writePdf(r.report, path);
    }
    if (r.report.pageCount() != 200)
        state.SkipWithError("expected 200 pages");
    state.counters["pages_per_s"] =
        benchmark::Counter(r.report.pageCount(), benchmark::Counter::kIsIterationInvariantRate);
}
// The iteration count is fixed, so the library does not search for one by running the job
// repeatedly.
BENCHMARK(BM_BandedReport200PagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
