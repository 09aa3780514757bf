// Records of loads, freight and products: presence of Booleans, the booking's field member, the order
// in which freight values and loadings free what they own, and the namesake products.
#include "ContractKit.h"

#include "Cargas.h"

#include <gtest/gtest.h>

using namespace contracttest;
using namespace contracts::cargo;
using platform::soap::parseXml;

// An optional Boolean has three states to tell apart: unset leaves the element out, false is
// written as the text false, and a round trip must bring back both the value and the fact that it
// was set. Checking Ativo() alone would not show the last of these.
TEST(CargoLoads, ADriversActiveFlagIsWrittenOnlyOnceSet)
{
    Kit kit;
    Motorista6 unset;
    EXPECT_EQ(valueNode(*parseXml(kit.write(unset))).child(QStringLiteral("Ativo")), nullptr);
    Motorista6 inactive;
    inactive.SetAtivo(false);
    const auto root = parseXml(kit.write(inactive));
    // Must be an ASSERT, because the next line dereferences the pointer and a missing element
    // would crash the test.
    ASSERT_NE(valueNode(*root).child(QStringLiteral("Ativo")), nullptr);
    EXPECT_EQ(valueNode(*root).child(QStringLiteral("Ativo"))->text, QStringLiteral("false"));
    const auto back = kit.roundTrip(inactive);
    EXPECT_TRUE(back->Ativo_Specified());
    EXPECT_FALSE(back->Ativo());
    // By code point a small letter sorts after every capital ('T' is 84, 't' is 116), so the
    // lower-case name stands last in the table.
    EXPECT_STREQ(Motorista6::s_info.members.back().name, "tipoMotorista");
}

TEST(CargoLoads, TheBookingsPackageCountIsAlwaysWritten)
{
    Kit kit;
    // Nothing is assigned before the first write, so the single element with text 0 comes from the
    // default value alone. The member is a plain field without a presence flag, so the record
    // cannot tell "not set" from zero.
    BookingPortageCargoDetails2 details;
    const auto root = parseXml(kit.write(details));
    ASSERT_EQ(childNames(valueNode(*root)), std::vector<QString>{QStringLiteral("TotalNumberOfPackages")});
    EXPECT_EQ(valueNode(*root).children[0]->text, QStringLiteral("0"));
    EXPECT_FALSE(BookingPortageCargoDetails2::s_info.members[0].hasPresenceFlag());
    details.TotalNumberOfPackages = 12;
    EXPECT_EQ(kit.roundTrip(details)->TotalNumberOfPackages, 12);
}

TEST(CargoLoads, AFreightValueFreesItsComponentsFirstThenItsMembersInOrder)
{
    // The log is declared outside the inner block because the tracked objects write to it while
    // they are destroyed, and it is read only after that block has closed.
    FreeLog log;
    {
        FreteValor2 value;
        ArrayOfComponenteAdicional extras;
        for (const char* name : {"extra1", "extra2"}) {
            auto extra = tracked<ComponenteAdicional2>(name, log);
            extra->SetComponente(tracked<Componente2>(std::string(name) + ".Componente", log));
            extra->SetValorComponente(std::make_unique<platform::soap::TXSDecimal>(QStringLiteral("10.00")));
            extras.append(std::move(extra));
        }
        value.SetComponentesAdicionais(std::move(extras));
        value.SetFreteProprio(std::make_unique<platform::soap::TXSDecimal>(QStringLiteral("100.00")));
        value.SetICMS(tracked<ICMS2>("ICMS", log));
        value.SetISS(tracked<ISS2>("ISS", log));
        value.SetValorTotalAReceber(std::make_unique<platform::soap::TXSDecimal>(QStringLiteral("110.00")));
    }
    // An owner's name comes before the name of what it owns, so extra1 precedes extra1.Componente.
    // The decimals are not created through tracked and therefore leave no entry.
    EXPECT_EQ(log, (FreeLog{"extra1", "extra1.Componente", "extra2", "extra2.Componente", "ICMS", "ISS"}));
}

TEST(CargoLoads, ALoadingFreesItsOrdersAndTheirProducts)
{
    FreeLog log;
    {
        Carregamento4 loading;
        ArrayOfPedido4 orders;
        for (const char* name : {"pedido1", "pedido2"}) {
            auto order = tracked<Pedido8>(name, log);
            ArrayOfProduto2 products;
            products.append(tracked<Produto4>(std::string(name) + ".produto", log));
            order->SetProdutos(std::move(products));
            orders.append(std::move(order));
        }
        loading.SetPedidos(std::move(orders));
        loading.SetVeiculo(tracked<Veiculo4>("Veiculo", log));
    }
    // Ownership is followed two levels down: each order is logged, then its product, before the
    // next order begins. The vehicle comes after the whole array.
    EXPECT_EQ(log, (FreeLog{"pedido1", "pedido1.produto", "pedido2", "pedido2.produto", "Veiculo"}));
}

TEST(CargoLoads, NamesakeProductsReadBackEachToItsOwnClass)
{
    Kit kit;
    Produto3 product;
    product.SetCodigoProduto(QStringLiteral("P-1"));
    Produto4 fitIn;
    fitIn.SetCodigoIntegracao(QStringLiteral("P-2"));
    EXPECT_EQ(kit.roundTrip(product)->CodigoProduto(), QStringLiteral("P-1"));
    EXPECT_EQ(kit.roundTrip(fitIn)->CodigoIntegracao(), QStringLiteral("P-2"));
    // Produto and Produto2 each name a different base record, although both product classes travel
    // under the XML name Produto.
    EXPECT_EQ(Produto::s_info.base, &Produto3::s_info);
    EXPECT_EQ(Produto2::s_info.base, &Produto4::s_info);
    EXPECT_EQ(kit.types()
                  .findXml(dataContract("Dominio.ObjetosDeValor.Embarcador.Pedido"), QStringLiteral("Produto"))
                  ->record,
              &Produto3::s_info);
    EXPECT_EQ(kit.types()
                  .findXml(dataContract("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"),
                           QStringLiteral("Produto"))
                  ->record,
              &Produto4::s_info);
    EXPECT_EQ(kit.types().find(&Produto2::s_info)->xmlName(), QStringLiteral("Produto"));

    Pedido8 order;
    // CodigoIntegracao is a number on an order but text on Produto4, so the member's kind is
    // checked as well as the written text.
    order.SetCodigoIntegracao(42);
    EXPECT_EQ(memberInfo(Pedido8::s_info, "CodigoIntegracao").type.kind, platform::soap::Kind::Integer);
    EXPECT_EQ(valueNode(*parseXml(kit.write(order))).child(QStringLiteral("CodigoIntegracao"))->text,
              QStringLiteral("42"));
}
