/*
 * Adds up the bytes an upload or a conversion will write and compares them with the free space
 * statvfs reports for the target folder, returning a message only on a shortage. Upload bytes are
 * the sizes of existing files; conversion bytes are each clip's converted seconds times the sum of
 * the two bit rates. A free space that cannot be read gives no message.
 */
#include "SpaceCheck.h"

#include "ClipParameters.h"

#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>

namespace {

constexpr qint64 BytesPerMegabyte = 1000 * 1000;
// kbit/s times seconds to bytes.
constexpr qint64 BytesPerKilobit = 1000 / 8;

qint64 sizeOf(const QString &path)
{
    const QFileInfo file(path);
    // A missing file, or a folder, counts as 0 bytes, so it never causes a shortage.
    return file.isFile() ? file.size() : 0;
}

// The seconds a clip converts: its length for the engine, or to the source's end for 0.
qint64 convertedSeconds(const ClipJob &clip, int minDuration)
{
    const int length = EngineLength(clip.startTime, clip.endTime, clip.duration, minDuration);
    // Length 0 means to the end: duration 600 and start 100 give 500 seconds, and qMax keeps at
    // least 1.
    return length > 0 ? length : qMax(clip.duration - clip.startTime, 1);
}

} // namespace

std::optional<qint64> FreeSpaceAt(const QString &folder)
{
    struct statvfs facts;
    if (::statvfs(QFile::encodeName(folder).constData(), &facts) != 0)
        return std::nullopt;
    return qint64(facts.f_bavail) * qint64(facts.f_frsize);
}

QString MegabytesNeeded(qint64 bytes)
{
    // Rounds up: 1 byte reads "1 MB", and 1,000,001 bytes read "2 MB".
    return QStringLiteral("%1 MB").arg((bytes + BytesPerMegabyte - 1) / BytesPerMegabyte);
}

QString MegabytesFree(qint64 bytes)
{
    return QStringLiteral("%1 MB").arg(bytes / BytesPerMegabyte);
}

std::optional<QString> UploadSpaceShortage(const QList<UploadItem> &items, const QString &pspFolder)
{
    qint64 needed = 0;
    for (const UploadItem &item : items)
        if (item.destinationFolderFound)
            needed += sizeOf(item.source) + (QFileInfo(item.source).isFile() ? sizeOf(item.thumbnailSource) : 0);
    const std::optional<qint64> free = FreeSpaceAt(pspFolder);
    if (!free || needed <= *free)
        return std::nullopt;
    return QStringLiteral("Not enough space on the PSP: the upload needs %1, %2 free.")
        .arg(MegabytesNeeded(needed), MegabytesFree(*free));
}

qint64 EstimatedOutputBytes(const ConversionJob &job)
{
    // A bit rate that is not a number reads as 0: 768 plus 128 kbit/s for 60 seconds gives 60 ×
    // 896 × 125 = 6,720,000 bytes.
    const qint64 kbps = qMax(job.settings.videoBitRate.toLongLong(), 0LL) + qMax(job.settings.audioBitRate.toLongLong(), 0LL);
    qint64 bytes = 0;
    for (const ClipJob &clip : job.clips)
        bytes += convertedSeconds(clip, job.minDuration) * kbps * BytesPerKilobit;
    return bytes;
}

std::optional<QString> ConversionSpaceShortage(const ConversionJob &job)
{
    const qint64 needed = EstimatedOutputBytes(job);
    const std::optional<qint64> free = FreeSpaceAt(job.outputFolder);
    if (!free || needed <= *free)
        return std::nullopt;
    return QStringLiteral("The output folder %1 may not hold the converted files: they need about %2, %3 free.")
        .arg(job.outputFolder, MegabytesNeeded(needed), MegabytesFree(*free));
}
