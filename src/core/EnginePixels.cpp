/*
 * Converts engine pixel rows to a QImage, and window sizes to screen-pixel sizes.
 */
#include "EnginePixels.h"

#include <cstring>

QImage PictureFromEnginePixels(const uint8_t *pixels, const QSize &size)
{
    QImage picture(size, QImage::Format_BGR888);
    if (!pixels) {
        picture.fill(Qt::black);
        return picture;
    }
    // E.g. a width of 240 gives 720 bytes per source row. Rows are copied one by one because
    // QImage rows may be padded.
    const qsizetype rowBytes = qsizetype(size.width()) * 3;
    for (int row = 0; row < size.height(); ++row)
        std::memcpy(picture.scanLine(row), pixels + row * rowBytes, size_t(rowBytes));
    return picture;
}

QSize ScreenPixelSize(const QSizeF &windowPixels, qreal ratio)
{
    return QSize(qRound(windowPixels.width() * ratio), qRound(windowPixels.height() * ratio));
}
