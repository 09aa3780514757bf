// The item editor's export tab on the demo order 8963: 100 kg of picanha exported indirectly, with 70 kg
// already referenced to one purchase note; the other note is added through the export dialog.
#include "ItemSideFixture.h"

#include "orders/item/ExportacaoItem.h"
#include "orders/item/TF_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "platform/Abort.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>

using otest::digita;
using platform::data::Query;
using platform::ui::Answer;

namespace {

// Runs the export tab on its own, outside the item editor, on a query that holds the one demo
// item. Each test must call ConfiguraExportacao before it uses the notes.
class ExportacaoTest : public OrdersDemoTest {
protected:
    void SetUp() override
    {
        OrdersDemoTest::SetUp();
        item = std::make_unique<Query>(&fx.session());
        item->setSqlText(QStringLiteral(
            "SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, NUMERO_DRAWNBACK "
            "FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 89631"));
        item->open();
        aba = std::make_unique<ExportacaoItem>();
        aba->ligaItem(item.get());
        screentest::activate(*aba);
    }
    void TearDown() override
    {
        // The tab goes first because it was handed a bare pointer to the query, and the query goes
        // before the base tear-down because it works on the fixture's session.
        aba.reset();
        item.reset();
        OrdersDemoTest::TearDown();
    }

    // Fills the export dialog as a user does and saves; whether it stayed open.
    static platform::ui::DialogScript::ModalRun nota(const QString& re, const QString& chave, const QString& quantidade,
                                                     bool* aberto = nullptr, QString* documento = nullptr)
    {
        // The texts are captured by copy, so the function returned can run later. The two optional
        // results are captured as pointers, and their variables must live until the dialog has
        // closed.
        return [=](QDialog& dialog) {
            auto& d = dynamic_cast<TF_DigitacaoPedidoDetalheProdutoExportacao&>(dialog);
            basetest::activate(d);
            // The note's key goes in first, since it fills the document and the supplier that are
            // read next. An empty key or R.E. leaves that field as it is, which is how an existing
            // note gets a new quantity only.
            if (!chave.isEmpty())
                digita(d.edtNotaEntrada, chave);
            if (documento)
                *documento = d.edtDocumento->text() + "/" + d.edtFornecedor->text();
            if (!re.isEmpty())
                digita(d.edtNumeroRE, re);
            digita(d.edtQuantidadeExportada, quantidade);
            screentest::click(d.B_Grava);
            basetest::settle();
            // Read after the save has settled: still visible means that the dialog refused to
            // close.
            if (aberto)
                *aberto = d.isVisible();
            return 1;
        };
    }
    // The check's refusal.
    QString recusa()
    {
        basetest::Script script;
        script.answer(Answer::Ok);
        EXPECT_THROW(aba->validaQuantidadeExpIndireta(false), platform::Abort);
        // If no message appeared the result is an empty text, so the caller's comparison fails
        // plainly instead of asking for an entry that does not exist.
        return script.shown().isEmpty() ? QString() : script.last().text;
    }
    void aceita()
    {
        // No answer is queued here, because an accepted quantity raises no message.
        basetest::Script script;
        EXPECT_NO_THROW(aba->validaQuantidadeExpIndireta(false));
    }

    // Declared before the tab, so it also outlives it when the members are destroyed in reverse
    // order.
    std::unique_ptr<Query> item;
    std::unique_ptr<ExportacaoItem> aba;
};

} // namespace

// The setting works the opposite way to what its name suggests: with 0 the tab appears for
// category 5963, with 1 it is hidden. Category 1 has no tab in either case tried with 0.
TEST_F(ExportacaoTest, TheTabFollowsTheConfigurationAndTheCategory)
{
    const struct {
        int utiliza;
        int categoria;
        bool aba, indireta;
    } casos[] = {{0, 5963, true, true}, {1, 5963, false, false}, {0, 1, false, false}};
    for (const auto& c : casos) {
        fx.execScript(QStringLiteral("UPDATE TORVA.CONFIG_TORVA SET UTILIZA_EXPORTACAO = %1;").arg(c.utiliza));
        const ExportacaoItem::Configuracao r = aba->ConfiguraExportacao(c.categoria);
        EXPECT_EQ(r.aba, c.aba) << c.utiliza << " " << c.categoria;
        EXPECT_EQ(r.indireta, c.indireta);
        // isVisibleTo asks whether the box would show if the tab did, so it follows the box's own
        // setting.
        EXPECT_EQ(aba->gbNotaReferenciada->isVisibleTo(aba.get()), c.indireta);
    }
    // The loop ends on a category without the tab, so the export category is set again before the
    // notes are read.
    aba->ConfiguraExportacao(5963);
    EXPECT_EQ(aba->Q_ItemPedidoExportacao->recordCount(), 1);
    EXPECT_EQ(aba->GridNotas->cellText(0, "FORNECEDOR"), "5901-Frigorífico Pantanal Ltda");
    EXPECT_EQ(aba->GridNotas->cellText(0, "QUANTIDADE"), "80,000");
    // The total counts the 70 kg referenced for this item, not the 80 in the quantity column.
    EXPECT_EQ(aba->GridNotas->summaryText(0), " 70,000");
    aba->AtualizaRotulos();
    EXPECT_EQ(aba->lblpesoexpr->text(), "Quilos");
    EXPECT_EQ(aba->lblQuantExpt->text(), "100");
}

// The notes' sum is compared with the item's 100 kg down to the gram. 70 is too little, 70 +
// 30.0004 = 100.0004 passes because the excess is under a gram, and 70 + 30.001 = 100.001 is
// refused.
TEST_F(ExportacaoTest, NotesMustCoverTheItemsKilosToTheGram)
{
    aba->ConfiguraExportacao(5963);
    EXPECT_EQ(recusa(),
              "Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a quantidade "
              "do item do Pedido! Quantidade exportada:70, Quantidade do pedido:100.  Por Favor verifique!");
    {
        // A note without R.E. stays in the dialog; an entry that is no export purchase is refused on leaving.
        basetest::Script script;
        bool aberto = false;
        script.modal(nota(QString(), QStringLiteral("59002"), QStringLiteral("30"), &aberto));
        // Answers are used in the order they are queued. The dialog itself is entry 0 of what was
        // shown, so the message about the R.E. is entry 1.
        script.answer(Answer::Ok);
        script.answer(Answer::No);
        screentest::click(aba->B_IncluiNota);
        EXPECT_TRUE(aberto);
        EXPECT_EQ(script.shown().at(1).text, "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! "
                                             "Por favor verifique!");
    }
    {
        basetest::Script script;
        QString documento;
        script.modal(nota(QStringLiteral("2612345679"), QStringLiteral("59002"), QStringLiteral("30,0004"), nullptr,
                          &documento));
        screentest::click(aba->B_IncluiNota);
        EXPECT_EQ(documento, "4410/5902-Cooperativa Carnes do Sul");
    }
    EXPECT_EQ(aba->Q_ItemPedidoExportacao->recordCount(), 2);
    aceita();
    {
        // Reads the saved row directly. The material was never typed, so it must have been filled
        // in from the note.
        Query q(&fx.session());
        q.setSqlText("SELECT CODIGO_MATERIAL, NUMERO_RE FROM TORVA_VEN.ITEM_PEDIDO_EXPORTACAO "
                     "WHERE SEQUENCIAL_ITEM_PEDIDO = 89631 AND SEQUENCIAL_NOTA_ENTRADA = 59002");
        q.open();
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.field(0)->asInteger(), 1);
        EXPECT_EQ(q.field(1)->asString(), "2612345679");
    }
    // Moves to the note just added, because B_AlteraNota edits the current row.
    aba->Q_ItemPedidoExportacao->last();
    {
        basetest::Script script;
        script.modal(nota(QString(), QString(), QStringLiteral("30,001")));
        screentest::click(aba->B_AlteraNota);
    }
    EXPECT_EQ(recusa(),
              "Atenção! Na aba exportação, a quantidade informada que será exportada está maior que a quantidade "
              "do item do Pedido! Quantidade exportada:100,001, Quantidade do pedido:100.  Por Favor verifique!");
    // A closed order is not checked.
    basetest::Script script;
    // The sum is still a gram too high here, so only the argument true keeps the check from
    // refusing.
    EXPECT_NO_THROW(aba->validaQuantidadeExpIndireta(true));
}

TEST_F(ExportacaoTest, AKeyOfANoteThatIsNoExportPurchaseIsRefused)
{
    aba->ConfiguraExportacao(5963);
    // Changed before the dialog opens, so that the key 59002 no longer leads to an export
    // purchase.
    fx.execScript(QStringLiteral("UPDATE TORVA_MAT.ITEM_ENTRADA SET CODIGO_NATUREZA_OPERACAO = 1102 "
                                 "WHERE SEQUENCIAL_NOTA_ENTRADA = 59002;"));
    basetest::Script script;
    QString documento;
    script.modal([&](QDialog& dialog) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalheProdutoExportacao&>(dialog);
        basetest::activate(d);
        digita(d.edtNotaEntrada, QStringLiteral("59002"));
        // The refused key leaves the focus in its field and the document blank, ready for another
        // key.
        EXPECT_EQ(QApplication::focusWidget(), d.edtNotaEntrada);
        documento = d.edtDocumento->text();
        // Goes on in the same dialog with a valid key, by calling the function that nota returns.
        // This shows that a refusal does not block the entry.
        return nota(QStringLiteral("1"), QStringLiteral("59001"), QStringLiteral("1"))(dialog);
    });
    script.answer(Answer::Ok);
    screentest::click(aba->B_IncluiNota);
    EXPECT_EQ(
        script.shown().at(1).text,
        "Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!");
    EXPECT_EQ(documento, "");
    // The demo's own note and the one entered after the refusal; the refused key added nothing.
    EXPECT_EQ(aba->Q_ItemPedidoExportacao->recordCount(), 2);
}
