// The multi-select search of the suite's reports as the gallery opens it: its statement starts with the tick
// column SEL, so "Selecionar Todos", "Desmarcar Todos" and "Inverter Seleção" tick every row, none, and each
// the other way, without an error.
#include "Gallery.h"
#include "SharedStage.h"
#include "support/ScreenTestKit.h"

#include "base/TF_PesquisaGlobal5Report.h"
#include "platform/data/Query.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The tick of every row, in the list's order.
QList<int> marcas(platform::data::Query& q)
{
    QList<int> out;
    const platform::data::Field* sel = q.findField(QStringLiteral("SEL"));
    for (int row = 0; sel && row < q.viewRowCount(); ++row)
        out << q.valueAt(row, sel->index()).toInt();
    return out;
}

TEST(ReportSearch, TheSelectionButtonsTickTheRowsOfTheGallerysStatement)
{
    const gallery::Screen* tela = nullptr;
    for (const gallery::Screen& s : gallery::screens())
        if (s.name == QLatin1String("TF_PesquisaGlobal5Report"))
            tela = &s;
    ASSERT_NE(tela, nullptr);
    bool mostrada = false;
    const QString why = gallery::open(gallerytest::stage(), *tela, [&](QWidget& w) {
        mostrada = true;
        auto& pesquisa = static_cast<TF_PesquisaGlobal5Report&>(w);
        platform::data::Query& q = *pesquisa.Query;
        const int linhas = q.viewRowCount();
        ASSERT_GT(linhas, 1);
        const int codigo = q.fieldByName(QStringLiteral("Código"))->index();
        ASSERT_TRUE(q.locate(QStringLiteral("Código"), q.valueAt(1, codigo)));
        const QVariant atual = q.fieldByName(QStringLiteral("Código"))->value();

        screentest::Script script; // an error window fails the test
        const struct {
            QPushButton* botao;
            int marca;
        } passos[] = {{pesquisa.btnSelecionarTodos, 1},
                      {pesquisa.btnDesmarcarTodos, 0},
                      {pesquisa.btnInverterSelecao, 1},
                      {pesquisa.btnInverterSelecao, 0}};
        for (const auto& p : passos) {
            SCOPED_TRACE(p.botao->text().toStdString());
            screentest::click(p.botao);
            EXPECT_EQ(marcas(q), QList<int>(linhas, p.marca));
            EXPECT_EQ(q.fieldByName(QStringLiteral("Código"))->value(), atual); // back on the row that was current
        }
        EXPECT_EQ(q.field(0)->fieldName(), QStringLiteral("SEL")); // in the tick column
    });
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    EXPECT_TRUE(mostrada);
}

} // namespace
