#pragma once
// A started module on a fresh suite database (the fixture's session plays the host's connection, company 1)
// with what price releases read: two companies, a client and a representative (each also inactive), four
// price tables (types 'CA', 'CO', 'UN' and one varying with the quantity), payment conditions of the client's
// situation and two products. The test user TESTE has an employee row without the right to release outside
// its bands and no bands until a test gives some.
#include "frame/EntryPoints.h"
#include "frame/Globals.h"
#include "frame/TDataModule_Library.h"
#include "module/StartUp.h"
#include "platform/data/DateConv.h"
#include "platform/data/Query.h"
#include "platform/i18n/Language.h"
#include "suitedb/suitedb.h"
#include "support/DbFixture.h"
#include "support/FixtureRow.h"
#include "support/ScreenTestKit.h"

#include <QDate>
#include <QDir>
#include <QImage>
#include <QSqlDatabase>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace aptest {

using screentest::Script;
using screentest::settle;

// Entity codes (what users type) and the codes they resolve to.
constexpr int kEntidadeCliente = 1010;        // client 501, active
constexpr int kEntidadeClienteInativo = 1011; // client 502, inactive
constexpr int kEntidadeRepresentante = 2020;  // representative 31, active
constexpr int kEntidadeAgenteInativo = 2021;  // representative 32, inactive
constexpr int kCliente = 501;
constexpr int kRepresentante = 31;
// Tables: 100 'CA' number "10", 101 'CO' "11", 102 'UN' "12", 103 'UN' varying with the quantity "13",
// 104 'CA' "10" of company 2. Conditions: 1 "28" (principal) and 2 "AV" in the client's situation, 3 "60"
// outside it; table 100 has a condition row for 1 only, table 101 a product row for 2 only.
const char* const kCadastro = R"(
INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Empresa Um'), (2, 'Empresa Dois');
INSERT INTO TORVA_VEN.PARAMETROS (CODIGO_EMPRESA, TABELA_PRECO_DESCENTRALIZADA) VALUES (1, 0), (2, 0);
INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA, CPF_CNPJ) VALUES
    (10, 1010, 'Casa de Carnes Boi Gordo Ltda', 'BOI GORDO', 1, '11.222.333/0001-81'),
    (11, 1011, 'Açougue Fechado Ltda', 'FECHADO', 0, '22.333.444/0001-50'),
    (20, 2020, 'Marcos Antônio Lima', 'MARCOS', 1, NULL),
    (21, 2021, 'Paulo Inativo', 'PAULO', 0, NULL);
INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, NOME, SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_REGIAO_VENDA, CGC) VALUES
    (501, 10, 'Casa de Carnes Boi Gordo Ltda', 1, 7, '11.222.333/0001-81'),
    (502, 11, 'Açougue Fechado Ltda', 1, 7, '22.333.444/0001-50');
INSERT INTO TORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES
    (31, 'Marcos Antônio Lima', 20), (32, 'Paulo Inativo', 21);
INSERT INTO TORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (501, 31), (502, 31);
INSERT INTO TORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES
    (1, '28', '28 DIAS'), (2, 'AV', 'A VISTA'), (3, '60', '60 DIAS');
INSERT INTO TORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, PRINCIPAL) VALUES
    (1, 1, 1), (1, 2, 0);
INSERT INTO TORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, TIPO_PRECO,
    VARIACAO_UNIDADE_VENDIDA, CANCELADO) VALUES
    (100, '10', 'TABELA CA', 1, 'CA', 0, 0),
    (101, '11', 'TABELA CO', 1, 'CO', 0, 0),
    (102, '12', 'TABELA UN', 1, 'UN', 0, 0),
    (103, '13', 'TABELA POR QUANTIDADE', 1, 'UN', 1, 0),
    (104, '10', 'TABELA CA EMPRESA 2', 2, 'CA', 0, 0);
INSERT INTO TORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ACRESCIMO, PRECISAO,
    LIMITE_DESCONTO) VALUES (100, 1, 0, 2, 0);
INSERT INTO TORVA_VEN.TABELA_PRECO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO) VALUES
    (31, 100), (31, 101), (31, 102), (31, 103);
INSERT INTO TORVA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (501, 100, 1);
INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_LINHA) VALUES
    (1, '1001', 'PICANHA BOVINA', 3), (2, '1002', 'ALCATRA BOVINA', 3), (3, '2003', 'COSTELA BOVINA', 4);
INSERT INTO TORVA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO,
    SEQUENCIAL_CONDICAO_PAGAMENTO, PRECO, PERMITE_DESCONTO, DESCONTO, PRECO_CUSTO, VENDA_LIBERADA) VALUES
    (1, 100, 1, NULL, 100, 0, NULL, 70, 0),
    (2, 100, 2, NULL, 40, 0, NULL, 30, 1),
    (3, 101, 1, 2, 90, 0, NULL, 60, 0),
    (4, 102, 1, NULL, 80, 0, NULL, 50, 0),
    (5, 103, 1, NULL, 50, 0, NULL, 35, 0);
INSERT INTO TORVA_VEN.TABELA_PRECO_VARIACAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, FAIXA1, FAIXA2, FAIXA3,
    VLR_DESCONTO_FAIXA, VLR_DESCONTO_FAIXA2, VLR_DESCONTO_FAIXA3) VALUES (103, 1, 100, 500, NULL, 5, 2, 1);
INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_PREC_FORA_FX_LIBERACAO) VALUES
    (1, 'Usuário de Teste', 'TESTE', 0);
)";

} // namespace aptest

class ApprovalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.prepareAsHost();
        fx.execScript(QString::fromUtf8(aptest::kCadastro));
        host = fx.session().database();
        module::startUp();
        frame::DBSync(&host);
        DataModule_Library->Database1.setParams(fx.params());
        hoje = platform::data::fromDays(suitedb::serverNow()).date();
    }
    void TearDown() override
    {
        module::libExit();
        suitedb::setClockOffset(0);
        platform::i18n::LanguageDispatcher::instance().setLanguage(1);
    }

    // A band of the test user: percent unless tipo is "V"; tipo may be empty.
    void faixa(int id, double minimo, double maximo, const QString& tipo = QStringLiteral("P"),
               const QString& usuario = test::DbFixture::defaultUser())
    {
        fx.execScript(
            QStringLiteral("INSERT INTO TORVA_VEN.FAIXA_LIBERACAO_PRECO (ID_FAIXA_LIBERACAO_PRECO, "
                           "PERCENTUAL_MINIMO, PERCENTUAL_MAXIMO, TIPO_FAIXA) VALUES (%1, %2, %3, %4);"
                           "INSERT INTO TORVA_VEN.FAIXA_LIBERACAO_PRECO_USER (ID_FAIXA_LIBERACAO_PRECO, USUARIO) "
                           "VALUES (%1, '%5');")
                .arg(id)
                .arg(minimo)
                .arg(maximo)
                .arg(tipo.isEmpty() ? QStringLiteral("NULL") : u'\'' + tipo + u'\'')
                .arg(usuario));
    }
    void permissao(bool permite)
    {
        fx.execScript(QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = %1 "
                                     "WHERE USERNAME = 'TESTE';")
                          .arg(permite ? 1 : 0));
    }

    // A stored release of company 1 (client 501, representative 31, table 100, condition 1, product 1).
    void liberacao(int id, const QDate& data, double anterior, double liberado,
                   const std::vector<std::pair<QString, QVariant>>& extra = {})
    {
        std::vector<std::pair<QString, QVariant>> v{{QStringLiteral("ID_LIBERACAO_PRECO"), id},
                                                    {QStringLiteral("CODIGO_EMPRESA"), 1},
                                                    {QStringLiteral("CODIGO_CLIENTE"), aptest::kCliente},
                                                    {QStringLiteral("CODIGO_REPRESENTANTE"), aptest::kRepresentante},
                                                    {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), 100},
                                                    {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), 1},
                                                    {QStringLiteral("SEQUENCIAL_PRODUTO"), 1},
                                                    {QStringLiteral("PRECO_ANTERIOR"), anterior},
                                                    {QStringLiteral("PRECO_LIBERADO"), liberado},
                                                    {QStringLiteral("DATA_VENCIMENTO"), data},
                                                    {QStringLiteral("USUARIO"), QStringLiteral("OUTRO")}};
        fx.insert(QStringLiteral("TORVA_VEN.LIBERACAO_PRECO"), test::overlaid(std::move(v), extra));
    }

    QVariant valor(const QString& sql) { return fx.session().selectValue(sql); }
    int contagem(const QString& tabela, const QString& onde = QStringLiteral("1 = 1"))
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") + onde).toInt();
    }

    // A picture of the window in the temporary folder, for a look at its layout.
    static void fotografa(QWidget& janela, const QString& nome)
    {
        const QImage imagem = janela.grab().toImage();
        EXPECT_FALSE(imagem.isNull());
        const QString pasta = QDir::temp().filePath(QStringLiteral("liberacao_preco_telas"));
        QDir().mkpath(pasta);
        EXPECT_TRUE(imagem.save(QDir(pasta).filePath(nome + QStringLiteral(".png"))));
    }

    test::DbFixture fx;
    QSqlDatabase host;
    QDate hoje;
};
