/*
 * Builds a complete grouped report over rows held in memory, so that a test can start from a known
 * layout and alter one thing. The constructor fills the rows, then adds the bands and ties header
 * and footer into a group on the customer. It stops short of laying anything out: a test makes its
 * changes first, then calls prepare and reads the pages back. Names, positions and values here are
 * what those tests look up and calculate with, so a change to them moves expected results there.
 */
#pragma once
// A small order listing used by the report tests: two customers of 25 rows each, grouped by customer,
// that lays out on exactly two pages (the second group is kept together on page 2).
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <QDate>
#include <memory>

namespace report_test {

using namespace platform::report;

// The report holds a pointer to the rows of the same object, so the object is meant to be used
// where it was built. The rows are declared first and therefore outlive the report on destruction.
struct OrdersReport {
    MemoryRowSource rows;
    Report report{QStringLiteral("rpOrders")};

    OrdersReport()
    {
        rows.setFields({QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"), QStringLiteral("PESO"),
                        QStringLiteral("DATA"), QStringLiteral("OBS")});
        // The rows of one customer stand next to each other, which gives one group per customer.
        // Weights rise by a half so that the two decimals show, and row 1 is dated 6 March.
        for (int i = 1; i <= 50; ++i)
            rows.addRow({i, i <= 25 ? QStringLiteral("ALFA LTDA") : QStringLiteral("BETA S.A."), 1000.0 + i / 2.0,
                         QDate(2024, 3, 5).addDays(i), QString()});

        report.title = QStringLiteral("Pedidos");
        report.source = &rows;
        // Pins the printed time, which would otherwise change with each run.
        report.fixedPrintDateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0));

        Band& header = report.addBand(BandType::PageHeader, QStringLiteral("bdCabecalho"), 20);
        header.addLabel(QStringLiteral("lbTitulo"), QRectF(40, 2, 150, 8), QStringLiteral("Relação de Pedidos"));
        header.add<LineItem>(QStringLiteral("lnCabecalho"), QRectF(0, 18, 190, 0));

        Band& columns = report.addBand(BandType::ColumnHeader, QStringLiteral("bdColunas"), 8);
        columns.addLabel(QStringLiteral("lbNumero"), QRectF(0, 1, 30, 6), QStringLiteral("Número"));
        columns.addLabel(QStringLiteral("lbPeso"), QRectF(100, 1, 40, 6), QStringLiteral("Peso"));

        Band& groupHeader = report.addBand(BandType::GroupHeader, QStringLiteral("bdGrupoCliente"), 8);
        groupHeader.addField(QStringLiteral("fdCliente"), QRectF(0, 1, 120, 6), QStringLiteral("CLIENTE"));

        Band& detail = report.addBand(BandType::Detail, QStringLiteral("bdDetalhe"), 6);
        detail.addField(QStringLiteral("fdNumero"), QRectF(0, 0, 30, 6), QStringLiteral("NUMERO"));
        // In this format "mm" is the month: row 1 prints as 06/03/2024.
        detail.addField(QStringLiteral("fdData"), QRectF(40, 0, 30, 6), QStringLiteral("DATA")).displayFormat =
            QStringLiteral("dd/mm/yyyy");
        DataField& peso = detail.addField(QStringLiteral("fdPeso"), QRectF(100, 0, 40, 6), QStringLiteral("PESO"));
        peso.displayFormat = QStringLiteral("#,##0.00");
        peso.alignment = Qt::AlignRight;
        detail.alternateBackground = QColor(0xDB, 0xDB, 0xDB);
        detail.background = Qt::white;

        Band& groupFooter = report.addBand(BandType::GroupFooter, QStringLiteral("bdRodapeCliente"), 8);
        groupFooter.addField(QStringLiteral("fdClienteFim"), QRectF(0, 1, 90, 6), QStringLiteral("CLIENTE"));
        DataField& sum =
            groupFooter.addField(QStringLiteral("fdPesoGrupo"), QRectF(100, 1, 40, 6), QStringLiteral("PESO"));
        // The same aggregate sums one group here and the whole report in the summary band; the
        // band it stands in sets the range.
        sum.aggregate = Aggregate::Sum;
        sum.displayFormat = QStringLiteral("#,##0.00");

        // The band references are used after further bands were added, so this relies on addBand
        // leaving earlier bands where they are.
        Group& g = report.addGroup(QStringLiteral("grCliente"), QStringLiteral("CLIENTE"), &groupHeader, &groupFooter);
        // Page 1 has 297 - 20 of margins - 10 of footer = 267 mm for content. Headers, 25 rows and
        // group footer take 20 + 8 + 8 + 150 + 8 = 194, leaving 73, while the next group's rows
        // alone need 150.
        g.keepTogether = true;

        Band& summary = report.addBand(BandType::Summary, QStringLiteral("bdResumo"), 8);
        summary.addLabel(QStringLiteral("lbTotal"), QRectF(0, 1, 30, 6), QStringLiteral("TOTAL"));
        DataField& total =
            summary.addField(QStringLiteral("fdPesoTotal"), QRectF(100, 1, 40, 6), QStringLiteral("PESO"));
        total.aggregate = Aggregate::Sum;
        total.displayFormat = QStringLiteral("#,##0.00");

        Band& footer = report.addBand(BandType::PageFooter, QStringLiteral("bdRodape"), 10);
        footer.addLabel(QStringLiteral("lbEmissao"), QRectF(0, 2, 20, 6), QStringLiteral("Emissão:"));
        footer.add<SystemVariable>(QStringLiteral("svEmissao"), QRectF(20, 2, 50, 6), SysVar::PrintDateTime);
        footer.addLabel(QStringLiteral("lbPagina"), QRectF(150, 2, 15, 6), QStringLiteral("Pag.:"));
        // The total in "1 de 2" is known only once the last page has been laid out.
        footer.add<SystemVariable>(QStringLiteral("svPagina"), QRectF(165, 2, 25, 6), SysVar::PageNofM);
    }
};

} // namespace report_test
