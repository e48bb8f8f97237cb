/*
 * Reads a media file through the engine library and turns the reading into a clip. ReadClipSource
 * loads the library for this one call and probes the file's facts and streams. It then grabs one
 * still frame, sized from the fitted picture box at the screen pixel ratio. ClipFromReading later
 * builds the clip from that reading on the window thread. When no frame was taken, it falls back
 * to a scaled sound-only skin picture.
 */
#include "mainform/cliplist/ClipFromFile.h"

#include "core/DisplayAspect.h"
#include "core/EnginePixels.h"
#include "core/streams/ClipStreams.h"
#include "mainform/cliplist/ClipTexts.h"
#include "mainform/cliplist/PictureFit.h"
#include "platform/FileNameBytes.h"
#include "platform/FloatingPoint.h"
#include "skin/SkinPictures.h"
#include "skin/art/SkinPictureNames.h"

#include <QFileInfo>

namespace {
QSize PictureSizeOf(const EngineFileInfo &info)
{
    return FitPicture(info.width, info.height, info.flag == 0,
                      DisplayAspectOf(AspectIndexOfCode(info.aspectCode), info.width, info.height));
}
} // namespace

SourceReading ReadClipSource(const QString &path, qreal pixelRatio, const QString &enginePath)
{
    // Floating-point exceptions are masked before the engine runs, on whatever thread this is
    // called from.
    MaskFloatingPointExceptions();
    SourceReading reading;
    reading.pixelRatio = pixelRatio;
    EngineLibrary engine(enginePath);
    // A library that fails to load leaves both info and failureReason empty.
    if (!engine.Load(EngineLibrary::AddingEntries))
        return reading;
    reading.info = ProbeSource(engine, path);
    if (!reading.info) {
        reading.failureReason = engine.FailureReason();
        return reading;
    }
    // Streams are probed only after the source itself was read.
    reading.streams = ProbeStreams(engine, path);
    if (reading.info->width <= 0 || reading.info->height <= 0)
        return reading;
    const QSize size = ScreenPixelSize(PictureSizeOf(*reading.info), pixelRatio);
    const uint8_t *pixels = nullptr;
    int32_t frameTime = 0;
    engine.X_Get_Frame(size.width(), size.height(), "2.bmp", &pixels, &frameTime);
    // A copy: the engine's pixels go with the library.
    reading.picture = PictureFromEnginePixels(pixels, size);
    reading.picture.setDevicePixelRatio(pixelRatio);
    return reading;
}

std::unique_ptr<TVideoInfo> ClipFromReading(const QString &path, const SourceReading &reading,
                                            const TrackLanguages &languages)
{
    // Precondition: reading.info is set; the caller refuses readings without it.
    const EngineFileInfo &info = *reading.info;
    const QString name = readablePath(QFileInfo(path).fileName());
    std::unique_ptr<TVideoInfo> clip = ClipOfSource(path, info);
    clip->SetClipName(RowNameText(name));
    clip->SetInfoText(ClipInfoText(name, info));
    if (reading.streams)
        ApplySourceStreams(*clip, *reading.streams, languages);
    if (!reading.picture.isNull()) {
        clip->SetPicture(reading.picture);
        return clip;
    }
    // FitPicture gives such a file the whole box, the size the stand-in picture is drawn at.
    const SkinPicture soundOnly = skinPicture(QLatin1String(SkinPictureName::SoundOnly));
    QImage standIn = soundOnly.forRatio(reading.pixelRatio).scaled(ScreenPixelSize(PictureSizeOf(info), reading.pixelRatio), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
    standIn.setDevicePixelRatio(reading.pixelRatio);
    clip->SetPicture(standIn);
    return clip;
}
