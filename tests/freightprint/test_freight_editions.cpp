// The two freight bill editions on exact text pages: layouts cell by cell, pages per selection, the payer
// cross, rural parties, remarks, and the clean-up after an error.
#include "FreightFixture.h"
#include "freightprint/FreightPrint.h"

using platform::report::TextAttribute;
using platform::report::TextAttributes;
using platform::report::TextPage;

namespace {

// One expected piece of text. With right set, column is where the last character stands, as for
// amounts aligned to the right; otherwise it is where the first one stands.
struct Cell {
    int line;
    int column;
    bool right;
    const char* text;
    TextAttributes attrs = {};
};

// Lets one test body run both editions. lines is the expected page length, and the tests also use
// it to tell which edition's coordinates apply.
struct Edition {
    const char* name;
    void (*print)(FreightListForm&, platform::data::Session&);
    int lines;
};

const Edition kColmisto{"Colmisto", Impressao_Frete_CTRC_Colmisto, 36};
const Edition kDruvane{"Druvane", Impressao_Frete_CTRC_Druvane, 48};

// Builds a page from the cells alone, so whatever the table does not list is expected to be blank.
TextPage expectedPage(int lines, const std::vector<Cell>& cells)
{
    TextPage page(lines, 140);
    for (const Cell& c : cells) {
        const QString t = QString::fromUtf8(c.text);
        // A right-aligned text starts at column - size + 1: "12500,00" has 8 characters, so with
        // column 11 it fills columns 4 to 11.
        page.put(c.line, c.right ? c.column - int(t.size()) + 1 : c.column, t, c.attrs);
    }
    return page;
}

// Compares whole pages, so stray text outside the listed cells fails as well as a missing cell.
void expectSamePage(const TextPage& actual, const TextPage& expected)
{
    // Ends the helper on a different line count, before the loop asks for a line that the actual
    // page may not have. The macro returns from the function, which is why the helper is void.
    ASSERT_EQ(actual.lineCount(), expected.lineCount());
    for (int l = 1; l <= expected.lineCount(); ++l) {
        EXPECT_EQ(actual.line(l), expected.line(l)) << "line " << l;
        // Attributes are checked column by column, because equal text can still be printed in
        // another pitch; each difference is reported with its position.
        for (int c = 1; c <= expected.columnCount(); ++c)
            if (actual.attributesAt(l, c) != expected.attributesAt(l, c))
                ADD_FAILURE() << "attributes at line " << l << ", column " << c;
    }
}

// Short names for the Druvane table, where every cell states its attributes. The Colmisto table
// leaves them at the default.
const TextAttributes N = TextAttribute::Normal;
const TextAttributes C = TextAttribute::Comp17;

} // namespace

// Fixes the whole Colmisto page for the unchanged base bill, so a field moved by one column or
// formatted differently fails here.
TEST_F(FreightPrintTest, ColmistoPageCellByCell)
{
    bill(123);
    Impressao_Frete_CTRC_Colmisto(list({123}), fx.session());
    const std::vector<Cell> cells{
        {2, 120, false, "5353"},        {3, 120, false, "000123"},    {4, 120, false, "05/03/2024"},
        {8, 12, false, "Remetente SA"}, {9, 12, false, "Rua A, 10"},  {10, 12, false, "Dourados"},
        {10, 60, false, "MS"},          {11, 12, false, "IE-REM"},    {11, 41, false, "11.111.111/0001-11"},
        {8, 81, false, "Destino Ltda"}, {9, 81, false, "Rua B, 20"},  {10, 81, false, "Sao Paulo"},
        {10, 130, false, "SP"},         {11, 81, false, "IE-DEST"},   {11, 110, false, "22.222.222/0001-22"},
        {13, 12, false, "Consignado"},  {14, 12, false, "Rua C, 30"}, {15, 12, false, "Cuiaba"},
        {15, 60, false, "MT"},          {17, 24, false, "X"},         {20, 11, true, "12500,00"},
        {20, 29, true, "1500,00"},      {20, 43, true, "0,00"},       {20, 56, true, "0,00"},
        {20, 66, true, "35,50"},        {20, 76, true, "10,00"},      {20, 94, true, "1602,50"},
        {20, 110, true, "1602,50"},     {20, 119, true, "12,0"},      {20, 132, true, "192,30"},
        {23, 3, false, "Bovinos"},      {23, 25, false, "36"},        {23, 37, false, "Cabecas"},
        {23, 63, true, "18000,25"},     {23, 84, true, "154000,00"},  {25, 3, false, "004521"},
        {28, 6, false, "Obs"}};
    const auto& j = job();
    // The printer settings are part of the layout too: the columns above only hold on a page 140
    // columns wide at this pitch.
    EXPECT_EQ(j.linesPerInch, 6);
    EXPECT_EQ(j.pitch, platform::report::Pitch::Cpi17);
    EXPECT_EQ(j.columns, 140);
    EXPECT_EQ(j.linesPerPage, 36);
    // Has to stop the test on a wrong count, as pages[0] is read next.
    ASSERT_EQ(j.pages.size(), 1u);
    expectSamePage(j.pages[0], expectedPage(36, cells));
}

// The same base bill on the longer form, which also takes the carrier, the driver and the truck
// from the seeded rows.
TEST_F(FreightPrintTest, DruvanePageCellByCell)
{
    bill(123);
    Impressao_Frete_CTRC_Druvane(list({123}), fx.session());
    // The date is split over three cells, and the amounts 15 and 42 are printed here. The driver's
    // document, phone and CPF come from entity 5, which employee 7 points to, and the licence from
    // the employee row. The consignee is absent, so printing it would fail the comparison. Cells
    // marked C must carry Comp17 and their neighbours on the same line must not.
    const std::vector<Cell> cells{{6, 86, false, "5353", N},
                                  {8, 83, false, "05", N},
                                  {8, 90, false, "03", N},
                                  {8, 97, false, "2024", N},
                                  {10, 11, false, "Remetente SA", N},
                                  {12, 11, false, "Rua A, 10", N},
                                  {13, 11, false, "Dourados", N},
                                  {13, 76, false, "MS", N},
                                  {14, 11, false, "11.111.111/0001-11", N},
                                  {15, 11, false, "IE-REM", N},
                                  {17, 11, false, "Destino Ltda", N},
                                  {19, 11, false, "Rua B, 20", N},
                                  {20, 11, false, "Sao Paulo", N},
                                  {20, 76, false, "SP", N},
                                  {21, 11, false, "22.222.222/0001-22", N},
                                  {22, 11, false, "IE-DEST", N},
                                  {24, 12, false, "X", N},
                                  {24, 63, false, "Sao Paulo", N},
                                  {28, 1, false, "Bovinos", C},
                                  {28, 29, false, "36", N},
                                  {28, 42, false, "Cabecas", N},
                                  {28, 71, true, "18000,25", N},
                                  {28, 83, true, "22,5", N},
                                  {28, 86, false, "004521", N},
                                  {28, 130, true, "154000,00", N},
                                  {32, 16, true, "12500,00", C},
                                  {32, 35, true, "1500,00", N},
                                  {32, 47, true, "15,00", C},
                                  {32, 58, true, "35,50", C},
                                  {32, 67, true, "42,00", C},
                                  {32, 76, true, "10,00", C},
                                  {32, 94, true, "1602,50", N},
                                  {32, 110, true, "1602,50", N},
                                  {32, 119, true, "12,0", N},
                                  {32, 130, true, "192,30", N},
                                  {34, 82, false, "Obs", C},
                                  {36, 10, false, "Transp Ltda", N},
                                  {36, 78, false, "Motorista", N},
                                  {37, 10, false, "Rod 1", N},
                                  {37, 78, false, "CNH-7", N},
                                  {37, 105, false, "RG-MOT", N},
                                  {38, 10, false, "Campo Grande", N},
                                  {38, 78, false, "AAA1111", N},
                                  {38, 112, false, "BBB2222", N},
                                  {39, 10, false, "77.777.777/0001-77", N},
                                  {39, 47, false, "(67) 3333-3333", N},
                                  {39, 78, false, "Campo Grande", N},
                                  {40, 78, false, "(67) 9999-0000", N},
                                  {40, 105, false, "555.555.555-55", N}};
    const auto& j = job();
    EXPECT_EQ(j.linesPerPage, 48);
    EXPECT_EQ(j.columns, 140);
    ASSERT_EQ(j.pages.size(), 1u);
    expectSamePage(j.pages[0], expectedPage(48, cells));
}

// The selection 125, 123, 124 follows neither the numbers nor the order of insertion, so pages
// printed in list order would fail.
TEST_F(FreightPrintTest, OnePagePerSelectedBillInSelectionOrder)
{
    // The remark carries the bill's number, which identifies the page it ends up on.
    for (int n : {123, 124, 125})
        bill(n, {{QStringLiteral("OBSERVACAO"), QStringLiteral("CTRC %1").arg(n)}});
    struct Case {
        Edition edition;
        QList<int> selection;
    };
    for (const Case& c :
         {Case{kColmisto, {125, 123, 124}}, Case{kDruvane, {125, 123, 124}}, Case{kColmisto, {}}, Case{kDruvane, {}}}) {
        SCOPED_TRACE(c.edition.name);
        // Each pass gets a new form from list(), so the job read below belongs to this case alone.
        c.edition.print(list(c.selection), fx.session());
        const auto& j = job();
        EXPECT_EQ(j.linesPerPage, c.edition.lines);
        // An empty selection still delivers one job, with a single page whose lines are all empty.
        if (c.selection.isEmpty()) {
            ASSERT_EQ(j.pages.size(), 1u) << "an empty job is opened and closed";
            EXPECT_EQ(j.pages[0].lines().join(QString()), QString());
            continue;
        }
        ASSERT_EQ(j.pages.size(), 3u) << "Novapagina twice";
        const int line = c.edition.lines == 36 ? 28 : 34;
        const int column = c.edition.lines == 36 ? 6 : 82;
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(cell(j.pages[size_t(p)], line, column, 8), QStringLiteral("CTRC %1").arg(c.selection[p]));
    }
}

// Checks which payer box gets the X, from the bill's QUEMPAGA and the types of its freight
// invoice's receivables.
TEST_F(FreightPrintTest, PayerCross)
{
    struct Case {
        int numero;
        QStringList tipos; // payment-species types of the freight invoice's receivables
        int quemPaga;
        int colmisto;
        int druvane;
    };
    // In Colmisto both inputs count. Without a BL receivable the cross is at 24 for payer 0 and at
    // 30 otherwise; with one it moves to 50 or 57. Druvane looks at the payer alone: 12 for 0 and
    // 24 otherwise. Bill 5 shows that payer 3 is treated like 1, and bill 6 that two receivables
    // on one invoice change nothing.
    const std::vector<Case> cases{{1, {}, 0, 24, 12},
                                  {2, {}, 1, 30, 24},
                                  {3, {QStringLiteral("BL")}, 0, 50, 12},
                                  {4, {QStringLiteral("BL")}, 1, 57, 24},
                                  {5, {QStringLiteral("AV")}, 3, 30, 24},
                                  {6, {QStringLiteral("AV"), QStringLiteral("AV")}, 0, 24, 12}};
    QList<int> all;
    for (const Case& c : cases) {
        // Gives each bill a freight invoice of its own, for example 103 for bill 3, so one bill's
        // receivables cannot move another's cross. These numbers also stay clear of 50, the
        // transported invoice in the base row.
        const int nota = 100 + c.numero;
        for (const QString& t : c.tipos)
            receivable(nota, t);
        bill(c.numero,
             {{QStringLiteral("QUEMPAGA"), c.quemPaga}, {QStringLiteral("SEQUENCIAL_NOTA_SAIDA_FRETE"), nota}});
        all << c.numero;
    }
    for (const Edition& e : {kColmisto, kDruvane}) {
        e.print(list(all), fx.session());
        const auto& j = job();
        // Two receivables on bill 6 must not print it twice. The pages follow the selection, so
        // page i belongs to cases[i].
        ASSERT_EQ(j.pages.size(), cases.size());
        const int line = e.lines == 36 ? 17 : 24;
        for (size_t i = 0; i < cases.size(); ++i) {
            const int col = e.lines == 36 ? cases[i].colmisto : cases[i].druvane;
            EXPECT_EQ(cell(j.pages[i], line, col, 1), QStringLiteral("X")) << e.name << " bill " << cases[i].numero;
            // The check above finds the cross in its box; this one makes sure that no other box on
            // the line is crossed too.
            EXPECT_EQ(j.pages[i].line(line).count(QLatin1Char('X')), 1) << e.name << " bill " << cases[i].numero;
        }
    }
}

// Covers where a rural party's address, city, state, registration and document come from when the
// bill has values of its own and when it has not.
TEST_F(FreightPrintTest, RuralSenderAndRecipient)
{
    // 1: rural sender (property with its own CNPJ). 2: rural recipient with the bill's own address and no
    // own city (the property's owner's CPF). 3: rural recipient without an address of the bill's own.
    bill(1, {{QStringLiteral("PROPRIEDADE_RURAL_REMETENTE"), 1}, {QStringLiteral("ID_PROPRIEDADE_REMETENTE"), 1}});
    // Property 2 has no CNPJ, so the document falls back to the CPF of its owner, entity 4. The
    // bill's own address takes the place of the property's description, while city and state still
    // come from the property.
    bill(2, {{QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO"), 1},
             {QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"), 2},
             {QStringLiteral("ENDERECO_DESTINATARIO"), QStringLiteral("Estrada 9, km 3")}});
    // Property 1 lies in MT, so the GO given here shows which of the two states wins.
    bill(3, {{QStringLiteral("PROPRIEDADE_RURAL_DESTINATARIO"), 1},
             {QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"), 1},
             {QStringLiteral("UF_DESTINATARIO"), QStringLiteral("GO")}});

    Impressao_Frete_CTRC_Colmisto(list({1, 2, 3}), fx.session());
    {
        // Refers into the current form's sink, so it must not be used after the next list() call;
        // the block ends its scope before that.
        const auto& p = job().pages;
        ASSERT_EQ(p.size(), 3u);
        // Reads one character more than the name has: the blank at the end shows that nothing
        // follows it. For a rural party the property's description stands on the address line.
        EXPECT_EQ(cell(p[0], 9, 12, 12), QStringLiteral("Fazenda Sol "));
        EXPECT_EQ(cell(p[0], 9, 81, 9), QStringLiteral("Rua B, 20"));
        EXPECT_EQ(cell(p[0], 10, 12, 6), QStringLiteral("Cuiaba"));
        EXPECT_EQ(cell(p[0], 10, 60, 2), QStringLiteral("MT"));
        EXPECT_EQ(cell(p[0], 11, 12, 6), QStringLiteral("INSC-1"));
        EXPECT_EQ(cell(p[0], 11, 41, 18), QStringLiteral("99.999.999/0001-99"));
        EXPECT_EQ(cell(p[0], 11, 81, 7), QStringLiteral("IE-DEST")) << "a plain recipient keeps column 81";

        EXPECT_EQ(cell(p[1], 9, 81, 16), QStringLiteral("Estrada 9, km 3 "));
        EXPECT_EQ(cell(p[1], 10, 81, 9), QStringLiteral("Dourados "));
        EXPECT_EQ(cell(p[1], 10, 130, 2), QStringLiteral("MS"));
        // The run starts one column early: a blank at 79 and INSC-2 from 80 to 85, whereas the
        // plain recipient on the first page starts at 81.
        EXPECT_EQ(cell(p[1], 11, 79, 8), QStringLiteral(" INSC-2 ")) << "rural recipient's registration at 80";
        EXPECT_EQ(cell(p[1], 11, 110, 14), QStringLiteral("444.444.444-44"));

        EXPECT_EQ(cell(p[2], 9, 81, 12), QStringLiteral("Fazenda Sol "));
        EXPECT_EQ(cell(p[2], 10, 130, 2), QStringLiteral("GO")) << "the bill's own state first";
    }
    Impressao_Frete_CTRC_Druvane(list({1, 2}), fx.session());
    {
        const auto& p = job().pages;
        // Comparing the whole trimmed line also shows that nothing else is printed on it.
        EXPECT_EQ(p[0].line(12).trimmed(), QStringLiteral("Fazenda Sol"));
        EXPECT_EQ(p[0].line(14).trimmed(), QStringLiteral("99.999.999/0001-99"));
        EXPECT_EQ(p[0].line(15).trimmed(), QStringLiteral("INSC-1"));
        EXPECT_EQ(p[1].line(19).trimmed(), QStringLiteral("Estrada 9, km 3"));
        EXPECT_EQ(p[1].line(21).trimmed(), QStringLiteral("444.444.444-44"));
        EXPECT_EQ(cell(p[1], 22, 11, 6), QStringLiteral("INSC-2"));
        EXPECT_EQ(cell(p[1], 24, 63, 9), QStringLiteral("Sao Paulo")) << "line 24 takes the entity's city";
    }
}

// A remark with line breaks has to stay on its one line, or it would push text into the fields
// below.
TEST_F(FreightPrintTest, RemarksOnOneLine)
{
    // The blanks in front and the break at the end are dropped, while \r and \n inside the text
    // each become a blank, so A and B end up two blanks apart.
    bill(1, {{QStringLiteral("OBSERVACAO"), QStringLiteral("  A\r\nB\n")}});
    Impressao_Frete_CTRC_Colmisto(list({1}), fx.session());
    // Five blanks and then the text, which puts A in column 6.
    EXPECT_EQ(job().pages[0].line(28), QStringLiteral("     A  B"));
    Impressao_Frete_CTRC_Druvane(list({1}), fx.session());
    EXPECT_EQ(cell(job().pages[0], 34, 82, 5), QStringLiteral("A  B "));
}

// Bill 1 has a plain sender and prints without the property query; bill 2 is the first to need it
// and fails there. The error must reach the caller, but only after the job is closed and the list
// read again.
TEST_F(FreightPrintTest, ErrorOnSecondBillStillClosesAndRefreshes)
{
    bill(1);
    bill(2, {{QStringLiteral("PROPRIEDADE_RURAL_REMETENTE"), 1}, {QStringLiteral("ID_PROPRIEDADE_REMETENTE"), 1}});
    // Cancelled, so that the reread list can be told from the first one by its record count.
    bill(3, {{QStringLiteral("SITUACAO"), QStringLiteral("C")}});
    // Both passes use the same rows, and the second again expects bills 1 and 2 to be pending, so
    // a failed run must leave their status as it was.
    for (const Edition& e : {kColmisto, kDruvane}) {
        SCOPED_TRACE(e.name);
        // Has to come before the filter is narrowed: the form starts with all three states ticked,
        // and select would throw for the cancelled bill otherwise.
        TestFreightList& f = list({1, 2, 3});
        // Replaces the property SQL on this form only, after the list is open, so the failure
        // comes in the middle of printing and not while the list is read.
        f.propriedade.setSqlText(
            QStringLiteral("SELECT PROPRIEDADE FROM TORVA_PEC.NAO_EXISTE WHERE ID = :Propriedade"));
        // The filter as the user left it: pending only, company 1, the whole of March 2024.
        f.impressos = false;
        f.cancelados = false;
        f.dataInicial = QDate(2024, 3, 1);
        f.dataFinal = QDate(2024, 3, 31);

        EXPECT_ANY_THROW(e.print(f, fx.session()));

        // Reads the sink directly, so a wrong number of jobs is reported as a failed check rather
        // than as an exception from job().
        ASSERT_EQ(f.sink->jobs.size(), 1u) << "the job is closed";
        // The page of bill 1 and the one begun for bill 2; bill 3 was not reached.
        EXPECT_EQ(f.sink->jobs[0].pages.size(), 2u);
        EXPECT_FALSE(f.printer.isOpen());
        ASSERT_TRUE(f.fretes.isActive()) << "the list is read again";
        EXPECT_EQ(f.fretes.recordCount(), 2) << "the cancelled bill left the list";
        // After the reread the cursor stands on the first bill.
        EXPECT_EQ(f.fretes.fieldByName(QStringLiteral("NUMERO_CTRC"))->asInteger(), 1);
        // Reads back what the refresh passed to the query. A ticked state is passed as its letter
        // and an unticked one as a single blank, next to the company and the two dates set above.
        auto param = [&f](const char* n) { return f.fretes.paramByName(QString::fromLatin1(n)).value(); };
        EXPECT_EQ(param("Pendentes").toString(), QStringLiteral("P"));
        EXPECT_EQ(param("Impressos").toString(), QStringLiteral(" "));
        EXPECT_EQ(param("Cancelados").toString(), QStringLiteral(" "));
        EXPECT_EQ(param("Empresa").toDouble(), 1.0);
        EXPECT_EQ(param("Data_Inicial").toDate(), QDate(2024, 3, 1));
        EXPECT_EQ(param("Data_Final").toDate(), QDate(2024, 3, 31));
    }
}
