// The module's frame: hand-over of the host's session, the register's clock check, the session set-up of
// the module's own connections, and the exit.
#include "FrameFixture.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal.h"
#include "base/TF_PesquisaGlobal2.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/TF_PesquisaGlobal5Report.h"
#include "frame/EntryPoints.h"
#include "frame/TF_Erro.h"
#include "frame/U_TORVA.h"
#include "module/StartUp.h"
#include "orders/RomaneioRefaturamentoLink.h"
#include "platform/i18n/FormTranslator.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>

using platform::ui::DialogScript;

namespace {

// Inserts one row of the table from which DBSync takes the hand-over. N_VALUE sets the order of
// the resulting parameters and C_VALUE holds the value.
void seed(test::DbFixture& fx, const QString& name, int order, const QString& value)
{
    fx.insert(QStringLiteral("TORVA.TORVA_SESSION"),
              {{QStringLiteral("NAME"), name}, {QStringLiteral("N_VALUE"), order}, {QStringLiteral("C_VALUE"), value}});
}

} // namespace

TEST_F(FrameTest, DBSyncTakesTheHandOverRowsAndSetsTheLanguage)
{
    // Inserted with the orders 3, 1, 2 and 4, so that a list in insertion order would differ from
    // the expected one.
    seed(fx, QStringLiteral("*BDE*DEFAULT COMPANY"), 3, QStringLiteral("2"));
    seed(fx, QStringLiteral("*BDE*SERVER NAME"), 1, fx.folder());
    seed(fx, QStringLiteral("*BDE*LANGUAGE"), 2, QStringLiteral("3"));
    seed(fx, QStringLiteral("OTHER ROW"), 0, QStringLiteral("kept"));
    // The marker is removed wherever it stands in the name and not only at the front, so this row
    // becomes XY.
    seed(fx, QStringLiteral("*BDE*X*BDE*Y"), 4, QStringLiteral("twice"));

    QWidget form;
    form.setObjectName(QStringLiteral("F_Teste"));
    platform::i18n::StringTable table;
    table.caption(QStringLiteral("F_Teste"), QStringLiteral("Romaneios"), QStringLiteral("Romaneos"),
                  QStringLiteral("Manifests"));
    // Attached before the hand-over, so that the title shows whether DBSync's language change
    // reaches a form that already exists.
    new platform::i18n::FormTranslator(&form, table);

    frame::DBSync(&host);

    const QStringList expected{QStringLiteral("SERVER NAME=") + fx.folder(), QStringLiteral("LANGUAGE=3"),
                               QStringLiteral("DEFAULT COMPANY=2"), QStringLiteral("XY=twice")};
    EXPECT_EQ(DataModule_Library->Database1.params(), expected);
    // DBSync deletes the rows it has taken and leaves the one without the marker.
    EXPECT_EQ(column(QStringLiteral("SELECT NAME FROM TORVA.TORVA_SESSION")), QStringList{QStringLiteral("OTHER ROW")});
    EXPECT_EQ(platform::i18n::activeLanguage(), 3);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Manifests"));
    EXPECT_TRUE(DataModule_Library->Database1.isAdopted());
    EXPECT_EQ(UsuarioAtual(), test::DbFixture::defaultUser());

    // A second call finds no rows: no parameters, Portuguese.
    frame::DBSync(&host);
    // The parameters are replaced, not added to, and a missing LANGUAGE row sets the language back
    // to 1 instead of keeping 3.
    EXPECT_TRUE(DataModule_Library->Database1.params().isEmpty());
    EXPECT_EQ(platform::i18n::activeLanguage(), 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Romaneios"));
}

TEST_F(FrameTest, LanguageParameter)
{
    const struct {
        const char* value;
        int language;
    } cases[] = {{"3", 3}, {"2", 2}, {"1", 1}, {"inglês", 1}, {"", 1}, {"9", 1}};
    for (const auto& c : cases) {
        // Starts from 2, so that falling back to 1 is a visible change and not just the language
        // left as it was.
        platform::i18n::LanguageDispatcher::instance().setLanguage(2);
        seed(fx, QStringLiteral("*BDE*LANGUAGE"), 1, QString::fromUtf8(c.value));
        frame::DBSync(&host);
        EXPECT_EQ(platform::i18n::activeLanguage(), c.language) << c.value;
        // Qt's own dialogs speak it too.
        const char* const cancela[] = {"Cancelar", "Cancelar", "Cancel"};
        // Indexed by the language less one: 1 and 2 give Cancelar, 3 gives Cancel.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(cancela[c.language - 1]))
            << c.value;
    }
}

TEST_F(FrameTest, DBSyncInstallsTheErrorWindowAndAdoptingRunsNoSetUp)
{
    // Counted after the fixture's own set-up, so only calls made by the hand-over would raise the
    // number.
    const int before = calls().size();
    frame::DBSync(&host);
    EXPECT_EQ(calls().size(), before);

    DialogScript script;
    QString caption;
    script.modal([&](QDialog& d) {
        caption = d.windowTitle();
        return 1;
    });
    // The guard catches the exception and shows it in F_Erro, with the ORA-20001 prefix removed
    // from the text.
    platform::ui::guard([] { throw std::runtime_error("ORA-20001: Pedido bloqueado"); });
    EXPECT_EQ(caption, QStringLiteral("Mensagem"));
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), QStringLiteral("Pedido bloqueado"));
}

// ---- the register's clock check ----

// A plain form in place of the manifests' register, which sits above the frame.
class RegisterTest : public FrameTest, public frame::RegisterScreen {
protected:
    // The base set-up comes first because it fills host, which DBSync needs.
    void SetUp() override
    {
        FrameTest::SetUp();
        frame::DBSync(&host);
        frame::links().registerScreen = this;
    }
    // Deletes a register that is still open before the module ends. If it has already been freed
    // the QPointer is null, and deleting null does nothing.
    void TearDown() override
    {
        delete created.data();
        FrameTest::TearDown();
    }
    // The caller gets the form to manage; the QPointer only watches it and turns null when the
    // form is destroyed.
    platform::ui::Form* create() override
    {
        auto* form = new platform::ui::Form;
        form->setWindowTitle(QStringLiteral("Romaneios"));
        created = form;
        return form;
    }
    QPointer<platform::ui::Form> created;
};

TEST_F(RegisterTest, ModalRegisterOpensWithinThreeHoursOfTheServerClock)
{
    // The limit is inclusive: 0.125 day is exactly three hours and still opens, while 1/86400 day
    // more, one second, is refused.
    const struct {
        double offsetDays;
        bool opens;
    } cases[] = {{0, true}, {0.125, true}, {0.125 + 1.0 / 86400, false}, {1, false}};
    for (const auto& c : cases) {
        suitedb::setClockOffset(c.offsetDays);
        // A new script for each case, so that shown() holds one dialog: the register or the
        // warning.
        DialogScript script;
        if (c.opens)
            script.modal(1);
        else
            script.answer(platform::ui::Answer::Ok);
        frame::executa_romaneio(true);
        ASSERT_EQ(script.shown().size(), 1);
        if (c.opens) {
            EXPECT_EQ(script.last().type, platform::ui::DialogType::Modal) << c.offsetDays;
        } else {
            EXPECT_EQ(script.last().text,
                      QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
            EXPECT_EQ(script.last().kind, platform::ui::MsgKind::Warning);
        }
        EXPECT_TRUE(created.isNull()) << "the register is freed";
    }
}

TEST_F(RegisterTest, ModelessRegisterNeverChecksTheClock)
{
    // Two days is far past the limit, so a clock check would show its warning here.
    suitedb::setClockOffset(2);
    DialogScript script;
    frame::executa_romaneio(false);
    EXPECT_TRUE(script.shown().isEmpty());
    // Unlike the modal register, this one outlives the call; TearDown deletes it.
    ASSERT_FALSE(created.isNull());
    EXPECT_TRUE(created->isVisible());
}

// ---- the session set-up of the module's own connections ----

TEST_F(FrameTest, OwnConnectionRunsTheSessionSetUp)
{
    const struct {
        const char* company; // nullptr: no such parameter
        qint64 expected;
    } cases[] = {{"2", 2}, {nullptr, 1}, {"abc", 1}};
    for (const auto& c : cases) {
        const int before = calls().size();
        platform::data::Session own;
        // A fresh list for each case, so that one case's company does not carry over to the next.
        QStringList params = fx.params();
        if (c.company)
            params << QStringLiteral("DEFAULT COMPANY=") + QString::fromUtf8(c.company);
        own.setParams(params);
        // Added before open(), because the set-up runs when the connection is made.
        own.afterConnect.add([](platform::data::Session& s) { DataModule_Library->Database1AfterConnect(s); });
        own.open();
        // Only the calls logged since this case began, in the order they ran: first the language
        // parameters, then the company.
        EXPECT_EQ(calls().mid(before), (QStringList{QStringLiteral("TORVA.SET_NLS_PARAMETERS"),
                                                    QStringLiteral("TORVA.PKG_TORVA.SET_EMPRESA")}));
        // The company falls back to 1 both without the parameter and when its text is not a
        // number.
        EXPECT_EQ(own.selectValue(QStringLiteral("select TORVA.PKG_TORVA.Get_Empresa from dual")).toLongLong(),
                  c.expected);
    }
}

TEST(RoleStatement, PasswordComesFromTheSetting)
{
    EXPECT_EQ(TDataModule_Library::roleStatement(QString()), QStringLiteral("SET ROLE TORVA_USER"));
    EXPECT_EQ(TDataModule_Library::roleStatement(QStringLiteral("s3gr3d0")),
              QStringLiteral("SET ROLE TORVA_USER IDENTIFIED BY \"s3gr3d0\""));
    // The password stands between double quotes in the statement. This one contains a quote, which
    // would end it early, so an exception is thrown instead.
    EXPECT_THROW(TDataModule_Library::roleStatement(QStringLiteral("x\" ; DROP")), std::runtime_error);
}

// ---- exit ----

TEST_F(FrameTest, LibExitFreesTheGlobalsInOrderAndEndsTheModule)
{
    // The fixture has started only the frame. It is ended first so that module::startUp can start
    // the whole module, which also sets the links checked below.
    frame::libExit();
    module::startUp();
    EXPECT_NE(frame::links().registerScreen, nullptr);
    EXPECT_NE(frame::links().inconsistencyScreen, nullptr);
    EXPECT_NE(orders::romaneioRefaturamento(), nullptr);
    QStringList freed;
    // Notes the object's name when it is destroyed. The global is captured by reference and read
    // at that moment: it must already be null, or the entry becomes "F_Erro still set" and the
    // list no longer matches.
    const auto watch = [&](QObject* object, auto& global, const char* name) {
        ASSERT_NE(object, nullptr) << name;
        QObject::connect(object, &QObject::destroyed, [&freed, &global, name] {
            freed << (global ? QStringLiteral("%1 still set").arg(QLatin1String(name)) : QLatin1String(name));
        });
    };
    watch(F_PesquisaGlobal, F_PesquisaGlobal, "F_PesquisaGlobal");
    watch(F_PesquisaGlobal2, F_PesquisaGlobal2, "F_PesquisaGlobal2");
    watch(F_PesquisaGlobal5, F_PesquisaGlobal5, "F_PesquisaGlobal5");
    watch(F_PesquisaGlobal5Report, F_PesquisaGlobal5Report, "F_PesquisaGlobal5Report");
    watch(F_Erro, F_Erro, "F_Erro");
    watch(DataModule_Library, DataModule_Library, "DataModule_Library");
    frame::DBSync(&host);

    module::libExit();
    // The order counts as well: the search windows go first, then the error window, and the data
    // module last.
    EXPECT_EQ(freed, (QStringList{QStringLiteral("F_PesquisaGlobal"), QStringLiteral("F_PesquisaGlobal2"),
                                  QStringLiteral("F_PesquisaGlobal5"), QStringLiteral("F_PesquisaGlobal5Report"),
                                  QStringLiteral("F_Erro"), QStringLiteral("DataModule_Library")}));
    EXPECT_EQ(frame::moduleState(), frame::ModuleState::Exited);
    // After the exit the entry points throw; they do not start the module again.
    EXPECT_THROW(frame::DBSync(&host), std::runtime_error);
    EXPECT_THROW(frame::executa_romaneio(false), std::runtime_error);
    EXPECT_THROW(frame::ex_Impressao_Frete_CTRC_Colmisto(nullptr), std::runtime_error);
    EXPECT_THROW(module::requireRunning(), std::runtime_error);
    EXPECT_THROW(UsuarioAtual(), std::runtime_error);
    EXPECT_EQ(frame::links().registerScreen, nullptr);
    EXPECT_EQ(orders::romaneioRefaturamento(), nullptr);

    // The error window is gone: errors go to the plain box again.
    DialogScript script;
    script.answer(platform::ui::Answer::Ok);
    platform::ui::guard([] { throw std::runtime_error("depois"); });
    EXPECT_EQ(script.last().type, platform::ui::DialogType::Message);
}

TEST_F(FrameTest, FreightPrintEditionsAreNotBuiltYet)
{
    // EXPECT_THROW would check only the type. Catching the exception lets the test read its
    // message too, and FAIL reports a call that returns normally.
    try {
        frame::ex_impressao_frete_ctrc_druvane(nullptr);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("Druvane")));
    }
}

TEST(Localizer, LoadsTheSecondLanguageOfTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    const struct {
        const char* content;
        const char* expected;
    } cases[] = {
        {"[PTB]\nsGridNoDataInfo=Sem dados\n[ENU]\nsGridNoDataInfo=No data\n", "No data"}, // file order
        {"[PTB]\nsGridNoDataInfo=Sem dados\n", "Sem dados"}, // one language: the index is clamped
    };
    for (const auto& c : cases) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        // Closed before loading, so that the buffered text has been written when the localizer
        // reads the file.
        f.close();
        frame::Localizer localizer;
        // Before a file is loaded, the text passed as the second argument comes back.
        EXPECT_EQ(localizer.text(QStringLiteral("sGridNoDataInfo"), QStringLiteral("x")), QStringLiteral("x"));
        ASSERT_TRUE(localizer.loadFromFile(file));
        // Counts from 0, so 1 asks for the second section, ENU in the first case; with PTB alone,
        // index 0 is used.
        localizer.setLanguageIndex(1);
        localizer.setActive(true);
        EXPECT_EQ(localizer.text(QStringLiteral("sGridNoDataInfo")), QString::fromUtf8(c.expected));
    }
    EXPECT_FALSE(frame::Localizer().loadFromFile(dir.filePath(QStringLiteral("missing.ini"))));
}

TEST_F(FrameTest, TheHandOverPasswordLeavesNoCopyInTheDatabaseFiles)
{
    const QByteArray password = "Senha-Unica-8Zq4";
    seed(fx, QStringLiteral("*BDE*USER NAME"), 1, test::DbFixture::defaultUser());
    seed(fx, QStringLiteral("*BDE*PASSWORD"), 2, QString::fromLatin1(password));
    frame::DBSync(&host);
    // Makes sure the password was handed over at all; otherwise its absence from the files would
    // prove nothing.
    ASSERT_TRUE(
        DataModule_Library->Database1.params().contains(QStringLiteral("PASSWORD=") + QString::fromLatin1(password)));

    // While the host still runs, as a local user or a process killed now would find the files.
    const QFileInfoList files = QDir(fx.folder()).entryInfoList(QDir::Files);
    // With no files the loop below would pass without checking anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& f : files) {
        QFile file(f.absoluteFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        // Searches the raw bytes, so a remnant of the deleted row counts as much as a live one.
        EXPECT_FALSE(file.readAll().contains(password)) << f.fileName().toStdString();
        // Group and others may neither read nor write; the owner's permissions are not looked at.
        EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0)
            << f.fileName().toStdString();
    }
}
