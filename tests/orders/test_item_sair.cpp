// Leaving the item editor while its close is refused: the item of demo order 8963 is exported indirectly and
// its notes cover 70 of its 100 kg, so "&Sair" (a click, or Alt+S with the cursor still in a field) shows the
// export refusal once and the editor stays open with what was typed, still being edited.
#include "EditorDemoFixture.h"

#include "orders/item/ExportacaoItem.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"

#include <QDialog>
#include <QTabWidget>
#include <QToolButton>

using platform::ui::Answer;

namespace {

class ItemSairTest : public EditorDemoTest {
protected:
    // The refusals of the export notes among what the script showed.
    static int recusas(const basetest::Script& script)
    {
        int n = 0;
        for (const auto& d : script.shown())
            n += d.text.startsWith(QStringLiteral("Atenção! Na aba exportação, a quantidade informada"));
        return n;
    }
    static QString drawnback()
    {
        return F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->fieldByName(QStringLiteral("NUMERO_DRAWNBACK"))
            ->asString();
    }
};

} // namespace

TEST_F(ItemSairTest, ARefusedLeaveShowsItsRefusalOnceAndKeepsWhatWasTyped)
{
    TF_DigitacaoPedidoDetalhe& ed = abreNoEditor(8963, hoje(), false, true);
    basetest::Script script;
    bool aberto = false;
    script.modal([&](QDialog& dialog) {
        auto& f = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(dialog);
        screentest::activate(f);
        screentest::showPageOf(f.TabSheetExport);
        QWidget* campo = f.Exportacao->edtDrawnback;

        struct Saida {
            bool acelerador; // Alt+S with the cursor still in the field, else a click on "&Sair"
            const char* digitado;
        };
        for (const Saida s : {Saida{false, "DB-1"}, Saida{true, "DB-12"}}) {
            SCOPED_TRACE(s.acelerador ? "Alt+S" : "a click on Sair");
            const int antes = recusas(script);
            screentest::typeInto(campo, QString::fromLatin1(s.digitado));
            script.answer(Answer::Ok);
            if (s.acelerador)
                screentest::pressAccelerator('S');
            else
                screentest::click(f.B_Sair);
            EXPECT_EQ(recusas(script) - antes, 1);
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->isEditing());
            EXPECT_EQ(f.Exportacao->edtDrawnback->text(), QString::fromLatin1(s.digitado));
        }
        // Typing goes on, and leaving the field puts it into the item being edited.
        screentest::typeInto(campo, QStringLiteral("DB-123"));
        screentest::pressTab();
        EXPECT_EQ(drawnback(), "DB-123");
        aberto = f.isVisible();

        // With the notes covering the item the editor leaves, its typing dropped.
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 100 "
                                     "WHERE ID_ITEM_PEDIDO_EXPORTACAO = 5901;"));
        script.answer(Answer::No); // "Dados alterados. Deseja gravar o registro?"
        screentest::click(f.B_Sair);
        EXPECT_FALSE(f.isVisible());
        return 0;
    });
    screentest::click(ed.findChild<QToolButton*>(QStringLiteral("B_Altera")));
    EXPECT_TRUE(aberto);
    EXPECT_EQ(script.last().text, "Dados alterados. Deseja gravar o registro?");
    platform::data::Query q(&fx.session());
    q.setSqlText(
        QStringLiteral("SELECT NUMERO_DRAWNBACK FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 89631"));
    q.open();
    EXPECT_NE(q.field(0)->asString(), "DB-123");
}
