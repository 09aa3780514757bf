#pragma once
// The window system of a program that only writes files (pictures, PDF): Qt's offscreen platform, so that
// it runs the same with or without a display. A platform the user names (QT_QPA_PLATFORM, -platform)
// stands. Call it before the QApplication is built.
#include <QByteArray>
#include <QtGlobal>

namespace platform::ui {

// Qt's offscreen platform on one screen of the common office laptop, 1366 x 768, which the screens are
// laid out for (Qt's own offscreen screen is 800 x 800). The platform name to put in QT_QPA_PLATFORM.
QByteArray offscreenLaptop();

inline void drawOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", offscreenLaptop());
}

// Whether a window can be shown: a display, or a platform the user names.
inline bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace platform::ui
