// Whether the files of an upload or a conversion fit where they are written, told before the work
// begins rather than found out after minutes of it. A disk that fills up anyway (someone else
// writing there) still fails the work as it happens.
#pragma once

#include "ConversionJob.h"
#include "UploadPlan.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// The bytes an ordinary user may still write on the file system holding `folder` (statvfs);
// nothing when that cannot be told (no such folder).
std::optional<qint64> FreeSpaceAt(const QString &folder);

// "412 MB" (millions of bytes): a size needed is rounded up, a free one down, so that a shortage
// never reads as if it fitted.
QString MegabytesNeeded(qint64 bytes);
QString MegabytesFree(qint64 bytes);

// Why the upload cannot fit on the PSP mounted at `pspFolder`: the MP4s whose source and
// destination folder exist and their thumbnails need more than its free space ("Not enough space
// on the PSP: the upload needs 412 MB, 180 MB free."). Nothing when they fit or the free space
// cannot be told.
std::optional<QString> UploadSpaceShortage(const QList<UploadItem> &items, const QString &pspFolder);

// The bytes a run's MP4s will take, from the bit rates and the length each clip converts: an
// estimate, since the encoder keeps only near the bit rate.
qint64 EstimatedOutputBytes(const ConversionJob &job);

// A warning when the estimate exceeds the free space of the job's output folder ("The output
// folder /x/ may not hold the converted files: they need about 412 MB, 180 MB free."). Nothing
// when they fit or the free space cannot be told.
std::optional<QString> ConversionSpaceShortage(const ConversionJob &job);
