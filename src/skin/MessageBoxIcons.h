#pragma once

#include <QIcon>
#include <QStyle>

// The message boxes' icons (information, question, warning, critical), drawn at whatever size and
// pixel ratio they are asked for, so they are sharp at 1.5x and 2x where the desktop styles offer
// a single 32 px picture that is scaled up. A null icon for any other standard pixmap.
QIcon messageBoxIcon(QStyle::StandardPixmap kind);
