/*
 * Reports what the engine reads from each source file, either as text or as one JSON array.
 * RunProbe loads the engine's probe entries once. For each file it asks ProbeSource for the
 * picture, length and rates, and ProbeStreams for the sound tracks and subtitles. The formatters
 * below turn these results into lines or JSON fields. A file the engine cannot read is explained
 * by WhyUnreadable and reported, and it marks the run as partly failed while the other files are
 * still probed. JSON output is held back and printed once, after every file.
 */
#include "cli/ProbeCommand.h"

#include "cli/CliArguments.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/ProgramFiles.h"
#include "core/DisplayAspect.h"
#include "core/TextHelpers.h"
#include "core/conversion/SourceProbe.h"
#include "core/streams/StreamNames.h"
#include "platform/FileNameBytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <numeric>
#include <sys/stat.h>

namespace {

bool SquarePixels(const EngineFileInfo &info)
{
    // A nonzero flag counts as square pixels, and then the aspect code is not consulted at all.
    return info.flag != 0;
}

double DisplayAspect(const EngineFileInfo &info)
{
    // With non-square pixels the engine's aspect code decides the shape. With square pixels it is
    // plain width over height, or 0 when the height is not positive; e.g. 1280x720 gives 1.7778
    // once rounded.
    if (!SquarePixels(info))
        return DisplayAspectOf(AspectIndexOfCode(info.aspectCode), info.width, info.height);
    return info.height > 0 ? double(info.width) / info.height : 0.0;
}

double Rounded(double value, int decimals)
{
    // E.g. Rounded(1.777777, 4): the scale is 10000, 17777.77 rounds to 17778, and the result is
    // 1.7778.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QString TwoDecimals(float value)
{
    return QString::number(double(value), 'f', 2);
}

} // namespace

// Aspect codes 1 to 4 get a fixed name only when pixels are not square. Any other code, or square
// pixels, falls through to the picture size reduced by its greatest common divisor.
QString DisplayAspectText(const EngineFileInfo &info)
{
    if (!SquarePixels(info)) {
        switch (info.aspectCode) {
        case 1: return QStringLiteral("1:1");
        case 2: return QStringLiteral("4:3");
        case 3: return QStringLiteral("16:9");
        case 4: return QStringLiteral("2.21:1");
        default: break;
        }
    }
    // A zero side could make the divisor 0 (the gcd of 0 and 0), so such sizes read "unknown"
    // instead.
    if (info.width <= 0 || info.height <= 0)
        return QStringLiteral("unknown");
    const int divisor = std::gcd(info.width, info.height);
    // E.g. 720x480: the divisor is 240 and the text is 3:2.
    return QStringLiteral("%1:%2").arg(info.width / divisor).arg(info.height / divisor);
}

QJsonObject ProbeJson(const QString &path, const EngineFileInfo &info)
{
    // The file is listed in readable form, and ratio and rates are rounded so the JSON carries 4,
    // 3 or 2 decimals rather than every digit of a double.
    return QJsonObject{
        {"file", readablePath(path)},
        {"duration", info.duration},
        {"width", info.width},
        {"height", info.height},
        {"displayAspect", DisplayAspectText(info)},
        {"displayAspectRatio", Rounded(DisplayAspect(info), 4)},
        {"squarePixels", SquarePixels(info)},
        {"frameRate", Rounded(info.frameRate, 3)},
        {"videoBitRate", Rounded(info.videoBitRate, 2)},
        {"audioBitRate", Rounded(info.audioBitRate, 2)},
        {"sampleRate", info.sampleRate},
    };
}

QString ProbeText(const QString &path, const EngineFileInfo &info)
{
    // A sample rate of 0 or less is read as no audio, so the bit rate and sample rate are left
    // out.
    const QString audio = info.sampleRate > 0
        ? TwoDecimals(info.audioBitRate) + QStringLiteral(" kbit/s, ") + QString::number(info.sampleRate) + QStringLiteral(" Hz")
        : QStringLiteral("none");
    return path + u'\n'
        + QStringLiteral("  length:          %1 (%2 s)\n").arg(SecondsToText(info.duration)).arg(info.duration)
        + QStringLiteral("  picture:         %1 x %2, display %3%4\n")
              .arg(info.width)
              .arg(info.height)
              .arg(DisplayAspectText(info), SquarePixels(info) ? QString() : QStringLiteral(" (pixels not square)"))
        + QStringLiteral("  frame rate:      %1 fps\n").arg(TwoDecimals(info.frameRate))
        + QStringLiteral("  video bit rate:  %1 kbit/s\n").arg(TwoDecimals(info.videoBitRate))
        + QStringLiteral("  audio:           %1").arg(audio);
}

QString StreamsText(const SourceStreams &streams)
{
    // Builds one block per stream kind. An empty list adds nothing, so a file without subtitles
    // shows no subtitles heading.
    const auto list = [](const QList<SourceStream> &entries, const QString &caption) {
        QString text;
        for (int i = 0; i < entries.size(); ++i) {
            const SourceStream &s = entries[i];
            QStringList marks;
            if (s.isDefault)
                marks << QStringLiteral("default");
            // A File-kind entry shows its title unquoted; other entries quote their title, and
            // only when there is one.
            if (s.kind == SourceStream::Kind::File)
                marks << s.title;
            else if (!s.title.isEmpty())
                marks << u'"' + s.title + u'"';
            // A field width of -17 pads the caption on the right. Only the first entry gets the
            // caption and later ones get blanks of the same width, so all numbers line up; each
            // number is right-aligned in 2 places.
            text += QStringLiteral("\n  %1%2  %3%4")
                        .arg(i == 0 ? caption : QString(), -17)
                        .arg(i + 1, 2)
                        .arg(StreamName(s), marks.isEmpty() ? QString() : QStringLiteral(", ") + marks.join(QStringLiteral(", ")));
        }
        return text;
    };
    return list(streams.sound, QStringLiteral("sound tracks:")) + list(streams.subtitles, QStringLiteral("subtitles:"));
}

void AddStreamsJson(QJsonObject &json, const SourceStreams &streams)
{
    const auto list = [](const QList<SourceStream> &entries) {
        QJsonArray array;
        for (int i = 0; i < entries.size(); ++i) {
            const SourceStream &s = entries[i];
            // Numbers start at 1, as in the text output, so both forms name a stream the same way.
            QJsonObject entry{{"number", i + 1},       {"name", StreamName(s)}, {"language", s.language},
                              {"codec", s.codec},      {"default", s.isDefault}, {"forced", s.forced}};
            // Sound entries carry their channel count; all other entries carry the bitmap flag.
            if (s.kind == SourceStream::Kind::Sound)
                entry.insert("channels", s.channels);
            else
                entry.insert("bitmap", s.bitmap);
            // The title goes under "file" for a File-kind entry and under "title" otherwise, in
            // readable form either way.
            entry.insert(s.kind == SourceStream::Kind::File ? "file" : "title", readablePath(s.title));
            // The programme is left out unless it is positive.
            if (s.programme > 0)
                entry.insert("programme", s.programme);
            array.append(entry);
        }
        return array;
    };
    json.insert("soundTracks", list(streams.sound));
    json.insert("subtitles", list(streams.subtitles));
}

QString WhyUnreadable(const QString &file, const QString &engineReason)
{
    // By the name's bytes: QFileInfo would not find a name that is not UTF-8.
    struct stat facts {};
    // A failed stat means the path itself is missing, whatever the engine said.
    if (::stat(pathBytes(file).constData(), &facts) != 0)
        return QStringLiteral("no such file");
    // Folders and other non-regular entries are named before the engine's reason is considered.
    if (!S_ISREG(facts.st_mode))
        return QStringLiteral("not a file");
    // Only a regular file that the engine refused gets the engine's reason; without one, a fixed
    // text is used.
    if (!engineReason.isEmpty())
        return engineReason;
    return QStringLiteral("the engine cannot read this file");
}

int RunProbe(const ProbeRequest &request)
{
    Console console;
    EngineLibrary engine;
    // Only the probe entries are loaded. Without them nothing can be probed, so the whole command
    // ends with EngineMissing.
    if (!LoadEngine(engine, EngineLibrary::ProbeEntries, console))
        return ExitCode::EngineMissing;

    int status = ExitCode::Done;
    QJsonArray results;
    for (const QString &file : request.files) {
        // The engine gets the absolute path, while messages and JSON keep the name as it was
        // given.
        const QString path = absolutePath(file);
        const std::optional<EngineFileInfo> info = ProbeSource(engine, path);
        if (!info) {
            // The engine's failure reason is read right after the failed probe.
            const QString why = WhyUnreadable(file, engine.FailureReason());
            console.Error(file + QStringLiteral(": ") + why);
            if (request.json)
                results.append(QJsonObject{{"file", readablePath(file)}, {"error", why}});
            // One unreadable file sets SomeFailed, but the loop goes on with the remaining files.
            status = ExitCode::SomeFailed;
            continue;
        }
        // Stream lists are optional; without them the file's entry simply lacks soundTracks and
        // subtitles.
        const std::optional<SourceStreams> streams = ProbeStreams(engine, path);
        if (request.json) {
            QJsonObject json = ProbeJson(file, *info);
            if (streams)
                AddStreamsJson(json, *streams);
            results.append(json);
        } else {
            console.Result(ProbeText(file, *info) + (streams ? StreamsText(*streams) : QString()));
        }
    }
    if (request.json)
        console.Result(QString::fromUtf8(QJsonDocument(results).toJson(QJsonDocument::Indented)).trimmed());
    return status;
}
