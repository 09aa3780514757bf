// The host's freight list driven as a user does, on a fresh demo database.
#include "DemoStageTest.h"
#include "Gallery.h"
#include "TF_Fretes_CTRC.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogScript.h"
#include "support/ScreenTestKit.h"

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

const gallery::Screen& fretes()
{
    for (const gallery::Screen& s : gallery::screens())
        if (s.name == QLatin1String("TF_Fretes_CTRC"))
            return s;
    throw std::runtime_error("no freight list in the gallery");
}

} // namespace

class FreightList : public DemoStageTest {};

// "&Sair" pressed (its click comes a moment later) and at once a print: the close comes due while the print's
// preview is up. The list stays until the print is over, then closes.
TEST_F(FreightList, ACloseThatComesDueUnderThePrintPreviewWaitsForThePrintToEnd)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    qunsetenv("QUILLORA_FRETES_IMPRESSORA");
    QPointer<TF_Fretes_CTRC> lista;
    bool previa = false;
    const QString why = gallery::open(demo(), fretes(), [&](QWidget& w) {
        lista = qobject_cast<TF_Fretes_CTRC*>(&w);
        ASSERT_TRUE(lista);
        platform::ui::DataGrid* grade = lista->DBGrid1;
        ASSERT_GT(grade->rowCountInView(), 0);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(0, 0)).center());
        ASSERT_EQ(grade->selectedRows(), QList<int>{0});
        platform::ui::DialogScript script([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        script.modal([&](QDialog&) {
            previa = true;
            // The user looks at the preview while the close comes due.
            QTest::qWait(300);
            EXPECT_TRUE(lista) << "the list was destroyed under its preview";
            return 0;
        });
        QTest::keyClick(lista, Qt::Key_S, Qt::AltModifier);
        QTest::mouseClick(lista->B_ImprimeColmisto, Qt::LeftButton);
        EXPECT_TRUE(previa);
        QTest::qWait(50);
        EXPECT_FALSE(lista) << "the close pressed was lost";
    });
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    qputenv("TMPDIR", tmp);
}

// Every value and title of the list shows whole: the amounts in the format the list gives them after reading
// them, the names as long as they are.
TEST_F(FreightList, ShowsEachValueAndTitleWhole)
{
    const QString why = gallery::open(demo(), fretes(), [&](QWidget& w) {
        auto* lista = qobject_cast<TF_Fretes_CTRC*>(&w);
        ASSERT_TRUE(lista);
        platform::ui::DataGrid* grade = lista->DBGrid1;
        ASSERT_GT(grade->rowCountInView(), 0);
        const int valor = grade->columnOf(QStringLiteral("VALOR_TOTAL"));
        EXPECT_TRUE(grade->model()->index(0, valor).data().toString().contains(u','));
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            EXPECT_GE(grade->columnWidth(c), screentest::titleWidthNeeded(grade, c)) << "title of column " << c;
            for (int row = 0; row < grade->rowCountInView(); ++row)
                EXPECT_TRUE(screentest::cellTextWhole(grade, row, c));
        }
    });
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
}
