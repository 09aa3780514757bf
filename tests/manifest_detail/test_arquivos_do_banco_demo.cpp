// On the demo database, a file of the database that fails under a screen is named in the error window, in
// the user's language: the disk full under the detail's save (what was typed stays) and under the load
// assembly's "Adiciona", a damaged page of a schema file under the register's search.
#include "DetalheTela.h"

#include "frame/TF_Erro.h"
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio.h"
#include "platform/i18n/Language.h"
#include "platform/ui/DataGrid.h"
#include "support/FullDisk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <sqlite3.h>

#include <map>

using mtest::Script;
using screentest::control;

namespace {

// Every file of the folder with a digest of its bytes.
std::map<QString, QByteArray> digests(const QString& folder)
{
    std::map<QString, QByteArray> out;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files)) {
        QFile in(f.absoluteFilePath());
        if (in.open(QIODevice::ReadOnly))
            out[f.fileName()] = QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
    }
    return out;
}

// The error window's message, read when it shows; the window is closed with OK.
void leErro(Script& script, QString& mostrado)
{
    script.modal([&mostrado](QDialog&) {
        mostrado = F_Erro->Memo1->toPlainText();
        return 1;
    });
}

class DiscoCheioDemo : public mtest::RegistroDemoTest {
protected:
    static void SetUpTestSuite() { test::watchDisks(); }
    void TearDown() override
    {
        F_Romaneio_Detalhe_Pedido_Romaneio.free();
        mtest::RegistroDemoTest::TearDown();
        platform::i18n::LanguageDispatcher::instance().setLanguage(1);
    }
    QString arquivo(const char* nome) const { return QDir(fx.folder()).filePath(QString::fromLatin1(nome)); }
};

} // namespace

TEST_F(DiscoCheioDemo, TheDetailsSaveNamesTheFileWhoseDiskIsFullAndKeepsWhatWasTyped)
{
    Script script;
    QString mostrado;
    abre(script, 1001, [&](TF_Romaneio_Detalhe& d) {
        screentest::activate(d);
        auto* placa = control<QLineEdit>(d, "DBEdit11");
        screentest::typeInto(placa, QStringLiteral("QLR9Z99"));
        leErro(script, mostrado);
        const auto antes = digests(fx.folder());
        {
            test::FullDisk cheio(fx.folder());
            screentest::pressAccelerator('G');
        }
        EXPECT_EQ(digests(fx.folder()), antes);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(placa->text(), "QLR9Z99");
        EXPECT_TRUE(F_Romaneio->Registro.Q_Romaneio->isEditing());
        script.answer(platform::ui::Answer::No); // leaving unsaved, once the disk is free again
    });
    EXPECT_EQ(mostrado, "O disco do arquivo de banco de dados " + arquivo("TORVA_VEN.db") + " está cheio.");
}

TEST_F(DiscoCheioDemo, TheLoadAssemblysAddNamesTheFileWhoseDiskIsFullInTheUsersLanguage)
{
    platform::i18n::LanguageDispatcher::instance().setLanguage(platform::i18n::Spanish);
    Script script;
    QString mostrado;
    bool adicionou = false;
    abre(script, 1001, [&](TF_Romaneio_Detalhe& d) {
        script.modal([&](QDialog&) {
            TF_Romaneio_Detalhe_Pedido_Romaneio& f = *F_Romaneio_Detalhe_Pedido_Romaneio;
            screentest::activate(f);
            if (f.Q_Pedido_Disponivel->viewRowCount() == 0) {
                ADD_FAILURE() << "no order to add";
                return 0;
            }
            screentest::showPageOf(f.View_Disponiveis);
            screentest::clickRow(f.View_Disponiveis, 0);
            const int pedido = f.Q_Pedido_Disponivel->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asInteger();
            leErro(script, mostrado);
            const auto antes = digests(fx.folder());
            {
                test::FullDisk cheio(fx.folder());
                screentest::click(f.b_adiciona);
            }
            EXPECT_EQ(digests(fx.folder()), antes);
            adicionou = fx.session()
                            .selectValue(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM TORVA_VEN.PEDIDO WHERE "
                                                        "SEQUENCIAL_PEDIDO = %1")
                                             .arg(pedido))
                            .toInt()
                        == 1001;
            return 0;
        });
        auto* montagem = control<QToolButton>(d, "B_MontagemCarga");
        screentest::showPageOf(montagem);
        screentest::click(montagem);
    });
    // The file named is the one whose write failed first: the order's, or the main file that the save's
    // write lock takes with it; either lies on the full disk.
    EXPECT_TRUE(mostrado == "El disco del archivo de base de datos " + arquivo("TORVA_VEN.db") + " está lleno."
                || mostrado == "El disco del archivo de base de datos " + arquivo("main.db") + " está lleno.")
        << mostrado.toStdString();
    EXPECT_FALSE(adicionou);
}

namespace {

class PaginaDanificadaDemo : public ManifestsDemoTest {
protected:
    void TearDown() override
    {
        ManifestsDemoTest::TearDown();
        platform::i18n::LanguageDispatcher::instance().setLanguage(1);
    }

    // The first page of the table's tree overwritten, as a failing disk or another program may leave it.
    void danificaPagina(const QString& file, const char* tabela)
    {
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        int pagina = 0;
        int tamanho = 0;
        ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_prepare_v2(
            db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE name = ?", -1, &st,
            nullptr);
        sqlite3_bind_text(st, 1, tabela, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) {
            pagina = sqlite3_column_int(st, 0);
            tamanho = sqlite3_column_int(st, 1);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        ASSERT_GT(pagina, 1);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(pagina - 1) * tamanho));
        f.write(QByteArray(tamanho, '\x5a'));
    }
};

} // namespace

TEST_F(PaginaDanificadaDemo, TheRegisterNamesTheDamagedFileInTheUsersLanguage)
{
    const QString vendas = QDir(fx.folder()).filePath(QStringLiteral("TORVA_VEN.db"));
    danificaPagina(vendas, "ROMANEIO");
    platform::i18n::LanguageDispatcher::instance().setLanguage(platform::i18n::English);
    const QString esperado = "The database file " + vendas + " is damaged.";

    Script script;
    QString aoMostrar, aoLocalizar;
    leErro(script, aoMostrar);
    F_Romaneio.assign(new TF_Romaneio());
    F_Romaneio->show();
    mtest::settle();
    EXPECT_EQ(aoMostrar, esperado);

    leErro(script, aoLocalizar);
    screentest::click(F_Romaneio->B_Localiza);
    EXPECT_EQ(aoLocalizar, esperado);
}
