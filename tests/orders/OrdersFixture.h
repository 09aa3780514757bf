#pragma once
// The started module (BaseTest) plus what the order register reads: two companies with parameters, both
// permitted to the test user, the configuration, the user's order rights, one customer, agent, price
// table, payment condition, species, category and region, and helpers to put orders in place and to
// drive the register as a manifest does.
#include "base/BaseFixture.h"

#include "base/TF_DetailGrid5.h"
#include "frame/U_TORVA.h"
#include "orders/register/PedidoCabecalho.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/data/DateConv.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DateEdit.h"
#include "support/PedidoCadastros.h"
#include "support/ServerClock.h"
#include <map>

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <utility>

namespace otest {

using Valores = std::vector<std::pair<QString, QVariant>>;

// Clicks the tab of every page that holds the control, outermost first, as a person reaches it.
// A click on a button of a page that may not be in front: its tabs first, then the button.
inline void clica(QAbstractButton* botao)
{
    screentest::showPageOf(botao);
    screentest::click(botao);
}

inline void sobrepoe(Valores& base, const Valores& extra)
{
    for (const auto& par : extra) {
        auto it = std::find_if(base.begin(), base.end(), [&](const auto& p) { return p.first == par.first; });
        if (it != base.end())
            it->second = par.second;
        else
            base.push_back(par);
    }
}

// The register's route by the code the suite gives it ("CA", "CO", "BO"); any other code fails the test.
inline orders::OrigemPedido origem(const char* codigo)
{
    using orders::OrigemPedido;
    for (const auto& [texto, origem] :
         {std::pair{"CA", OrigemPedido::Cadastro}, std::pair{"CO", OrigemPedido::Romaneio},
          std::pair{"BO", OrigemPedido::Boletim}})
        if (qstrcmp(codigo, texto) == 0)
            return origem;
    ADD_FAILURE() << "no origin " << codigo;
    return OrigemPedido::Nenhuma;
}

// Opens the header dataset on these parameters (the echoes of the period and the region included).
inline platform::data::Query& abre(orders::PedidoCabecalho& c, const QVariant& empresa, const QVariant& regiao,
                                   int consulta, int somenteAguardando, const QDateTime& data)
{
    platform::data::Query& q = *c.MainTable;
    q.close();
    q.paramByName("SOMENTE_AGUARDANDO_LIBERACAO").setAsInteger(somenteAguardando);
    q.paramByName("REGIAO_VENDA").setValue(regiao);
    q.paramByName("CODIGO_EQUIPE_VENDA").setAsInteger(0);
    q.paramByName("CONSULTA").setAsInteger(consulta);
    q.paramByName("CODIGO_EMPRESA").setValue(empresa);
    q.paramByName("DATA").setAsDateTime(data);
    q.paramByName("DATA_FINAL").setAsDateTime(data);
    q.open();
    return q;
}
inline platform::data::Query& abre(TF_DigitacaoPedido& r, const QVariant& empresa, const QVariant& regiao, int consulta,
                                   int somenteAguardando, const QDateTime& data)
{
    return abre(r.Cabecalho, empresa, regiao, consulta, somenteAguardando, data);
}

// Opens the header dataset on one order as the manifest detail does: origin "CO", the date and order
// filters spliced in (once), the parameters set.
inline platform::data::Query& abreComoManifesto(orders::PedidoCabecalho& c, int seq, const QVariant& empresa,
                                                const QVariant& regiao, const QDateTime& emissao)
{
    c.origem = orders::OrigemPedido::Romaneio;
    c.MainTable->close();
    SubstituiTextoSQL(*c.MainTable, QStringLiteral("/*FILTRO_DATA*/"),
                      QStringLiteral(" AND PEDIDO.DATA_EMISSAO = :DATA "));
    SubstituiTextoSQL(*c.MainTable, QStringLiteral("/*FILTRO_PEDIDO*/"),
                      QStringLiteral(" AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "));
    c.MainTable->paramByName("SEQUENCIAL_PEDIDO").setAsInteger(seq);
    return abre(c, empresa, regiao, 1, 0, emissao);
}
inline platform::data::Query& abreComoManifesto(TF_DigitacaoPedido& r, int seq, const QVariant& empresa,
                                                const QVariant& regiao, const QDateTime& emissao)
{
    return abreComoManifesto(r.Cabecalho, seq, empresa, regiao, emissao);
}

// A header of its own on an order of company 1 (region 1), as the register holds it from a manifest: the
// company's parameters and the user's rights read.
inline std::unique_ptr<orders::PedidoCabecalho> cabecalhoDeManifesto(int seq, const QDateTime& emissao)
{
    auto c = std::make_unique<orders::PedidoCabecalho>(Data_Base());
    c->Q_Empresa->open();
    c->Empresa = 1;
    c->Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), 1);
    c->BuscaPermissaoUsuario();
    c->LeParametros();
    EXPECT_EQ(abreComoManifesto(*c, seq, 1, 1, emissao).recordCount(), 1);
    return c;
}

} // namespace otest

class OrdersTest : public BaseTest {
protected:
    void SetUp() override
    {
        BaseTest::SetUp();
        hoje = QDateTime(platform::data::fromDays(suitedb::serverNow()).date(), QTime(0, 0));
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Empresa Um'), (2, 'Empresa Dois'), "
            "(3, 'Empresa Sem Parametros');"
            "INSERT INTO TORVA_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_DIGITACAO_PEDIDO, FRETE_PADRAO) VALUES (1, 'R', 9), (2, 'E', 1);"
            "INSERT INTO TORVA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 1), ('TESTE', 2), ('TESTE', 3);"
            "INSERT INTO TORVA.CONFIG_TORVA (CALCULO_FATURAMENTO, CODIGO_PAIS_EMPRESA, GERAR_ROMANEIO_PEDIDO) VALUES ('METODO_C', 1058, 0);"
            "INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE, VISUALIZAR_PEDIDOS, "
            "VISUALIZA_PEDIDOS_USUARIO, CANCELAR_PEDIDO) VALUES (1, 'Teste', 'TESTE', 900, 1, 0, 1);"
            "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES "
            "(101, 1, 'Cliente Um Ltda', 'Cliente Um'), (201, 31, 'Agente Trinta e Um', 'Agente 31'), (900, 900, 'Teste', 'Teste');"
            "INSERT INTO TORVA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
            "(9001, 9001, 'São Paulo', 'SP', 3550308);"
            "INSERT INTO TORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01001-000', 9001);"
            "UPDATE TORVA_VEN.ENTIDADE SET CEP = '01001-000' WHERE ID_ENTIDADE = 101;"
            "INSERT INTO TORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'Normal');"
            "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA, UF, "
            "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (1, 101, 'Cliente Um Ltda', 'Cliente Um', 'J', 'SP', 1);"
            "UPDATE TORVA_FIN.CLIENTE SET CEP = '01001-000' WHERE CODIGO_CLIENTE = 1;"
            "INSERT INTO TORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (31, 'Agente', 201);"
            "INSERT INTO TORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, TIPO_PRECO) VALUES (1, '10', 'Tabela Dez', 'UN');"
            "INSERT INTO TORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '30', '30 dias');"
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (1, 'Venda', 1);"
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) VALUES (1, 31);"
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 1, 'Carteira', 'CO');"
            "INSERT INTO TORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Capital'), (2, 'Interior');"
            "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, CODIGO_UNIDADE_MEDIDA, "
            "PESO_LIQUIDO) VALUES (1, 'P1', 'Picanha', 'KG', 1), (2, 'P2', 'Caixa', 'CX', 20);"));
    }
    void TearDown() override
    {
        F_DigitacaoPedido.free();
        BaseTest::TearDown();
    }

    // The server's clock at 10:00 of `dia` (the fixture's orders of "today" from then on are of that day).
    void servidorEm(const QDate& dia)
    {
        testsupport::serverClockAt(QDateTime(dia, QTime(10, 0)));
        hoje = QDateTime(dia, QTime(0, 0));
    }

    // A complete order of company 1 (customer 1, agent 31, category, table, condition, species, region 1),
    // issued today, entered by the test user, open; the given columns on top.
    void pedido(int seq, const otest::Valores& extra = {})
    {
        otest::Valores v = test::cadastrosPedido({{"SEQUENCIAL_PEDIDO", seq},
                                                  {"NUMERO_PEDIDO", seq},
                                                  {"CODIGO_EMPRESA", 1},
                                                  {"DATA_EMISSAO", hoje},
                                                  {"SITUACAO", "A"},
                                                  {"USUARIO_DIGITACAO", "TESTE"}});
        otest::sobrepoe(v, extra);
        fx.insert("TORVA_VEN.PEDIDO", v);
    }
    // An item sold by weight (product 1, kilos at the unit price).
    void item(int seq, int pedido, double quantidade, double valor, const otest::Valores& extra = {})
    {
        otest::Valores v{{"SEQUENCIAL_ITEM_PEDIDO", seq},
                         {"SEQUENCIAL_PEDIDO", pedido},
                         {"SEQUENCIAL_PRODUTO", 1},
                         {"QUANTIDADE", quantidade},
                         {"VALOR_UNITARIO", valor},
                         {"TIPO_UNIDADE_MEDIDA", "P"},
                         {"EXPEDIDO", 0}};
        otest::sobrepoe(v, extra);
        fx.insert("TORVA_VEN.ITEM_PEDIDO", v);
    }

    // What an order of customer 1, agent 31, table 1, condition 1 and species 1 in region 1 needs to pass the
    // header's posting checks, unless a fixture has put it there already.
    void vinculosDoPedido()
    {
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) SELECT 1, 31 WHERE NOT EXISTS "
            "(SELECT 1 FROM TORVA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 1 AND CODIGO_REPRESENTANTE = 31);"
            "INSERT OR IGNORE INTO TORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (31, 1);"
            "INSERT OR IGNORE INTO TORVA_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA) VALUES ('TESTE', 1);"
            "INSERT INTO TORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, "
            "DIAS) SELECT 9001, 1, 1, 30 WHERE NOT EXISTS (SELECT 1 FROM TORVA_VEN.PARCELA_CONDICAO "
            "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 1);"
            "INSERT INTO TORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO) SELECT 1, 1 "
            "WHERE NOT EXISTS (SELECT 1 FROM TORVA_FIN.CONDICAO_SITUACAO WHERE SEQUENCIAL_SITUACAO_CLIENTE = 1 "
            "AND SEQUENCIAL_CONDICAO_PAGAMENTO = 1);"
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) SELECT 31, 1 "
            "WHERE NOT EXISTS (SELECT 1 FROM TORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = 31 "
            "AND ID_ESPECIE_COBRANCA = 1);"
            "INSERT INTO TORVA_VEN.TABELA_PRECO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO) SELECT 31, 1 "
            "WHERE NOT EXISTS (SELECT 1 FROM TORVA_VEN.TABELA_PRECO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 31 "
            "AND SEQUENCIAL_TABELA_PRECO = 1);"));
    }

    TF_DigitacaoPedido& registro()
    {
        if (!F_DigitacaoPedido)
            F_DigitacaoPedido.create();
        return *F_DigitacaoPedido;
    }

    platform::data::Query& abrePedido(int seq, QDateTime emissao = {}, int empresa = 1)
    {
        return otest::abreComoManifesto(registro(), seq, empresa, 1, emissao.isValid() ? emissao : hoje);
    }

    // Opens MainTable on every visible order of a company (no filter spliced in).
    platform::data::Query& abreLista(int empresa = 1, int consulta = 1, int somenteAguardando = 0)
    {
        return otest::abre(registro(), empresa, 0, consulta, somenteAguardando, hoje);
    }

    // The values of one column of a dataset, as text, in order.
    static QStringList coluna(platform::data::Dataset& ds, const char* campo)
    {
        QStringList out;
        const int f = ds.fieldByName(QString::fromUtf8(campo))->index();
        for (int row = 0; row < ds.viewRowCount(); ++row)
            out << ds.valueAt(row, f).toString();
        return out;
    }

    // The host's connection logs on as another database user (the module's session follows it).
    void entraComo(const QString& usuario)
    {
        fx.addUser(usuario, QStringLiteral("senha123"));
        fx.session().selectValue(QStringLiteral("SELECT ORA_LOGON('%1', 'senha123') FROM DUAL").arg(usuario));
        fx.session().execSql(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(1); END;"));
        fx.execScript(QStringLiteral("INSERT INTO TORVA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('%1', 1);")
                          .arg(usuario));
    }

    QVariant valor(const QString& sql) { return fx.session().selectValue(sql); }

    template <class T>
    T* controle(const char* nome)
    {
        return registro().findChild<T*>(QString::fromUtf8(nome));
    }

    QDateTime hoje;
};

// The started module on the demo database, the host logged on as the demo user on company 1.
class OrdersDemoTest : public BaseTest {
protected:
    void SetUp() override
    {
        BaseTest::SetUp();
        suitedb::loadDemoData(fx.folder());
        fx.session().selectValue(
            QStringLiteral("SELECT ORA_LOGON('%1', '%2') FROM DUAL").arg(suitedb::demoUser(), suitedb::demoPassword()));
        fx.session().execSql(QStringLiteral("BEGIN TORVA.SET_NLS_PARAMETERS; END;"));
        fx.session().execSql(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(1); END;"));
    }
    void TearDown() override
    {
        F_DigitacaoPedido.free();
        BaseTest::TearDown();
    }
};
