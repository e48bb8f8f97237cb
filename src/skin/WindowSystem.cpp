/*
 * Answers each window-system question from the Qt platform plugin's name, so all three answers
 * flip together between Wayland and every other platform; centre() places a window from its
 * parent's window geometry or from its screen's available area.
 */
#include "skin/WindowSystem.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

bool onWayland()
{
    // Matches "wayland" and any plugin name beginning with it, such as "wayland-egl".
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
    // Subtracting the window's own rect() centre puts its centre on the target's centre.
    const QWidget *owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (owner)
        window.move(owner->geometry().center() - window.rect().center());
    else if (const QScreen *where = window.screen())
        window.move(where->availableGeometry().center() - window.rect().center());
}

} // namespace WindowSystem
