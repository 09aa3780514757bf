// One main for every test executable: a QApplication (headless under QT_QPA_PLATFORM=offscreen, on one
// 1366 x 768 screen, the common office laptop the screens are laid out for), so tests of screens and of
// plain code run alike.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ROMANEIO_TEST_SCREEN);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
