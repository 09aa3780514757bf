// The detail's certificates and attachments driven as a user does: certificates added, typed and deleted,
// each row written at once; files attached several at a time, deleted and opened from their local copy.
#include "DetalheTela.h"
#include "support/ManifestsFixture.h"

#include "frame/Globals.h"
#include "frame/TF_Erro.h"
#include "manifests/AnexoArquivo.h"
#include "manifests/RomaneioDetalheAnexos.h"
#include "manifests/RomaneioDetalheCertificados.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Detalhe_Anexo.h"
#include "platform/data/DateConv.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlDriver>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <sqlite3.h>

#include <chrono>
#include <thread>

using mtest::clica;
using mtest::Script;
using platform::ui::Answer;
using platform::ui::DialogType;
using platform::ui::MsgKind;
using screentest::control;

namespace {

// Takes the files handed to the desktop instead of opening them.
class Abertos : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by the name given here, so abre has to stay a slot that takes a QUrl;
    // renaming it alone would still compile and lose the files.
    Abertos() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
    ~Abertos() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList arquivos;
public Q_SLOTS:
    void abre(const QUrl& url) { arquivos << url.toLocalFile(); }
};

// An empty result stands for an empty file as well as for one that cannot be opened, so a
// comparison proves something only when the expected bytes are not empty.
QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another program's write lock on a file of the database, taken as SQLite takes it for a write.
class OutroGravador {
public:
    explicit OutroGravador(const QString& arquivo)
    {
        EXPECT_EQ(sqlite3_open_v2(arquivo.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
        // hold nobody back.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // The order matters: the thread still uses db_, so it is joined before the last rollback and
    // the close. Destroying a joinable std::thread would end the program.
    ~OutroGravador()
    {
        if (liberacao_.joinable())
            liberacao_.join();
        libera();
        sqlite3_close_v2(db_);
    }
    // May be called twice, as happens when the destructor follows an earlier release: ROLLBACK
    // without a transaction only returns an error, which is ignored here.
    void libera() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }
    // Returns at once and releases the lock from a thread, for a caller that is about to block.
    // Once per object: assigning over a thread that is still joinable calls std::terminate.
    void liberaDepois(std::chrono::milliseconds espera)
    {
        liberacao_ = std::thread([this, espera] {
            std::this_thread::sleep_for(espera);
            libera();
        });
    }

private:
    sqlite3* db_ = nullptr;
    std::thread liberacao_;
};

// The wait of the module's session for a file another connection holds.
void esperaDaSessao(int ms)
{
    // The driver's handle is a QVariant that holds a sqlite3*, hence the pointer to a pointer. The
    // new wait replaces the earlier one and stays on the connection until the next call, so a test
    // that shortens it has to put it back.
    sqlite3_busy_timeout(*static_cast<sqlite3* const*>(Data_Base().database().driver()->handle().constData()), ms);
}

// Every test starts from manifest 10, with certificates and attachments switched on for company 1
// and the temporary folder moved into the test's own directory. Rows can be prepared and checked
// with SQL through fx, past the screen, so a test can tell what was stored from what the detail
// merely shows.
class DocumentosTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        ManifestsTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        // TMPDIR is where Qt looks for the temporary folder on Unix, so the local copies of
        // attachments land under temp and go with it. The old value is kept for TearDown, as the
        // environment belongs to the whole process.
        tmpAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toUtf8());
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA.CONFIG_TORVA (FORMA_FATURAMENTO) VALUES ('N');"
            "UPDATE TORVA_VEN.PARAMETROS SET UTILIZA_CONTROLE_CSN = 1, ANEXAR_ARQUIVOS_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1;"));
        // "antes" is the stored text that the header tests compare with: it turns into "depois"
        // only when the header is really saved.
        romaneio(10, {{QStringLiteral("OBSERVACOES"), QStringLiteral("antes")}});
    }
    void TearDown() override
    {
        // The detail goes before the base class takes down what it works on. TMPDIR is restored
        // last, so it still points at temp while the base class cleans up.
        F_Romaneio_Detalhe.free();
        ManifestsTest::TearDown();
        qputenv("TMPDIR", tmpAnterior);
    }

    // Opens the detail of manifest 10 and runs `corpo` while it is shown.
    void abre(Script& script, const std::function<void(TF_Romaneio_Detalhe&)>& corpo)
    {
        mtest::abreDetalhe(script, F_Romaneio ? *F_Romaneio : abreCadastro(), 10, [&](TF_Romaneio_Detalhe& d) {
            screentest::activate(d);
            corpo(d);
        });
    }
    // Types a number on the certificate list: its first key starts a new row, whose cell takes the rest;
    // Enter ends the cell.
    static void digitaCertificado(TF_Romaneio_Detalhe& d, const QString& numero)
    {
        platform::ui::DataGrid* grade = d.Certificados->DBGrid2;
        grade->setFocus();
        settle();
        // "ABC 77" goes in as "A" to the grid and "BC 77" to the cell's editor, which exists only
        // after the first key. A one-character number leaves nothing for the second part, and
        // Enter follows directly.
        QTest::keyClicks(grade, numero.left(1));
        EXPECT_EQ(d.Certificados->Q_Certificado->state(), platform::data::DatasetState::Insert);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grade);
        QTest::keyClicks(editor, numero.mid(1));
        screentest::press(editor, Qt::Key_Return, QStringLiteral("\r"));
        settle();
    }
    void anexo(int id, const QString& nome, const QByteArray& bytes = "dados")
    {
        fx.insert(QStringLiteral("TORVA_VEN.ROMANEIO_ANEXO"), {{QStringLiteral("ID_ROMANEIO_ANEXO"), id},
                                                               {QStringLiteral("SEQUENCIAL_ROMANEIO"), 10},
                                                               {QStringLiteral("DESCRICAO"), QStringLiteral("Anexo")},
                                                               {QStringLiteral("NOME_ARQUIVO"), nome},
                                                               {QStringLiteral("ARQUIVO"), bytes}});
    }
    // A file of the test's own, outside the attachments' folder.
    QString arquivo(const QString& nome, const QByteArray& bytes)
    {
        QDir().mkpath(temp.path() + QStringLiteral("/origem"));
        const QString caminho = temp.path() + QStringLiteral("/origem/") + nome;
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return caminho;
    }
    // Runs the entry dialog: the files chosen, the description typed, then "&Grava".
    static void entrada(Script& script, const QStringList& arquivos, const QString& descricao)
    {
        // The handler runs later, on the click that opens the dialog, so the description is
        // captured by value. The files are queued apart and are taken when B_Anexo asks for them;
        // the caller still has to click SpeedButton1.
        script.modal([descricao](QDialog&) {
            clica(F_Romaneio_Detalhe_Anexo->B_Anexo);
            QTest::keyClicks(F_Romaneio_Detalhe_Anexo->edtDescricao, descricao);
            clica(F_Romaneio_Detalhe_Anexo->B_Grava);
            return 1;
        });
        script.files(arquivos);
    }
    std::unique_ptr<platform::data::Query> consulta(const QString& sql)
    {
        auto q = std::make_unique<platform::data::Query>(&fx.session());
        q->setSqlText(sql);
        q->open();
        return q;
    }
    // First column, one entry per row in the order the statement gives; no rows give an empty
    // list. Comparing the whole list checks the number of rows too.
    QVariantList coluna(const QString& sql)
    {
        QVariantList out;
        auto q = consulta(sql);
        for (q->first(); !q->eof(); q->next())
            out << q->field(0)->value();
        return out;
    }

    QTemporaryDir temp;
    QByteArray tmpAnterior;
};

} // namespace

// The last dot survives as the start of the extension; other dots, blanks, separators and the
// special characters in the table turn into one underscore each. In "x./../../y" the last dot is
// the eighth character, so the six between x and it become six underscores and the slash after it
// one more: "x______._y". A name with nothing usable left, ".." or empty, becomes "_".
TEST(AnexoArquivo, TheLocalNameKeepsTheExtensionAndStaysInTheFolder)
{
    const struct {
        const char* armazenado;
        const char* local;
    } casos[] = {
        {"relatório final.rev.pdf", "relatório_final_rev.pdf"},
        {"LEIAME", "LEIAME"},
        {"a*b?c|d:e<f>g\"h%i,j.txt", "a_b_c_d_e_f_g_h_i_j.txt"},
        {"x./../../y", "x______._y"},
        {"..\\..\\boot.ini", "______boot.ini"},
        {"linha\nquebrada\t.csv", "linha_quebrada_.csv"},
        {"..", "_"},
        {"", "_"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(manifests::anexo::nomeLocal(QString::fromUtf8(c.armazenado)), QString::fromUtf8(c.local))
            << c.armazenado;
    // Both given sizes fit (size + 5) × 1024: 100 gives 105 × 1024 = 107520 and 0 gives 5 × 1024 =
    // 5120. A missing size does not count as 0, it has a limit of its own, 4096.
    const struct {
        QVariant tamanho;
        int limite;
    } limites[] = {{100.0, 107520}, {0.0, 5120}, {QVariant(), 4096}};
    for (const auto& l : limites)
        EXPECT_EQ(manifests::anexo::limiteBlobKb(l.tamanho), l.limite) << l.tamanho.toString().toStdString();
}

TEST_F(DocumentosTest, BothTabsShowForTheCompanyThatUsesThem)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        auto* abas = control<QTabWidget>(d, "PageControl1");
        for (const char* aba : {"TabSheetCertificado", "TabSheetAnexos"}) {
            const int i = abas->indexOf(control<QWidget>(d, aba));
            EXPECT_TRUE(abas->isTabVisible(i)) << aba;
            EXPECT_TRUE(abas->isTabEnabled(i)) << aba;
        }
    });
}

// A number typed on the list starts a row of its own; it is written when posted, while the header waits
// for its own save.
TEST_F(DocumentosTest, ACertificateTypedOnTheListIsWrittenAtOnce)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetCertificado");
        platform::ui::DataGrid* grade = d.Certificados->DBGrid2;
        digitaCertificado(d, QStringLiteral("ABC 77"));
        // Enter in the (last) column adds the next row: the typed one is written.
        screentest::press(grade, Qt::Key_Return, QStringLiteral("\r"));
        settle();
        EXPECT_EQ(coluna(QStringLiteral("SELECT CERTIFICADO_SANITARIO_NACIONAL FROM TORVA_VEN.ROMANEIO_CERTIFICADO "
                                        "WHERE SEQUENCIAL_ROMANEIO = 10")),
                  QVariantList{QStringLiteral("ABC 77")});
        EXPECT_EQ(d.Certificados->Q_Certificado->state(), platform::data::DatasetState::Insert);
        // The new empty row is dropped by "&Grava", never stored.
        clica(d.B_Grava);
    });
    // One key, 1, covers two things: the typed row was stored, and the empty one that followed it
    // was not.
    EXPECT_EQ(coluna(QStringLiteral("SELECT ID_ROMANEIO_CERTIFICADO FROM TORVA_VEN.ROMANEIO_CERTIFICADO")),
              QVariantList{1});
}

TEST_F(DocumentosTest, TheCertificateKeyComesFromItsSequenceWithoutTheHeadersSave)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetCertificado");
        F_Romaneio->Registro.Q_Romaneio->fieldByName(QStringLiteral("OBSERVACOES"))
            ->setAsString(QStringLiteral("depois"));
        platform::ui::DataGrid* grade = d.Certificados->DBGrid2;
        digitaCertificado(d, QStringLiteral("9"));
        // F3 posts the row being typed.
        screentest::press(grade, Qt::Key_F3);
        settle();
        EXPECT_EQ(coluna(QStringLiteral("SELECT OBSERVACOES FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10")),
                  QVariantList{QStringLiteral("antes")});
    });
    // The three columns are joined into one text, so a single comparison checks key, manifest and
    // number: 1, 10 and 9. Being a list of one, it also rules out a second row.
    EXPECT_EQ(coluna(QStringLiteral("SELECT ID_ROMANEIO_CERTIFICADO || '/' || SEQUENCIAL_ROMANEIO || '/' || "
                                    "CERTIFICADO_SANITARIO_NACIONAL FROM TORVA_VEN.ROMANEIO_CERTIFICADO")),
              QVariantList{QStringLiteral("1/10/9")});
}

TEST_F(DocumentosTest, TheAddButtonSavesTheHeaderAndAnEmptyRowIsNeverStored)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetCertificado");
        F_Romaneio->Registro.Q_Romaneio->fieldByName(QStringLiteral("OBSERVACOES"))
            ->setAsString(QStringLiteral("depois"));
        clica(d.Certificados->btn_Adiciona);
        EXPECT_EQ(QApplication::focusWidget(), d.Certificados->DBGrid2);
        EXPECT_EQ(coluna(QStringLiteral("SELECT OBSERVACOES FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10")),
                  QVariantList{QStringLiteral("depois")});
        // A second add on the empty row drops it instead of storing it.
        clica(d.Certificados->btn_Adiciona);
        // Posting at this point must leave no row and no open edit, whatever state the second
        // click left behind.
        d.Certificados->Q_Certificado->post();
        EXPECT_FALSE(d.Certificados->Q_Certificado->isEditing());
        EXPECT_TRUE(d.Certificados->Q_Certificado->isEmpty());
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO_CERTIFICADO")).toInt(), 0);
}

// The header's save waits for another program's write on the manifests' file, as long as the session waits.
TEST_F(DocumentosTest, TheAddButtonWaitsForAnotherWriterAndSavesAfterIt)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetCertificado");
        F_Romaneio->Registro.Q_Romaneio->fieldByName(QStringLiteral("OBSERVACOES"))
            ->setAsString(QStringLiteral("depois"));
        OutroGravador outro(QDir(fx.folder()).filePath(QStringLiteral("TORVA_VEN.db")));
        // The click below blocks this thread while the session waits, so only another thread can
        // end the lock. 1500 ms is long enough for the save to meet the lock and shorter than the
        // wait.
        outro.liberaDepois(std::chrono::milliseconds(1500));
        clica(d.Certificados->btn_Adiciona);
        EXPECT_EQ(QApplication::focusWidget(), d.Certificados->DBGrid2);
    });
    EXPECT_EQ(coluna(QStringLiteral("SELECT OBSERVACOES FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10")),
              QVariantList{QStringLiteral("depois")});
}

// Held past the session's wait: the save is refused with the file named, and nothing is written.
TEST_F(DocumentosTest, TheAddButtonRefusedPastTheWaitNamesTheFileHeld)
{
    const QString arquivo = QDir(fx.folder()).filePath(QStringLiteral("TORVA_VEN.db"));
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetCertificado");
        F_Romaneio->Registro.Q_Romaneio->fieldByName(QStringLiteral("OBSERVACOES"))
            ->setAsString(QStringLiteral("depois"));
        // Cut to 300 ms so that the refusal comes soon; the lock below is not timed and outlasts
        // the wait.
        esperaDaSessao(300);
        OutroGravador outro(arquivo);
        QString mostrado;
        // Runs while the error form is up, after the save has given up. Releasing the lock earlier
        // could let the save succeed.
        script.modal([&](QDialog&) {
            mostrado = F_Erro->Memo1->toPlainText();
            outro.libera(); // only once the screen answered
            return 1;
        });
        clica(d.Certificados->btn_Adiciona);
        esperaDaSessao(10000);
        EXPECT_EQ(script.last().text, "TF_Erro");
        EXPECT_TRUE(mostrado.contains(QStringLiteral("O arquivo de banco de dados %1 está em uso").arg(arquivo)))
            << mostrado.toStdString();
    });
    EXPECT_EQ(coluna(QStringLiteral("SELECT OBSERVACOES FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10")),
              QVariantList{QStringLiteral("antes")});
}

TEST_F(DocumentosTest, DeletingACertificateAsksNothingAndAnEmptyListWarns)
{
    fx.insert(QStringLiteral("TORVA_VEN.ROMANEIO_CERTIFICADO"),
              {{QStringLiteral("ID_ROMANEIO_CERTIFICADO"), 5},
               {QStringLiteral("SEQUENCIAL_ROMANEIO"), 10},
               {QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"), QStringLiteral("CSN 1")}});
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetCertificado");
        ASSERT_EQ(d.Certificados->DBGrid2->rowCountInView(), 1);
        // The number of messages shown so far; an unchanged count after the click proves that no
        // question was asked. An answer is queued only for the second click, which warns.
        const int mostrados = int(script.shown().size());
        clica(d.Certificados->btn_excluir);
        EXPECT_EQ(int(script.shown().size()), mostrados);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO_CERTIFICADO")).toInt(), 0);
        script.answer(Answer::Ok);
        clica(d.Certificados->btn_excluir);
        EXPECT_EQ(script.last().text, QStringLiteral("Não existe nenhum registro para ser excluído!"));
        EXPECT_EQ(script.last().caption, QStringLiteral(".:: Advertência ::."));
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
    });
}

TEST_F(DocumentosTest, ThreeFilesAttachedAtOnceKeepTheirOrderAndBytes)
{
    // The length 11 is needed: "%PDF-1.4" is 8 bytes, followed by 0, 1 and 255, and without it
    // QByteArray would stop at the zero. The names run c, a, b, so a list sorted by name would not
    // pass for the order chosen.
    const QStringList arquivos{arquivo(QStringLiteral("c.pdf"), QByteArray("%PDF-1.4\0\x01\xff", 11)),
                               arquivo(QStringLiteral("a.txt"), "texto"),
                               arquivo(QStringLiteral("b sem extensao"), QByteArray(70000, 'x'))};
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetAnexos");
        entrada(script, arquivos, QStringLiteral("Documentos da carga"));
        clica(d.Anexos->SpeedButton1);
        EXPECT_EQ(d.Anexos->cxGridAnexos->rowCountInView(), 3);
        EXPECT_EQ(d.Anexos->cxGridAnexos->cellText(0, QStringLiteral("NOME_ARQUIVO")), QStringLiteral("c.pdf"));
    });
    auto q = consulta(
        QStringLiteral("SELECT ID_ROMANEIO_ANEXO, DESCRICAO, NOME_ARQUIVO, USUARIO, DATA_ARQUIVO, ARQUIVO "
                       "FROM TORVA_VEN.ROMANEIO_ANEXO WHERE SEQUENCIAL_ROMANEIO = 10 ORDER BY ID_ROMANEIO_ANEXO"));
    const QStringList nomes{QStringLiteral("c.pdf"), QStringLiteral("a.txt"), QStringLiteral("b sem extensao")};
    int i = 0;
    for (q->first(); !q->eof(); q->next(), ++i) {
        EXPECT_EQ(q->field(0)->asInteger(), i + 1);
        EXPECT_EQ(q->field(1)->asString(), QStringLiteral("Documentos da carga"));
        // value(i) gives an empty text past the end, so a fourth row would fail the comparison
        // instead of reading outside the list.
        EXPECT_EQ(q->field(2)->asString(), nomes.value(i));
        EXPECT_EQ(q->field(3)->asString(), test::DbFixture::defaultUser().toUpper());
        // Both sides are in days, so the tolerance of 1/24 is one hour.
        EXPECT_NEAR(platform::data::toDays(q->field(4)->value().toDateTime()), suitedb::serverNow(), 1.0 / 24);
        EXPECT_EQ(q->field(5)->asBytes(), conteudo(arquivos.value(i)));
    }
    // Without this a query with no rows would skip the loop and pass.
    EXPECT_EQ(i, 3);
}

TEST_F(DocumentosTest, AFailureOnTheLastFileAttachesNone)
{
    // The third path is never created, and it comes last: two good files are handled before the
    // failure, so a row left over from them would show that the batch is not undone.
    const QStringList arquivos{arquivo(QStringLiteral("a.txt"), "a"), arquivo(QStringLiteral("b.txt"), "b"),
                               temp.path() + QStringLiteral("/origem/apagado.txt")};
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetAnexos");
        entrada(script, arquivos, QStringLiteral("Lote"));
        script.modal([&](QDialog&) {
            EXPECT_TRUE(F_Erro->Memo1->toPlainText().contains(QStringLiteral("apagado.txt")));
            return 1;
        });
        clica(d.Anexos->SpeedButton1);
        EXPECT_EQ(script.last().text, "TF_Erro");
        EXPECT_EQ(d.Anexos->cxGridAnexos->rowCountInView(), 0);
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO_ANEXO")).toInt(), 0);
}

TEST_F(DocumentosTest, TheEntryDialogRefusesMissingInputAndItsExitAttachesNothing)
{
    const QString a = arquivo(QStringLiteral("a.txt"), "a");
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetAnexos");
        script.modal([&](QDialog&) {
            TF_Romaneio_Detalhe_Anexo& e = *F_Romaneio_Detalhe_Anexo;
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Romaneio - Detalhe - Anexo"));
            EXPECT_FALSE(e.B_Novo->isVisible());
            // Queued in the order the steps use them: Ok for the missing file, the choice for
            // B_Anexo, Ok for the missing description.
            script.answer(Answer::Ok).files({a}).answer(Answer::Ok);
            clica(e.B_Grava);
            EXPECT_EQ(script.last().text, QStringLiteral("Atenção! Selecione ao menos um arquivo!"));
            clica(e.B_Anexo);
            EXPECT_EQ(e.edtArquivo->text(), a);
            // Three blanks count as no description. The x typed later is added to them, and from
            // then on the entry would be complete, so leaving by B_Sair is what keeps it from
            // being attached.
            QTest::keyClicks(e.edtDescricao, QStringLiteral("   "));
            clica(e.B_Grava);
            EXPECT_EQ(script.last().text, QStringLiteral("Atenção! Informe o campo Descrição!"));
            EXPECT_EQ(script.last().kind, MsgKind::Warning);
            EXPECT_TRUE(e.isVisible());
            QTest::keyClicks(e.edtDescricao, QStringLiteral("x"));
            clica(e.B_Sair);
            return 2;
        });
        clica(d.Anexos->SpeedButton1);
        // Closed by the window itself, with a file and a description, it attaches nothing either.
        script.modal([&](QDialog&) {
            TF_Romaneio_Detalhe_Anexo& e = *F_Romaneio_Detalhe_Anexo;
            clica(e.B_Anexo);
            QTest::keyClicks(e.edtDescricao, QStringLiteral("x"));
            e.close();
            return 2;
        });
        script.files({a});
        clica(d.Anexos->SpeedButton1);
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO_ANEXO")).toInt(), 0);
}

TEST_F(DocumentosTest, DeletingAttachmentsAsksForTheRowsSelected)
{
    // With no row selected the current one is deleted, and the question is the same as for one
    // selected row; with three selected it gives their number. Of 4 rows, No leaves 4, one deleted
    // leaves 3 and three deleted leave 1.
    const struct {
        std::vector<int> selecionadas;
        Answer resposta;
        const char* pergunta;
        int restantes;
    } casos[] = {
        {{}, Answer::No, "Deseja excluir registro?", 4},
        {{}, Answer::Yes, "Deseja excluir registro?", 3},
        {{1}, Answer::Yes, "Deseja excluir registro?", 3},
        {{0, 2, 3}, Answer::No, "Deseja excluir 3 registros?", 4},
        {{0, 2, 3}, Answer::Yes, "Deseja excluir 3 registros?", 1},
    };
    for (const auto& c : casos) {
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.ROMANEIO_ANEXO;"));
        for (int id = 1; id <= 4; ++id)
            anexo(id, QStringLiteral("f%1.txt").arg(id));
        Script script;
        abre(script, [&](TF_Romaneio_Detalhe& d) {
            mtest::clicaAba(d, "TabSheetAnexos");
            platform::ui::DataGrid* grade = d.Anexos->cxGridAnexos;
            // Takes away a selection the grid may have on opening; the current row stays, and that
            // is what the cases without a selection delete.
            grade->clearSelection();
            for (int linha : c.selecionadas)
                grade->selectionModel()->select(grade->model()->index(linha, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            script.answer(c.resposta);
            clica(d.Anexos->SpeedButton2);
            EXPECT_EQ(script.last().text, QString::fromUtf8(c.pergunta));
            EXPECT_EQ(script.last().buttons, platform::ui::MsgButtons::YesNo);
            EXPECT_EQ(grade->rowCountInView(), c.restantes);
        });
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO_ANEXO")).toInt(), c.restantes)
            << c.pergunta;
        // Rows 0, 2 and 3 are keys 1, 3 and 4, so key 2 must be the one left; the count alone
        // would not tell a wrong row.
        if (c.selecionadas.size() == 3 && c.resposta == Answer::Yes) {
            EXPECT_EQ(coluna(QStringLiteral("SELECT ID_ROMANEIO_ANEXO FROM TORVA_VEN.ROMANEIO_ANEXO")),
                      QVariantList{2});
        }
        // The detail goes before the register it was opened from, and with both gone abre builds
        // new ones for the next case.
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

TEST_F(DocumentosTest, AClickOnTheFileNameOpensItsLocalCopy)
{
    const QByteArray pdf("%PDF-1.4 relatorio\n", 19);
    // One plain name and one that would climb out of the folder if joined to a path unchanged;
    // both copies have to end up in the same place.
    anexo(1, QStringLiteral("relatório final.rev.pdf"), pdf);
    anexo(2, QStringLiteral("x./../../y"), "fora");
    Abertos abertos;
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetAnexos");
        platform::ui::DataGrid* grade = d.Anexos->cxGridAnexos;
        const int coluna = grade->columnOf(QStringLiteral("NOME_ARQUIVO"));
        for (int linha : {0, 1}) {
            const QRect celula = grade->visualRect(grade->model()->index(linha, coluna));
            // visualRect is in the viewport's coordinates, so the click goes to the viewport and
            // not to the grid.
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
            settle();
        }
        EXPECT_FALSE(d.Anexos->DB_Anexos.isOpen());
    });
    const QString pasta = QDir::cleanPath(temp.path() + QStringLiteral("/QUILLORA"));
    ASSERT_EQ(abertos.arquivos.size(), 2);
    EXPECT_EQ(abertos.arquivos.at(0), pasta + QStringLiteral("/relatório_final_rev.pdf"));
    EXPECT_EQ(conteudo(abertos.arquivos.at(0)), pdf);
    EXPECT_EQ(QFileInfo(abertos.arquivos.at(1)).path(), pasta);
    // The copies are data; with any of the three execute bits set the desktop could start them as
    // programs.
    for (const QString& a : abertos.arquivos)
        EXPECT_FALSE(QFileInfo(a).permissions()
                     & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther))
            << a.toStdString();
}

TEST_F(DocumentosTest, AFileTheDesktopWouldRunIsSavedButNotOpened)
{
    // One shows by its extension that it can be run, the other hides a script's "#!" line under
    // .txt, so looking at the name alone would not be enough.
    anexo(1, QStringLiteral("atalho.desktop"), "[Desktop Entry]\nExec=sh -c true\n");
    anexo(2, QStringLiteral("leia.txt"), "#!/bin/sh\necho oi\n");
    Abertos abertos;
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetAnexos");
        platform::ui::DataGrid* grade = d.Anexos->cxGridAnexos;
        for (int linha : {0, 1}) {
            script.answer(Answer::Ok);
            screentest::clickRow(grade, linha, grade->columnOf(QStringLiteral("NOME_ARQUIVO")));
            settle();
            EXPECT_EQ(script.last().text,
                      QStringLiteral("Atenção! Este tipo de arquivo não pode ser aberto pelo sistema. "
                                     "Arquivo salvo em: ")
                          + QDir::cleanPath(temp.path() + QStringLiteral("/QUILLORA"))
                          + (linha == 0 ? QStringLiteral("/atalho.desktop") : QStringLiteral("/leia.txt")));
        }
    });
    EXPECT_TRUE(abertos.arquivos.isEmpty());
}

TEST_F(DocumentosTest, TheAttachmentsTabReadsTheListEachTimeItIsShown)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetAnexos");
        EXPECT_EQ(d.Anexos->cxGridAnexos->rowCountInView(), 0);
        // Added behind the screen's back while the tab is in front; the grid learns of it only by
        // reading again, which happens on the way back from TabSheet1.
        anexo(1, QStringLiteral("novo.txt"));
        mtest::clicaAba(d, "TabSheet1");
        mtest::clicaAba(d, "TabSheetAnexos");
        EXPECT_EQ(d.Anexos->cxGridAnexos->rowCountInView(), 1);
    });
}

#include "test_documentos.moc"

namespace {
// A Qt message handler is a plain function and cannot capture, so the list reaches it through this
// pointer. Null means that messages are dropped.
QStringList* avisosQt = nullptr;
// While installed it takes the place of Qt's own output, so the messages are collected and not
// printed.
void guardaAviso(QtMsgType, const QMessageLogContext&, const QString& texto)
{
    if (avisosQt)
        avisosQt->append(texto);
}
} // namespace

// Enter in a certificate's cell and, before it is handled, a tab change to the departure time: the tab change
// closes the cell, and the Enter that comes after finds nothing of its own to close. The number is written.
TEST_F(DocumentosTest, EnterInACellFollowedAtOnceByATabChangeClosesTheCellOnce)
{
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 1;"));
    Script script;
    QStringList avisos;
    avisosQt = &avisos;
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetCertificado");
        platform::ui::DataGrid* grade = d.Certificados->DBGrid2;
        grade->setFocus();
        settle();
        QTest::keyClicks(grade, QStringLiteral("A"));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grade);
        QTest::keyClicks(editor, QStringLiteral("B 12"));
        auto* abas = control<QTabWidget>(d, "PageControl1");
        // No settle() from here to the Enter in the time edit: Qt's item delegate handles Return
        // through a queued call, and running the events now would close the cell before the tab
        // changes, which is not the order under test.
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(0).center()); // Geral
        auto* hora = control<QLineEdit>(d, "Edt_HoraSaida");
        hora->setFocus(Qt::TabFocusReason);
        QTest::keyClick(hora, Qt::Key_Return);
        settle();
        EXPECT_EQ(abas->currentIndex(), 0);
        EXPECT_EQ(
            d.Certificados->Q_Certificado->fieldByName(QStringLiteral("CERTIFICADO_SANITARIO_NACIONAL"))->asString(),
            QStringLiteral("AB 12"));
    });
    // The old handler comes back first, then the pointer is cleared, as avisos is local and goes
    // with the test.
    qInstallMessageHandler(anterior);
    avisosQt = nullptr;
    // Qt's complaint when a view is asked to close or commit an editor it no longer has.
    for (const QString& aviso : avisos)
        EXPECT_FALSE(aviso.contains(QStringLiteral("does not belong to this view"))) << qPrintable(aviso);
}

// A new certificate row emptied in its cell is dropped when the cell is left: the row goes while its editor
// is being closed, and the grid closes that editor once, whichever way the user left it.
TEST_F(DocumentosTest, AnEmptiedNewRowIsDroppedAndItsCellClosedOnceHoweverItIsLeft)
{
    struct Saida {
        const char* como;
        std::function<void(TF_Romaneio_Detalhe&, QWidget* editor)> sai;
    };
    const std::vector<Saida> saidas = {
        {"Enter", [](TF_Romaneio_Detalhe&, QWidget* editor) { QTest::keyClick(editor, Qt::Key_Return); }},
        {"Tab", [](TF_Romaneio_Detalhe&, QWidget* editor) { QTest::keyClick(editor, Qt::Key_Tab); }},
        {"a click on another tab",
         [](TF_Romaneio_Detalhe& d, QWidget*) {
             QTabBar* barra = control<QTabWidget>(d, "PageControl1")->tabBar();
             QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(0).center());
         }},
    };
    Script script;
    QStringList avisos;
    avisosQt = &avisos;
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        // The three ways share one open detail, so each has to leave the list empty for the next.
        for (const Saida& saida : saidas) {
            SCOPED_TRACE(saida.como);
            // So a warning is charged to the way that caused it.
            avisos.clear();
            mtest::clicaAba(d, "TabSheetCertificado");
            platform::ui::DataGrid* grade = d.Certificados->DBGrid2;
            grade->setFocus();
            settle();
            QTest::keyClicks(grade, QStringLiteral("A"));
            ASSERT_EQ(d.Certificados->Q_Certificado->state(), platform::data::DatasetState::Insert);
            QWidget* editor = QApplication::focusWidget();
            ASSERT_NE(editor, grade);
            // Removes the one letter typed, so that the row is new, still open and empty when the
            // cell is left.
            QTest::keyClick(editor, Qt::Key_Backspace);
            saida.sai(d, editor);
            settle();
            EXPECT_NE(d.Certificados->Q_Certificado->state(), platform::data::DatasetState::Insert);
            EXPECT_EQ(grade->rowCountInView(), 0);
            for (const QString& aviso : avisos)
                EXPECT_FALSE(aviso.contains(QStringLiteral("closeEditor"))) << qPrintable(aviso);
        }
    });
    qInstallMessageHandler(anterior);
    avisosQt = nullptr;
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO_CERTIFICADO")).toInt(), 0);
}
