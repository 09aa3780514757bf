#pragma once
// A freight list on a fresh suite database: a form of the host's kind (the interface, with the host's
// list query) and bills made from a base row with overrides; the editions read the rest on the same session.
#include "freightprint/FreightListForm.h"
#include "platform/report/TextSinks.h"
#include "support/DbFixture.h"
#include "support/FixtureRow.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

class TestFreightList : public QWidget, public FreightListForm {
    Q_OBJECT
    Q_INTERFACES(FreightListForm)
public:
    explicit TestFreightList(platform::data::Session* session);

    platform::data::Query& Q_Fretes() override { return fretes; }
    platform::data::Query& Q_PropriedadeRural() override { return propriedade; }
    platform::report::TextPrinter& RDprint1() override { return printer; }
    QList<platform::data::Bookmark> selectedBookmarks() const override { return selected; }
    bool cbPendentes() const override { return pendentes; }
    bool cbImpressos() const override { return impressos; }
    bool cbCancelados() const override { return cancelados; }
    QVariant DBLookupComboBox1() const override { return empresa; }
    QDate AdrockDateTimeEdit1() const override { return dataInicial; }
    QDate AdrockDateTimeEdit2() const override { return dataFinal; }

    // Selects the listed bills, by number, in this order.
    void select(const QList<int>& numeros);

    platform::data::Query fretes;
    platform::data::Query propriedade;
    platform::report::TextPrinter printer;
    std::shared_ptr<platform::report::MemoryTextSink> sink = std::make_shared<platform::report::MemoryTextSink>();
    QList<platform::data::Bookmark> selected;
    bool pendentes = true, impressos = true, cancelados = true;
    QVariant empresa = 1;
    QDate dataInicial{2024, 1, 1}, dataFinal{2024, 12, 31};
};

using Columns = std::vector<std::pair<QString, QVariant>>;

class FreightPrintTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A bill of company 1, pending, emitted on 05/03/2024, with every column filled; values override.
    void bill(int numero, const Columns& overrides = {});
    // Receivables of one payment-species type on an outgoing invoice.
    void receivable(int notaSaida, const QString& tipo);
    // Opens the list and selects the bills.
    TestFreightList& list(const QList<int>& numeros);

    const platform::report::TextJob& job() const;

    test::DbFixture fx;
    std::unique_ptr<TestFreightList> form;
    int nextTitle_ = 1;
};

// The text of a page cell run: `length` characters from the column (lines and columns from 1).
QString cell(const platform::report::TextPage& page, int line, int column, int length);
