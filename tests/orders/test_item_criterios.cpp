// The item editor's shipping criteria on the demo orders: 8962 sells 10 loose alcatras with a criterion
// of 6, 8963 sells picanha by weight, 8964's item belongs to the FIFO campaign. Driven through the
// criteria buttons and the criterion dialog.
#include "ItemSideFixture.h"

#include "orders/item/CriteriosExpedicaoItem.h"
#include "orders/item/TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QDialog>
#include <QRadioButton>

using otest::digita;
using platform::data::Query;
using platform::ui::Answer;
using Criterio = TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

namespace {

// The LEFT JOINs keep the item's row when it has no sales order or slaughter destination. The two
// descriptions are selected with it because the tab fills them in after a code is typed.
const char* const kItemSql =
    "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, I.TIPO_UNIDADE_MEDIDA, I.ID_CAMPANHA_FIFO, "
    "I.PERMITE_CARREGAR_PRODUCAO_DIA, I.DESATIVAR_CONTRATO, I.ID_ORDEM_VENDA, O.DESCRICAO DESC_ORDEM_VENDA, "
    "I.ID_DESTINO_ABATE, D.DESCRICAO DESCRICAO_DESTINO_ABATE "
    "FROM TORVA_VEN.ITEM_PEDIDO I LEFT JOIN TORVA_VEN.ORDEM_VENDA O ON O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA "
    "LEFT JOIN TORVA_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = I.ID_DESTINO_ABATE "
    "WHERE I.SEQUENCIAL_ITEM_PEDIDO = %1";

// Runs the criteria tab on its own, with the fixture in the place of the item editor: it owns the
// item's dataset and supplies the save the tab asks for.
class CriteriosTest : public OrdersDemoTest {
protected:
    void abreItem(int seq)
    {
        item = std::make_unique<Query>(&fx.session());
        item->setSqlText(QString::fromLatin1(kItemSql).arg(seq));
        item->setCachedUpdates(true);
        item->open();
        aba = std::make_unique<CriteriosExpedicaoItem>();
        // The item is linked and the save callback set before the criteria are read; the FIFO
        // adjustment comes after that, on top of what was read.
        aba->ligaItem(item.get());
        aba->GravaItem = [this] {
            // Goes back to edit after the post, so the item stays open for further changes; the
            // counter lets a test see how often the tab asked for a save.
            ++gravacoes;
            item->post();
            item->edit();
        };
        aba->AtualizaCriterios();
        aba->AjustaCriterioFifo();
        screentest::activate(*aba);
    }
    void TearDown() override
    {
        // The tab goes first because it was given a raw pointer to the item, and both go before
        // the base fixture is torn down.
        aba.reset();
        item.reset();
        OrdersDemoTest::TearDown();
    }

    // The dialog's run: types the quantity (and the batch, when asked) and saves.
    static platform::ui::DialogScript::ModalRun grava(const QString& quantidade, bool* aberto = nullptr,
                                                      const QString& lote = {})
    {
        // Captured by copy, since the run is called after grava has returned. aberto is copied as
        // a pointer, so the bool it points to must live until the click that opens the dialog
        // returns.
        return [=](QDialog& dialog) {
            auto& d = dynamic_cast<Criterio&>(dialog);
            basetest::activate(d);
            if (!lote.isEmpty())
                digita(d.edtNumeroLote, lote);
            digita(d.edtQuantidade, quantidade);
            screentest::click(d.B_Grava);
            basetest::settle();
            // Still visible after the save button means the save was refused.
            if (aberto)
                *aberto = d.isVisible();
            return 1;
        };
    }
    // Packs a stored row into one text: quantity, criterion, batch or '-', 'com' or 'sem' for a
    // start date, and user. 6:P:-:com:QUILLORA is a quantity of 6 under P, with no batch and with
    // a date. Ordering by id keeps the lists comparable.
    QStringList criterios(int seq)
    {
        QStringList out;
        Query q(&fx.session());
        q.setSqlText(
            QStringLiteral("SELECT QUANTIDADE || ':' || CRITERIO || ':' || NVL(NUMERO_LOTE, '-') || ':' || "
                           "CASE WHEN DATA_INICIAL IS NULL THEN 'sem' ELSE 'com' END || ':' || USUARIO_CRIACAO "
                           "FROM TORVA_VEN.CRITERIO_EXPEDICAO WHERE SEQUENCIAL_ITEM_PEDIDO = %1 "
                           "ORDER BY ID_CRITERIO_EXPEDICAO")
                .arg(seq));
        for (q.open(); !q.eof(); q.next())
            out << q.field(0)->asString();
        return out;
    }

    std::unique_ptr<Query> item;
    std::unique_ptr<CriteriosExpedicaoItem> aba;
    int gravacoes = 0;
};

} // namespace

// All three buttons answer with a message in place of their action, so the automatic criterion of
// 50 must still be the one row at the end. Yes is the one button offered, so there is nothing to
// choose.
TEST_F(CriteriosTest, FifoItemsAndAutomaticCriteriaRefuseManualChanges)
{
    abreItem(89641);
    EXPECT_FALSE(aba->rbDataProducao->isEnabled());
    EXPECT_TRUE(aba->rbDataProducao->isChecked());
    const struct {
        QToolButton* botao;
        const char* texto;
    } casos[] = {
        {aba->B_Adiciona, "Para a campanha FIFO o critério de Expedição será incluido automaticamente!"},
        {aba->B_Altera, "Critério de Expedição incluido automaticamente, não será possível Alterar !"},
        {aba->B_Exclui, "Critério de Expedição incluido automaticamente, não será possível Excluir !"},
    };
    for (const auto& caso : casos) {
        basetest::Script script;
        script.answer(Answer::Yes);
        screentest::click(caso.botao);
        EXPECT_EQ(script.last().text, caso.texto);
        EXPECT_EQ(script.last().buttons, platform::ui::MsgButtons::Yes);
    }
    EXPECT_EQ(criterios(89641), (QStringList{"50:P:-:com:QUILLORA"}));
}

// The sum over the item's criteria is tested against its 10 units, starting from a stored 6: 5
// more gives 11 and is refused, 4 more gives 10 and passes, as the limit itself is allowed.
TEST_F(CriteriosTest, UnitCriteriaMayNotExceedTheItemsUnits)
{
    abreItem(89621);
    item->edit(); // the item is saved before the dialog opens
    EXPECT_FALSE(aba->rbDataValidade->isEnabled());
    EXPECT_FALSE(aba->DBGrid1->isColumnVisible("QUANTIDADE"));
    {
        basetest::Script script;
        bool aberto = false;
        // Queued in the order the windows appear: the dialog, the warning raised by its save, then
        // the question on leaving. The dialog is entry 0 of shown(), so the warning is at 1.
        script.modal(grava("5", &aberto));
        script.answer(Answer::Ok);
        script.answer(Answer::No); // leaving the dialog discards the criterion
        screentest::click(aba->B_Adiciona);
        EXPECT_TRUE(aberto);
        EXPECT_EQ(script.shown().at(1).text,
                  "Quantidade do critério(11) deve ser menor ou igual a quantidade do Pedido(10)!!\r\n\r\n"
                  "Obs: Aqui é considerado a quantidade da composição do produto.");
        EXPECT_EQ(gravacoes, 1);
    }
    {
        basetest::Script script;
        script.modal(grava("4"));
        screentest::click(aba->B_Adiciona);
    }
    EXPECT_EQ(criterios(89621), (QStringList{"6:P:-:com:QUILLORA", "4:P:-:com:QUILLORA"}));
    EXPECT_EQ(aba->Q_CriterioExpedicao->recordCount(), 2);

    // 6 - 6 + 10 against 10 would pass alone; with the 4 it is 14.
    aba->Q_CriterioExpedicao->first();
    {
        basetest::Script script;
        script.modal(grava("10"));
        script.answer(Answer::Ok);
        script.answer(Answer::No);
        screentest::click(aba->B_Altera);
        EXPECT_EQ(script.shown().at(1).text.left(26), "Quantidade do critério(14)");
    }
    // The last row is the 4. With it gone, the same change of 6 to 10 that gave 14 totals 10 and
    // is accepted.
    aba->Q_CriterioExpedicao->last();
    {
        basetest::Script script;
        script.answer(Answer::Yes);
        screentest::click(aba->B_Exclui);
    }
    aba->Q_CriterioExpedicao->first();
    {
        basetest::Script script;
        script.modal(grava("10"));
        screentest::click(aba->B_Altera);
    }
    EXPECT_EQ(criterios(89621), (QStringList{"10:P:-:com:QUILLORA"}));
}

// A quantity of 1000 is saved without being compared with the item's. The batch is required
// instead: the first save fails for lack of it and the dialog stays open for the second.
TEST_F(CriteriosTest, WeightItemsTakeBatchCriteriaWithoutTheQuantityTest)
{
    abreItem(89631);
    EXPECT_TRUE(aba->rbDataProducao->isEnabled());
    EXPECT_TRUE(aba->DBGrid1->isColumnVisible("QUANTIDADE"));
    basetest::Script script;
    bool aberto = false;
    script.modal([&](QDialog& dialog) {
        auto& d = dynamic_cast<Criterio&>(dialog);
        basetest::activate(d);
        EXPECT_FALSE(d.pnlData->isVisible());
        digita(d.edtQuantidade, "1000");
        screentest::click(d.B_Grava); // no batch yet
        aberto = d.isVisible();
        digita(d.edtNumeroLote, "L-2024-07");
        screentest::click(d.B_Grava);
        return 1;
    });
    script.answer(Answer::Ok);
    screentest::click(aba->B_Adiciona);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(script.shown().at(1).text, "Número do Lote dev ser Preenchido.");
    EXPECT_EQ(criterios(89631), (QStringList{"1000:L:L-2024-07:sem:QUILLORA"}));
    // A criterion is stored now, so the choice of its kind is locked.
    EXPECT_FALSE(aba->rbDataProducao->isEnabled());
}

// Each refused window leaves the dialog open and is then dropped, so the one row at the end comes
// from the last run. That run keeps the dates the dialog proposes, which shows that they pass the
// same checks.
TEST_F(CriteriosTest, TheDialogChecksTheDateWindow)
{
    abreItem(89631);
    screentest::click(aba->rbDataValidade);
    const struct {
        const char* inicial;
        const char* final_;
        const char* texto;
    } casos[] = {
        {"", "10/01/2025", "Data Inicial Deve Ser Preenchida."},
        {"10/01/2025", "", "Data Final Deve Ser Preenchida."},
        {"10/01/2025", "09/01/2025", "Data Inicial Deve Ser Menor Que a Data Final"},
    };
    for (const auto& caso : casos) {
        basetest::Script script;
        script.modal([&](QDialog& dialog) {
            auto& d = dynamic_cast<Criterio&>(dialog);
            basetest::activate(d);
            EXPECT_TRUE(d.pnlData->isVisible());
            EXPECT_EQ(d.edtDataInicial->date(), QDate::currentDate());
            // An empty text clears the date the dialog proposed, which is today for the start.
            d.edtDataInicial->setText(QString::fromLatin1(caso.inicial));
            d.edtDataFinal->setText(QString::fromLatin1(caso.final_));
            screentest::click(d.B_Grava);
            EXPECT_TRUE(d.isVisible());
            return 2;
        });
        script.answer(Answer::Ok);
        script.answer(Answer::No);
        screentest::click(aba->B_Adiciona);
        EXPECT_EQ(script.shown().at(1).text, caso.texto);
        EXPECT_EQ(script.shown().at(1).kind, platform::ui::MsgKind::Information);
    }
    basetest::Script script;
    script.modal(grava("30"));
    screentest::click(aba->B_Adiciona);
    EXPECT_EQ(criterios(89631), (QStringList{"30:V:-:com:QUILLORA"}));
}

// Leaving a code field looks up its description and puts it in the item's dataset. An inactive
// destination is refused with a message, its code is cleared and the focus goes back to the field.
TEST_F(CriteriosTest, SlaughterDestinationAndSalesOrderFieldsReadTheirDescriptions)
{
    abreItem(89621);
    aba->HabilitaControles(false, true);
    basetest::activate(*aba);
    item->edit();
    digita(aba->edtOrdemVenda, "2");
    EXPECT_EQ(item->fieldByName("DESC_ORDEM_VENDA")->asString(), "Venda para entrega futura");
    digita(aba->dbedtDestinoAbate, "1");
    EXPECT_EQ(item->fieldByName("DESCRICAO_DESTINO_ABATE")->asString(), "Mercado interno");
    {
        // Destination 2 is inactive.
        basetest::Script script;
        script.answer(Answer::Ok);
        digita(aba->dbedtDestinoAbate, "2");
        EXPECT_EQ(script.last().text, "Destino Abate não cadastrado ou inativo!");
        // The 1 typed before isn't put back: a refused code leaves the destination empty.
        EXPECT_TRUE(item->fieldByName("ID_DESTINO_ABATE")->isNull());
        EXPECT_EQ(QApplication::focusWidget(), aba->dbedtDestinoAbate);
    }
    // Switching the sales-order check off clears the order of an item being edited.
    screentest::click(aba->chkDesativarContrato);
    EXPECT_FALSE(aba->edtOrdemVenda->isEnabled());
    EXPECT_FALSE(aba->b_OrdemVenda->isEnabled());
    EXPECT_TRUE(item->fieldByName("ID_ORDEM_VENDA")->isNull());
    EXPECT_TRUE(item->fieldByName("DESC_ORDEM_VENDA")->isNull());
    screentest::click(aba->chkDesativarContrato);
    EXPECT_TRUE(aba->edtOrdemVenda->isEnabled());

    // An expedited item locks the tab; the panel follows the user's right.
    aba->HabilitaControles(true, false);
    EXPECT_FALSE(aba->B_Adiciona->isEnabled());
    EXPECT_FALSE(aba->dbedtDestinoAbate->isEnabled());
    // isVisibleTo asks whether the panel itself is hidden within the tab, whatever the state of
    // the tab's own window.
    EXPECT_FALSE(aba->pnlDesativarValidacaoOrdemVenda->isVisibleTo(aba.get()));
}
