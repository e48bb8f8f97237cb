#include "skin/WindowSystem.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

namespace WindowSystem {

bool shapesByTransparency()
{
    return onWayland();
}

bool placesPopupsOnScreen()
{
    return !onWayland();
}

bool cursorHotSpotInWindowPixels()
{
    return onWayland();
}

void centre(QWidget &window)
{
    if (onWayland())
        return;
    const QScreen *where = window.screen();
    if (!where)
        return;
    const QRect screen = where->availableGeometry();
    const QWidget *owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    const QPoint middle = owner ? owner->geometry().center() : screen.center();
    const QRect placed(middle - window.rect().center(), window.size());
    window.move(std::clamp(placed.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - placed.width())),
                std::clamp(placed.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - placed.height())));
}

} // namespace WindowSystem
