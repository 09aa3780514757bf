// The host's command line as a user types it: Qt's own options (-stylesheet, -style, -reverse, -platform)
// taken as by any Qt application, beside --help without a display and beside a screenshot, whose picture
// shows the style sheet; an option neither the host nor Qt knows is refused with its name.
#include "HostProcess.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

qsizetype pixelsOf(const QImage& image, QRgb colour)
{
    qsizetype n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

struct HostCommandLine : ::testing::Test {
    QTemporaryDir dir;
    QString sheet = dir.filePath(QStringLiteral("red.qss"));

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile f(sheet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("QTableView::item { color: #ff0000 }\n");
    }
};

} // namespace

TEST_F(HostCommandLine, TakesQtsOwnOptionsWithHelpWithoutADisplay)
{
    for (const QStringList& qt :
         {QStringList{QStringLiteral("-stylesheet"), sheet}, QStringList{QStringLiteral("-stylesheet=") + sheet},
          QStringList{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-reverse"),
                      QStringLiteral("-platform"), QStringLiteral("offscreen")},
          QStringLiteral("-display :0 -geometry 800x600+0+0 -qwindowgeometry 800x600 -fontengine=freetype "
                         "--session s1 -plugin evdevtablet -platformtheme gtk3 -widgetcount")
              .split(u' ')}) {
        const HostRun run = runHost(qt + QStringList{QStringLiteral("--help")});
        EXPECT_EQ(run.exitCode, 0) << qPrintable(qt.join(u' ')) << ": " << qPrintable(run.err);
        EXPECT_TRUE(run.out.contains(QLatin1String("detalhe:N"))) << qPrintable(qt.join(u' '));
    }
}

// The register pictured under the sheet shows its rows in the sheet's red, as it does not without it, also
// beside Qt's other options.
TEST_F(HostCommandLine, TakesQtsOwnOptionsWithAScreenshotThatShowsTheStyleSheet)
{
    const QStringList open{QStringLiteral("--db"), dir.filePath(QStringLiteral("db")), QStringLiteral("--open"),
                           QStringLiteral("romaneio"), QStringLiteral("--screenshot")};
    const QStringList offscreen{QStringLiteral("-platform"), QStringLiteral("offscreen")};
    const QString plain = dir.filePath(QStringLiteral("plain.png"));
    const HostRun before = runHost(open + QStringList{plain} + offscreen);
    ASSERT_EQ(before.exitCode, 0) << qPrintable(before.err);
    const QImage without(plain);
    ASSERT_FALSE(without.isNull());
    const QRgb red = qRgb(255, 0, 0);
    for (const QStringList& qt : {QStringList{QStringLiteral("-stylesheet"), sheet},
                                  QStringList{QStringLiteral("-stylesheet"), sheet, QStringLiteral("-style"),
                                              QStringLiteral("fusion"), QStringLiteral("-reverse")}}) {
        const QString styled = dir.filePath(QStringLiteral("styled.png"));
        const HostRun run = runHost(qt + open + QStringList{styled} + offscreen);
        ASSERT_EQ(run.exitCode, 0) << qPrintable(qt.join(u' ')) << ": " << qPrintable(run.err);
        EXPECT_TRUE(run.err.contains(QLatin1String("Screenshot of \"Romaneios\""))) << qPrintable(run.err);
        const QImage withSheet(styled);
        ASSERT_FALSE(withSheet.isNull());
        // Many rows of text: the stems of their glyphs in the full colour.
        EXPECT_GT(pixelsOf(withSheet, red), 10 * (pixelsOf(without, red) + 10)) << qPrintable(qt.join(u' '));
    }
}

// Before Qt looks for a display, as --help is answered.
TEST_F(HostCommandLine, RefusesAnOptionNeitherItNorQtKnows)
{
    for (const QStringList& arguments : {QStringList{QStringLiteral("--nenhuma")},
                                         QStringList{QStringLiteral("-stylesheet"), sheet, QStringLiteral("-nenhuma"),
                                                     QStringLiteral("--open"), QStringLiteral("romaneio")},
                                         QStringLiteral("-display :0 -style fusion --nenhuma=1 --help").split(u' ')}) {
        const HostRun run = runHost(arguments);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(arguments.join(u' '));
        EXPECT_TRUE(run.err.contains(QLatin1String("Unknown option 'nenhuma'."))) << qPrintable(run.err);
    }
}
