// Leaving the customer of a new order brings the customer's category, price table, payment condition and
// species, and the region, and opens the first item once the header is complete.
#include "ComercialFixture.h"
#include "ItemEditorScript.h"

#include <QApplication>
#include <QToolButton>

using platform::ui::Answer;

class ClientePadroesTest : public ComercialTest {
protected:
    void SetUp() override
    {
        ComercialTest::SetUp();
        // Customer 2 has one candidate of each: category 1, table 30, condition 30 (its situation's only),
        // species 4; it is agent 31's, of region 1, with a complete address.
        fx.execScript(QStringLiteral(
            "DELETE FROM TORVA_VEN.CATEGORIA_PEDIDO_CLIENTE WHERE CODIGO_CLIENTE = 2 AND SEQUENCIAL_CATEGORIA_PEDIDO = 2;"
            "UPDATE TORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1;"
            "UPDATE TORVA_VEN.ENTIDADE SET CEP = '79000-001' WHERE ID_ENTIDADE = 102;"
            "UPDATE TORVA_FIN.CLIENTE SET CEP = '79000-001', SEQUENCIAL_REGIAO_VENDA = 1 WHERE CODIGO_CLIENTE = 2;"
            "INSERT INTO TORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (2, 31);"
            "INSERT INTO TORVA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
            "(10, 10, 'Campo Grande', 'MS', 5002704);"
            "INSERT INTO TORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79000-001', 10);"));
    }
};

TEST_F(ClientePadroesTest, ACustomerWithOneCandidateOfEachFillsTheHeaderAndOpensTheFirstItem)
{
    basetest::Script script;
    TF_DigitacaoPedidoDetalhe& ed = abreNovo(1);
    // Each time the item entry opens, the header is complete.
    int adiciona = 0;
    QObject::connect(c<QToolButton>("B_Adiciona"), &QToolButton::clicked, [&] {
        ++adiciona;
        for (const char* f :
             {"SEQUENCIAL_CATEGORIA_PEDIDO", "NUMERO_TABELA", "SEQUENCIAL_CONDICAO_PAGAMENTO", "ID_ESPECIE_COBRANCA"})
            EXPECT_FALSE(campo(f)->isNull()) << f;
    });
    otest::saiDoItem(script);
    digita("DBEdit1", "31");
    digita("DBEdit4", "2");

    EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asInteger(), 1);
    EXPECT_EQ(campo("NUMERO_TABELA")->asString(), "30");
    EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO")->asString(), "30");
    EXPECT_EQ(campo("ID_ESPECIE_COBRANCA")->asInteger(), 4);
    EXPECT_TRUE(ed.Cabecalho.Categoria_OK && ed.Cabecalho.TabelaPreco_OK && ed.Cabecalho.CondicaoPagamento_OK
                && ed.Cabecalho.EspeciePagamento_OK);
    // single candidates are locked
    EXPECT_FALSE(c("DBEdit5")->isEnabled());
    EXPECT_FALSE(c("DBEdit6")->isEnabled());
    EXPECT_FALSE(c("B_EspeciePagamento")->isEnabled());
    // the region comes from the customer
    EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA")->asInteger(), 1);
    EXPECT_EQ(campo("REGIAO_VENDA")->asString(), "Capital");
    EXPECT_EQ(adiciona, 1);
    EXPECT_EQ(otest::itensMostrados(script), 1);
    for (const auto& d : script.shown())
        EXPECT_NE(d.type, platform::ui::DialogType::Message) << qPrintable(d.text);
}
