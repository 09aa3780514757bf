/*
 * Seeds the rows that orders depend on and opens the load assembly screen over manifest 1, so that
 * a test adds only what it is about. Test orders refer to the seeded rows by fixed ids. A test
 * first inserts its orders, then calls abreMontagem, then uses linha and seleciona to turn order
 * numbers into selected grid rows. Results are read back with pedidoCol straight from the table,
 * apart from what the screen shows.
 */
#pragma once
// The manifest fixture plus what load assembly needs: customers in a city and delivery sector, orders with
// items, a manifest with a departure date, and the assembly screen opened on it headless.
#include "support/ManifestsFixture.h"

#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"

#include <QItemSelectionModel>

class LoadAssemblyTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        ManifestsTest::SetUp();
        // The ids are fixed because the helpers below write them as literals: category 1 in
        // pedidoAberto, product 1 in item, the sectors and cities through cliente.
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 5, PEDIDO_TROCA_ROMANEIO = 0, "
            "FILTRO_DIGITACAO_PEDIDO = 'E';"
            "INSERT INTO TORVA.CONFIG_TORVA (CALCULO_FATURAMENTO) VALUES ('METODO_A');"
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) VALUES (1, 'Venda', 'V');"
            "INSERT INTO TORVA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (10, 10, 'Campinas', 'SP'), (20, 20, 'Santos', 'SP');"
            "INSERT INTO TORVA_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, CODIGO_SETOR_ENTREGA, DESCRICAO) VALUES (1, 101, 'Norte'), (2, 102, 'Sul');"
            "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, CODIGO_UNIDADE_MEDIDA, "
            "PESO_BRUTO, QUANTIDADE_EMBALAGEM, QUANTIDADE_CAIXA, CODIGO_MATERIAL) VALUES (1, 'P1', 'Picanha', 'CX', 10, 2, 1, 1);"));
        // Customers 1 and 2 share sector 1 and city 10, while customer 3 is alone in sector 2 and
        // city 20, so grouping by sector gives two distinct groups.
        cliente(1, 1, 10);
        cliente(2, 1, 10);
        cliente(3, 2, 20);
    }
    void TearDown() override
    {
        // The screen was created on F_Romaneio->Registro, so it goes before the base tear-down.
        // This also runs after tests that never opened the screen.
        F_Romaneio_Detalhe_Pedido_Romaneio.free();
        ManifestsTest::TearDown();
    }

    // The name is built from the code, so customer 3 is "Cliente 3", the text that the messages
    // under test quote.
    void cliente(int codigo, int setor, int cidade)
    {
        fx.insert(QStringLiteral("TORVA_FIN.CLIENTE"),
                  {{QStringLiteral("CODIGO_CLIENTE"), codigo},
                   {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Cliente %1").arg(codigo)},
                   {QStringLiteral("ID_SETOR_ENTREGA"), setor},
                   {QStringLiteral("CODIGO_CIDADE"), cidade}});
    }

    // An open order of company 1 with one item (quantity 10 at 5.00), on no manifest, with the given columns.
    void pedidoAberto(int seq, int cliente, const mtest::Valores& extra = {}, bool comItem = true)
    {
        // Order 2 gets number 1002 and arrives two days before hoje. A column given in `extra`
        // replaces the default here, as when a test passes SITUACAO "F".
        mtest::Valores v{{QStringLiteral("SEQUENCIAL_PEDIDO"), seq},
                         {QStringLiteral("NUMERO_PEDIDO"), 1000 + seq},
                         {QStringLiteral("CODIGO_EMPRESA"), 1},
                         {QStringLiteral("CODIGO_CLIENTE"), cliente},
                         {QStringLiteral("SITUACAO"), QStringLiteral("A")},
                         {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 1},
                         {QStringLiteral("DATA_CHEGADA"), hoje.addDays(-seq)}};
        fx.insert(QStringLiteral("TORVA_VEN.PEDIDO"), test::overlaid(std::move(v), extra));
        // The item id is ten times the order's: order 1 owns item 10, which a test can then name
        // directly.
        if (comItem)
            item(seq * 10, seq);
    }
    void item(int seq, int pedido, double quantidade = 10, double faturar = 10)
    {
        fx.insert(QStringLiteral("TORVA_VEN.ITEM_PEDIDO"),
                  {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), seq},
                   {QStringLiteral("SEQUENCIAL_PEDIDO"), pedido},
                   {QStringLiteral("SEQUENCIAL_PRODUTO"), 1},
                   {QStringLiteral("QUANTIDADE"), quantidade},
                   {QStringLiteral("QUANTIDADE_FATURAR"), faturar},
                   {QStringLiteral("VALOR_UNITARIO"), 5.0},
                   {QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("U")}});
    }

    // Manifest 1 departing on the given day (today when invalid), the register opened on it, and the screen.
    TF_Romaneio_Detalhe_Pedido_Romaneio& abreMontagem(QDate saida = {}, manifests::MontagemCargaContexto ctx = {})
    {
        if (!saida.isValid())
            saida = hoje.date();
        // The manifest row is written before the register opens, so that the locate below finds
        // it.
        romaneio(1, {{QStringLiteral("DATA_SAIDA"), QDateTime(saida, QTime(0, 0))}});
        abreCadastro();
        // EXPECT rather than ASSERT, because a fatal assertion returns void and this method
        // returns a reference.
        EXPECT_TRUE(F_Romaneio->Registro.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 1));
        F_Romaneio_Detalhe_Pedido_Romaneio.create(F_Romaneio->Registro, std::move(ctx));
        F_Romaneio_Detalhe_Pedido_Romaneio->created();
        F_Romaneio_Detalhe_Pedido_Romaneio->show();
        settle();
        // The reference holds only until the screen is freed, in TearDown at the latest.
        return *F_Romaneio_Detalhe_Pedido_Romaneio;
    }


    // Selects rows of a grid in this order (view rows).
    static void seleciona(platform::ui::DataGrid* grid, const QList<int>& rows)
    {
        // Without the Clear flag each call adds to the rows already selected. The order of `rows`
        // matters, since loading positions follow it.
        for (int row : rows)
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The view row of an order in a list.
    static int linha(platform::data::Dataset* ds, int pedido)
    {
        // Gives -1 when the order is not in the list.
        return int(coluna(ds, "SEQUENCIAL_PEDIDO").indexOf(QString::number(pedido)));
    }

    // The column name goes into the SQL text as it stands, so pass literals only.
    QVariant pedidoCol(int pedido, const char* campo)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2")
                         .arg(QString::fromUtf8(campo))
                         .arg(pedido));
    }
};
