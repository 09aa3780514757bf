#pragma once
// The order editor on fixture orders for closing and reopening: species 5 with the agent's minimum of
// 1,000.00, species 10 a card species integrated with the loopback acquirer (API 1), the test user allowed
// to reopen, and the item list opened as the editor lists items.
#include "EditorFieldsFixture.h"

#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "platform/data/Query.h"
#include "support/AdquirenteLoopback.h"

#include <QToolButton>

namespace otest {

// The item list with the totals closing reads, opened for the order with the editor's own statement.
inline void listaItens(TF_DigitacaoPedidoDetalhe& ed, const QVariant& pedido)
{
    platform::data::Query& q = *ed.Itens.Q_Item_Pedido;
    q.close();
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
    q.open();
}

} // namespace otest

class FechamentoTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        fx.recordCalls();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API, "
            "ID_INTEGRACAO_API) VALUES (5, 5, 'Boleto', 'BL', NULL, NULL), (10, 10, 'Cartão (link)', 'CT', 1, 1);"
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
            "VALUES (31, 5, 1000), (31, 10, 0);"
            "UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'TESTE';"
            "UPDATE TORVA_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 30;"
            "INSERT INTO TORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) "
            "VALUES (1, 1, 'Token', 'token'), (2, 1, 'CriarLinkPagamento', 'links'), (4, 1, 'ExcluirLinkPagamento', 'links');"));
        fx.insert(QStringLiteral("TORVA_MAT.INTEGRACAO_API"),
                  {{QStringLiteral("ID_INTEGRACAO_API"), 1},
                   {QStringLiteral("NOME"), QStringLiteral("Cielo Checkout")},
                   {QStringLiteral("URL"), QString::fromStdString(adquirente.url())},
                   {QStringLiteral("USUARIO"), QStringLiteral("cliente")},
                   {QStringLiteral("SENHA"), QStringLiteral("s3cr3t")}});
        // The checkout client works on a session of its own.
        DataModule_Library->Database1.setParams(fx.params());
    }

    // An open order of species 5 (minimum 1,000.00); the given columns on top.
    void aberto(int seq, const otest::Valores& extra = {})
    {
        otest::Valores v{{"FECHADO", 0}, {"ID_ESPECIE_COBRANCA", 5}};
        otest::sobrepoe(v, extra);
        pedido(seq, v);
    }

    // The order opened from the register's list (or by another route), its items listed.
    TF_DigitacaoPedidoDetalhe& editor(int seq, const char* origem = "CA")
    {
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(seq, origem);
        listaItens(ed);
        return ed;
    }

    void listaItens(TF_DigitacaoPedidoDetalhe& ed) { otest::listaItens(ed, campo("SEQUENCIAL_PEDIDO")->value()); }

    QToolButton* fechar() { return c<QToolButton>("B_FecharPedido"); }
    // Clicks the button and lets a close the command asked for happen.
    void clica(const char* botao)
    {
        screentest::click(c<QToolButton>(botao));
        screentest::settle();
    }

    QVariant coluna(int seq, const char* nome)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2")
                         .arg(QLatin1String(nome))
                         .arg(seq));
    }
    // How often a stand-in ran.
    int chamadas(const char* rotina)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM SUITEDB_CALL_LOG WHERE ROUTINE = '%1'")
                         .arg(QLatin1String(rotina)))
            .toInt();
    }
    void recusaNoServidor(int seq, const char* texto)
    {
        fx.execScript(
            QStringLiteral("INSERT INTO SUITEDB_PEDIDO_RECUSADO (SEQUENCIAL_PEDIDO, MENSAGEM) VALUES (%1, '%2');")
                .arg(seq)
                .arg(QString::fromUtf8(texto)));
    }

    aptest::AdquirenteLoopback adquirente;
};
