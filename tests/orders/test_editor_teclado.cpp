// The order editor driven from the keyboard: Alt+G with the cursor still in a control that holds an edit,
// and Enter, which moves on from a field and stays in a memo.
#include "EditorFieldsFixture.h"

#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QComboBox>

#include <functional>

using platform::ui::Answer;

class EditorTecladoTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        // The freight tab and its modalities; a delivery date a few days ahead is allowed.
        fx.execScript(
            QStringLiteral("INSERT INTO TORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES "
                           "(0, 'Emitente'), (1, 'Destinatário'), (3, 'Próprio Remetente'), (9, 'Sem Frete');"
                           "UPDATE TORVA_VEN.PARAMETROS SET UTILIZA_FRETE_PEDIDO = 1, VERSAO_XML_NFE = '4.00', "
                           "DIAS_MAXIMO_ENTREGA = 30;"
                           "UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZA_FRETE_PEDIDO = 1;"));
    }

    QString gravado(const char* expressao)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10")
                         .arg(QString::fromUtf8(expressao)))
            .toString();
    }

    // The tab of the control to the front, with a click on it.
    QWidget* naFrente(const char* nome)
    {
        QWidget* w = c(nome);
        screentest::showPageOf(w);
        return w;
    }
};

// Alt+G with the cursor still in the control that holds an edit: the order is saved with it.
TEST_F(EditorTecladoTest, SaveByAcceleratorStoresThePendingEditOfTheOtherKindsOfControl)
{
    const QString entrega = hoje.addDays(3).toString(QStringLiteral("dd/MM/yyyy"));
    const struct Caso {
        const char* kind;
        std::function<void()> edit; // leaves the cursor in the control
        const char* column;
        QString stored;
    } casos[] = {
        {"number",
         [this] { screentest::typeInto(naFrente("edtValorFrete"), QStringLiteral("25,5")); },
         "VALOR_FRETE", QStringLiteral("25.5")},
        {"date",
         [&] {
             screentest::click(c<QCheckBox>("CheckBox1"));
             screentest::typeInto(c("AdrockDBDateTimeEdit1"), QString(entrega).remove(u'/'));
         },
         "TO_CHAR(DATA_ENTREGA, 'DD/MM/YYYY')", entrega},
        {"combo",
         [this] {
             auto* combo = static_cast<QComboBox*>(naFrente("dblkModalidadeFrete"));
             screentest::chooseComboEntry(combo, QStringLiteral("3 - Próprio Remetente"));
         },
         "CODIGO_MODALIDADE_FRETE", QStringLiteral("3")},
        {"check box",
         [this] {
             auto* box = static_cast<QCheckBox*>(naFrente("chkCobrarFrete"));
             box->setFocus(Qt::TabFocusReason);
             screentest::press(box, Qt::Key_Space, QStringLiteral(" "));
             screentest::settle();
         },
         "COBRAR_FRETE_VENDA", QStringLiteral("0")},
    };
    basetest::Script script;
    pedido(10, {{"FECHADO", 0}, {"CODIGO_MODALIDADE_FRETE", 0}, {"COBRAR_FRETE_VENDA", 1}, {"VALOR_FRETE", 10}});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.kind);
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "CA");
        screentest::activate(ed);
        caso.edit();
        script.answer(Answer::No); // "Fechar o pedido?"
        screentest::pressAccelerator('G');
        EXPECT_FALSE(ed.isVisible()) << (script.shown().isEmpty() ? std::string() : script.last().text.toStdString());
        EXPECT_EQ(gravado(caso.column), caso.stored);
        fecha();
    }
}

// Enter in a field moves on to the next control, and what was typed is in the order; in a memo it breaks the
// line. Alt+G then saves both.
TEST_F(EditorTecladoTest, EnterMovesOnFromAFieldAndBreaksTheLineInAMemo)
{
    basetest::Script script;
    pedido(10, {{"FECHADO", 0}});
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "CA");
    screentest::activate(ed);

    QWidget* numero = naFrente("DBEdit12");
    screentest::typeInto(numero, QStringLiteral("PC-77"));
    screentest::pressEnter();
    EXPECT_FALSE(numero->hasFocus());
    EXPECT_EQ(campo("PEDIDO_CLIENTE")->asString(), "PC-77");

    QWidget* memo = naFrente("DBMemo5");
    screentest::typeInto(memo, QStringLiteral("Ligar"));
    screentest::pressEnter();
    screentest::type(screentest::focused(), QStringLiteral("antes"));
    EXPECT_TRUE(memo->hasFocus());

    script.answer(Answer::No); // "Fechar o pedido?"
    screentest::pressAccelerator('G');
    EXPECT_FALSE(ed.isVisible()) << (script.shown().isEmpty() ? std::string() : script.last().text.toStdString());
    EXPECT_EQ(gravado("PEDIDO_CLIENTE"), "PC-77");
    EXPECT_EQ(gravado("OBSERVACAO_PEDIDO"), "Ligar\nantes");
}
