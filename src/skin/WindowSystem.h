#pragma once

class QWidget;

// What the window system lets the program do with its top-level windows. Wayland gives a surface
// no shape from a mask and lets no client place its windows: there the skin's transparency cuts a
// window's outline and the compositor places the windows.
namespace WindowSystem {

// True where a window's outline comes from its transparent pixels (a translucent window) instead
// of its mask.
bool shapesByTransparency();

// True where the window system keeps a drop-down list on the screen; on Wayland the program does
// not know where its window stands, and the compositor may leave the list running off the screen.
bool placesPopupsOnScreen();

// True where a bitmap cursor's hot spot is given in window pixels (Qt's Wayland plugin) instead of
// the cursor picture's own pixels (X11).
bool cursorHotSpotInWindowPixels();

// Centres a top-level window on the window it belongs to (its parent's window), or on its screen
// when it belongs to none, where the window system lets the program place it. Call it before the window is shown: on X11 a window moved once it is mapped is put where
// the window manager likes while Qt still takes it to be where it was.
void centre(QWidget &window);

} // namespace WindowSystem
