/*
 * Runs the convert command. It applies the requested encoding choices, picks and creates the
 * output folder, probes every file with a temporarily loaded engine, and keeps the files whose
 * range and track requests fit. It then reserves output names, builds one conversion job and
 * converts its clips one by one, checking for a stop signal before each. The exit status is the
 * larger of the per-file results, except that a lost engine or a signal ends the run at once.
 * Files converted to their end may then be uploaded.
 */
#include "cli/ConvertCommand.h"

#include "cli/CliArguments.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/FileConversion.h"
#include "cli/ProbeCommand.h"
#include "cli/ProfilesCommand.h"
#include "cli/ProgramFiles.h"
#include "cli/StopSignal.h"
#include "cli/TrackRequests.h"
#include "cli/UploadCommand.h"
#include "core/AppGlobals.h"
#include "core/ClipList.h"
#include "core/TextHelpers.h"
#include "core/conversion/ClipJobs.h"
#include "core/conversion/ConversionRun.h"
#include "core/conversion/SerialReservation.h"
#include "core/conversion/SourceProbe.h"
#include "core/conversion/SpaceCheck.h"
#include "core/profiles/EncodingSelection.h"
#include "core/profiles/Languages.h"
#include "platform/FileNameBytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <memory>
#include <vector>

namespace {

using List = EncodingSelection::List;

// A file the engine read, with the range to convert.
struct Source {
    QString typed;  // as given on the command line, for messages
    // Owned clip with its start and end already set; it is moved into the ClipList once names are
    // reserved.
    std::unique_ptr<TVideoInfo> clip;
};

// Gives nothing when no value was asked for or the selection accepts it. Otherwise it gives a
// message listing the known choices, with the chosen video format's text placed before `what` for
// every list but the format list itself.
std::optional<QString> SelectFrom(EncodingSelection &selection, List list, const QString &value, const char *option,
                                  const char *what)
{
    if (value.isEmpty() || selection.Select(list, value))
        return std::nullopt;
    const QString format = selection.Choices().videoFormatText;
    const QStringList known = selection.Known(list);
    return QStringLiteral("--%1 \"%2\" is not offered; the %3%4: %5")
        .arg(QLatin1String(option), value, list == List::VideoFormat ? QString() : format + u' ',
             QLatin1String(what), known.isEmpty() ? QStringLiteral("none") : known.join(QStringLiteral(", ")));
}

// For example, 100 and 5000 give "100 to 5000".
QString RangeText(int minimum, int maximum)
{
    return QStringLiteral("%1 to %2").arg(minimum).arg(maximum);
}

// Why the range asked for does not fit the file, or nothing.
std::optional<QString> RangeProblem(const ConvertRequest &request, int duration)
{
    // The start must lie strictly before the end. With a duration of 600, --start 600 is refused,
    // while --end 600 passes.
    if (request.start && *request.start >= duration)
        return QStringLiteral("--start %1 is not before the file's end %2")
            .arg(SecondsToText(*request.start), SecondsToText(duration));
    if (request.end && *request.end > duration)
        return QStringLiteral("--end %1 lies beyond the file's end %2")
            .arg(SecondsToText(*request.end), SecondsToText(duration));
    return std::nullopt;
}

// Each refused file gets an error and sets `status` to SomeFailed, but the loop goes on with the
// next file. The result can therefore be shorter than request.files, or empty.
std::vector<Source> ReadSources(const ConvertRequest &request, const TrackLanguages &languages, EngineLibrary &engine,
                                Console &console, int &status)
{
    std::vector<Source> sources;
    for (const QString &file : request.files) {
        const QString path = absolutePath(file);
        const std::optional<EngineFileInfo> info = ProbeSource(engine, path);
        if (!info) {
            console.Error(file + QStringLiteral(": ") + WhyUnreadable(file, engine.FailureReason()));
            status = ExitCode::SomeFailed;
            continue;
        }
        if (const std::optional<QString> problem = RangeProblem(request, info->duration)) {
            console.Error(file + QStringLiteral(": ") + *problem);
            status = ExitCode::SomeFailed;
            continue;
        }
        std::unique_ptr<TVideoInfo> clip = ClipOfSource(path, *info);
        // Track requests are applied to the clip built from the probe, using the streams probed
        // again from the same path. A refusal drops the file; notes only warn.
        const TrackOutcome tracks = ApplyTrackRequests(*clip, ProbeStreams(engine, path), request.audio,
                                                       request.subtitles, languages);
        if (tracks.refusal) {
            console.Error(file + QStringLiteral(": ") + *tracks.refusal);
            status = ExitCode::SomeFailed;
            continue;
        }
        // Quiet or not: each says the output lacks what was asked for.
        for (const QString &note : tracks.notes)
            console.Warning(file + QStringLiteral(": ") + note);
        // A missing --start means 0 and a missing --end means the file's duration, so the whole
        // file is converted unless a range is asked for.
        clip->SetStartTime(request.start.value_or(0));
        clip->SetEndTime(request.end.value_or(info->duration));
        sources.push_back({file, std::move(clip)});
    }
    return sources;
}

QString OutputFolderOf(const QString &asked)
{
    const QString folder = absolutePath(asked);
    // The trailing slash matters because output names are appended directly to the folder.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// How one file is named on the console, and the title asked for it.
struct FileNaming {
    QString typed;  // as given on the command line
    QString label;  // before its progress
    QString title;
};

// Converts the job's clip at `index` and says how it went; the status it leaves (Done, SomeFailed
// or EngineMissing). The path of a file converted to its end is added to `converted`.
int ConvertOne(const ConversionJob &job, qsizetype index, const FileNaming &naming, Console &console,
               QStringList &converted)
{
    // Copies the whole job but keeps only this clip, so one file is converted with the job's
    // shared settings. The command's title replaces the clip's own.
    ConversionJob one = job;
    one.clips = {job.clips[index]};
    one.clips[0].title = naming.title;
    // Used both to see whether a stopped run left a file behind and as the printed result.
    const QString output = job.outputFolder + job.clips[index].outputName;

    QElapsedTimer clock;
    clock.start();
    const FileOutcome file = ConvertWithProgress(one, naming.label, console);
    if (file.outcome == RunOutcome::EngineMissing) {
        console.EndStatus(naming.label + QStringLiteral(": not converted"));
        console.Error(QStringLiteral("cannot load the conversion engine %1 any more").arg(job.enginePath));
        // The caller stops converting the remaining files on this status.
        return ExitCode::EngineMissing;
    }
    // Stopped before its conversion began, or before the engine had a picture to write.
    if (file.outcome == RunOutcome::Stopped && !QFileInfo::exists(output)) {
        console.EndStatus(naming.label + QStringLiteral(": stopped before any picture was converted; no file written"));
        return ExitCode::Done;
    }
    if (file.outcome == RunOutcome::Failed) {
        console.EndStatus(naming.label + QStringLiteral(": failed"));
        // An empty reason leaves the sentence without a trailing colon.
        const QString why = file.failureReason.isEmpty() ? QString() : QStringLiteral(": ") + file.failureReason;
        console.Error(naming.typed + QStringLiteral(": the engine could not convert it") + why);
        return ExitCode::SomeFailed;
    }
    if (file.outcome == RunOutcome::AllDone) {
        // Milliseconds are truncated to whole seconds, so 2500 ms reads as 2 seconds.
        console.EndStatus(naming.label + QStringLiteral(": done in %1").arg(SecondsToText(int(clock.elapsed() / 1000))));
        converted.append(output);
    } else {
        console.EndStatus(naming.label + QStringLiteral(": stopped with %1 converted; the file is shorter and playable")
                                             .arg(SecondsToText(file.secondsDone)));
    }
    for (const QString &warning : file.warnings)
        console.Warning(naming.typed + QStringLiteral(": ") + warning);
    console.Result(output);
    return ExitCode::Done;
}

} // namespace

// The profile is applied first and each single option is selected on top of it, in a fixed order.
// The first refusal ends the checks and is returned as the message.
std::optional<QString> ApplyEncoding(EncodingSelection &selection, const EncodingRequest &request)
{
    if (!request.profile.isEmpty() && !selection.ApplyProfileNamed(request.profile)) {
        const QStringList known = ProfileLines(selection);
        return QStringLiteral("unknown profile \"%1\"; the profiles are:\n%2")
            .arg(request.profile, known.isEmpty() ? QStringLiteral("  none") : known.join(u'\n'));
    }
    if (auto refused = SelectFrom(selection, List::VideoFormat, request.format, "format", "video formats are"))
        return refused;
    if (auto refused = SelectFrom(selection, List::Resolution, request.resolution, "resolution", "resolutions are"))
        return refused;
    if (auto refused = SelectFrom(selection, List::FrameRate, request.frameRate, "fps", "frame rates are"))
        return refused;
    if (auto refused = SelectFrom(selection, List::AudioBitRate, request.audioBitRate, "audio-kbps",
                                  "audio bit rates are"))
        return refused;
    // List options count as not asked when empty; the numeric ones are optionals.
    if (request.videoBitRate && !selection.SetVideoBitRate(*request.videoBitRate)) {
        const PlainNumberField &range = selection.VideoBitRate();
        return QStringLiteral("--video-kbps %1 is outside the %2 range, %3 kbit/s")
            .arg(*request.videoBitRate)
            .arg(selection.Choices().videoFormatText, RangeText(range.minimum(), range.maximum()));
    }
    if (request.volume && !selection.SetVolume(*request.volume))
        return QStringLiteral("--volume %1 is outside the range %2 dB")
            .arg(*request.volume)
            .arg(RangeText(selection.Volume().minimum, selection.Volume().maximum));
    // Even when every option is accepted, a negative format index means there is nothing to
    // convert to.
    if (selection.Choices().videoFormat < 0)
        return QStringLiteral("no video format is chosen: PfDef.dll lists none, or the profile names none");
    return std::nullopt;
}

int RunConvert(const ConvertRequest &request)
{
    // Installed before any work, so a signal arriving during a conversion is seen at the next
    // check between files.
    StopSignal::Install();
    Console console(request.quiet);
    const ProgramFiles files;

    EncodingSelection selection(files.Profiles());
    selection.Load();
    if (const std::optional<QString> refused = ApplyEncoding(selection, request.encoding)) {
        console.Error(*refused);
        return ExitCode::Usage;
    }

    const TrackLanguages languages = TrackLanguagesOf(files.LoadOptions());
    if (!request.outputFolder.isEmpty())
        g_s_OutputFolder = OutputFolderOf(request.outputFolder);
    if (!QDir().mkpath(g_s_OutputFolder)) {
        console.Error(QStringLiteral("Cannot create the output folder %1").arg(g_s_OutputFolder));
        return ExitCode::SomeFailed;
    }

    int status = ExitCode::Done;
    std::vector<Source> sources;
    {
        // The engine lives only for probing and is released at the end of this block, before any
        // conversion starts.
        EngineLibrary engine;
        if (!LoadEngine(engine, EngineLibrary::ProbeEntries | EngineLibrary::ConversionEntries, console))
            return ExitCode::EngineMissing;
        sources = ReadSources(request, languages, engine, console, status);
    }
    // With every file refused, `status` already holds SomeFailed.
    if (sources.empty())
        return status;

    // One name is reserved per readable file, for the first selected video format.
    const NameReservation names = ReserveOutputNames(files.OptionsPath(), g_s_OutputFolder,
                                                     selection.FirstVideoFormatSelected(), int(sources.size()));
    if (!names.error.isEmpty()) {
        console.Error(names.error);
        return ExitCode::SomeFailed;
    }
    ClipList clips;
    // The namer reads `names` by reference. `names` is declared before `clips` in this function,
    // so it outlives them. A position past the reserved names yields an empty string.
    clips.SetOutputNamer([&names](int position) { return names.names.value(position); });
    for (Source &source : sources)
        clips.AppendClip(std::move(source.clip));
    ConversionJob job = TakeConversionJob(clips, selection.Choices());
    if (!request.subtitles.file.isEmpty())
        for (ClipJob &clip : job.clips)
            clip.subtitleFile = request.subtitles.file;
    if (const std::optional<QString> shortage = ConversionSpaceShortage(job))
        console.Error(*shortage + QStringLiteral(" Converting anyway."));

    QStringList converted;
    const qsizetype count = job.clips.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (const int signal = StopSignal::Received()) {
            // Counts the files left including this one: a stop before the third of five files
            // reports 3 of 5.
            console.Note(QStringLiteral("stopped: %1 of %2 files not converted").arg(count - i).arg(count));
            return ExitCode::SignalBase + signal;
        }
        QString label = QFileInfo(sources[size_t(i)].typed).fileName() + QStringLiteral(" -> ") + job.clips[i].outputName;
        // The position prefix appears only when there are several files, for example "[2/3] a.mkv
        // -> name".
        if (count > 1)
            label = QStringLiteral("[%1/%2] ").arg(i + 1).arg(count) + label;
        const int result = ConvertOne(job, i, {sources[size_t(i)].typed, label, request.title}, console, converted);
        if (result == ExitCode::EngineMissing)
            return result;
        // Keeps the larger code seen so far, so one failure is not hidden by later successes.
        status = std::max(status, result);
    }
    // A signal that stopped the last file still ends with the signal's code, and no upload
    // follows.
    if (const int signal = StopSignal::Received())
        return ExitCode::SignalBase + signal;
    // Only files converted to their end are uploaded, and the upload's status joins the rest the
    // same way.
    if (request.upload && !converted.isEmpty())
        status = std::max(status, UploadFiles(converted, request.uploadTo, console));
    return status;
}
