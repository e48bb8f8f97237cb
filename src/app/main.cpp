/*
 * Starts the GUI program. It first answers help or version. Next it either hands the files to a
 * copy already running and ends, or claims the single instance. Only then does it make the Qt
 * application, install the prompts and URL opener, and create the windows. Files from this start
 * and from later starts then go to the clip list through one queue that is told whether the list
 * is busy.
 */
#include "AppWindows.h"
#include "CommandLine.h"
#include "DesktopUrlOpener.h"
#include "InstanceStart.h"
#include "OpenFilesQueue.h"
#include "QtPrompts.h"
#include "ReportingApplication.h"
#include "StartupReport.h"
#include "TMainForm.h"
#include "WindowCreation.h"
#include "core/AppGlobals.h"
#include "mainform/cliplist/ClipListComponent.h"
#include "skin/SkinStyle.h"

int main(int argc, char **argv)
{
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv))
        return *answered;

    const QStringList files = FilesToOpen(argc, argv);
    // The instance is claimed before the QApplication is made, so a start that hands its files on
    // ends without setting up the GUI.
    InstanceStart instance(SingleInstance::DefaultLockPaths(ProductName));
    if (const std::optional<int> ended = instance.Claim(files))
        return *ended;

    ReportingApplication app(argc, argv);
    QApplication::setStyle(new SkinStyle);
    QApplication::setApplicationName(ProductName);
    QApplication::setApplicationDisplayName(DisplayProductName);
    QApplication::setDesktopFileName(QStringLiteral(POCKETREEL_APP_ID));
    QtPrompts prompts;
    Prompts::Install(&prompts);
    DesktopUrlOpener urlOpener;
    UrlOpener::Install(&urlOpener);

    // A creation failure has already been shown in an error box, and the program ends with status
    // 0.
    if (!CreateWindowsOrReport(CreateAppWindows, prompts))
        return 0;

    ClipListComponent &clipList = *MainForm->ClipListPart();
    OpenFilesQueue opening(
        *MainForm, [&clipList] { return clipList.Busy(); },
        [&clipList](const QStringList &paths) { clipList.AddFiles(paths); });
    if (FileHandOverListener *listener = instance.Listener())
        listener->Start([&opening](const QStringList &paths) { opening.OpenFromAnotherStart(paths); });
    opening.Open(files);

    ReportWhenShown(MainForm);
    MainForm->show();
    const int status = app.exec();
    // Taking files stops before the windows are deleted, because the listener's callback reaches
    // the clip list through the main window.
    instance.StopTakingFiles();
    DestroyAppWindows();
    return status;
}
