#pragma once
// A started module on a fresh suite database (the fixture's session plays the host's connection) and the
// loopback acquirer: API 1 points at it with its nine resources (links under "links", payments by order
// number, capture and void under "orders", the token under "token"), species 10 goes through it, species
// 11 does not. Order 5001 (number 777, species 10) has one shipped item of 10 units weighing 12.345 kg at
// 15.00, packed loose (so 150.00 to pre-authorise); order 5002 is of species 11, order 5003 has no species.
#include "support/AdquirenteLoopback.h"

#include "frame/EntryPoints.h"
#include "frame/Globals.h"
#include "frame/TDataModule_Library.h"
#include "platform/data/DateConv.h"
#include "platform/data/Query.h"
#include "platform/net/JsonText.h"
#include "suitedb/suitedb.h"
#include "support/DbFixture.h"

#include <QSqlDatabase>
#include <QStringList>
#include <gtest/gtest.h>

namespace aptest {

constexpr int kPedido = 5001;

const char* const kCadastroCartao = R"(
INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API,
    ID_INTEGRACAO_API) VALUES (10, 10, 'Cartão (link)', 'CT', 1, 1), (11, 11, 'Boleto', 'BL', NULL, NULL);
INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, CODIGO_UNIDADE_PESO) VALUES
    (1, '1001', 'PICANHA BOVINA RESFRIADA', 1.5, 'KG');
INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, ID_ESPECIE_COBRANCA,
    DATA_ENTREGA) VALUES
    (5001, 1, 777, 'E', 10, TRUNC(ORA_SYSDATE()) + 1),
    (5002, 1, 778, 'E', 11, NULL),
    (5003, 1, 779, 'E', NULL, NULL);
INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
    QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, EMBALAGEM) VALUES
    (50011, 5001, 1, 10, 12.345, 15, 'P', 1, 'L');
INSERT INTO TORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE) VALUES
    (1, 1, 'Token', 'token'),
    (2, 1, 'CriarLinkPagamento', 'links'),
    (3, 1, 'AtualizarLinkPagamento', 'links'),
    (4, 1, 'ExcluirLinkPagamento', 'links'),
    (5, 1, 'ConsultarLinkPagamento', 'links'),
    (6, 1, 'ConsultarPagamentoIDLink', 'links'),
    (7, 1, 'ConsultarPagamentoCheckoutOrderNumber', 'orders'),
    (8, 1, 'CapturarTransacao', 'orders'),
    (9, 1, 'CancelarTransacao', 'orders');
)";

} // namespace aptest

class CartaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.recordCalls();
        fx.session().execSql(QStringLiteral("BEGIN TORVA.SET_NLS_PARAMETERS; END;"));
        fx.execScript(QString::fromUtf8(aptest::kCadastroCartao));
        fx.insert(QStringLiteral("TORVA_MAT.INTEGRACAO_API"),
                  {{QStringLiteral("ID_INTEGRACAO_API"), 1},
                   {QStringLiteral("NOME"), QStringLiteral("Cielo Checkout")},
                   {QStringLiteral("URL"), QString::fromStdString(adquirente.url())},
                   {QStringLiteral("USUARIO"), QStringLiteral(" cliente ")},
                   {QStringLiteral("SENHA"), QStringLiteral("s3cr3t")}});
        host = fx.session().database();
        frame::startUp();
        frame::DBSync(&host);
        DataModule_Library->Database1.setParams(fx.params());
    }
    void TearDown() override
    {
        frame::libExit();
        suitedb::setClockOffset(0);
    }

    QVariant valor(const QString& sql) { return fx.session().selectValue(sql); }
    QString texto(const QString& sql) { return valor(sql).toString(); }
    // The first column of a statement read as a date.
    QDateTime data(const QString& sql)
    {
        platform::data::Query q(&fx.session());
        q.setSqlText(sql);
        q.open();
        return q.field(0)->asDateTime();
    }
    int contagem(const QString& tabela, const QString& onde = QStringLiteral("1 = 1"))
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") + onde).toInt();
    }
    // A column of the order.
    QVariant pedido(const char* coluna, int sequencial = aptest::kPedido)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2")
                         .arg(QLatin1String(coluna))
                         .arg(sequencial));
    }
    // Each row of a statement on the host's session, its columns as text joined by "|".
    QStringList linhas(const QString& sql)
    {
        platform::data::Query q(&fx.session());
        q.setSqlText(sql);
        q.open();
        QStringList linhas;
        for (; !q.eof(); q.next()) {
            QStringList campos;
            for (int i = 0; i < q.fieldCount(); ++i)
                campos << q.field(i)->asString();
            linhas << campos.join(u'|');
        }
        return linhas;
    }
    // The stand-ins called, in order.
    QStringList chamadas() { return linhas(QStringLiteral("SELECT ROUTINE FROM SUITEDB_CALL_LOG ORDER BY ID")); }
    // A history row of the order: its columns by name, in one row of a query.
    struct Historico {
        QString operacao;
        int status = 0;
        QVariant valor;
        QVariant vigencia;
        QVariant link;
        QVariant data;
        QVariant dataEvento;
        QString bandeira;
        QString autorizacao;
    };
    std::vector<Historico> historico(int sequencial = aptest::kPedido)
    {
        platform::data::Query q(&fx.session());
        q.setSqlText(
            QStringLiteral("SELECT OPERACAO, STATUS, VALOR, VIGENCIA_AUTORIZACAO, LINK_PREAUTORIZACAO, DATA, "
                           "DATA_EVENTO, BANDEIRA, CODIGO_AUTORIZACAO FROM TORVA_VEN.HISTORICO_TRANSACAO_CARTAO "
                           "WHERE SEQUENCIAL_PEDIDO = :P ORDER BY ID_HISTORICO_TRANSACAO_CARTAO"));
        q.paramByName(QStringLiteral("P")).setAsInteger(sequencial);
        q.open();
        std::vector<Historico> linhas;
        for (; !q.eof(); q.next())
            linhas.push_back({q.field(0)->asString(), int(q.field(1)->asInteger()), q.field(2)->value(),
                              q.field(3)->value(), q.field(4)->value(), q.field(5)->value(), q.field(6)->value(),
                              q.field(7)->asString(), q.field(8)->asString()});
        return linhas;
    }
    // A stored history row before the test's operation, recorded yesterday; vigencia is Oracle SQL.
    void historicoAnterior(const QString& operacao, int status, double valor,
                           const QString& vigencia = QStringLiteral("NULL"))
    {
        platform::data::Params p;
        p.add(QStringLiteral("OPERACAO")).setAsString(operacao);
        p.add(QStringLiteral("VALOR")).setAsFloat(valor);
        p.add(QStringLiteral("STATUS")).setAsInteger(status);
        fx.session().execSql(
            QStringLiteral("INSERT INTO TORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
                           "SEQUENCIAL_PEDIDO, OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS) "
                           "VALUES (TORVA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, %1, :OPERACAO, SYSDATE - 1, "
                           "SYSDATE - 1, %2, :VALOR, :STATUS)")
                .arg(aptest::kPedido)
                .arg(vigencia),
            p);
    }
    // A valid token, so that no token request precedes the operation's.
    void tokenValido()
    {
        fx.execScript(QStringLiteral("UPDATE TORVA_MAT.INTEGRACAO_API SET TOKEN = 'tok-0', "
                                     "VALIDADE_TOKEN = ORA_SYSDATE() + 1 WHERE ID_INTEGRACAO_API = 1;"));
    }
    void link(const QString& id = QStringLiteral("L1"), const QString& orderNumber = QString())
    {
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET ID_LINK = '%1', URL_LINK = 'https://c.ie/%1', "
                                     "ORDER_NUMBER_LINK = %2, CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = %3;")
                          .arg(id, orderNumber.isEmpty() ? QStringLiteral("NULL") : u'\'' + orderNumber + u'\'')
                          .arg(aptest::kPedido));
    }

    aptest::AdquirenteLoopback adquirente;
    test::DbFixture fx;
    QSqlDatabase host;
};
