#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>

// A picture of the engine's pixels: `size` rows of width x 3 bytes, blue-green-red, top row
// first, no padding between rows, copied row by row. Black when the engine gave no pixels.
QImage PictureFromEnginePixels(const uint8_t *pixels, const QSize &size);

// The picture size to ask the engine for so that a picture of `windowPixels` is shown pixel for
// pixel on a screen with `ratio` screen pixels per window pixel.
QSize ScreenPixelSize(const QSizeF &windowPixels, qreal ratio);
