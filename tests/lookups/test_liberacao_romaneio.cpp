// The manifest record's release runs this unit's shipping-time consult: a customer found inactive at the
// registry refuses the release with the record's message.
#include "support/ManifestsFixture.h"

#include "lookups/CepService.h"
#include "platform/Abort.h"
#include "support/LoopbackHttpServer.h"

class LiberacaoRomaneio : public ManifestsTest {};

// Posting the record with LIBERADO going from 0 to 1 runs the consult. The blocked customer then
// makes the post abort with a message, while what the consult wrote stays in the database.
TEST_F(LiberacaoRomaneio, BlockedCustomerRefusesTheRelease)
{
    testsupport::LoopbackHttpServer manager;
    manager.on("GET", "/ManagerAPIWeb/nfe/conscad", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<retConsCad><infCons><cStat>111</cStat><xMotivo>ok</xMotivo><infCad><IE>1</IE><UF>SP</UF>"
                        "<cSit>0</cSit><xNome>INATIVA</xNome></infCad></infCons></retConsCad>",
                        "text/xml");
    });
    // Started before the script below, which needs the port for the EDOC_PORTA column.
    manager.start();
    // Every row here is needed to reach the consult: the parameter that turns it on, the company's
    // state, the route M to the loopback manager, a category that asks for a consult, and a
    // customer of a known entity.
    fx.execScript(
        QStringLiteral(
            "UPDATE TORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1;"
            "UPDATE TORVA_FIS.EMPRESA SET UF = 'SP' WHERE CODIGO_EMPRESA = 1;"
            "INSERT INTO TORVA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, MENSAGEIRO) VALUES (1, '127.0.0.1', '%1', 'M');"
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (1, 1);"
            "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE) VALUES (1);"
            "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, CGC, UF, NOME_FANTAZIA) "
            "VALUES (4321, 1, 'J', '11222333000181', 'SP', 'INATIVA');")
            .arg(manager.port()));
    romaneio(90);
    fx.insert(QStringLiteral("TORVA_VEN.PEDIDO"), {{QStringLiteral("SEQUENCIAL_PEDIDO"), 900},
                                                   {QStringLiteral("CODIGO_EMPRESA"), 1},
                                                   {QStringLiteral("SEQUENCIAL_ROMANEIO"), 90},
                                                   {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 1},
                                                   {QStringLiteral("CODIGO_CLIENTE"), 4321},
                                                   {QStringLiteral("LOCAL_EXPEDICAO"), QStringLiteral("L")}});

    mtest::Script script;
    TF_Romaneio& f = abreCadastro();
    platform::data::Query& q = *f.Registro.Q_Romaneio;
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 90));
    q.edit();
    // The record's check works with this pair of members, so the change from 0 to 1 is set here as
    // well as in the field itself.
    f.Registro.LiberadoOld = 0;
    f.Registro.LiberadoNew = 1;
    q.fieldByName(QStringLiteral("LIBERADO"))->setAsInteger(1);
    // Activation starts the consult. Settling lets it finish before the dialog closes, otherwise
    // the post would go on without a result.
    script.modal([](QDialog& dialog) {
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        mtest::settle();
        return 0;
    });
    script.answer(platform::ui::Answer::Ok);
    EXPECT_THROW(q.post(), platform::Abort);
    // The customer codes follow the carriage return, here just 4321.
    EXPECT_EQ(script.last().text, QStringLiteral("OPERAÇÃO NÃO PERMITIDA! Não é possível Liberar para o Faturamento. "
                                                 "O Romaneio possui Cliente(s) Bloqueado(s). \r4321"));
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("TF_ExpedicaoNovoConsultaClienteSefaz"));
    // The refusal does not undo the consult: the order keeps its B although the manifest stays
    // unreleased, as the next check shows.
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO_SEFAZ_EXPEDICAO FROM TORVA_VEN.PEDIDO")).toString(),
              QStringLiteral("B"));
    EXPECT_EQ(
        valor(QStringLiteral("SELECT NVL(LIBERADO, 0) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 90")).toInt(),
        0);
    // The form is reached through a global, so it is freed here and not left to the next test.
    F_Romaneio.free();
}
