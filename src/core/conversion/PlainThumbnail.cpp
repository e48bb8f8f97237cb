/*
 * Makes a black 160x120 image, centres the given picture on it scaled to fit with its aspect kept,
 * and writes the pixel rows as a JPEG.
 */
#include "PlainThumbnail.h"

#include "jpeg/JpegWriter.h"

#include <QFile>
#include <cstring>

namespace {
constexpr QSize ThumbnailSize(160, 120);
constexpr int BytesPerPixel = 3;
}

bool WritePlainThumbnail(const QImage &picture, const QString &path)
{
    // 160 pixels of three bytes fill whole 32-bit words: the rows follow each other unpadded.
    QImage thumbnail(ThumbnailSize, QImage::Format_BGR888);
    thumbnail.fill(Qt::black);
    if (!picture.isNull()) {
        const QImage fitted = picture.scaled(ThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_BGR888);
        // Centred: a 16:9 picture scales to 160x90, so left is 0 and top is (120 - 90) / 2 = 15.
        const int left = (ThumbnailSize.width() - fitted.width()) / 2;
        const int top = (ThumbnailSize.height() - fitted.height()) / 2;
        for (int y = 0; y < fitted.height(); ++y)
            std::memcpy(thumbnail.scanLine(top + y) + left * BytesPerPixel, fitted.constScanLine(y),
                        size_t(fitted.width()) * BytesPerPixel);
    }
    // The path goes to the writer in the file system's encoding of file names.
    return writeJpeg(QFile::encodeName(path).toStdString(), thumbnail.constBits(), thumbnail.width(),
                     thumbnail.height());
}
