// The large demo database's orders against their customers' limits, asked as the header's save asks them
// (the customer's credit record, orders::CreditoCliente): a week of history made on a weekday, on a Monday
// and on a first of January, and every order of it passes the credit limit and the limit per order, so the
// order editor saves its header and reaches the item editor on any of them.
#include "frame/EntryPoints.h"
#include "frame/Globals.h"
#include "frame/ModuleLinks.h"
#include "frame/U_TORVA.h"
#include "orders/CreditoCliente.h"
#include "orders/PedidoItens.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/DateConv.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "suitedb/generator/Generator.h"
#include "suitedb/suitedb.h"
#include "support/ServerClock.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

namespace {

using platform::data::Query;

// The module started on the folder as the host starts it, as the demo user.
class ModuloNaPasta {
public:
    explicit ModuloNaPasta(const QString& pasta)
    {
        host_ = std::make_unique<platform::data::Session>(QStringLiteral("host_gerado"));
        host_->setParams({QStringLiteral("SERVER NAME=") + pasta, QStringLiteral("USER NAME=") + suitedb::demoUser(),
                          QStringLiteral("PASSWORD=") + suitedb::demoPassword()});
        host_->open();
        host_->execSql(QStringLiteral("BEGIN TORVA.SET_NLS_PARAMETERS; END;"));
        host_->execSql(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(1); END;"));
        hostDb_ = host_->database();
        frame::startUp();
        frame::DBSync(&hostDb_);
    }
    ~ModuloNaPasta()
    {
        frame::libExit();
        frame::links() = {};
    }

private:
    std::unique_ptr<platform::data::Session> host_;
    QSqlDatabase hostDb_;
};

// The header of one company's orders issued in the period, as the register lists them, with the customer's
// credit record the order editor builds on it.
class Credito {
public:
    explicit Credito(int empresa) : cabecalho_(Data_Base()), itens_(Data_Base(), cabecalho_)
    {
        cabecalho_.Q_Empresa->open();
        cabecalho_.Empresa = empresa;
        cabecalho_.Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), empresa);
        cabecalho_.BuscaPermissaoUsuario();
        cabecalho_.LeParametros();
        cabecalho_.origem = orders::OrigemPedido::Cadastro;
        cliente_.setSqlText(platform::lit(orders::editor::kCliente));
        categoria_.setSqlText(platform::lit(orders::editor::kCategoria));
        credito_ = std::make_unique<orders::CreditoCliente>(Data_Base(), cabecalho_, itens_);
        credito_->Q_Cliente = &cliente_;
        credito_->Q_Categoria = &categoria_;
        credito_->vUtilizaLimiteCreditoRpl =
            cabecalho_.Q_Parametros->fieldByName(QStringLiteral("UTILIZA_LIMITE_CREDITO_RPL"))->value();
        cabecalho_.Limites = credito_.get();
    }

    Query& lista(const QDate& de, const QDate& ate)
    {
        Query& q = *cabecalho_.MainTable;
        SubstituiTextoSQL(q, QStringLiteral("/*FILTRO_DATA*/"),
                          QStringLiteral(" AND PEDIDO.DATA_EMISSAO >= TRUNC(:DATA) "
                                         "AND PEDIDO.DATA_EMISSAO < TRUNC(:DATA_FINAL) + 1 "));
        q.paramByName(QStringLiteral("DATA")).setAsDateTime(QDateTime(de, QTime(0, 0)));
        q.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(QDateTime(ate, QTime(0, 0)));
        q.paramByName(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO")).setAsFloat(0);
        q.paramByName(QStringLiteral("CONSULTA")).setAsFloat(1); // export orders too
        q.paramByName(QStringLiteral("REGIAO_VENDA")).setAsFloat(0);
        q.paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsFloat(0);
        q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(cabecalho_.Empresa);
        q.open();
        return q;
    }

    // The two limits the header's save asks, on the current order as an editor opened on it sees them.
    QString recusa()
    {
        cabecalho_.vExecutouAtualizacaoLimiteCredCliente = false;
        credito_->Q_Credito_Cliente->close();
        if (credito_->UltrapassouLimiteCredito(0, false))
            return QStringLiteral("limite de crédito");
        if (credito_->UltrapassouLimitePedido(0))
            return QStringLiteral("limite por pedido");
        return {};
    }

private:
    orders::PedidoCabecalho cabecalho_;
    orders::PedidoItens itens_;
    Query cliente_{&Data_Base()}, categoria_{&Data_Base()};
    std::unique_ptr<orders::CreditoCliente> credito_;
};

} // namespace

TEST(GeneratedOrders, PassTheirCustomersLimitsOnAnyDayTheDatabaseIsMade)
{
    struct RelogioDeVolta {
        ~RelogioDeVolta() { suitedb::setClockOffset(0); }
    } relogio;
    for (const QDate dia : {QDate(2025, 6, 11), QDate(2025, 6, 16), QDate(2026, 1, 1)}) {
        testsupport::serverClockAt(QDateTime(dia, QTime(8, 0)));
        QTemporaryDir dir;
        const QString pasta = dir.filePath(QStringLiteral("semana"));
        suitedb::generator::Options opcoes;
        opcoes.days = 4; // a Monday's orders waiting since Friday
        const auto feito = suitedb::generator::generate(pasta, opcoes);
        // A manifest's orders may be issued up to three days before its load.
        const QDate inicio = platform::data::fromDays(feito.firstDay).date().addDays(-3);
        ModuloNaPasta modulo(pasta);
        for (const int empresa : {1, 2}) {
            Credito credito(empresa);
            Query& pedidos = credito.lista(inicio, dia);
            // Both limits follow from the customer, the category and the species of payment, and the limit per
            // order from the value too: each such group's dearest order stands for all of its orders.
            using Grupo = std::tuple<qint64, qint64, QString>;
            std::map<Grupo, std::pair<double, qint64>> maisCaro;
            int lidos = 0;
            const auto campo = [&](const char* nome) { return pedidos.fieldByName(QLatin1String(nome)); };
            for (pedidos.first(); !pedidos.eof(); pedidos.next()) {
                if (campo("SEQUENCIAL_PEDIDO")->asInteger() < 1000000)
                    continue; // the small demo's, some of which show the refusals
                ++lidos;
                const Grupo g{campo("CODIGO_CLIENTE")->asInteger(), campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asInteger(),
                              campo("TIPO_ESPECIE_COBRANCA")->asString()};
                const double valor = campo("VALOR_TOTAL")->asFloat();
                auto [it, novo] = maisCaro.try_emplace(g, valor, campo("SEQUENCIAL_PEDIDO")->asInteger());
                if (!novo && valor > it->second.first)
                    it->second = {valor, campo("SEQUENCIAL_PEDIDO")->asInteger()};
            }
            Query gerados(&Data_Base());
            gerados.setSqlText(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO "
                                              "WHERE CODIGO_EMPRESA = :E AND SEQUENCIAL_PEDIDO >= 1000000"));
            gerados.paramByName(QStringLiteral("E")).setAsInteger(empresa);
            gerados.open();
            EXPECT_EQ(lidos, gerados.field(0)->asInteger()) << dia.toString(Qt::ISODate).toStdString() << " company "
                                                            << empresa << ": the list holds every generated order";
            EXPECT_GT(lidos, 1000);
            // As inside the header's save, whose transaction the replicated credit's refresh joins; undone after.
            platform::data::TransactionScope gravacao(Data_Base());
            int recusados = 0;
            for (const auto& [grupo, pedido] : maisCaro) {
                ASSERT_TRUE(pedidos.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido.second));
                const QString motivo = credito.recusa();
                if (!motivo.isEmpty() && ++recusados <= 5)
                    ADD_FAILURE() << dia.toString(Qt::ISODate).toStdString() << ": order " << pedido.second
                                  << " of customer " << std::get<0>(grupo) << " worth " << pedido.first
                                  << " is refused by the " << motivo.toStdString();
            }
            EXPECT_EQ(recusados, 0) << dia.toString(Qt::ISODate).toStdString() << " company " << empresa << ", of "
                                    << maisCaro.size() << " customers' dearest orders";
        }
    }
}
