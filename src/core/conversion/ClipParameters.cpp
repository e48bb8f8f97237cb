/*
 * Works out how the engine converts one clip. PlanClip fills the engine's parameter texts from the
 * clip and the run settings, and derives the range to convert and the progress total. EngineLength
 * decides what length the engine is told, and ConvertedLength how long the output will actually
 * be.
 */
#include "ClipParameters.h"

#include "FrameSize.h"
#include "core/OutputNames.h"
#include "platform/FileNameBytes.h"

#include <algorithm>

namespace {

constexpr int TitleLength = 30;
constexpr int EndSlack = 2;        // seconds before the source's end that count as its end
constexpr int ThumbnailOffset = 10;

// The id of an entry: the three characters after its first "#", its first three without one.
QString EntryId(const QString &entry)
{
    const qsizetype hash = entry.indexOf(u'#');
    // E.g. "abc#12345" gives "123", and "abcdef" gives "abc".
    return hash < 0 ? entry.left(3) : entry.mid(hash + 1, 3);
}

} // namespace

QString TitleOfSource(const QString &sourcePath)
{
    QString name = readablePath(sourcePath.mid(sourcePath.lastIndexOf(u'/') + 1));
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension is removed: "a.b.mp4" becomes "a.b". At most 30 characters then
    // remain.
    if (dot >= 0)
        name.truncate(dot);
    return name.left(TitleLength);
}

int EngineLength(int startTime, int endTime, int duration, int minDuration)
{
    // E.g. start 10, end 15 and minDuration 30 give a length of 30.
    int length = endTime - startTime;
    if (minDuration > 0 && length < minDuration)
        length = minDuration;
    // The engine reads 0 as "to the end": markers that touch select a second, not the whole source.
    if (length < 1)
        length = 1;
    // An end within 2 seconds of the source's end converts to the end: end 598 of 600 gives 0,
    // whatever was set above.
    if (endTime >= duration - EndSlack)
        length = 0;
    return length;
}

int ConvertedLength(int engineLength, int startTime, int duration)
{
    const int toTheEnd = std::max(duration - startTime, 0);
    // A length of 0 means the rest of the source; any other length is capped there. E.g. start 590
    // of 600 with length 30 converts 10 seconds.
    return engineLength > 0 ? std::min(engineLength, toTheEnd) : toTheEnd;
}

QString AudioStreamText(const std::optional<QStringList> &streams, int index)
{
    // A missing list or an index outside it sends "0".
    if (!streams || index < 0 || index >= streams->size())
        return QStringLiteral("0");
    return EntryId(streams->at(index));
}

QString SubtitleStreamText(const std::optional<QStringList> &streams, int index, const QString &file)
{
    // A subtitle file beside the source wins over any stream entry.
    if (!file.isEmpty())
        return file;
    // An index past the list, or a missing list, sends "-1"; a negative index uses the first
    // entry.
    if (!streams || index >= streams->size())
        return QStringLiteral("-1");
    return EntryId(streams->at(qMax(0, index)));
}

ClipPlan PlanClip(const ClipJob &clip, const RunSettings &settings, const QString &outputFolder, int minDuration)
{
    using namespace ClipParameter;
    ClipPlan plan;
    plan.clipStart = clip.startTime;
    // An empty selection converts one second (see EngineLength): that second is the whole bar.
    plan.progressTotal = std::max(clip.endTime - clip.startTime, 1);
    plan.length = EngineLength(clip.startTime, clip.endTime, clip.duration, minDuration);
    plan.convertedLength = ConvertedLength(plan.length, clip.startTime, clip.duration);

    auto &p = plan.parameters;
    p[SourcePath] = clip.sourcePath;
    p[TitleNumber] = QString::number(clip.titleNumber);
    p[StartSecond] = QString::number(clip.startTime);
    p[SampleRate] = settings.sampleRate;
    p[Aspect] = QStringLiteral("1:1");
    p[VideoFormat] = settings.videoFormat;
    p[VideoBitRate] = settings.videoBitRate;
    p[AudioBitRate] = settings.audioBitRate;
    p[FrameSize] = FrameSizeText(settings.resolution, clip.videoWidth, clip.videoHeight, clip.displayAspect,
                                 clip.aspectIndex);
    p[Resolution] = settings.resolution;
    p[Title] = clip.title.isEmpty() ? TitleOfSource(clip.sourcePath) : clip.title.left(TitleLength);
    p[FrameRate] = settings.frameRate;
    p[AudioStream] = AudioStreamText(clip.audioStreams, clip.audioIndex);
    p[SubtitleStream] = SubtitleStreamText(clip.subtitleStreams, clip.subtitleIndex, clip.subtitleFile);
    // Folder and name are joined as they are, so outputFolder must end in a separator.
    p[OutputPath] = outputFolder + clip.outputName;
    p[Volume] = settings.volume;
    p[Length] = QString::number(plan.length);

    plan.thumbnailPath = outputFolder + ThumbnailNameOf(clip.outputName);
    plan.thumbnailTitleNumber = QString::number(clip.titleNumber);
    // The thumbnail is taken 10 seconds into the clip; e.g. a start of 60 gives "70".
    plan.thumbnailSecond = QString::number(clip.startTime + ThumbnailOffset);
    return plan;
}
