/*
 * Copies the converted MP4s and their thumbnails to the first removable volume holding the PSP
 * upload folder. It finds the device, plans the copies with PlanUpload, checks free space for the
 * whole batch before copying any file, and then copies each item in the background while the
 * window shows progress. A missing source is reported and skipped; a failed copy ends the whole
 * upload with an exception.
 */
#include "PspUpload.h"

#include "BackgroundCopy.h"
#include "core/AppGlobals.h"
#include "core/conversion/SpaceCheck.h"
#include "core/conversion/UploadPlan.h"
#include "platform/LogCategories.h"
#include "platform/Prompts.h"

#include <QFileInfo>
#include <QLabel>
#include <stdexcept>

void UploadToPsp(const QStringList &outputNames, const Volumes &volumes, const UploadWindow &window)
{
    const PspFolders folders{PSPUploadFolder, PSPAVCFolder, PSPMP4Folder};
    const auto psp = FindPsp(volumes, folders);
    if (!psp) {
        qCInfo(lcUpload) << "no removable volume holds" << folders.upload;
        Prompts::Current().Information(QStringLiteral("Can not find PSP Video folder.\nPlease check your PSP connection!"));
        return;
    }
    const QList<UploadItem> items = PlanUpload(outputNames, g_s_OutputFolder, *psp, folders);
    // The check covers all items together, so a shortage refuses the upload before any file
    // reaches the device.
    if (const auto shortage = UploadSpaceShortage(items, psp->mountPoint)) {
        qCInfo(lcUpload) << *shortage;
        Prompts::Current().Error(*shortage);
        return;
    }
    window.buttons(false);
    for (const UploadItem &item : items) {
        if (!QFileInfo::exists(item.source)) {
            Prompts::Current().Error(QStringLiteral("Can not find srcfile : \n") + item.source + u'\n');
            // The remaining items are still uploaded.
            continue;
        }
        window.copyFile->setText(QStringLiteral("Uploading : ") + item.outputName + QStringLiteral(" to PSP."));
        window.percent(0);
        // When the item's destination folder was not found, the failure text is made up without
        // trying a copy.
        const auto failure = !item.destinationFolderFound
            ? std::optional(QStringLiteral("Cannot create file ") + item.destination)
            : CopyInBackground(item.source, item.destination, [&](qint64 copied, qint64 total) {
                  // A total of 0 counts as done (100). Otherwise, 512 bytes copied of 2048 gives
                  // 512*100/2048 = 25.
                  window.percent(total > 0 ? copied * 100 / total : 100);
              });
        if (failure) {
            qCWarning(lcUpload) << *failure;
            window.buttons(true);
            // Items after the failed one are not copied, and no finishing message is shown.
            throw std::runtime_error(failure->toStdString());
        }
        window.percent(100);
        // A thumbnail is copied only after its MP4 went through. If the thumbnail copy fails, the
        // failure is only logged and the upload goes on.
        if (item.destinationFolderFound && QFileInfo::exists(item.thumbnailSource)) {
            window.copyFile->setText(QStringLiteral("Uploading THM file to PSP."));
            if (const auto skipped = CopyInBackground(item.thumbnailSource, item.thumbnailDestination))
                qCInfo(lcUpload) << "thumbnail skipped:" << *skipped;
        }
    }
    window.buttons(true);
    window.copyFile->clear();
    Prompts::Current().Information(QStringLiteral("Upload to PSP finish!"));
}
