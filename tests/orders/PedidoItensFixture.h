#pragma once
// The order's items record and the customer's credit situation on their own, with no screen built: the header of a fixture order as the register
// holds it (company 1, its parameters and the user's rights read, origin "CA", in edit), the customer's rows
// the editor would hand it, and an item that passes every posting check: product 1 (by weight) and 2 (by
// unit) on the agent's line, with their materials, released in table 1 at 10.00 and 50.00.
#include "OrdersFixture.h"

#include "frame/Globals.h"
#include "orders/CreditoCliente.h"
#include "orders/PedidoItens.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"

#include <memory>

using platform::ui::Answer;
using platform::ui::MsgKind;

namespace otest {

// Products 1 (by weight) and 2 (by unit) on the agent's line, with their materials, released in table 1 at
// 10.00 and 50.00.
inline constexpr const char* kProdutosLiberados =
    "INSERT INTO TORVA_MAT.MATERIAL (CODIGO_MATERIAL, TIPO_MATERIAL) VALUES (1, 'P'), (2, 'P');"
    "UPDATE TORVA_VEN.PRODUTO SET CODIGO_MATERIAL = SEQUENCIAL_PRODUTO, SEQUENCIAL_LINHA = 7;"
    "INSERT INTO TORVA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) VALUES (7, 31);"
    "INSERT INTO TORVA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, "
    "VENDA_LIBERADA) VALUES (1, 1, 1, 10, 1), (2, 1, 2, 50, 1);";

} // namespace otest

// The customer's limits as the credit situation would answer them: never exceeded unless told.
class LimitesFixos : public orders::LimitesCliente {
public:
    bool credito = false, pedido = false, dia = false;
    bool UltrapassouLimiteCredito(double, bool) override { return credito; }
    bool UltrapassouLimitePedido(double) override { return pedido; }
    bool UltrapassouLimiteDia(double) override { return dia; }
};

class PedidoItensTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        fx.execScript(QLatin1String(otest::kProdutosLiberados));
    }
    void TearDown() override
    {
        fecha();
        OrdersTest::TearDown();
    }

    // The items of order seq, listed, with the header in edit.
    orders::PedidoItens& abre(int seq, const char* origem = "CA")
    {
        fecha();
        vinculosDoPedido();
        cabecalho_ = otest::cabecalhoDeManifesto(seq, hoje);
        orders::PedidoCabecalho& c = *cabecalho_;
        c.origem = otest::origem(origem);
        c.MainTable->edit();

        itens_ = std::make_unique<orders::PedidoItens>(Data_Base(), c);
        orders::PedidoItens& i = *itens_;
        cliente_ = consulta(orders::editor::kCliente);
        categoria_ = consulta(orders::editor::kCategoria);
        i.Q_Cliente = cliente_.get();
        i.Q_Categoria = categoria_.get();
        i.Limites = &limites;
        credito_ = std::make_unique<orders::CreditoCliente>(Data_Base(), c, i);
        credito_->Q_Cliente = cliente_.get();
        credito_->Q_Categoria = categoria_.get();
        credito_->vUtilizaLimiteCreditoRpl = c.Q_Parametros->fieldByName("UTILIZA_LIMITE_CREDITO_RPL")->value();
        credito_->Q_Credito_Cliente->setSql(credito_->Q_CreditoCliente->sql());
        credito_->AtualizaCreditoCliente();
        i.Q_Credito_Cliente = credito_->Q_Credito_Cliente;
        i.LeConfiguracao();
        for (platform::data::Query* q : {i.Q_Item_Pedido, i.Q_Peso}) {
            q->paramByName(QStringLiteral("Sequencial_pedido")).setAsInteger(seq);
            q->open();
        }
        return i;
    }
    void fecha()
    {
        credito_.reset();
        itens_.reset();
        cliente_.reset();
        categoria_.reset();
        cabecalho_.reset();
    }

    orders::PedidoItens& registroItens() { return *itens_; }
    orders::CreditoCliente& credito() { return *credito_; }
    platform::data::Query& itens() { return *itens_->Q_Item_Pedido; }
    platform::data::Field* campo(const char* nome) { return cabecalho_->MainTable->fieldByName(nome); }
    void config(const QString& atribuicoes) { fx.execScript("UPDATE TORVA.CONFIG_TORVA SET " + atribuicoes + ";"); }
    int linhas(const QString& sql) { return valor(sql).toInt(); }
    int itensGravados(int pedido)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                         .arg(pedido))
            .toInt();
    }

    // A new item typed as the item editor leaves it: product, quantity, unit price and value.
    void novoItem(const QString& produto, double quantidade, double unitario, const char* unidade = "KG")
    {
        itens().append();
        itens().fieldByName("CODIGO_PRODUTO")->setAsString(produto);
        itens().fieldByName("SEQUENCIAL_PRODUTO")->setAsFloat(produto == u"P2" ? 2 : 1);
        itens().fieldByName("TIPO_UNIDADE_MEDIDA")->setAsString(QString::fromLatin1(unidade));
        itens().fieldByName("QUANTIDADE")->setAsFloat(quantidade);
        itens().fieldByName("VALOR_UNITARIO")->setAsFloat(unitario);
        itens().fieldByName("VALOR_TOTAL")->setAsFloat(quantidade * unitario);
    }
    // Posts the item; the field a refusal names (empty when it names none), or nullopt when it passed.
    std::optional<QString> recusa()
    {
        try {
            itens().post();
            return std::nullopt;
        } catch (const platform::FieldAbort& e) {
            return e.field();
        }
    }
    bool posta() { return !recusa().has_value(); }

    LimitesFixos limites;

private:
    std::unique_ptr<platform::data::Query> consulta(const char* sql)
    {
        auto q = std::make_unique<platform::data::Query>(&Data_Base());
        q->setSqlText(platform::lit(sql));
        return q;
    }

    std::unique_ptr<orders::PedidoCabecalho> cabecalho_;
    std::unique_ptr<orders::PedidoItens> itens_;
    std::unique_ptr<orders::CreditoCliente> credito_;
    std::unique_ptr<platform::data::Query> cliente_, categoria_;
};
