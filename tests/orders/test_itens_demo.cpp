// On the demo database every item of an order still being typed is changed as a user changes it: the order
// found by its number in the register's list (Enter opens it in the order editor), the item's row clicked
// and "Altera" pressed (the header is saved first), the item saved as it is in the item editor, with no
// refusal; the indirect export still short of its notes once they are completed. The demo's orders that show
// a refusal of the header's save stop at that refusal.
#include "EditorDemoFixture.h"
#include "ItemSideFixture.h"
#include "MensagensMostradas.h"

#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/item/ExportacaoItem.h"
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"
#include "orders/item/TF_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"

#include <QDialog>
#include <QLineEdit>
#include <QToolButton>

#include <map>

using platform::data::Query;

namespace {

// The register's list shows the order of that number alone, as its search finds it.
void procuraPedido(TF_DigitacaoPedido& lista, const QString& numero)
{
    screentest::chooseComboEntry(lista.findChild<QComboBox*>(QStringLiteral("ComboCampo")), 0); // the number
    auto* busca = lista.findChild<QLineEdit*>(QStringLiteral("Word_Search"));
    busca->setFocus();
    busca->selectAll();
    screentest::type(busca, numero);
}

// The indirect export of demo order 8963 covers 70 of its item's 100 kg: its save is refused until the user
// adds, on the export tab, the other 30 kg of picanha bought for export (purchase note 59002).
void completaExportacao(TF_DigitacaoPedidoDetalheProduto& f, otest::MensagensMostradas& mensagens)
{
    screentest::click(f.B_Grava);
    const QStringList recusa = mensagens.tira();
    ASSERT_EQ(recusa.size(), 1);
    EXPECT_TRUE(recusa.first().startsWith(
        QStringLiteral("Atenção! Na aba exportação, a quantidade informada que será exportada está menor")));
    mensagens.formularios[QStringLiteral("F_DigitacaoPedidoDetalheProdutoExportacao")] = [](QDialog& dialogo) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalheProdutoExportacao&>(dialogo);
        screentest::activate(d);
        otest::digita(d.edtNotaEntrada, QStringLiteral("59002"));
        otest::digita(d.edtNumeroRE, QStringLiteral("2612345679"));
        otest::digita(d.edtQuantidadeExportada, QStringLiteral("30"));
        screentest::click(d.B_Grava);
        return 1;
    };
    screentest::showPageOf(f.Exportacao->B_IncluiNota);
    screentest::click(f.Exportacao->B_IncluiNota);
    EXPECT_EQ(mensagens.tira(), QStringList{});
}

} // namespace

TEST_F(EditorDemoTest, EveryItemOfAnOpenDemoOrderSavesUnchangedFromTheItemEditor)
{
    // The orders the demo keeps to show the header's refusals.
    const std::map<qint64, QString> recusas = {
        {8968, QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!")},
        {8969, QStringLiteral("Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!")},
        {8971, QStringLiteral("Esse Cliente não é deste Representante!")},
    };
    Query abertos(&fx.session());
    abertos.setSqlText(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_EMPRESA, COUNT(I.SEQUENCIAL_ITEM_PEDIDO) ITENS "
        "FROM TORVA_VEN.PEDIDO P JOIN TORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "WHERE NVL(P.FECHADO, 0) = 0 AND P.SITUACAO NOT IN ('C', 'F', 'R') "
        "GROUP BY P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.CODIGO_EMPRESA ORDER BY P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO"));
    abertos.open();
    otest::MensagensMostradas mensagens;
    int pedidos = 0, salvos = 0, esperados = 0, empresa = 0;
    for (; !abertos.eof(); abertos.next()) {
        const qint64 seq = abertos.field(0)->asInteger();
        const int itens = int(abertos.field(3)->asInteger());
        SCOPED_TRACE(seq);
        ++pedidos;
        // The list of a user logged on to the order's company.
        if (empresa != abertos.field(2)->asInteger()) {
            empresa = int(abertos.field(2)->asInteger());
            F_DigitacaoPedido.free();
            fx.session().execSql(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(%1); END;").arg(empresa));
            F_DigitacaoPedido.create();
            F_DigitacaoPedido->resize(1280, 720);
            screentest::activate(*F_DigitacaoPedido);
        }
        TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
        procuraPedido(lista, abertos.field(1)->asString());
        bool editor = false;
        mensagens.formularios[QStringLiteral("F_DigitacaoPedidoDetalhe")] = [&](QDialog&) {
            editor = true;
            TF_DigitacaoPedidoDetalhe& ed = *F_DigitacaoPedidoDetalhe;
            auto* grade = ed.findChild<platform::ui::DataGrid*>(QStringLiteral("cxGridItens"));
            EXPECT_EQ(grade->model()->rowCount(), itens);
            mensagens.tira(); // what opening the order showed
            for (int linha = 0; linha < grade->model()->rowCount(); ++linha) {
                screentest::clickRow(grade, linha);
                const QVariant item =
                    ed.Itens.Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->value();
                bool aberto = false;
                QStringList aoGravar;
                mensagens.formularios[QStringLiteral("F_DigitacaoPedidoDetalheProduto")] = [&](QDialog& form) {
                    aberto = true;
                    const QStringList antes = mensagens.tira();
                    EXPECT_TRUE(antes.isEmpty())
                        << item.toString().toStdString() << ": " << antes.join(u" / ").toStdString();
                    auto& f = dynamic_cast<TF_DigitacaoPedidoDetalheProduto&>(form);
                    if (seq == 8963)
                        completaExportacao(f, mensagens);
                    screentest::click(f.B_Grava);
                    aoGravar = mensagens.tira();
                    if (ed.Itens.Q_Item_Pedido->isEditing())
                        ed.Itens.Q_Item_Pedido->cancel();
                    return 0;
                };
                screentest::click(ed.findChild<QToolButton*>(QStringLiteral("B_Altera")));
                const QStringList depois = mensagens.tira();
                const auto recusa = recusas.find(seq);
                if (recusa != recusas.end()) {
                    // The header's refusal keeps the item editor closed.
                    EXPECT_FALSE(aberto);
                    EXPECT_EQ(depois, QStringList{recusa->second});
                    break;
                }
                EXPECT_TRUE(aberto) << item.toString().toStdString() << ": " << depois.join(u" / ").toStdString();
                EXPECT_TRUE(aoGravar.isEmpty())
                    << item.toString().toStdString() << ": " << aoGravar.join(u" / ").toStdString();
                EXPECT_TRUE(depois.isEmpty())
                    << item.toString().toStdString() << ": " << depois.join(u" / ").toStdString();
                salvos += aberto && aoGravar.isEmpty();
            }
            if (ed.MainTable->isEditing())
                ed.MainTable->cancel();
            ed.MainTable->cancelUpdates();
            return 0;
        };
        screentest::press(lista.findChild<QLineEdit*>(QStringLiteral("Word_Search")), Qt::Key_Return);
        EXPECT_TRUE(editor) << "the order did not open in the editor";
        if (recusas.count(seq) == 0)
            esperados += itens;
    }
    EXPECT_GE(pedidos, 30);
    EXPECT_EQ(salvos, esperados);
}
