/*
 * Seeds the rows a trip-monitoring call needs on top of what ManifestsTest puts in place, and
 * points company 1's web service address at a provider running inside the test. SetUp goes from
 * registry rows to parameters, then the manifest, its orders and their invoices, each step using
 * numbers the earlier ones inserted. A test then sets the provider's answer, and reads manifest
 * columns back through coluna.
 */
#pragma once
// A company using the trip-monitoring provider (a loopback server), its postcode city, and manifest 1140
// whose two orders of customer 700 are invoiced: 8660 at delivery place 7 (invoices 7350, 7351), 8661 at
// the customer's address (invoice 7352).
#include "support/ManifestsFixture.h"
#include "support/MonitoringProvider.h"

class MonitoringTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        // Must come first: it inserts the company and parameter rows that the UPDATE statements
        // below change, and without them those would match nothing.
        ManifestsTest::SetUp();
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_FIS.EMPRESA SET CEP = '01310100' WHERE CODIGO_EMPRESA = 1;"
            "INSERT INTO TORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01310100', 10);"
            "INSERT INTO TORVA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
            "VALUES (10, 10, 'São Paulo', 'SP', 3550308);"
            "INSERT INTO TORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (5, 'Capital');"
            "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE) "
            "VALUES (700, 'Açougue Central', '33.333.333/0001-33', 'Rua A', '10', 'Centro', 'São Paulo');"
            "INSERT INTO TORVA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, ENDERECO, "
            "NUMERO, BAIRRO, CIDADE, LATITUDE, LONGITUDE) VALUES (7, 700, 'LOC-7', 'Rua B', '20', 'Sé', 'São Paulo', "
            "-23.5505, -46.6333);"));
        parametrosCompletos();
        romaneio(1140,
                 {{QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), 5}, {QStringLiteral("POSSUI_ROMANEIO_TRANSBORDO"), 0}});
        pedidoDoCliente(8660, 1140, 7, 1);
        // The null place leaves this order with only the customer's address, which has no
        // coordinates; place 7 has them.
        pedidoDoCliente(8661, 1140, QVariant(), 2);
        // Order 8660 adds up to 300.07 gross weight and 750.5 in value, the whole manifest to
        // 350.07 and 760.5.
        nota(7350, 8660, 1140, 100.04, 500);
        nota(7351, 8660, 1140, 200.03, 250.5);
        nota(7352, 8661, 1140, 50, 10);
    }

    void parametrosCompletos()
    {
        // The address holds the ephemeral port, known here because the provider's constructor has
        // already started its server.
        fx.execScript(
            QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'R', "
                           "WEB_SERVICE_URL = '%1', WEB_SERVICE_USUARIO = 'conta', WEB_SERVICE_SENHA = 'segredo', "
                           "CODIGO_CANCELAMENTO = '99', TIPO_MONITORAMENTO = 'RESFRIADO', "
                           "TEMPERATURA_MINIMA = -18, TEMPERATURA_MAXIMA = -12 WHERE CODIGO_EMPRESA = 1;")
                .arg(QString::fromStdString(provider.url())));
    }

    void pedidoDoCliente(int numero, int romaneio, const QVariant& local, int ordem)
    {
        // The base helper inserts the order without a customer, so the rest is set by an update;
        // local goes in unquoted and must be a number or null.
        pedido(numero, romaneio);
        fx.session().execSql(
            QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 700, SEQUENCIAL_LOCAL_ENTREGA = %1, "
                           "ORDEM_CARREGAMENTO = %2 WHERE SEQUENCIAL_PEDIDO = %3")
                .arg(local.isNull() ? QStringLiteral("NULL") : local.toString())
                .arg(ordem)
                .arg(numero));
    }
    void nota(int numero, int pedido, int romaneio, double peso, double valor)
    {
        // The printed number is the key plus 1000, so 7350 is invoice 8350 and the two columns
        // differ.
        fx.insert(QStringLiteral("TORVA_MAT.NOTA_SAIDA"),
                  {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), numero},
                   {QStringLiteral("CODIGO_EMPRESA"), 1},
                   {QStringLiteral("NOTA_SAIDA"), numero + 1000},
                   {QStringLiteral("SERIE"), QStringLiteral("1")},
                   {QStringLiteral("SEQUENCIAL_PEDIDO"), pedido},
                   {QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                   {QStringLiteral("SITUACAO"), QStringLiteral("I")},
                   {QStringLiteral("DATA_SAIDA"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
                   {QStringLiteral("PESO_BRUTO"), peso},
                   {QStringLiteral("VALOR_TOTAL"), valor}});
    }
    // Hides the dataset version of coluna in ManifestsTest, which needs its class name in front
    // here. A NULL column reads as an empty string.
    QString coluna(const char* c, int romaneio = 1140)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %2")
                         .arg(QLatin1String(c))
                         .arg(romaneio))
            .toString();
    }

    monitoringtest::MonitoringProvider provider;
};
