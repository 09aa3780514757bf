// The register's company list, the company's parameter row and the user's order rights, as read when the
// register is created.
#include "OrdersFixture.h"

TEST_F(OrdersTest, NullParametersReadAsTheirDefaults)
{
    // The row is made anew with three columns given as NULL and the others left out, so both ways
    // of having no value are covered. This must come before registro(), since the row is read when
    // the register is created.
    fx.execScript("DELETE FROM TORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1;"
                  "INSERT INTO TORVA_VEN.PARAMETROS (CODIGO_EMPRESA, DIAS_MAXIMO_ENTREGA, LAYOUT_EXPORTACAO_DADOS, "
                  "VALIDAR_TIPO_FRETE_ROMANEIO) VALUES (1, NULL, NULL, NULL);");
    platform::data::Query& p = *registro().Cabecalho.Q_Parametros;
    ASSERT_EQ(p.recordCount(), 1);
    for (const char* zero : {"DIAS_MAXIMO_ENTREGA", "EMITIR_ALERTA_PEDIDO_PENDENTE", "EMITIR_ALERT_PEDIDO_DT_FUTURA",
                             "CANCELAR_AUT_PEDIDOS", "VALIDAR_DUPLICIDADE_PEDIDO", "BUSCA_ESPECIE_COBRANCA_VENDA",
                             "LAYOUT_EXPORTACAO_DADOS", "VALIDAR_TIPO_FRETE_ROMANEIO", "TABELA_PRECO_DESCENTRALIZADA"})
        EXPECT_EQ(p.fieldByName(zero)->asInteger(), 0) << zero;
    EXPECT_EQ(p.fieldByName("TIPO_DIAS_MAXIMO_ENTREGA")->asString(), "C");
    // asInteger() could return 0 for a null field as well. Comparing the raw value shows that the
    // query itself delivers a 64-bit 0.
    EXPECT_EQ(p.fieldByName("LAYOUT_EXPORTACAO_DADOS")->value(), QVariant(qint64(0))); // given by the statement
    // These two have no default and stay null, so whoever reads them must allow for that.
    EXPECT_TRUE(p.fieldByName("UTILIZA_ORDEM_CARREGAMENTO")->isNull());
    EXPECT_TRUE(p.fieldByName("FILTRO_DIGITACAO_PEDIDO")->isNull());
}

TEST_F(OrdersTest, CompanyListHoldsThePermittedCompaniesWithParameters)
{
    // The permission for company 2 is handed to another user instead of only being deleted. The
    // list must therefore match the user name and not just find some permission row.
    fx.execScript("DELETE FROM TORVA.USUARIO_EMPRESA WHERE CODIGO_EMPRESA = 2;"
                  "INSERT INTO TORVA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OUTRO', 2);");
    TF_DigitacaoPedido& r = registro();
    // Company 2 is another user's, company 3 has no parameter row.
    EXPECT_EQ(coluna(*r.Cabecalho.Q_Empresa, "RAZAO_SOCIAL"), QStringList{"( 01) Empresa Um"});
    EXPECT_EQ(r.ComboEmpresa->currentText(), "( 01) Empresa Um");
    EXPECT_EQ(r.Empresa().toInt(), 1);
    EXPECT_EQ(r.Cabecalho.Q_Parametros->fieldByName("FILTRO_DIGITACAO_PEDIDO")->asString(), "R");
    EXPECT_EQ(r.Cabecalho.vFiltro_digitacao_pedido, "R");
}

TEST_F(OrdersTest, TheSessionCompanyIsTheRegistersCompany)
{
    // The session's company is set before the register exists, because the register picks it up
    // while it is being created.
    fx.session().execSql("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(2); END;");
    TF_DigitacaoPedido& r = registro();
    EXPECT_EQ(coluna(*r.Cabecalho.Q_Empresa, "RAZAO_SOCIAL"), (QStringList{"( 01) Empresa Um", "( 02) Empresa Dois"}));
    EXPECT_EQ(r.Empresa().toInt(), 2);
    EXPECT_EQ(r.ComboEmpresa->currentText(), "( 02) Empresa Dois");
    EXPECT_EQ(r.Cabecalho.Q_Empresa->fieldByName("CODIGO_EMPRESA")->asInteger(), 2);
    EXPECT_EQ(r.Cabecalho.Q_Empresa->fieldByName("CODIGO_MODALIDADE_FRETE")->asInteger(), 1);
    // Company 1's row gives "R" here, so "E" shows that the parameter row read is that of the
    // session's company.
    EXPECT_EQ(r.Cabecalho.vFiltro_digitacao_pedido, "E");
}

TEST_F(OrdersTest, AUserWithoutCompaniesGetsAnEmptyParameterRow)
{
    fx.execScript("DELETE FROM TORVA.USUARIO_EMPRESA;");
    TF_DigitacaoPedido& r = registro();
    EXPECT_TRUE(r.Cabecalho.Q_Empresa->isEmpty());
    EXPECT_TRUE(r.Empresa().isNull());
    EXPECT_TRUE(r.Cabecalho.Q_Parametros->isActive());
    EXPECT_TRUE(r.Cabecalho.Q_Parametros->isEmpty());
    // The defaults come with a row, not with the field. Here there is no row, so the type of days
    // reads as empty text and not as the "C" of a row holding nulls.
    EXPECT_EQ(r.Cabecalho.Q_Parametros->fieldByName("DIAS_MAXIMO_ENTREGA")->asInteger(), 0);
    EXPECT_EQ(r.Cabecalho.Q_Parametros->fieldByName("TIPO_DIAS_MAXIMO_ENTREGA")->asString(), "");
    EXPECT_EQ(r.Cabecalho.vFiltro_digitacao_pedido, "");
    basetest::Script script;
    EXPECT_TRUE(r.ValidaTipoFretePedidoRomaneio(1)); // the check is off without parameters
}

TEST_F(OrdersTest, TheCancelButtonFollowsTheUsersRight)
{
    struct Caso {
        const char* nome;
        const char* script;
        bool habilitado;
    };
    // The cases build on one another and their order matters: the row has to be deleted last, as
    // the updates would find nothing to change after that.
    const Caso casos[] = {
        {"may cancel", "", true},
        {"may not", "UPDATE TORVA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 0;", false},
        {"right null", "UPDATE TORVA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = NULL;", false},
        {"no employee row", "DELETE FROM TORVA_RH.FUNCIONARIO;", false},
    };
    for (const Caso& c : casos) {
        // The right is read when the register is created. The data is therefore changed first,
        // controle() then creates the register, and free() at the end makes the next case read
        // again.
        fx.execScript(QString::fromUtf8(c.script));
        EXPECT_EQ(controle<QToolButton>("B_Cancela")->isEnabled(), c.habilitado) << c.nome;
        F_DigitacaoPedido.free();
    }
}

TEST_F(OrdersTest, RightsAreTheUsersOwnEvenWhenItsNameIsAPattern)
{
    // "VEN_1" read as a LIKE pattern would match VENX1's row.
    fx.execScript(
        "INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, CANCELAR_PEDIDO) VALUES (2, 'VENX1', 1);");
    // The underscore stands for any single character in LIKE. VENX1 holds the right, so a pattern
    // match would enable the button for VEN_1, who has no row.
    entraComo("VEN_1");
    EXPECT_FALSE(controle<QToolButton>("B_Cancela")->isEnabled());
    // An empty result shows that the button is off because no row was found, not because a row
    // denies the right.
    EXPECT_TRUE(registro().Cabecalho.Q_VerificaPermissao->isEmpty());
}
