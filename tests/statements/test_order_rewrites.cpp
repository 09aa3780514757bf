// The order statements written for years of history return the rows the company's screens rely on, in
// their order: the pending orders of earlier days oldest first (orders of one day by their time, then
// their key), the customer's latest invoiced order with the orders made in the same second.
#include "statements/Catalogue.h"
#include "support/DbFixture.h"

#include "platform/data/DateConv.h"
#include "platform/data/Query.h"
#include "suitedb/suitedb.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

QString statementNamed(const char* name)
{
    for (const platform::data::CatalogStatement& s : statements::catalogue())
        if (s.name == QLatin1String(name))
            return s.text();
    ADD_FAILURE() << "no statement " << name;
    return {};
}

// Each row as "column=value|column=value", in the statement's order.
QStringList rows(platform::data::Session& session, const char* name, const QVariantMap& params)
{
    platform::data::Query q(&session);
    q.setSqlText(statementNamed(name));
    for (auto it = params.begin(); it != params.end(); ++it)
        q.paramByName(it.key()).setValue(it.value());
    q.open();
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < q.fieldCount(); ++i)
            row << q.field(i)->fieldName() + u'=' + q.field(i)->asString();
        out << row.join(u'|');
    }
    return out;
}

struct OrderRewrites : ::testing::Test {
    test::DbFixture fx;
    const double hoje = std::floor(suitedb::serverNow());

    QDateTime dia(double days, int hour = 0, int minute = 0) const
    {
        return platform::data::fromDays(hoje + days + (hour * 60 + minute) / 1440.0);
    }
    void pedido(int seq, const std::vector<std::pair<QString, QVariant>>& values)
    {
        std::vector<std::pair<QString, QVariant>> row{{"SEQUENCIAL_PEDIDO", seq}, {"NUMERO_PEDIDO", seq},
                                                      {"CODIGO_EMPRESA", 1},      {"CODIGO_REPRESENTANTE", 31},
                                                      {"CODIGO_CLIENTE", 501},    {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}};
        for (const auto& v : values) {
            const auto same = std::find_if(row.begin(), row.end(), [&](const auto& r) { return r.first == v.first; });
            if (same != row.end())
                same->second = v.second;
            else
                row.push_back(v);
        }
        fx.insert(QStringLiteral("TORVA_VEN.PEDIDO"), row);
    }
};

TEST_F(OrderRewrites, PendingOrdersOfEarlierDaysOfTheUsersAgentOldestFirst)
{
    // The user is agent 31's entity; agent 32 is someone else's. Orders wait 5 days, agent 31 in company 2
    // has 2 of its own.
    fx.insert("TORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 7031}, {"NOME", "Agente 31"}});
    fx.insert("TORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 7032}, {"NOME", "Agente 32"}});
    fx.insert("TORVA_FIN.REPRESENTANTE",
              {{"CODIGO_REPRESENTANTE", 31}, {"RAZAO_SOCIAL", "Agente 31"}, {"ID_ENTIDADE", 7031}});
    fx.insert("TORVA_FIN.REPRESENTANTE",
              {{"CODIGO_REPRESENTANTE", 32}, {"RAZAO_SOCIAL", "Agente 32"}, {"ID_ENTIDADE", 7032}});
    fx.insert("TORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                       {"NOME", "Teste"},
                                       {"USERNAME", test::DbFixture::defaultUser()},
                                       {"ID_ENTIDADE", 7031}});
    fx.insert("TORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"DIAS_CANCELAMENTO_PEDIDO", 5}});
    fx.insert("TORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"DIAS_CANCELAMENTO_PEDIDO", 5}});
    fx.insert("TORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN",
              {{"CODIGO_REPRESENTANTE", 31}, {"CODIGO_EMPRESA", 2}, {"DIAS_CANCELAMENTO", 2}});
    fx.insert("TORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 900}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "A"}});
    pedido(1, {{"SITUACAO", "A"}, {"DATA_EMISSAO", dia(-3, 10)}});
    pedido(2, {{"SITUACAO", "E"}, {"DATA_EMISSAO", dia(-3, 8)}});
    pedido(3, {{"SITUACAO", "A"}, {"DATA_EMISSAO", dia(-10, 15)}, {"DATA_ENTREGA", dia(-8)}});
    pedido(4, {{"SITUACAO", "A"}, {"DATA_EMISSAO", dia(-3, 9)}, {"SEQUENCIAL_ROMANEIO", 900}}); // loaded
    pedido(5, {{"SITUACAO", "C"}, {"DATA_EMISSAO", dia(-3, 9)}});                               // cancelled
    pedido(6, {{"SITUACAO", "A"}, {"DATA_EMISSAO", dia(0, 0, 1)}});                             // typed today
    pedido(7, {{"SITUACAO", "A"}, {"DATA_EMISSAO", dia(-4, 7)}, {"CODIGO_EMPRESA", 2}});        // the other company
    pedido(8, {{"SITUACAO", "A"}, {"DATA_EMISSAO", dia(-4, 7)}, {"CODIGO_REPRESENTANTE", 32}}); // not the user's agent
    pedido(9, {{"SITUACAO", "E"}, {"DATA_EMISSAO", dia(-3, 8)}});       // 2's moment, a later key
    pedido(10, {{"SITUACAO", "F"}, {"DATA_EMISSAO", dia(-2, 8)}});      // invoiced
    pedido(11, {{"SITUACAO", "A"}, {"DATA_EMISSAO", dia(-1, 23, 59)}}); // late yesterday

    // Pending 5 days from the day typed (from the delivery day when it has one), none below 0.
    EXPECT_EQ(rows(fx.session(), "TF_DigitacaoPedido.PedidosPendentes", {{"CODIGO_EMPRESA", 1}}),
              (QStringList{"DIAS=0", "DIAS=2", "DIAS=2", "DIAS=2", "DIAS=4"}));
    // The same orders, seen by their keys: 3, 2, 9, 1, 11.
    const QString sql =
        statementNamed("TF_DigitacaoPedido.PedidosPendentes")
            .replace(QStringLiteral("SELECT /*PRG# 0263*/ "), QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, "));
    platform::data::Query q(&fx.session());
    q.setSqlText(sql);
    q.paramByName("CODIGO_EMPRESA").setValue(1);
    q.open();
    QList<int> chaves;
    for (q.first(); !q.eof(); q.next())
        chaves << int(q.field(0)->asInteger());
    EXPECT_EQ(chaves, (QList<int>{3, 2, 9, 1, 11}));
    // Company 2: agent 31's exception of 2 days.
    EXPECT_EQ(rows(fx.session(), "TF_DigitacaoPedido.PedidosPendentes", {{"CODIGO_EMPRESA", 2}}),
              QStringList{"DIAS=0"});
}

TEST_F(OrderRewrites, TheCustomersLatestInvoicedOrderOfTheCategoryWithThoseOfTheSameSecond)
{
    const QDateTime antes = dia(-20, 9), ultima = dia(-5, 14, 30), depois = dia(-1, 11);
    fx.insert("TORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 800}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "A"}});
    fx.insert("TORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 900}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "A"}});
    const auto faturado = [&](int seq, const QDateTime& criado, int especie, QVariant romaneio,
                              std::vector<std::pair<QString, QVariant>> mais = {}) {
        mais.insert(mais.end(), {{"SITUACAO", "F"},
                                 {"DATA_CRIACAO", criado},
                                 {"DATA_EMISSAO", criado},
                                 {"ID_ESPECIE_COBRANCA", especie},
                                 {"SEQUENCIAL_ROMANEIO", romaneio}});
        pedido(seq, mais);
    };
    faturado(11, antes, 2, 900);
    faturado(12, ultima, 3, 900);
    faturado(13, ultima, 1, 800);        // the same second, an earlier manifest
    faturado(14, ultima, 4, QVariant()); // the same second, no manifest
    pedido(15, {{"SITUACAO", "A"}, {"DATA_CRIACAO", depois}, {"ID_ESPECIE_COBRANCA", 2}}); // not invoiced
    faturado(16, depois, 2, 900, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}});                    // another category
    faturado(17, depois, 2, 900, {{"CODIGO_EMPRESA", 2}});                                 // another company
    faturado(18, depois, 2, 900, {{"CODIGO_CLIENTE", 502}});                               // another customer
    faturado(19, QDateTime(), 2, 900); // made when no moment was kept

    const QVariantMap params{{"CODIGO_CLIENTE", 501}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CODIGO_EMPRESA", 1}};
    const QStringList found = rows(fx.session(), "TF_DigitacaoPedidoDetalhe.EspecieUltimoPedido", params);
    ASSERT_EQ(found.size(), 3);
    EXPECT_TRUE(found[0].startsWith(
        QStringLiteral("SEQUENCIAL_PEDIDO=14|SEQUENCIAL_CATEGORIA_PEDIDO=1|ID_ESPECIE_COBRANCA=4|")))
        << found[0].toStdString();
    EXPECT_TRUE(found[1].startsWith(
        QStringLiteral("SEQUENCIAL_PEDIDO=13|SEQUENCIAL_CATEGORIA_PEDIDO=1|ID_ESPECIE_COBRANCA=1|")))
        << found[1].toStdString();
    EXPECT_TRUE(found[2].startsWith(
        QStringLiteral("SEQUENCIAL_PEDIDO=12|SEQUENCIAL_CATEGORIA_PEDIDO=1|ID_ESPECIE_COBRANCA=3|")))
        << found[2].toStdString();
    // A customer without invoiced orders of the category: none.
    EXPECT_TRUE(rows(fx.session(), "TF_DigitacaoPedidoDetalhe.EspecieUltimoPedido",
                     {{"CODIGO_CLIENTE", 501}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 871}, {"CODIGO_EMPRESA", 1}})
                    .isEmpty());
}

} // namespace
