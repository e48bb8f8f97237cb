#pragma once

#include <QRect>

// Where a drop-down list goes so that it stays within `bounds`, all in one frame of coordinates:
// as placed when it lies within them; else just below the field when it fits there, else just
// above it; else shortened to the room on the side with more of it (its view then scrolls).
QRect listBesideField(const QRect &list, const QRect &field, const QRect &bounds);
