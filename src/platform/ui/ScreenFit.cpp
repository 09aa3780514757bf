#include "platform/ui/ScreenFit.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform::ui {

namespace {

// A usual window manager's title bar and borders (openbox: 20 pixels of title, 1 at the sides and the top,
// 5 at the bottom), taken while the real ones are not known.
constexpr int kTitleBar = 30;
constexpr int kBorder = 2;
constexpr int kBottom = 5;
// Beside the title: the window's icon at one end and its three buttons at the other (openbox: about 80).
constexpr int kTitleButtons = 100;

const QScreen* screenOf(const QWidget& window)
{
    if (const QScreen* s = window.screen())
        return s;
    return QGuiApplication::primaryScreen();
}

} // namespace

QMargins windowFrameRoom(const QWidget& window)
{
    QMargins known;
    if (const QWindow* handle = window.windowHandle())
        known = handle->frameMargins();
    return {std::max(known.left(), kBorder), std::max(known.top(), kTitleBar + kBorder), std::max(known.right(), kBorder),
            std::max(known.bottom(), kBottom)};
}

QRect clientArea(const QWidget& window)
{
    const QScreen* screen = screenOf(window);
    if (!screen)
        return {};
    return screen->availableGeometry() - windowFrameRoom(window);
}

int titleWidth(const QWidget& window)
{
    if (window.windowTitle().isEmpty())
        return 0;
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleButtons;
}

void fitToScreen(QWidget& window)
{
    if (!window.isWindow() || window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect area = clientArea(window);
    if (area.isEmpty())
        return;
    const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint());
    const QSize titled(std::min(titleWidth(window), area.width()), 0);
    const QSize size =
        window.size().boundedTo(area.size()).expandedTo(minimum).expandedTo(titled).boundedTo(window.maximumSize());
    if (size != window.size())
        window.resize(size);
    // The client part placed inside the area, its top first: the title bar above it must stay reachable.
    const QRect client(window.geometry().topLeft(), size);
    QPoint at = client.topLeft();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    if (at != client.topLeft())
        window.move(window.pos() + (at - client.topLeft()));
}

} // namespace platform::ui
