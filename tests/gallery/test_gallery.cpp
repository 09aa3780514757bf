// Every screen of the gallery opened the way a user reaches it, on the tests' 1366 x 768 screen: each
// window, with a window manager's title bar above it, lies inside the screen's available area, and a
// maximized one can be made that small.
#include "Gallery.h"
#include "SharedStage.h"
#include "Stage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A window manager's title bar (openbox's own is about 20 pixels).
constexpr int kTitleBar = 30;

class ScreenFits : public ::testing::TestWithParam<std::string> {};

TEST_P(ScreenFits, InsideA1366x768ScreenWithItsTitleBar)
{
    const gallery::Screen* screen = gallerytest::screen(GetParam());
    ASSERT_NE(screen, nullptr);
    const QString why = gallery::open(gallerytest::stage(), *screen, [&](QWidget& w) {
        const QRect available = w.screen()->availableGeometry();
        ASSERT_EQ(available.size(), QSize(1366, 768)) << "the tests' screen";
        const QRect frame = w.frameGeometry();
        const bool maximized = w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
        std::printf("%s: %dx%d at %d,%d%s, smallest %dx%d\n", qPrintable(screen->name), frame.width(), frame.height(),
                    frame.x(), frame.y(), maximized ? " (maximized)" : "", w.minimumSizeHint().width(),
                    w.minimumSizeHint().height());
        // The title bar goes above the frame.
        QRect taken = frame.adjusted(0, -kTitleBar, 0, 0);
        if (maximized) {
            // The window manager gives it the available area less its title bar: its smallest size must fit.
            const QSize smallest = w.minimumSize().expandedTo(w.minimumSizeHint());
            taken = QRect(available.topLeft(),
                          smallest + QSize(frame.width() - w.width(), frame.height() - w.height() + kTitleBar));
        }
        EXPECT_TRUE(available.contains(taken))
            << screen->name.toStdString() << ": the window with its title bar takes " << taken.width() << "x"
            << taken.height() << " at " << taken.x() << "," << taken.y() << " on a screen of " << available.width()
            << "x" << available.height();
    });
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Gallery, ScreenFits, ::testing::ValuesIn(gallerytest::screenNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return gallerytest::testName(info.param);
                         });

} // namespace
