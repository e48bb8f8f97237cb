/*
 * Copies finished MP4 files onto the PSP's video folder from the command line. UploadFiles first
 * finds the target volume through PspVolume. It then plans every file with PlanUpload and checks
 * the combined free space before any copy starts. Only then does it copy each file with progress,
 * followed by its thumbnail. The stop signal is checked before each file and inside each copy, and
 * it ends the command with SignalBase plus the signal number.
 */
#include "UploadCommand.h"

#include "CliArguments.h"
#include "Console.h"
#include "ExitCodes.h"
#include "ProgramFiles.h"
#include "StopSignal.h"
#include "core/AppGlobals.h"
#include "core/conversion/SafeCopy.h"
#include "core/conversion/SpaceCheck.h"
#include "core/conversion/UploadPlan.h"
#include "platform/volumes/SystemVolumes.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::optional<Volume> PspVolume(const QString &mountPoint, const PspFolders &folders, Console &console)
{
    if (!mountPoint.isEmpty()) {
        // A mount point given by hand is not searched for: it must be an existing folder, and it
        // is used with a trailing slash and marked removable.
        if (!QFileInfo(mountPoint).isDir()) {
            console.Error(QStringLiteral("%1 is not a folder").arg(mountPoint));
            return std::nullopt;
        }
        Volume given;
        given.mountPoint = QDir(mountPoint).absolutePath() + u'/';
        given.kind = VolumeKind::Removable;
        return given;
    }
    // Otherwise the system's volumes are searched for one holding the PSP folders. A failed search
    // is reported here, so the caller only has to return.
    const std::optional<Volume> psp = FindPsp(SystemVolumes(), folders);
    if (!psp)
        console.Error(QStringLiteral("Can not find PSP Video folder. Please check your PSP connection!"));
    return psp;
}

} // namespace

int UploadFiles(const QStringList &files, const QString &mountPoint, Console &console)
{
    const PspFolders folders{PSPUploadFolder, PSPAVCFolder, PSPMP4Folder};
    const std::optional<Volume> psp = PspVolume(mountPoint, folders, console);
    if (!psp)
        return ExitCode::SomeFailed;

    QList<UploadItem> items;
    for (const QString &file : files) {
        const QFileInfo source(file);
        // One item is planned per file, in the same order, so items[i] belongs to files[i] in the
        // copy loop.
        items.append(PlanUpload({source.fileName()}, source.absolutePath() + u'/', *psp, folders));
    }
    // Space is checked for all items together, so a shortage copies nothing at all.
    if (const std::optional<QString> shortage = UploadSpaceShortage(items, psp->mountPoint)) {
        console.Error(*shortage);
        return ExitCode::SomeFailed;
    }

    int status = ExitCode::Done;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (StopSignal::Received() != 0)
            return ExitCode::SignalBase + StopSignal::Received();
        const QString &file = files[i];
        const UploadItem &item = items[i];
        // A file that vanished since planning fails on its own; the others are still copied.
        if (!QFileInfo(file).isFile()) {
            console.Error(QStringLiteral("Can not find srcfile : ") + file);
            status = ExitCode::SomeFailed;
            continue;
        }
        const QString label = item.outputName + QStringLiteral(" -> ") + item.destination;
        qint64 shown = -1;
        const auto progress = [&](qint64 copied, qint64 total) {
            // A zero total counts as complete. E.g. 450 of 1000 bytes is 45%: the step is 45 on a
            // terminal and 4 otherwise, so a plain log gets a line only when a new tenth is
            // reached.
            const qint64 percent = total > 0 ? copied * 100 / total : 100;
            // Without a terminal, a line at every tenth of the way.
            const qint64 step = console.ErrorIsTerminal() ? percent : percent / 10;
            if (step == shown)
                return;
            shown = step;
            console.Status(label, QStringLiteral("%1%").arg(percent, 3));
        };
        CopyControl control;
        control.stopRequested = [] { return StopSignal::Received() != 0; };
        // A destination folder the plan could not find fails the file without starting a copy.
        const std::optional<QString> failure = !item.destinationFolderFound
            ? std::optional(QStringLiteral("Cannot create file ") + item.destination)
            : CopyFileSafely(item.source, item.destination, progress, CopyBlockSize, control);
        // A failure while a stop is pending is taken as the stop, and it ends the whole command
        // rather than moving on to the next file.
        if (failure && StopSignal::Received() != 0) {
            console.EndStatus(label + QStringLiteral(": stopped, nothing of it left on the PSP"));
            return ExitCode::SignalBase + StopSignal::Received();
        }
        if (failure) {
            console.EndStatus(label + QStringLiteral(": failed"));
            console.Error(*failure);
            status = ExitCode::SomeFailed;
            continue;
        }
        // A thumbnail problem is only reported; the file itself still counts as uploaded.
        if (QFileInfo::exists(item.thumbnailSource)) {
            if (const auto skipped = CopyFileSafely(item.thumbnailSource, item.thumbnailDestination))
                console.Error(QStringLiteral("thumbnail not uploaded: ") + *skipped);
        }
        console.EndStatus(label + QStringLiteral(": done"));
        console.Result(item.destination);
    }
    return status;
}

int RunUpload(const UploadRequest &request)
{
    StopSignal::Install();
    Console console(request.quiet);
    // UploadFiles loads nothing itself, so the options are loaded here before it runs.
    ProgramFiles().LoadOptions();
    return UploadFiles(request.files, request.to, console);
}
