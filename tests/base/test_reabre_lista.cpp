// A list whose title-click order the database refuses: the error reaches the error window, and the list is
// open again on the statement and rows it had, so what the user does next still works.
#include "BaseFixture.h"

#include "base/ReabreLista.h"
#include "base/TF_EntryGrid5.h"
#include "frame/TF_Erro.h"
#include "platform/ui/DataGrid.h"

#include <QToolButton>
#include <QVBoxLayout>

using platform::data::Query;
using platform::ui::DataGrid;

namespace {

// Its own order outside the section a title click replaces: every click gives a second ORDER BY.
const char* const kOrdenada = "SELECT ID, NOME FROM TORVA.TESTE_REGISTRO\n ORDER BY ID";

class ListaOrdenada : public TF_EntryGrid5 {
public:
    explicit ListaOrdenada(DataGrid::GridStyle estilo)
    {
        setObjectName(QStringLiteral("F_ListaOrdenada"));
        MainTable->setSqlText(QString::fromLatin1(kOrdenada));
        DBGrid1 = new DataGrid(this);
        DBGrid1->setGridStyle(estilo);
        DBGrid1->setDataset(MainTable);
        FormLayout->addWidget(DBGrid1);
        bindTitleClick(DBGrid1);
    }
    DataGrid* DBGrid1;
};

QStringList nomes(platform::data::Dataset& ds)
{
    QStringList out;
    for (int row = 0; row < ds.viewRowCount(); ++row)
        out << ds.valueAt(row, ds.fieldByName(QStringLiteral("NOME"))->index()).toString();
    return out;
}

} // namespace

class ReabreLista : public BaseTest {};

TEST_F(ReabreLista, ARefusedTitleClickOrderPutsTheListBackOpen)
{
    testTable({QStringLiteral("Carla"), QStringLiteral("Ana"), QStringLiteral("Bruno")});
    // A plain grid sorts through CliqueTitulo, a table view through CliqueTituloCxGrid.
    for (const DataGrid::GridStyle estilo : {DataGrid::PlainGrid, DataGrid::TableView}) {
        SCOPED_TRACE(int(estilo));
        ListaOrdenada lista(estilo);
        basetest::activate(lista);
        Query& q = *lista.MainTable;
        ASSERT_EQ(nomes(q), (QStringList{QStringLiteral("Carla"), QStringLiteral("Ana"), QStringLiteral("Bruno")}));
        ASSERT_TRUE(q.locate(QStringLiteral("ID"), 2));

        basetest::Script script;
        QString mostrado;
        script.modal([&](QDialog&) {
            mostrado = F_Erro->sMensagemTecnica;
            return 1;
        });
        screentest::clickColumnTitle(lista.DBGrid1, lista.DBGrid1->columnOf(QStringLiteral("NOME")));
        basetest::settle();
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(mostrado.contains(QLatin1String("ORDER"))) << mostrado.toStdString();

        EXPECT_TRUE(q.isActive());
        EXPECT_EQ(q.sqlText(), QString::fromLatin1(kOrdenada));
        EXPECT_EQ(nomes(q), (QStringList{QStringLiteral("Carla"), QStringLiteral("Ana"), QStringLiteral("Bruno")}));
        EXPECT_EQ(lista.DBGrid1->sortOrder(lista.DBGrid1->columnOf(QStringLiteral("NOME"))), DataGrid::SortOrder::None);
        EXPECT_TRUE(lista.B_Altera->isEnabled());
    }
}

TEST_F(ReabreLista, TheRefusalGoesOnWhenTheStatementFromBeforeFailsToo)
{
    testTable({QStringLiteral("Ana")});
    ListaOrdenada lista(DataGrid::PlainGrid);
    basetest::activate(lista);
    Query& q = *lista.MainTable;
    ASSERT_TRUE(q.isActive());
    try {
        base::reabreLista(q, [&] {
            // The column the statement from before reads is gone as well.
            fx.execScript(QStringLiteral("ALTER TABLE TORVA.TESTE_REGISTRO RENAME COLUMN NOME TO NOME_NOVO"));
            q.setSqlText(QStringLiteral("SELECT ID, APELIDO FROM TORVA.TESTE_REGISTRO"));
        });
        ADD_FAILURE() << "opened";
    } catch (const std::exception& e) {
        const QString shown = QString::fromUtf8(e.what());
        EXPECT_TRUE(shown.contains(QLatin1String("APELIDO"))) << e.what();
        EXPECT_FALSE(shown.contains(QLatin1String("NOME"))) << e.what();
    }
    EXPECT_EQ(q.sqlText(), QString::fromLatin1(kOrdenada));
    EXPECT_FALSE(q.isActive());
}
