#pragma once
// The header record of order 10 on its own, with no screen built, on the commercial fixture's customers,
// agent, categories, tables, conditions and species; the header in edit as a manifest opens it.
#include "ComercialFixture.h"

#include "orders/register/PedidoCabecalho.h"

#include <memory>

class CabecalhoComercialTest : public ComercialTest {
protected:
    void SetUp() override
    {
        ComercialTest::SetUp();
        vinculosDoPedido();
        pedido(10, {{"FECHADO", 0}});
        cabecalho_ = std::make_unique<orders::PedidoCabecalho>(Data_Base());
        orders::PedidoCabecalho& c = *cabecalho_;
        c.Q_Empresa->open();
        c.Empresa = 1;
        c.Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), 1);
        c.LeParametros();
        EXPECT_EQ(otest::abreComoManifesto(c, 10, 1, 1, hoje).recordCount(), 1);
        c.MainTable->edit();
    }
    void TearDown() override
    {
        cabecalho_.reset();
        ComercialTest::TearDown();
    }
    platform::data::Field* doCabecalho(const char* nome) { return cabecalho_->MainTable->fieldByName(nome); }

    std::unique_ptr<orders::PedidoCabecalho> cabecalho_;
};
