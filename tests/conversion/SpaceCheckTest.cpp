/*
 * Checks the disk-space estimate for a conversion run, the rounding used when megabytes are shown,
 * and that an output folder that does not exist yields no shortage rather than a false one.
 */
#include "core/conversion/SpaceCheck.h"

#include "QtPrinting.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The size a run's files will take: every clip's converted seconds at the video and audio bit
// rates together, the seconds as the engine is told them (a minimum length, the rest of the
// source when the end is near its end).
TEST(SpaceCheck, TheEstimateIsTheBitRatesOverTheSecondsEachClipConverts)
{
    const auto clip = [](int duration, int start, int end) {
        ClipJob job;
        job.duration = duration;
        job.startTime = start;
        job.endTime = end;
        return job;
    };
    const struct {
        const char *what;
        QList<ClipJob> clips;
        int minDuration;
        qint64 bytes;
    } cases[] = {
        {"a whole clip", {clip(100, 0, 100)}, -1, 100 * 1000 * 125},
        {"a trimmed clip", {clip(100, 10, 40)}, -1, 30 * 1000 * 125},
        {"an end near the source's end converts to the end", {clip(100, 10, 99)}, -1, 90 * 1000 * 125},
        {"a short selection is lengthened to the minimum", {clip(100, 10, 15)}, 20, 20 * 1000 * 125},
        {"clips add up", {clip(100, 0, 100), clip(60, 0, 30)}, -1, 130 * 1000 * 125},
        {"no clip", {}, -1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ConversionJob job;
        job.clips = c.clips;
        job.minDuration = c.minDuration;
        // 872 plus 128 kbit/s makes 1000 kbit/s, or 125,000 bytes per second, so every expected
        // size is the converted seconds times 1000 times 125.
        job.settings.videoBitRate = QStringLiteral("872");
        job.settings.audioBitRate = QStringLiteral("128");
        EXPECT_EQ(EstimatedOutputBytes(job), c.bytes);
    }
}

TEST(SpaceCheck, AShortageNeverReadsAsIfItFitted)
{
    // Needed space rounds up and free space rounds down, so one byte over 412 MB shows as 413 MB
    // needed, and 180,999,999 bytes free shows as 180 MB.
    EXPECT_EQ(MegabytesNeeded(412 * 1000 * 1000), "412 MB");
    EXPECT_EQ(MegabytesNeeded(412 * 1000 * 1000 + 1), "413 MB");
    EXPECT_EQ(MegabytesFree(180 * 1000 * 1000 + 999999), "180 MB");
    EXPECT_EQ(MegabytesNeeded(1), "1 MB");
    EXPECT_EQ(MegabytesFree(999999), "0 MB");
}

TEST(SpaceCheck, AFolderThatIsNotThereHasNoFreeSpaceToTell)
{
    QTemporaryDir dir;
    // A fresh temporary folder exists and reports some free space; a path inside it that does not
    // exist reports none.
    EXPECT_GT(FreeSpaceAt(dir.path()).value_or(0), 0);
    EXPECT_EQ(FreeSpaceAt(dir.filePath("missing")), std::nullopt);
    ConversionJob job;
    job.outputFolder = dir.filePath("missing/");
    job.clips = {ClipJob{}};
    job.clips[0].duration = 1000000;
    job.clips[0].endTime = 1000000;
    job.settings.videoBitRate = QStringLiteral("10000");
    // The run needs far more space than a disk holds, yet its folder is missing, so the free space
    // is unknown and no shortage is reported.
    EXPECT_EQ(ConversionSpaceShortage(job), std::nullopt);
}
