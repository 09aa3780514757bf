#pragma once
// Keeps a top-level window inside the screen it opens on: the screen's available area (less the panels)
// with room for the window manager's frame and title bar. A window larger than that is made smaller, down
// to its minimum size, and moved so that its title bar stays on the screen; a window that fits is left
// where it is. A window narrower than its title is widened, as far as the screen allows, so that the window
// manager shows the title whole.
#include <QMargins>
#include <QRect>

class QWidget;

namespace platform::ui {

// What a window manager adds around a window: its known frame, and before the window is mapped (when the
// frame is not known yet) room for a usual title bar and border.
QMargins windowFrameRoom(const QWidget& window);

// The area a window's client part may take on its screen: the available area less the frame room.
QRect clientArea(const QWidget& window);

// The width a window needs for its title in a usual title bar: the title in the bold title font, beside the
// window's icon and its buttons.
int titleWidth(const QWidget& window);

// Resizes (not below the minimum size) and moves a top-level window into clientArea. A maximized or
// full-screen window is left to the window manager.
void fitToScreen(QWidget& window);

} // namespace platform::ui
