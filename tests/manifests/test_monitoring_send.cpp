// A manifest's trip built from its invoices, sent to and cancelled at the loopback provider, with the
// outcome and the copies kept on the manifest row.
#include "support/MonitoringFixture.h"

#include "manifests/IntegracaoMonitoramento.h"
#include "manifests/MonitoramentoViagem.h"

#include "platform/soap/XmlTree.h"

namespace {

using namespace manifests;

using MonitoringSend = MonitoringTest;

} // namespace

TEST_F(MonitoringSend, OneDeliveryPerPlaceWithItsInvoicesAndOneDecimalTotals)
{
    // The builder fills the trip from the rows the fixture has stored for manifest 1140. Two
    // invoices that share a place become one delivery, and the remaining invoice gets a delivery
    // of its own.
    sivira::Viagem v;
    montarViagemMonitoramento(v, 1140);
    EXPECT_EQ(v.Identificador(), QStringLiteral("1140"));
    EXPECT_EQ(v.CodigoOrigem(), QStringLiteral("3550308"));
    EXPECT_EQ(v.Destino(), QStringLiteral("Capital"));
    EXPECT_EQ(v.TemperaturaMinima(), -18);
    // Asserted, not just expected, because the lines below index into the list and would read past
    // its end if it were shorter.
    ASSERT_EQ(v.Entregas().size(), 2u);
    const auto* local = v.Entregas()[0];
    EXPECT_EQ(local->Codigo(), QStringLiteral("LOC-7"));
    EXPECT_EQ(local->Endereco(), QStringLiteral("Rua B 20"));
    EXPECT_EQ(local->Latitude()->text(), QStringLiteral("-23.5505"));
    ASSERT_EQ(local->NotasFiscais().size(), 2u);
    EXPECT_EQ(local->Peso()->text(), QStringLiteral("300.1"));
    EXPECT_EQ(local->Valor()->text(), QStringLiteral("750.5"));
    const auto* cliente = v.Entregas()[1];
    // This delivery is identified by a number in tax-number form, where the first one carries the
    // place's own code.
    EXPECT_EQ(cliente->Codigo(), QStringLiteral("33.333.333/0001-33"));
    ASSERT_EQ(cliente->NotasFiscais().size(), 1u);
    EXPECT_EQ(cliente->NotasFiscais()[0]->Numero(), QStringLiteral("8352"));
    // The trip's total covers both deliveries: 750.5 from the first leaves 10 for the second.
    EXPECT_EQ(v.Valor()->text(), QStringLiteral("760.5"));
    EXPECT_EQ(v.EstimativaInicio()->text(), QStringLiteral("2024-03-05T14:07:09.000Z"));
}

TEST_F(MonitoringSend, ASplitManifestCarriesOnlyItsSubManifestsInvoicesAndABareOneIsAnEmptyTrip)
{
    // The flag is tried as 1 and as NULL, and both must give the same trip, so a manifest whose
    // flag was left unset is still read through its sub-manifest.
    for (const QVariant& possui : {QVariant(1), QVariant()}) {
        fx.session().execSql(QStringLiteral("UPDATE TORVA_VEN.ROMANEIO SET POSSUI_ROMANEIO_TRANSBORDO = %1 "
                                            "WHERE SEQUENCIAL_ROMANEIO = 1140")
                                 .arg(possui.isNull() ? QStringLiteral("NULL") : possui.toString()));
        // The rows outlive a pass of the loop, so the sub-manifest is inserted on the first pass
        // and found on the second; inserting it again would duplicate its key.
        if (valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1141")).toInt()
            == 0) {
            romaneio(1141,
                     {{QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"), 1140}, {QStringLiteral("TRANSBORDO_CARGA"), 1}});
            pedidoDoCliente(8662, 1141, QVariant(), 3);
            nota(7353, 8662, 1141, 12.5, 99);
        }
        sivira::Viagem v;
        montarViagemMonitoramento(v, 1140);
        // The two deliveries that 1140 has of its own must be gone. What is left is the
        // sub-manifest's invoice, stored with key 7353 and expected under number 8353.
        ASSERT_EQ(v.Entregas().size(), 1u) << possui.toString().toStdString();
        ASSERT_EQ(v.Entregas()[0]->NotasFiscais().size(), 1u);
        EXPECT_EQ(v.Entregas()[0]->NotasFiscais()[0]->Numero(), QStringLiteral("8353"));
    }

    // Without a sales region the builder leaves the trip untouched and reports nothing, so a
    // caller has to look at Identificador_Specified to tell an empty trip from a filled one.
    fx.session().execSql(QStringLiteral("UPDATE TORVA_VEN.ROMANEIO SET SEQUENCIAL_REGIAO_VENDA = NULL "
                                        "WHERE SEQUENCIAL_ROMANEIO = 1140"));
    sivira::Viagem vazia;
    montarViagemMonitoramento(vazia, 1140);
    EXPECT_FALSE(vazia.Identificador_Specified());
    EXPECT_TRUE(vazia.Entregas().empty());
}

TEST_F(MonitoringSend, AnAcceptedSendIsRecordedAndThePasswordStaysInTheRequestOnly)
{
    // The provider's answer is set before the call, since the send makes its request and reads the
    // reply within that one call.
    provider.answerRetorno(1234, "OK");
    const ResultadoMonitoramento r = enviarViagemMonitoramento(1, 1140, true);
    EXPECT_EQ(r.id, 1234);
    EXPECT_EQ(r.mensagem, QStringLiteral("1234 - OK"));
    ASSERT_EQ(provider.requests().size(), 1u);
    // Kept in a local copy because req refers to an element inside it and is used further down.
    const auto pedidos = provider.requests();
    const auto& req = pedidos.back();
    const auto env = platform::soap::parseXml(QByteArray::fromStdString(req.body));
    // The request on the wire must carry the real password; the copies handed back and stored on
    // the row must not, which the next checks cover.
    EXPECT_EQ(env->child(QStringLiteral("Body"))->children.at(0)->child(QStringLiteral("Senha"))->text,
              QStringLiteral("segredo"));
    EXPECT_FALSE(r.xmlEnvio.contains(QStringLiteral("segredo")));
    EXPECT_FALSE(r.xmlRetorno.contains(QStringLiteral("segredo")));
    EXPECT_TRUE(r.xmlRetorno.contains(QStringLiteral("<Id>1234</Id>")));
    EXPECT_EQ(coluna("STATUS_MONITORAMENTO"), QStringLiteral("A"));
    EXPECT_EQ(coluna("PROTOCOLO_ENVIO_MONI"), QStringLiteral("1234"));
    EXPECT_EQ(coluna("USUARIO_ENVIO_MONITORAMENTO"), test::DbFixture::defaultUser());
    EXPECT_EQ(lerXMLMonitoramento(false, 1140), r.xmlEnvio);
    EXPECT_EQ(lerXMLMonitoramento(true, 1140), r.xmlRetorno);
    // A manifest number with no row reads as an empty copy and raises no error.
    EXPECT_TRUE(lerXMLMonitoramento(true, 99999).isEmpty());

    // An id of 0 counts as a refusal even though the exchange itself worked. The status goes from
    // A to P, and the protocol 1234 of the earlier accepted send is cleared so that it cannot pass
    // for the current one.
    provider.answerRetorno(0, "Placa inválida");
    const ResultadoMonitoramento recusa = enviarViagemMonitoramento(1, 1140, true);
    EXPECT_EQ(recusa.mensagem, QStringLiteral("0 - Placa inválida"));
    EXPECT_EQ(coluna("STATUS_MONITORAMENTO"), QStringLiteral("P"));
    EXPECT_TRUE(coluna("PROTOCOLO_ENVIO_MONI").isEmpty());
    EXPECT_EQ(lerXMLMonitoramento(true, 1140), recusa.xmlRetorno);
}

TEST_F(MonitoringSend, FaultsAndMissingSettingsComeBackAsTheMessage)
{
    provider.answerFault("Login inválido");
    const ResultadoMonitoramento falha = enviarViagemMonitoramento(1, 1140, true);
    EXPECT_EQ(falha.id, -1);
    EXPECT_TRUE(falha.mensagem.startsWith(QStringLiteral("Falha no envio do XML. Erro: ")))
        << falha.mensagem.toStdString();
    EXPECT_TRUE(falha.mensagem.contains(QStringLiteral("Login inválido")));
    // The request was built before the fault came back, so its copy is still returned; there is no
    // answer to copy, and the row's status stays empty.
    EXPECT_FALSE(falha.xmlEnvio.isEmpty());
    EXPECT_TRUE(falha.xmlRetorno.isEmpty());
    EXPECT_TRUE(coluna("STATUS_MONITORAMENTO").isEmpty());

    // ajuste is the SET part of an UPDATE on the company's settings; mensagem is what both the
    // send and the cancel must then return.
    struct Caso {
        const char* ajuste;
        const char* mensagem;
    };
    // The second case clears user and password together and expects the user's message, which
    // fixes the order of the checks. The last two cases switch the integration off: that gives no
    // message, but the id is still -1.
    const Caso casos[] = {
        {"WEB_SERVICE_URL = NULL", "URL do webservice não está parametrizado!"},
        {"WEB_SERVICE_USUARIO = NULL, WEB_SERVICE_SENHA = NULL", "O Usuário do webservice não está parametrizado!"},
        {"WEB_SERVICE_SENHA = NULL", "A Senha do webservice não está parametrizado!"},
        {"UTILIZA_MONITORAMENTO_VIAGEM = 0", ""},
        {"LAYOUT_INTEGRACAO = 'A'", ""},
    };
    // Compared again after the loop: none of these cases may reach the provider.
    const auto pedidos = provider.requests().size();
    for (const Caso& c : casos) {
        // Puts the full settings back before each case. Without it the URL cleared by the first
        // case would still be missing in the second.
        parametrosCompletos();
        fx.session().execSql(
            QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = 1").arg(QLatin1String(c.ajuste)));
        const ResultadoMonitoramento envio = enviarViagemMonitoramento(1, 1140, true);
        const ResultadoMonitoramento cancela =
            cancelarViagemMonitoramento(5, QStringLiteral("1140"), QString(), 1, true);
        EXPECT_EQ(envio.mensagem, QString::fromUtf8(c.mensagem)) << c.ajuste;
        EXPECT_EQ(cancela.mensagem, QString::fromUtf8(c.mensagem)) << c.ajuste;
        EXPECT_EQ(envio.id, -1);
        EXPECT_TRUE(envio.xmlEnvio.isEmpty());
    }
    EXPECT_EQ(provider.requests().size(), pedidos);
}

TEST_F(MonitoringSend, ACancelSendsTheCompanysReasonAndIsRecordedWhenAccepted)
{
    provider.answerRetorno(77, "Cancelada");
    // The reason argument is empty, and 99 is in none of the arguments, so the Anomalia checked
    // below has to come from the stored settings.
    const ResultadoMonitoramento r = cancelarViagemMonitoramento(1234, QStringLiteral("1140"), QString(), 1, true);
    EXPECT_EQ(r.mensagem, QStringLiteral("77 - Cancelada"));
    // The cancel returns no request copy, so the request is read from what the provider received.
    EXPECT_TRUE(r.xmlEnvio.isEmpty());
    const auto env = platform::soap::parseXml(QByteArray::fromStdString(provider.requests().back().body));
    const auto& op = *env->child(QStringLiteral("Body"))->children.at(0);
    EXPECT_EQ(op.child(QStringLiteral("Anomalia"))->text, QStringLiteral("99"));
    EXPECT_EQ(op.child(QStringLiteral("IdViagem"))->text, QStringLiteral("1234"));
    // Acceptance is recorded as status C with the user; the answer's id, 77, shows up in the
    // message.
    EXPECT_EQ(coluna("STATUS_MONITORAMENTO"), QStringLiteral("C"));
    EXPECT_EQ(coluna("USUARIO_CANCELAMENTO_MONI"), test::DbFixture::defaultUser());
}
