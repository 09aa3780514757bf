// The register's list shows its values whole: a new manifest saved from the detail widens the columns its
// values need, without the list being read again.
#include "support/ManifestsFixture.h"

#include "manifests/TF_Romaneio.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "platform/ui/DataGrid.h"
#include "support/FieldInput.h"

#include <QApplication>
#include <QDialog>
#include <QToolButton>

using mtest::Script;
using screentest::control;

// Seeds carrier 7, whose name is long enough to need a wider column than an empty one, and the
// entity 71 its row refers to.
class RegisterWidthsTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        ManifestsTest::SetUp();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA.CONFIG_TORVA (FORMA_FATURAMENTO) VALUES ('N');"
            "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (71, 'Transportes', 1);"
            "INSERT INTO TORVA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
            "ID_ENTIDADE) VALUES (7, 7, 'Transportes Rápido Pantanal Ltda', 71);"));
    }
    void TearDown() override
    {
        F_Romaneio_Detalhe.free();
        ManifestsTest::TearDown();
    }
};

TEST_F(RegisterWidthsTest, ANewManifestSavedShowsItsCarrierWhole)
{
    romaneio(10); // today's list: one manifest without a carrier
    Script script;
    TF_Romaneio& f = abreCadastro();
    auto* grid = control<platform::ui::DataGrid>(f, "grdRomaneio");
    const int razao = grid->columnOf(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"));
    ASSERT_GE(razao, 0);
    // Given before the click because "B_Novo" opens the detail as a modal window: the click
    // returns after this handler has filled in, saved and closed the form.
    script.modal([&](QDialog&) {
        TF_Romaneio_Detalhe& d = *F_Romaneio_Detalhe;
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        settle();
        // Leaving the field matters as much as typing: the carrier's code 7 has to be taken by the
        // form before the save.
        EXPECT_TRUE(screentest::typeAndLeave(control<QWidget>(d, "DBEdit2"), QStringLiteral("7")));
        // A form that stays visible means the save was refused, so the failure prints the text of
        // the last dialog shown.
        screentest::pressAccelerator('G');
        EXPECT_FALSE(d.isVisible()) << (script.shown().isEmpty() ? std::string() : script.last().text.toStdString());
        return 0;
    });
    screentest::click(f.B_Novo);
    settle();

    // Stays -1 when no row has the carrier's name, which the assertion below catches before the
    // row is used as an index.
    int linha = -1;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, razao).data().toString() == QStringLiteral("Transportes Rápido Pantanal Ltda"))
            linha = row;
    ASSERT_GE(linha, 0) << "the new manifest is not in the list";
    ASSERT_EQ(listados().size(), 2) << "the list was not read again";
    // Two separate demands on the width: the saved value must fit its cell, and the column must
    // not be narrower than its title needs.
    EXPECT_TRUE(screentest::cellTextWhole(grid, linha, razao));
    EXPECT_GE(grid->columnWidth(razao), screentest::titleWidthNeeded(grid, razao));
}
