// The manifest detail driven from the keyboard with the cursor in a field: Enter moves on (memos too), the
// pop-up's Ctrl+S saves, Ins saves and starts a new manifest, Esc leaves, F3 in a look-up field opens its
// search, a tab's accelerator brings its tab to the front.
#include "DetalheTela.h"

#include "manifests/TF_Romaneio.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "platform/data/Query.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using mtest::Script;
using screentest::control;

class DetalheTecladoTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        ManifestsTest::SetUp();
        fx.execScript(QStringLiteral("INSERT INTO TORVA.CONFIG_TORVA (FORMA_FATURAMENTO) VALUES ('N');"));
        romaneio(10);
    }
    void TearDown() override
    {
        F_Romaneio_Detalhe.free();
        ManifestsTest::TearDown();
    }

    void abre(Script& script, const std::function<void(TF_Romaneio_Detalhe&)>& corpo)
    {
        TF_Romaneio& f = F_Romaneio ? *F_Romaneio : abreCadastro();
        mtest::abreDetalhe(script, f, 10, [&](TF_Romaneio_Detalhe& d) {
            screentest::activate(d);
            corpo(d);
        });
    }
    QString gravado(const char* coluna)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10")
                         .arg(QLatin1String(coluna)))
            .toString();
    }
};

// Enter leaves a field with its value in the manifest, and leaves a memo without breaking its line; Alt+G
// then saves both.
TEST_F(DetalheTecladoTest, EnterMovesOnFromAFieldAndAMemoAndAltGSavesBoth)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        QWidget* placa = control(d, "DBEdit11");
        screentest::typeInto(placa, QStringLiteral("ABC1234"));
        screentest::pressEnter();
        EXPECT_FALSE(placa->hasFocus());
        EXPECT_EQ(F_Romaneio->Registro.Q_Romaneio->fieldByName(QStringLiteral("PLACA_CARRETA"))->asString(),
                  "ABC1234");

        QWidget* memo = control(d, "DBMemo1");
        screentest::typeInto(memo, QStringLiteral("frágil"));
        screentest::pressEnter();
        EXPECT_FALSE(memo->hasFocus());

        screentest::pressAccelerator('G');
        EXPECT_FALSE(d.isVisible()) << (script.shown().isEmpty() ? std::string() : script.last().text.toStdString());
    });
    EXPECT_EQ(gravado("PLACA_CARRETA"), "ABC1234");
    EXPECT_EQ(gravado("OBSERVACOES"), "frágil");
}

// Ctrl+S saves with the pending edit of the field the cursor is in; Esc leaves.
TEST_F(DetalheTecladoTest, CtrlSSavesThePendingEditAndEscLeaves)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        screentest::typeInto(control(d, "DBEdit11"), QStringLiteral("XYZ9876"));
        screentest::press(screentest::focused(), Qt::Key_S, QStringLiteral("s"), Qt::ControlModifier);
        screentest::settle();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(gravado("PLACA_CARRETA"), "XYZ9876");

    abre(script, [&](TF_Romaneio_Detalhe& d) {
        QWidget* campo = control(d, "DBEdit11");
        QTest::mouseClick(campo, Qt::LeftButton, {}, campo->rect().center());
        screentest::settle();
        ASSERT_TRUE(campo->hasFocus());
        screentest::press(campo, Qt::Key_Escape);
        screentest::settle();
        EXPECT_FALSE(d.isVisible());
    });
}

// Ins with the cursor in a field saves the manifest with the field's pending edit and starts a new one.
TEST_F(DetalheTecladoTest, InsSavesThePendingEditAndStartsANewManifest)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        screentest::typeInto(control(d, "DBEdit11"), QStringLiteral("NOV0001"));
        screentest::press(screentest::focused(), Qt::Key_Insert);
        screentest::settle();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(F_Romaneio->Registro.Q_Romaneio->state(), platform::data::DatasetState::Insert);
    });
    EXPECT_EQ(gravado("PLACA_CARRETA"), "NOV0001");
}

// F3 in each look-up field opens the search of its button; a cancelled search changes nothing.
TEST_F(DetalheTecladoTest, F3InALookupFieldOpensItsSearch)
{
    const char* const campos[] = {"DBEdit2", "DBEdit4", "DBEdit5", "DBEdit6", "DBE_Entregador2",
                                  "DBEdit7", "edt_SetorEntrega", "DBEdit13"};
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        for (const char* nome : campos) {
            SCOPED_TRACE(nome);
            QWidget* campo = control(d, nome);
            screentest::showPageOf(campo);
            QTest::mouseClick(campo, Qt::LeftButton, {}, campo->rect().center());
            screentest::settle();
            ASSERT_TRUE(campo->hasFocus());
            QString aberta;
            script.modal([&](QDialog& busca) {
                aberta = busca.objectName();
                return int(QDialog::Rejected);
            });
            screentest::press(campo, Qt::Key_F3);
            screentest::settle();
            EXPECT_TRUE(aberta.startsWith(u"F_PesquisaGlobal")) << aberta.toStdString(); // one of the search dialogs
        }
    });
}

// A tab's accelerator, pressed with the cursor in the header's date, brings that tab to the front.
TEST_F(DetalheTecladoTest, TabAcceleratorsWithTheCursorInAField)
{
    const struct {
        char letter;
        const char* page;
        const char* from; // the page in front before the key
    } casos[] = {{'C', "TabSheetCarga", "TabSheet1"}, {'E', "TabSheet1", "TabSheetCarga"}};
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        auto* abas = control<QTabWidget>(d, "PageControl1");
        for (const auto& c : casos) {
            SCOPED_TRACE(c.letter);
            mtest::clicaAba(d, c.from);
            QWidget* data = control(d, "DBDateEdit1");
            QTest::mouseClick(data, Qt::LeftButton, {}, data->rect().center());
            screentest::settle();
            ASSERT_TRUE(data->hasFocus());
            screentest::pressAccelerator(c.letter);
            EXPECT_EQ(abas->currentWidget()->objectName(), QString::fromLatin1(c.page));
        }
    });
}

// Letters typed into a number are refused when the field is left, and the cursor stays; Esc there, pressed as
// a person does, puts the field's value back without the error again and leaves the detail open; Tab then
// moves on.
TEST_F(DetalheTecladoTest, EscInARefusedNumberPutsBackItsValueAndTabMovesOn)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        QWidget* pesagem = control(d, "DBEdit13");
        screentest::typeInto(pesagem, QStringLiteral("abc"));
        QString erro;
        script.modal([&](QDialog& janela) {
            erro = janela.findChild<QPlainTextEdit*>()->toPlainText();
            return 0;
        });
        screentest::pressTab();
        ASSERT_TRUE(pesagem->hasFocus());
        const qsizetype mostrados = script.shown().size();
        ASSERT_EQ(script.last().text, QStringLiteral("TF_Erro"));
        EXPECT_TRUE(erro.contains(QStringLiteral("abc"))) << erro.toStdString();

        QTest::keyClick(pesagem, Qt::Key_Escape);
        screentest::settle();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(control<QLineEdit>(d, "DBEdit13")->text(), QString());
        EXPECT_EQ(script.shown().size(), mostrados);
        screentest::pressTab();
        EXPECT_FALSE(pesagem->hasFocus());
        EXPECT_EQ(script.shown().size(), mostrados);
    });
}
