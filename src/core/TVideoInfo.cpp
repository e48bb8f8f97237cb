/*
 * Keeps one clip's data and row texts behind a single mutex, so the window thread and the
 * conversion worker can both read them. Every setter goes through Modify, which changes fields
 * under the lock and then emits Changed. Every getter takes the same lock and returns a copy.
 * Derived texts are recomputed by the setter that changes their inputs. The stream texts follow
 * the stream setters once their label exists, and the end text depends on the duration already
 * set.
 */
#include "TVideoInfo.h"

#include "DisplayAspect.h"
#include "TextHelpers.h"

#include <QMutexLocker>

namespace {

// An entry's name: what comes before its id.
QString StreamText(const std::optional<QStringList> &streams, int index)
{
    // A missing list or a negative index reads "Unkonwn".
    if (!streams || index < 0)
        return QStringLiteral("Unkonwn");
    // An index past the list reads "Disable"; e.g. index 2 for a list of two.
    if (index >= streams->size())
        return QStringLiteral("Disable");
    // E.g. "eng#1" gives "eng".
    return streams->at(index).section(QLatin1Char('#'), 0, 0);
}

} // namespace

TVideoInfo::TVideoInfo(QObject *parent)
    : QObject(parent)
    , picture_(PictureWidth, PictureHeight, QImage::Format_RGB888)
{
    // The picture is black until SetPicture replaces it.
    picture_.fill(Qt::black);
}

int TVideoInfo::Clamped(int seconds)
{
    // E.g. -5 and 90000 become 0, while 3600 stays 3600.
    return seconds < 0 || seconds > MaxSeconds ? 0 : seconds;
}

template <typename Update> void TVideoInfo::Modify(Update update)
{
    {
        QMutexLocker lock(&mutex_);
        update();
    }
    // Changed is emitted after the lock is released. A directly called slot that reads a getter
    // would otherwise block on the same non-recursive mutex.
    emit Changed();
}

void TVideoInfo::SetDuration(int seconds)
{
    Modify([&] {
        duration_ = Clamped(seconds);
        lengthText_ = QStringLiteral("Video Length : ") + SecondsToText(duration_);
    });
}

void TVideoInfo::SetStartTime(int seconds)
{
    Modify([&] {
        startTime_ = Clamped(seconds);
        // A start of 0, including a clamped one, reads "Beginning".
        startText_ = startTime_ == 0 ? QStringLiteral("Beginning") : SecondsToText(startTime_);
    });
}

void TVideoInfo::SetEndTime(int seconds)
{
    Modify([&] {
        endTime_ = Clamped(seconds);
        // The end is compared with the duration set so far, so SetDuration must come first for a
        // full-length end to read "Ending".
        endText_ = endTime_ == duration_ ? QStringLiteral("Ending") : SecondsToText(endTime_);
    });
}

void TVideoInfo::SetVideoSize(int aspectCode, int width, int height)
{
    Modify([&] {
        QString size = QString::number(width) + QLatin1Char('X') + QString::number(height);
        // A height of 0 or less gives a ratio of 1.0 instead of a division by zero.
        aspectRatio_ = height > 0 ? double(width) / height : 1.0;
        videoWidth_ = width;
        videoHeight_ = height;
        aspectIndex_ = AspectIndexOfCode(aspectCode);
        // A picture under 10 pixels on a side reads "Unknown", but only when the aspect index is
        // SourceAspectIndex.
        if (aspectIndex_ == SourceAspectIndex && (width < 10 || height < 10))
            size = QStringLiteral("Unknown");
        sizeText_ = QStringLiteral("Video Size : ") + size;
    });
}

void TVideoInfo::SetTicked(bool ticked)
{
    Modify([&] { ticked_ = ticked; });
}

void TVideoInfo::SetSelected(bool selected)
{
    Modify([&] { selected_ = selected; });
}

void TVideoInfo::SetAudioIndex(int index)
{
    Modify([&] {
        audioIndex_ = index;
        audioText_ = StreamText(audioStreams_, index);
    });
}

void TVideoInfo::SetSubtitleIndex(int index)
{
    Modify([&] {
        subtitleIndex_ = index;
        subtitleText_ = StreamText(subtitleStreams_, index);
    });
}

void TVideoInfo::SetAudioStreams(std::optional<QStringList> streams)
{
    Modify([&] {
        audioStreams_ = std::move(streams);
        // The text is recomputed only once it exists, which keeps it null until the row's label is
        // made.
        if (!audioText_.isNull())
            audioText_ = StreamText(audioStreams_, audioIndex_);
    });
}

void TVideoInfo::SetSubtitleStreams(std::optional<QStringList> streams, QStringList files)
{
    Modify([&] {
        subtitleStreams_ = std::move(streams);
        subtitleFiles_ = std::move(files);
        if (!subtitleText_.isNull())
            subtitleText_ = StreamText(subtitleStreams_, subtitleIndex_);
    });
}

void TVideoInfo::SetClipName(const QString &text)
{
    Modify([&] { clipName_ = text.isNull() ? QString(QLatin1String("")) : text; });
}

void TVideoInfo::SetOutputName(const QString &text)
{
    Modify([&] { outputName_ = text.isNull() ? QString(QLatin1String("")) : text; });
}

void TVideoInfo::SetSnapshotThumbnail(const QString &path)
{
    Modify([&] { snapshotThumbnail_ = path; });
}

void TVideoInfo::SetSourcePath(const QString &path)
{
    Modify([&] { sourcePath_ = path; });
}

void TVideoInfo::SetInfoText(const QString &text)
{
    // Any text, even a null one turned empty, makes the tooltip non-null and so switches it on.
    Modify([&] { infoText_ = text.isNull() ? QString(QLatin1String("")) : text; });
}

void TVideoInfo::SetDisplayAspect(bool displayAspect)
{
    Modify([&] { displayAspect_ = displayAspect; });
}

void TVideoInfo::SetPicture(const QImage &picture)
{
    // The picture is converted on the way in, so picture_ keeps one pixel format whatever the
    // caller passes.
    Modify([&] { picture_ = picture.convertToFormat(QImage::Format_RGB888); });
}

// Each generated getter locks the mutex and returns a copy of its field.
#define POCKETREEL_CLIP_GETTER(Type, Name, field) \
    Type TVideoInfo::Name() const                 \
    {                                             \
        QMutexLocker lock(&mutex_);               \
        return field;                             \
    }

POCKETREEL_CLIP_GETTER(int, Duration, duration_)
POCKETREEL_CLIP_GETTER(int, StartTime, startTime_)
POCKETREEL_CLIP_GETTER(int, EndTime, endTime_)
POCKETREEL_CLIP_GETTER(int, AspectIndex, aspectIndex_)
POCKETREEL_CLIP_GETTER(int, AudioIndex, audioIndex_)
POCKETREEL_CLIP_GETTER(int, SubtitleIndex, subtitleIndex_)
POCKETREEL_CLIP_GETTER(int, TitleNumber, titleNumber_)
POCKETREEL_CLIP_GETTER(bool, Ticked, ticked_)
POCKETREEL_CLIP_GETTER(bool, Selected, selected_)
POCKETREEL_CLIP_GETTER(bool, DisplayAspect, displayAspect_)
POCKETREEL_CLIP_GETTER(double, AspectRatio, aspectRatio_)
POCKETREEL_CLIP_GETTER(int, VideoWidth, videoWidth_)
POCKETREEL_CLIP_GETTER(int, VideoHeight, videoHeight_)
POCKETREEL_CLIP_GETTER(QString, SourcePath, sourcePath_)
POCKETREEL_CLIP_GETTER(QImage, Picture, picture_)
POCKETREEL_CLIP_GETTER(std::optional<QStringList>, AudioStreams, audioStreams_)
POCKETREEL_CLIP_GETTER(std::optional<QStringList>, SubtitleStreams, subtitleStreams_)
POCKETREEL_CLIP_GETTER(QString, ClipName, clipName_)
POCKETREEL_CLIP_GETTER(QString, LengthText, lengthText_)
POCKETREEL_CLIP_GETTER(QString, StartText, startText_)
POCKETREEL_CLIP_GETTER(QString, EndText, endText_)
POCKETREEL_CLIP_GETTER(QString, SizeText, sizeText_)
POCKETREEL_CLIP_GETTER(QString, AudioText, audioText_)
POCKETREEL_CLIP_GETTER(QString, SubtitleText, subtitleText_)
POCKETREEL_CLIP_GETTER(QString, InfoText, infoText_)

#undef POCKETREEL_CLIP_GETTER

QString TVideoInfo::SubtitleFile() const
{
    QMutexLocker lock(&mutex_);
    // A missing list, or an index past its end (the "Disable" entry), has no file.
    if (!subtitleStreams_ || subtitleIndex_ >= subtitleStreams_->size())
        return {};
    // A negative index takes entry 0. A files list shorter than the stream list gives an empty
    // string through value().
    return subtitleFiles_.value(qMax(0, subtitleIndex_));
}

QString TVideoInfo::SnapshotThumbnail() const
{
    QMutexLocker lock(&mutex_);
    return snapshotThumbnail_;
}

QString TVideoInfo::OutputName() const
{
    QMutexLocker lock(&mutex_);
    // The name is null until SetOutputName runs, and it is read as empty until then.
    return outputName_.isNull() ? QString(QLatin1String("")) : outputName_;
}
