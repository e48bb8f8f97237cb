#pragma once

#include <QImage>
#include <QString>

// A PSP thumbnail made without the engine, for a converted file whose thumbnail the engine could
// not take from the video: `picture` fitted into 160x120 on black, or black alone when it is
// null. Written as the engine writes thumbnails; false (and nothing left) when it cannot be.
bool WritePlainThumbnail(const QImage &picture, const QString &path);
