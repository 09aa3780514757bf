// The grid listings of the list screens: the print button's listing as a PDF, the columns each builder
// takes, the turn to landscape, and the company logo of the layouts.
#include "ReportsFixture.h"

#include "base/TF_EntryGrid2.h"
#include "base/TF_EntryGrid5.h"
#include "base/TF_Listagem.h"
#include "base/TF_Listagem5.h"
#include "platform/data/Query.h"
#include "platform/i18n/Language.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportItems.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/DataGrid.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using basetest::Script;
using platform::data::Query;
using platform::report::Label;
using platform::ui::DataGrid;

namespace {

// Ordered by ID so the rows print in a fixed sequence, whatever order the database would return
// them in.
const char* const kRegistros = "SELECT ID, NOME FROM TORVA.TESTE_REGISTRO ORDER BY ID";

// A list screen on the TF_EntryGrid2 base that brings its own query and grid and hands them to the
// base in FormCreate. The window title matters to the test: "Registros" is expected back as part
// of the listing's title.
class Lista2 : public TF_EntryGrid2 {
public:
    Lista2()
    {
        setWindowTitle(QStringLiteral("Registros"));
        Q_Registro = new Query(&Data_Base(), this);
        Q_Registro->setSqlText(QString::fromLatin1(kRegistros));
        DBGrid1 = new DataGrid(this);
        DBGrid1->setGridStyle(DataGrid::PlainGrid);
        DBGrid1->setDataset(Q_Registro);
        FormLayout->addWidget(DBGrid1);
    }
    void FormCreate() override
    {
        // The base runs first, so the pointers set below are the ones that stand afterwards.
        // MainTable and Grid are inherited and are aimed here at this screen's own query and grid.
        TF_EntryGrid2::FormCreate();
        MainTable = Q_Registro;
        Grid = DBGrid1;
        B_Print->setEnabled(true); // the base leaves its listing to the screens that offer one
    }
    Query* Q_Registro;
    DataGrid* DBGrid1;
};

// The same list on the TF_EntryGrid5 base. It creates no query: the base's MainTable already
// exists when this constructor body runs and only receives the SQL. The grid is handed over
// through cxGridTV in the constructor too, so no FormCreate override is needed.
class Lista5 : public TF_EntryGrid5 {
public:
    Lista5()
    {
        setWindowTitle(QStringLiteral("Registros"));
        MainTable->setSqlText(QString::fromLatin1(kRegistros));
        cxGrid1DBTableView1 = new DataGrid(this);
        cxGrid1DBTableView1->setDataset(MainTable);
        FormLayout->addWidget(cxGrid1DBTableView1);
        cxGridTV = cxGrid1DBTableView1;
    }
    DataGrid* cxGrid1DBTableView1;
};

// Names of the dataset fields bound in a band, in the order the band holds its items. The cast
// skips items of other kinds, so the result compares directly with an expected column list, order
// included.
QStringList placedFields(const platform::report::Band& detail)
{
    QStringList out;
    for (const auto& item : detail.items())
        if (auto* f = dynamic_cast<const platform::report::DataField*>(item.get()))
            out << f->field;
    return out;
}

} // namespace

using Listagens = ReportsTest;

// Runs the print button end to end on both bases. The click blocks in a modal preview, the script
// reads the title and saves from inside it, and the checks after the click look at what is left:
// the file, the released listing and the screen's record. The title follows the language: 1 gives
// "Listagem Registros", 3 gives "ReportRegistros" with no space.
TEST_F(Listagens, PrintButtonShowsTheTitledListingAndSavesItAsPdf)
{
    // Seventy rows carry the listing past one page, which the page count below relies on. The
    // numbers are padded to two digits, so i = 1 gives "Pessoa 01"; finding that and "Pessoa 70"
    // in the PDF shows that both ends of the list were printed.
    QStringList nomes;
    for (int i = 1; i <= 70; ++i)
        nomes << QStringLiteral("Pessoa %1").arg(i, 2, 10, QLatin1Char('0'));
    testTable(nomes);

    struct Case {
        const char* name;
        int language;
        QString title;
    };
    for (const Case& c : {Case{"EntryGrid2", 1, QStringLiteral("Listagem Registros")},
                          Case{"EntryGrid5", 1, QStringLiteral("Listagem Registros")},
                          Case{"EntryGrid5", 3, QStringLiteral("ReportRegistros")}}) {
        SCOPED_TRACE(c.name);
        // Set before the screen is constructed, so that texts chosen during construction are
        // already in the language of this case.
        platform::i18n::LanguageDispatcher::instance().setLanguage(c.language);
        const bool grid2 = QByteArray(c.name) == "EntryGrid2";
        // From here on the case is written once for both screens: an owner, a click and a query.
        // The lambda and dados hold raw pointers into the screen, so they are good only while
        // lista owns it, which is until the end of this pass.
        std::unique_ptr<QWidget> lista;
        std::function<void()> imprime;
        Query* dados = nullptr;
        if (grid2) {
            auto* l = new Lista2;
            lista.reset(l);
            imprime = [l] { screentest::click(l->B_Print); };
            dados = l->Q_Registro;
        } else {
            auto* l = new Lista5;
            lista.reset(l);
            imprime = [l] { screentest::click(l->B_Print); };
            dados = l->MainTable;
        }
        basetest::activate(*lista);
        // Printing has to go through all the rows to reach "Pessoa 70". Starting on record 5,
        // neither the first nor the last, lets the check after the click tell whether the user's
        // position survived that.
        dados->locate(QStringLiteral("ID"), 5);

        const QString pdf = path(QStringLiteral("%1-%2.pdf").arg(QString::fromLatin1(c.name)).arg(c.language));
        QString titulo;
        Script script;
        // Runs while the click below is still waiting in the preview. The caption is copied out
        // here because the listing is expected to be gone once the click returns, and reading it
        // then would go through a null pointer.
        script.modal([&](QDialog& d) -> int {
            titulo = grid2 ? F_Listagem->QRLabel1->caption : F_Listagem5->QRLabel1->caption;
            screentest::click(static_cast<platform::report::PreviewWindow&>(d).B_Salva);
            return 0;
        });
        // The file name for the save started by B_Salva. It has to be queued before the click,
        // since the click does not return until the preview has closed.
        script.file(pdf);
        imprime();
        EXPECT_EQ(titulo, c.title);
        EXPECT_FALSE(F_Listagem) << "the listing is released after its preview";
        EXPECT_FALSE(F_Listagem5);
        EXPECT_EQ(dados->fieldByName(QStringLiteral("ID"))->asInteger(), 5) << "the screen stays on its record";

        const QString text = pdfText(pdf);
        // pdftotext ends each page with a form feed, and pdfPages counts those, so 2 means two
        // pages and not two breaks between three.
        EXPECT_GE(pdfPages(pdf), 2);
        for (const QString& expected :
             {c.title, QStringLiteral("NOME"), QStringLiteral("Pessoa 01"), QStringLiteral("Pessoa 70"),
              QStringLiteral("Emissão:"), QStringLiteral("Página:"), QStringLiteral("TORVA - Sistemas Corporativos")})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    }
}

// A list screen's listing of a table view as wide as a register's: every column the grid shows, and only
// those, on every page inside the page; each text from its start, its whole text in its column, numbers
// right-aligned; the pages counted and numbered.
TEST_F(Listagens, ATableViewListingPrintsEveryShownColumnWholeOnEveryPage)
{
    QStringList nomes;
    for (int i = 1; i <= 90; ++i)
        nomes << QStringLiteral("Frigorífico Pantanal Ltda filial %1").arg(i);
    testTable(nomes);
    QStringList colunas{QStringLiteral("ID"), QStringLiteral("NOME")};
    QString sql = QStringLiteral("SELECT ID, NOME");
    for (int i = 1; i <= 12; ++i) {
        // The database joins the row's ID to the text, so the row with ID 7 reads "Transportes
        // Serra Azul 7" in TEXTO1 to TEXTO12. With ID and NOME that makes fourteen columns to fit
        // across one page.
        sql += QStringLiteral(", 'Transportes Serra Azul ' || ID AS TEXTO%1").arg(i);
        colunas << QStringLiteral("TEXTO%1").arg(i);
    }
    // OBS is part of the query but gets hidden in the grid below, so it is the one column that
    // must be absent from the pages.
    sql += QStringLiteral(", OBS FROM TORVA.TESTE_REGISTRO ORDER BY ID");

    Lista5 lista;
    lista.MainTable->setSqlText(sql);
    lista.resize(1300, 600);
    basetest::activate(lista);
    ASSERT_TRUE(lista.MainTable->isActive());
    lista.cxGrid1DBTableView1->setColumnVisible(QStringLiteral("OBS"), false);

    std::vector<platform::report::LaidOutPage> paginas;
    QString situacao;
    Script script;
    // The pages are copied into the test's own vector while the preview is open, because
    // F_Listagem5 cannot be counted on after it closes.
    script.modal([&](QDialog& d) -> int {
        paginas = F_Listagem5->QuickRep1.pages();
        situacao = static_cast<platform::report::PreviewWindow&>(d).L_Status->text();
        return 0;
    });
    screentest::click(lista.B_Print);

    ASSERT_GE(paginas.size(), 2u) << "90 rows take more than a page";
    EXPECT_EQ(situacao, QStringLiteral("Página 1 de %1").arg(paginas.size()));
    for (const platform::report::LaidOutPage& pagina : paginas) {
        SCOPED_TRACE(pagina.number);
        EXPECT_EQ(pagina.find(QStringLiteral("QRSysData2"))->text, QString::number(pagina.number));
        EXPECT_EQ(pagina.find(QStringLiteral("L_OBS")), nullptr) << "a hidden column is not printed";
        const double largura = pagina.size.width();
        int linhas = 0;
        for (const QString& coluna : colunas) {
            // A column's title is named L_ plus the field and its values F_ plus the field, such
            // as L_TEXTO3 and F_TEXTO3. A name that is not on the page gives null, so the assert
            // has to come before the title is used.
            const platform::report::PlacedItem* titulo = pagina.find(QStringLiteral("L_") + coluna);
            ASSERT_NE(titulo, nullptr) << coluna.toStdString() << " is not printed";
            // The half unit of slack allows for rounding between the width the layout chose and
            // the one measured here.
            EXPECT_LE(QFontMetricsF(titulo->font).horizontalAdvance(titulo->text), titulo->rect.width() + 0.5)
                << coluna.toStdString();
            for (const platform::report::PlacedItem* campo : pagina.findAll(QStringLiteral("F_") + coluna)) {
                ++linhas;
                EXPECT_LE(campo->rect.right(), largura) << coluna.toStdString() << " runs off the page";
                // A long text wraps at its words within a row as tall as its lines; any other on one line.
                const QFontMetricsF medida(campo->font);
                // Wrapped text breaks at spaces, so each word has to fit the column by itself:
                // "Transportes Serra Azul 7" is checked as four parts. Text that does not wrap is
                // checked whole.
                const QStringList partes = campo->wordWrap ? campo->text.split(QLatin1Char(' ')) : QStringList{campo->text};
                for (const QString& parte : partes)
                    EXPECT_LE(medida.horizontalAdvance(parte), campo->rect.width() + 0.5)
                        << coluna.toStdString() << ": \"" << campo->text.toStdString() << "\" is cut";
                // Checks the height as well, since each word may fit while the last line falls
                // below the row. The 1e6 is only a height too large to limit the measurement.
                EXPECT_LE(medida.boundingRect(QRectF(0, 0, campo->rect.width(), 1e6), Qt::TextWordWrap, campo->text).height(),
                          campo->rect.height() + 0.5)
                    << coluna.toStdString() << ": \"" << campo->text.toStdString() << "\" is cut";
                // The alignment also carries vertical flags, so it is masked down to the
                // horizontal part before comparing.
                EXPECT_EQ(campo->alignment & Qt::AlignHorizontal_Mask,
                          coluna == QLatin1String("ID") ? Qt::AlignRight : Qt::AlignLeft)
                    << coluna.toStdString();
            }
        }
        // Without this, a page with titles and no rows would pass, because the inner loop would
        // have nothing to check.
        EXPECT_GT(linhas, 0);
    }
}

// Which grid columns each builder prints, and how it aligns them.
TEST_F(Listagens, ColumnsTakenAndAlignmentPerBuilder)
{
    testTable({QStringLiteral("Ana")});
    Query q(&Data_Base());
    q.setSqlText(QStringLiteral("SELECT ID, NOME, OBS FROM TORVA.TESTE_REGISTRO"));
    q.open();
    DataGrid grid;
    grid.setDataset(&q);
    // The hidden OBS and the centred NOME tell the builders apart. TF_Listagem leaves OBS out and
    // keeps the centring. TF_Listagem5 prints OBS when built with CriaRelatorio but leaves it out
    // in its two view builders, and in all three it sets NOME to the left.
    grid.setColumnVisible(QStringLiteral("OBS"), false);
    grid.datasetModel()->column(grid.columnOf(QStringLiteral("NOME"))).alignment = Qt::AlignHCenter | Qt::AlignVCenter;

    struct Case {
        const char* name;
        // The loop holds the layout by its base class, so each builder passes out the detail band
        // of the concrete class through the reference. That pointer is good only while the
        // returned layout lives.
        std::function<std::unique_ptr<TF_Relatorio_Default>(platform::report::Band*&)> build;
        QStringList fields;
        Qt::Alignment idAlign, nomeAlign;
    };
    const std::vector<Case> cases = {
        {"TF_Listagem from a data grid",
         [&](platform::report::Band*& detail) {
             auto l = std::make_unique<TF_Listagem>();
             l->CriaRelatorio(&grid);
             detail = l->DetailBand1;
             return std::unique_ptr<TF_Relatorio_Default>(std::move(l));
         },
         {"ID", "NOME"},
         Qt::AlignRight,
         Qt::AlignHCenter},
        {"TF_Listagem5 from a data grid",
         [&](platform::report::Band*& detail) {
             auto l = std::make_unique<TF_Listagem5>();
             l->CriaRelatorio(&grid);
             detail = l->DetailBand1;
             return std::unique_ptr<TF_Relatorio_Default>(std::move(l));
         },
         {"ID", "NOME", "OBS"},
         Qt::AlignRight,
         Qt::AlignLeft},
        {"TF_Listagem5 from a table view",
         [&](platform::report::Band*& detail) {
             auto l = std::make_unique<TF_Listagem5>();
             l->CriaRelatorioTV(&grid);
             detail = l->DetailBand1;
             return std::unique_ptr<TF_Relatorio_Default>(std::move(l));
         },
         {"ID", "NOME"},
         Qt::AlignRight,
         Qt::AlignLeft},
        {"TF_Listagem5 from a banded view",
         [&](platform::report::Band*& detail) {
             auto l = std::make_unique<TF_Listagem5>();
             l->CriaRelatorioBandTV(&grid);
             detail = l->DetailBand1;
             return std::unique_ptr<TF_Relatorio_Default>(std::move(l));
         },
         {"ID", "NOME"},
         Qt::AlignRight,
         Qt::AlignLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::report::Band* detail = nullptr;
        auto layout = c.build(detail);
        EXPECT_EQ(placedFields(*detail), c.fields);
        EXPECT_EQ(layout->QuickRep1.orientation(), QPageLayout::Portrait);
        auto* id = layout->QuickRep1.itemAs<platform::report::DataField>(QStringLiteral("F_ID"));
        auto* nome = layout->QuickRep1.itemAs<platform::report::DataField>(QStringLiteral("F_NOME"));
        auto* titulo = layout->QuickRep1.itemAs<Label>(QStringLiteral("L_NOME"));
        // Stops the test here if an item is not found, before the lines below dereference it.
        ASSERT_TRUE(id && nome && titulo);
        EXPECT_EQ(id->alignment & Qt::AlignHorizontal_Mask, c.idAlign);
        EXPECT_EQ(nome->alignment & Qt::AlignHorizontal_Mask, c.nomeAlign);
        EXPECT_TRUE(titulo->font.bold());
        EXPECT_EQ(titulo->caption, QStringLiteral("NOME"));
        // Columns run left to right from 1 with a gap of 10: an ID column 40 wide would end at 41
        // and put NOME at 51.
        EXPECT_DOUBLE_EQ(id->geometry.left(), 1);
        EXPECT_DOUBLE_EQ(nome->geometry.left(), id->geometry.right() + 10);
        EXPECT_FALSE(layout->QRShape1->visible);
        EXPECT_FALSE(layout->QRShape2->visible);
    }
}

// The widths 300, 300, 300, 1200 and 60 add up to 2160, too much for an upright page. The checks
// come in two groups: orientation and moved header items right after building, fitted column
// widths only after the report has been laid out for the PDF.
TEST_F(Listagens, WideColumnsTurnTheListingToLandscapeAndAreFittedToThePageAtTheGridsSize)
{
    testTable({QStringLiteral("Ana"), QStringLiteral("Bia")});
    Query q(&Data_Base());
    q.setSqlText(
        QStringLiteral("SELECT ID, NOME, NOME AS NOME2, NOME AS LARGO, ID AS CODIGO FROM TORVA.TESTE_REGISTRO"));
    q.open();
    DataGrid grid;
    grid.setDataset(&q);
    grid.resize(2000, 300);
    for (const auto& [field, width] : std::vector<std::pair<QString, int>>{
             {"ID", 300}, {"NOME", 300}, {"NOME2", 300}, {"LARGO", 1200}, {"CODIGO", 60}})
        grid.setColumnWidthOf(field, width);

    TF_Listagem5 listagem;
    // Read before building, because the turn to landscape moves items in place. QRLabel5 and
    // QRSysData2 are expected to shift by the same 328, while QRLabel4 stays where it was.
    const double emissao = listagem.QRLabel5->geometry.left();
    const double pagina = listagem.QRSysData2->geometry.left();
    const double rodape = listagem.QRLabel4->geometry.left();
    listagem.CriaRelatorio(&grid);

    EXPECT_EQ(listagem.QuickRep1.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(placedFields(*listagem.DetailBand1), (QStringList{"ID", "NOME", "NOME2", "LARGO", "CODIGO"}));
    EXPECT_DOUBLE_EQ(listagem.QRLabel5->geometry.left(), emissao + 328);
    EXPECT_DOUBLE_EQ(listagem.QRSysData2->geometry.left(), pagina + 328);
    EXPECT_DOUBLE_EQ(listagem.QRLabel4->geometry.left(), rodape);
    EXPECT_LE(listagem.QRSysData2->geometry.right(), listagem.QuickRep1.bandWidth());

    listagem.QRLabel1->caption = QStringLiteral("Listagem Larga");
    const QString pdf = path(QStringLiteral("larga.pdf"));
    // Writing the PDF lays the report out, and the width checks at the end depend on that having
    // happened.
    platform::report::writePdf(listagem.QuickRep1, pdf);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("CODIGO")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bia")));
    EXPECT_TRUE(text.contains(QStringLiteral("LARGO")));
    // Laid out, the grid's 2160 pixels shrink to the texts' widths; the texts keep the grid's size.
    EXPECT_LE(listagem.QuickRep1.item(QStringLiteral("F_CODIGO"))->geometry.right(), listagem.QuickRep1.bandWidth());
    // LARGO starts at 1200 in the grid, so under 1000 shows that it was narrowed. The unchanged
    // font size on the next line shows that this was not done by scaling the text down.
    EXPECT_LT(listagem.QuickRep1.item(QStringLiteral("F_LARGO"))->geometry.width(), 1000);
    EXPECT_DOUBLE_EQ(listagem.QuickRep1.item(QStringLiteral("F_LARGO"))->font.pointSizeF(), grid.font().pointSizeF());
}

// The order of the two halves matters: the first needs the company table without a row, the second
// inserts one. The second calls only prepare(), so the logo does not depend on a listing having
// been built.
TEST_F(Listagens, LayoutsShowTheSessionCompanysLogo)
{
    testTable({QStringLiteral("Ana")});
    Query q(&Data_Base());
    q.setSqlText(QString::fromLatin1(kRegistros));
    q.open();
    DataGrid grid;
    grid.setDataset(&q);

    // No company row: the design picture stays, without an error.
    {
        TF_Listagem5 listagem;
        const QImage projeto = listagem.QRImage1->image;
        listagem.CriaRelatorio(&grid);
        listagem.QuickRep1.prepare();
        // True here although there is no company row, so the flag does not mean that a picture was
        // found.
        EXPECT_TRUE(listagem.logoCarregado());
        EXPECT_EQ(listagem.QRImage1->image, projeto);
    }

    // PNG keeps colours exactly, so the pixel read back can be compared for equality, and the 16
    // by 8 size identifies the picture as this one.
    QImage logo(16, 8, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    fx.insert(QStringLiteral("TORVA_FIS.EMPRESA"),
              {{QStringLiteral("CODIGO_EMPRESA"), 1}, {QStringLiteral("LOGOTIPO"), png}});
    for (int novo = 0; novo < 2; ++novo) {
        SCOPED_TRACE(novo);
        std::unique_ptr<TF_Relatorio_Default> layout;
        if (novo)
            layout = std::make_unique<TF_Listagem5>();
        else
            layout = std::make_unique<TF_Listagem>();
        layout->QuickRep1.prepare();
        EXPECT_EQ(layout->QRImage1->image.size(), QSize(16, 8));
        EXPECT_EQ(layout->QRImage1->image.pixelColor(0, 0), QColor(Qt::red));
    }
}
