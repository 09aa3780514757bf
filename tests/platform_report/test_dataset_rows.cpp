// A report reading a dataset: rows in dataset order, field display formats, the field by name.
#include "QStringPrint.h"

#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/report/DatasetRowSource.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

using namespace platform::report;
using platform::data::FieldType;
using platform::data::MemoryDataset;

TEST(DatasetRows, ReportPrintsTheDatasetsRowsWithItsDisplayFormats)
{
    MemoryDataset ds;
    ds.addColumn(QStringLiteral("NUMERO"), FieldType::Integer);
    ds.addColumn(QStringLiteral("PESO_BRUTO"), FieldType::Float);
    ds.createDataset();
    // The format is set on the dataset's field and not on fdPeso, so the weights below come out
    // formatted only if the report takes the format from the dataset.
    ds.fieldByName(QStringLiteral("PESO_BRUTO"))->setDisplayFormat(QStringLiteral(",0.00"));
    for (int i = 1; i <= 3; ++i) {
        ds.append();
        ds.fieldByName(QStringLiteral("NUMERO"))->setValue(i);
        ds.fieldByName(QStringLiteral("PESO_BRUTO"))->setValue(1500.25 * i);
        ds.post();
    }

    // Declared before the report, which keeps a pointer to it, so that it is destroyed after the
    // report.
    DatasetRowSource rows(ds);
    Report r;
    r.source = &rows;
    Band& d = r.addBand(BandType::Detail, QStringLiteral("bdDetalhe"), 6);
    // Lower case here against the column's NUMERO: the numbers are found only if the lookup
    // ignores case.
    d.addField(QStringLiteral("fdNumero"), QRectF(0, 0, 20, 5), QStringLiteral("numero"));
    d.addField(QStringLiteral("fdPeso"), QRectF(30, 0, 40, 5), QStringLiteral("PESO_BRUTO"));
    Band& s = r.addBand(BandType::Summary, QStringLiteral("bdResumo"), 6);
    DataField& total = s.addField(QStringLiteral("fdTotal"), QRectF(30, 0, 40, 5), QStringLiteral("PESO_BRUTO"));
    // Sums the three rows: 1500.25 + 3000.50 + 4500.75 = 9001.50.
    total.aggregate = Aggregate::Sum;
    total.displayFormat = QStringLiteral(",0.00");
    r.prepare();

    QStringList numbers, weights;
    for (const PlacedItem* p : r.placed(QStringLiteral("fdNumero")))
        numbers << p->text;
    for (const PlacedItem* p : r.placed(QStringLiteral("fdPeso")))
        weights << p->text;
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // In the pattern the comma groups thousands and the point marks decimals; the printed text has
    // them the Brazilian way round, so 1500.25 * 2 reads 3.000,50.
    EXPECT_EQ(weights,
              (QStringList{QStringLiteral("1.500,25"), QStringLiteral("3.000,50"), QStringLiteral("4.500,75")}));
    EXPECT_EQ(r.textOf(QStringLiteral("fdTotal")), QStringLiteral("9.001,50"));
}
