// The large demo database's orders saved as the order editor saves their header: every check of the save
// (the order header record's checks before the post, the write, the delivery-date limit after it) on every
// generated order, the customers' credit limit as a change of the order's value asks it, and the item editor
// opened from the order editor on an order of each kind of commercial terms (its item saved unchanged on an
// order still being typed). ROMANEIO_GENERATED_DB=DIR checks a database made before.
#include "MensagensMostradas.h"
#include "OrdersFixture.h"

#include "frame/EntryPoints.h"
#include "frame/Globals.h"
#include "frame/ModuleLinks.h"
#include "frame/U_TORVA.h"
#include "orders/CreditoCliente.h"
#include "orders/PedidoItens.h"
#include "orders/editor/DigitacaoPedidoDetalheDescontosSql.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/DateConv.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogScript.h"
#include "suitedb/generator/Generator.h"
#include "suitedb/suitedb.h"
#include "support/ServerClock.h"

#include <QDateTime>
#include <QDialog>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace {

using platform::data::Query;

// The module started on the folder as the host starts it, as the demo user.
class ModuloNaPasta {
public:
    explicit ModuloNaPasta(const QString& pasta)
    {
        suitedb::install();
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

using Mensagens = otest::MensagensMostradas;

// The header of one company's orders issued in the period, as the register lists them, with the customer's
// credit record the order editor builds on it.
class Pedidos {
public:
    explicit Pedidos(int empresa) : cabecalho_(Data_Base()), itens_(Data_Base(), cabecalho_)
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
        // The order editor works on the header: the steps on what it shows run, the price table's among them.
        cabecalho_.EditorAberto = true;
        cabecalho_.TabelaPrecoHabilitada = true;
        especies_.setSqlText(platform::lit(orders::editor::kEspeciesCliente));
        descontos_.setSqlText(platform::lit(orders::editor::kDescontos));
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

    // The current order's header saved as the order editor saves it after opening it: what the editor reads
    // on opening told to the record, the post with its checks, the write. The refusal's message, or empty.
    QString grava(Mensagens& mensagens)
    {
        Query& q = *cabecalho_.MainTable;
        const auto campo = [&q](const char* nome) { return q.fieldByName(QLatin1String(nome)); };
        especies_.close();
        especies_.paramByName(QStringLiteral("CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
        especies_.paramByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))
            .setValue(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value());
        especies_.open();
        cabecalho_.especie_pagamento_cliente = especies_.field(0)->asInteger() > 0 ? 1 : 0;
        descontos_.close();
        for (const auto& [parametro, coluna] : {std::pair{"CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE"},
                                                {"CODIGO_CLIENTE", "CODIGO_CLIENTE"},
                                                {"CODIGO_EMPRESA", "CODIGO_EMPRESA"},
                                                {"ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA"},
                                                {"CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO"},
                                                {"SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO"}})
            descontos_.paramByName(QLatin1String(parametro)).setValue(campo(coluna)->value());
        descontos_.open();
        const auto teto = [this](const char* nome) {
            return descontos_.isEmpty() ? 0.0 : descontos_.fieldByName(QLatin1String(nome))->asFloat();
        };
        cabecalho_.promocional_ate = teto("DESCONTO_PROMOCIONAL_ATE");
        cabecalho_.especial_ate = teto("DESCONTO_ESPECIAL_ATE");
        cabecalho_.financeiro_ate = teto("DESCONTO_FINANCEIRO_ATE");
        cabecalho_.DataEntregaMarcada = !campo("DATA_ENTREGA")->isNull();
        cabecalho_.ExibindoNotaDevolucao = !campo("NOTA_DEVOLUCAO")->isNull();
        cabecalho_.vExecutouAtualizacaoLimiteCredCliente = false;
        credito_->Q_Credito_Cliente->close();
        mensagens.tira();
        try {
            q.edit();
            q.post();
            q.applyUpdates();
            q.commitUpdates();
        } catch (const platform::Abort&) {
            const QStringList vistas = mensagens.tira();
            q.cancel();
            q.cancelUpdates();
            return vistas.isEmpty() ? QStringLiteral("(a silent abort)") : vistas.last();
        } catch (const std::exception& e) {
            q.cancel();
            q.cancelUpdates();
            return QString::fromUtf8(e.what());
        }
        const QStringList vistas = mensagens.tira();
        return vistas.isEmpty() ? QString() : vistas.join(QLatin1Char('\n'));
    }

    // The credit limit, as the header's save asks it once the order's value changed.
    bool ultrapassaLimiteCredito()
    {
        cabecalho_.vExecutouAtualizacaoLimiteCredCliente = false;
        credito_->Q_Credito_Cliente->close();
        return credito_->UltrapassouLimiteCredito(0, false);
    }

private:
    orders::PedidoCabecalho cabecalho_;
    orders::PedidoItens itens_;
    Query cliente_{&Data_Base()}, categoria_{&Data_Base()}, especies_{&Data_Base()}, descontos_{&Data_Base()};
    std::unique_ptr<orders::CreditoCliente> credito_;
};

// An order the item editor is opened on.
struct Amostra {
    qint64 pedido = 0;
    QVariant regiao;
    QDateTime emissao;
    bool aberto = false; // still being typed: its item is saved as it is
};

// The order, opened in the order editor as the register's list opens it (origin "CA", its header in edit),
// and its first item in the item editor ("Altera", which saves the header first), saved unchanged on an
// order still being typed. The messages shown, or that the item editor did not open.
QString abreItem(Mensagens& mensagens, int empresa, const Amostra& a)
{
    // The register of a user logged on to the order's company.
    Data_Base().execSql(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(%1); END;").arg(empresa));
    F_DigitacaoPedido.create();
    Query& q = otest::abreComoManifesto(*F_DigitacaoPedido, int(a.pedido), empresa, a.regiao, a.emissao);
    if (q.recordCount() != 1) {
        F_DigitacaoPedido.free();
        return QStringLiteral("not in the register's list");
    }
    F_DigitacaoPedido->Cabecalho.origem = orders::OrigemPedido::Cadastro;
    TF_DigitacaoPedidoDetalhe& ed = *F_DigitacaoPedidoDetalhe.create(F_DigitacaoPedido->Cabecalho);
    ed.MainTable = &q;
    q.edit();
    mensagens.tira();
    screentest::activate(ed);
    Query& itens = *ed.Itens.Q_Item_Pedido;
    itens.close();
    itens.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(a.pedido);
    itens.open();
    QStringList problemas = mensagens.tira();
    bool aberto = false;
    if (itens.isEmpty()) {
        problemas << QStringLiteral("no item");
    } else {
        screentest::clickRow(ed.findChild<platform::ui::DataGrid*>(QStringLiteral("cxGridItens")), 0);
        mensagens.formularios[QStringLiteral("F_DigitacaoPedidoDetalheProduto")] = [&](QDialog& form) {
            aberto = true;
            auto* grava = form.findChild<QToolButton*>(QStringLiteral("B_Grava"));
            if (a.aberto && !grava->isEnabled())
                mensagens.nota(QStringLiteral("the item editor's save is disabled"));
            else if (a.aberto)
                screentest::click(grava);
            if (itens.isEditing())
                itens.cancel();
            return 0;
        };
        screentest::click(ed.findChild<QToolButton*>(QStringLiteral("B_Altera")));
        mensagens.formularios.erase(QStringLiteral("F_DigitacaoPedidoDetalheProduto"));
        problemas << mensagens.tira();
        if (!aberto)
            problemas << QStringLiteral("the item editor did not open");
    }
    if (q.isEditing())
        q.cancel();
    q.cancelUpdates();
    F_DigitacaoPedidoDetalhe.free();
    F_DigitacaoPedido.free();
    return problemas.join(QLatin1Char('\n'));
}

// What went wrong on the database's generated orders, each with its count and a first order.
struct Recusas {
    std::map<QString, std::pair<int, qint64>> porMotivo;
    int pedidos = 0;
    int recusados = 0;
    void conta(const QString& motivo, qint64 pedido)
    {
        ++recusados;
        auto [it, novo] = porMotivo.try_emplace(motivo, 0, pedido);
        ++it->second.first;
    }
    std::string texto() const
    {
        std::string s;
        for (const auto& [motivo, n] : porMotivo)
            s +=
                "\n  " + std::to_string(n.first) + " (order " + std::to_string(n.second) + "): " + motivo.toStdString();
        return s;
    }
};

// Every generated order of the company issued from `inicio` on through the checks of its header's save and
// its customer's credit limit, and the item editor on an order of each kind of terms.
void confere(int empresa, const QDate& inicio, const QDate& fim, Recusas& gravacao, Recusas& credito, Recusas& itens)
{
    Mensagens mensagens;
    Pedidos pedidos(empresa);
    Query& lista = pedidos.lista(inicio, fim);
    const auto campo = [&](const char* nome) { return lista.fieldByName(QLatin1String(nome)); };
    // The credit limit follows from the customer, the category and the species: each such group's dearest
    // order stands for all of its orders. The item editor's opening, from the order's commercial terms.
    using Grupo = std::tuple<qint64, qint64, QString>;
    std::map<Grupo, std::pair<double, qint64>> maisCaro;
    using Termos = std::tuple<qint64, qint64, qint64, qint64, qint64, qint64>;
    std::map<Termos, Amostra> amostras;
    std::vector<qint64> ordem;
    {
        // As inside the header's save, whose transaction the replicated credit's refresh joins; undone after.
        platform::data::TransactionScope gravacoes(Data_Base());
        for (lista.first(); !lista.eof(); lista.next()) {
            const qint64 seq = campo("SEQUENCIAL_PEDIDO")->asInteger();
            if (seq < 1000000)
                continue; // the small demo's, some of which show the refusals
            ++gravacao.pedidos;
            const QString motivo = pedidos.grava(mensagens);
            if (!motivo.isEmpty())
                gravacao.conta(motivo, seq);
            const Grupo g{campo("CODIGO_CLIENTE")->asInteger(), campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asInteger(),
                          campo("TIPO_ESPECIE_COBRANCA")->asString()};
            const double valor = campo("VALOR_TOTAL")->asFloat();
            auto [it, novo] = maisCaro.try_emplace(g, valor, seq);
            if (!novo && valor > it->second.first)
                it->second = {valor, seq};
            const Termos t{campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asInteger(),
                           campo("SEQUENCIAL_TABELA_PRECO")->asInteger(),
                           campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->asInteger(),
                           campo("ID_ESPECIE_COBRANCA")->asInteger(),
                           campo("FECHADO")->asInteger(),
                           campo("QUANTIA_ITENS")->asInteger() > 0};
            amostras.try_emplace(t, Amostra{seq, campo("SEQUENCIAL_REGIAO_VENDA")->value(),
                                            campo("DATA_EMISSAO")->asDateTime(), campo("FECHADO")->asInteger() == 0});
        }
        for (const auto& [grupo, pedido] : maisCaro) {
            ++credito.pedidos;
            if (!lista.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido.second))
                credito.conta(QStringLiteral("not in the list"), pedido.second);
            else if (pedidos.ultrapassaLimiteCredito())
                credito.conta(QStringLiteral("limite de crédito"), pedido.second);
        }
    }
    lista.close();
    for (const auto& [termos, amostra] : amostras) {
        if (!std::get<5>(termos))
            continue; // an order not typed yet has no item to open
        ++itens.pedidos;
        const QString problema = abreItem(mensagens, empresa, amostra);
        if (!problema.isEmpty())
            itens.conta(problema, amostra.pedido);
    }
}

// The generated orders of both companies, in the database the module runs on, issued from `inicio` on.
void confereTudo(const QDate& inicio, const QDate& fim, const std::string& onde)
{
    for (const int empresa : {1, 2}) {
        Recusas gravacao, credito, itens;
        confere(empresa, inicio, fim, gravacao, credito, itens);
        Query gerados(&Data_Base());
        gerados.setSqlText(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO "
                                          "WHERE CODIGO_EMPRESA = :E AND SEQUENCIAL_PEDIDO >= 1000000"));
        gerados.paramByName(QStringLiteral("E")).setAsInteger(empresa);
        gerados.open();
        const std::string quem = onde + " company " + std::to_string(empresa);
        std::cout << quem << ": the header's save refused " << gravacao.recusados << " of " << gravacao.pedidos
                  << " orders" << std::endl;
        EXPECT_EQ(gravacao.pedidos, gerados.field(0)->asInteger()) << quem << ": the list holds every generated order";
        EXPECT_GT(gravacao.pedidos, 1000) << quem;
        EXPECT_EQ(gravacao.recusados, 0) << quem << ", of " << gravacao.pedidos << " orders:" << gravacao.texto();
        EXPECT_EQ(credito.recusados, 0) << quem << ", of " << credito.pedidos
                                        << " customers' dearest orders:" << credito.texto();
        EXPECT_GT(itens.pedidos, 3) << quem;
        EXPECT_EQ(itens.recusados, 0) << quem << ", of " << itens.pedidos << " orders:" << itens.texto();
    }
}

} // namespace

// A week of history made on a weekday, on a Monday and on a first of January.
class GeneratedOrders : public ::testing::TestWithParam<QDate> {};

TEST_P(GeneratedOrders, SaveTheirHeadersAndOpenTheirItemsOnTheDayTheDatabaseIsMade)
{
    struct RelogioDeVolta {
        ~RelogioDeVolta() { suitedb::setClockOffset(0); }
    } relogio;
    const QDate dia = GetParam();
    testsupport::serverClockAt(QDateTime(dia, QTime(8, 0)));
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("semana"));
    suitedb::generator::Options opcoes;
    opcoes.days = 4; // a Monday's orders waiting since Friday
    const auto feito = suitedb::generator::generate(pasta, opcoes);
    // A manifest's orders may be issued up to three days before its load.
    const QDate inicio = platform::data::fromDays(feito.firstDay).date().addDays(-3);
    ModuloNaPasta modulo(pasta);
    confereTudo(inicio, dia, dia.toString(Qt::ISODate).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Days, GeneratedOrders,
                         ::testing::Values(QDate(2025, 6, 11), QDate(2025, 6, 16), QDate(2026, 1, 1)),
                         [](const ::testing::TestParamInfo<QDate>& info) {
                             return info.param.toString(QStringLiteral("yyyyMMdd")).toStdString();
                         });

// A database made before, checked on the day it was made for (run under that day's clock).
TEST(GeneratedDatabase, OrdersSaveTheirHeadersAndOpenTheirItems)
{
    const QString pasta = qEnvironmentVariable("ROMANEIO_GENERATED_DB");
    if (pasta.isEmpty())
        GTEST_SKIP() << "ROMANEIO_GENERATED_DB names no database";
    ModuloNaPasta modulo(pasta);
    const QDate hoje = platform::data::fromDays(suitedb::serverNow()).date();
    confereTudo(hoje.addYears(-10), hoje, pasta.toStdString());
}
