// The register's listing of a whole day, on the demo database and on a generated day's: "&Imprime" saves
// it to a PDF file from the preview, and read back every column is on every page, every font at least
// 7 points, and every word of a plate, a status or a name stands whole on one line.
#include "RegisterListingPdf.h"

#include "platform/data/Session.h"
#include "suitedb/generator/Generator.h"
#include "support/PdfWords.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>

using mtest::Script;

namespace {

// Short words that the page always has room for: one broken across lines is a layout fault.
const QStringList kInteiros{QStringLiteral("F_PLACA_VEICULO"), QStringLiteral("F_SITUACAO_INTEGRACAO"),
                            QStringLiteral("F_SITUACAO_SAFETRACE"), QStringLiteral("F_RAZAO_SOCIAL_TRANSPORTADORA"),
                            QStringLiteral("F_MOTORISTA_NOME")};

const QStringList kTitulos{
    QStringLiteral("Número"),       QStringLiteral("Data"),          QStringLiteral("Saída"),
    QStringLiteral("Mestre"),       QStringLiteral("Transbordo"),    QStringLiteral("Transportadora"),
    QStringLiteral("Razão Social"), QStringLiteral("Placa Veículo"), QStringLiteral("Ravex"),
    QStringLiteral("Safe Trace"),   QStringLiteral("Motorista"),     QStringLiteral("Frete"),
    QStringLiteral("Remessa"),      QStringLiteral("Embarcação"),    QStringLiteral("Observação")};

QStringList palavras(const QString& texto) { return texto.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Prints the register's listing to `pdf` and checks it read back; `listados` manifests are in the list.
void confereListagem(TF_Romaneio& f, const QString& pdf, int listados)
{
    Script script;
    const std::vector<platform::report::LaidOutPage> paginas = imprimeListagem(script, f, pdf);
    ASSERT_FALSE(paginas.empty());

    const test_support::PdfWords lido = test_support::pdfWords(pdf);
    ASSERT_EQ(lido.pages.size(), paginas.size());
    const double pt = 72.0 / 96.0; // the listing's pixels
    const auto emPontos = [pt](const QRectF& r) {
        return QRectF(r.x() * pt, r.y() * pt, r.width() * pt, r.height() * pt);
    };
    QSet<QString> numeros;
    for (const platform::report::LaidOutPage& pagina : paginas) {
        SCOPED_TRACE(pagina.number);
        QStringList titulos;
        for (const platform::report::PlacedItem& p : pagina.items) {
            if (p.name.startsWith(QLatin1String("L_")))
                titulos << p.text;
            if (p.name == QLatin1String("F_SEQUENCIAL_ROMANEIO"))
                numeros << p.text;
            if (!kInteiros.contains(p.name))
                continue;
            // A word broken across lines reads as two.
            EXPECT_EQ(palavras(lido.textIn(pagina.number, emPontos(p.rect))), palavras(p.text)) << p.name.toStdString();
        }
        EXPECT_EQ(titulos, kTitulos) << "every column on every page";
        for (const test_support::PdfWord& w : lido.words) {
            if (w.page == pagina.number) {
                EXPECT_GE(w.size, 7) << w.text.toStdString();
            }
        }
    }
    EXPECT_EQ(numeros.size(), listados) << "every manifest listed";
}

TF_Romaneio& abreCadastro()
{
    F_Romaneio.assign(new TF_Romaneio());
    F_Romaneio->show();
    mtest::settle();
    return *F_Romaneio;
}

int listados(TF_Romaneio& f) { return f.Registro.Q_Romaneio->viewRowCount(); }

// The demo's day with long notes, whose words (a customer's name) are wider than most values, and a
// departure with its time of day, wider than a date.
class ListagemDemo : public ManifestsDemoTest {
protected:
    void SetUp() override
    {
        ManifestsDemoTest::SetUp();
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_VEN.ROMANEIO SET OBSERVACOES = 'Entregar primeiro na DISTRIBUIDORA PANTANAL DE CARNES LTDA e "
            "depois nos SUPERMERCADOS VILA RICA LTDA; conferir lacres e temperatura da carga na saída e na chegada', "
            "DATA_SAIDA = TRUNC(ORA_SYSDATE()) + 14.5/24.0 WHERE SEQUENCIAL_ROMANEIO = 1001;"
            "UPDATE TORVA_VEN.ROMANEIO SET OBSERVACOES = 'FRIGORÍFICO EXPORTADOR SANTOS LTDA exige agendamento prévio; "
            "descarregar somente na doca 3, com paletes PBR e etiquetas de rastreabilidade conferidas pelo motorista "
            "antes da descarga, e canhotos assinados' WHERE SEQUENCIAL_ROMANEIO = 1002;"
            "UPDATE TORVA_VEN.ROMANEIO SET OBSERVACOES = 'SUPERMERCADOS VILA RICA LTDA recebe das 06:00 às 11:00; "
            "DISTRIBUIDORA PANTANAL recebe à tarde, com nota fiscal e romaneio impressos' WHERE SEQUENCIAL_ROMANEIO = 1003;"
            "UPDATE TORVA_VEN.ROMANEIO SET OBSERVACOES = 'Transbordo em Campo Grande para a DISTRIBUIDORA PANTANAL DE "
            "CARNES LTDA; carga paletizada, temperatura máxima de 7 graus, sem empilhamento de caixas' "
            "WHERE SEQUENCIAL_ROMANEIO = 1006;"));
    }
};

// A generated day of a meat packer's manifests, the module started on it as the host starts it.
class ListagemDiaGerado : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pasta = dir.filePath(QStringLiteral("dia"));
        suitedb::generator::Options opcoes;
        opcoes.days = 1;
        opcoes.seed = 7;
        suitedb::generator::generate(pasta, opcoes);
        suitedb::install();
        const QStringList params{QStringLiteral("SERVER NAME=") + pasta,
                                 QStringLiteral("USER NAME=") + suitedb::demoUser(),
                                 QStringLiteral("PASSWORD=") + suitedb::demoPassword()};
        sessao = std::make_unique<platform::data::Session>(QStringLiteral("host_gerado"));
        sessao->setParams(params);
        sessao->open();
        sessao->execSql(QStringLiteral("BEGIN TORVA.SET_NLS_PARAMETERS; END;"));
        sessao->execSql(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(1); END;"));
        host = sessao->database();
        module::startUp();
        frame::DBSync(&host);
        DataModule_Library->Database1.setParams(params);
    }
    void TearDown() override
    {
        F_Romaneio.free();
        module::libExit();
    }

    QTemporaryDir dir;
    QString pasta;
    std::unique_ptr<platform::data::Session> sessao;
    QSqlDatabase host;
};

} // namespace

TEST_F(ListagemDemo, PlatesStatusesAndNamesPrintWholeAtAReadableSize)
{
    TF_Romaneio& f = abreCadastro();
    ASSERT_GT(listados(f), 0);
    confereListagem(f, QDir(fx.folder()).filePath(QStringLiteral("romaneios.pdf")), listados(f));
}

TEST_F(ListagemDiaGerado, PlatesStatusesAndNamesPrintWholeAtAReadableSize)
{
    TF_Romaneio& f = abreCadastro();
    ASSERT_GT(listados(f), 40) << "a day of manifests, pages of them";
    confereListagem(f, dir.filePath(QStringLiteral("romaneios.pdf")), listados(f));
}
