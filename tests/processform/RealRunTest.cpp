// Three real clips of different kinds through the real windows and the engine library of the
// application folder: added with the Add button, converted with Start, judged by the same PSP
// conformity rules as the engine's own tests; then a second run stopped in the middle of its
// second clip. Leaves screenshots of the conversion window (run-midway.png, run-finished.png,
// run-stopped.png) in the test's folder.
#include "BuildOutputs.h"
#include "ClipListComponent.h"
#include "ModalRun.h"
#include "PspConformity.h"
#include "QtPrinting.h"
#include "ScriptedPrompts.h"
#include "TMainForm.h"
#include "TestMedia.h"
#include "TsuiImageButton.h"
#include "AppWindows.h"
#include "core/AppGlobals.h"
#include "core/conversion/ClipParameters.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = ScriptedPrompts::Kind;

// Seconds the window shows as reached ("HH:MM:SS").
int ShownSeconds(const QLabel *label)
{
    // Splits "HH:MM:SS" at the colons, so "00:01:05" gives 0*3600 + 1*60 + 5 = 65. Text without
    // exactly three parts gives -1, which keeps every ">= n" wait below false.
    const QStringList parts = label->text().split(u':');
    return parts.size() == 3 ? parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt() : -1;
}

void Save(QWidget &window, const char *name)
{
    // Writes the grabbed picture into the current working directory. The result of save is not
    // checked, so a failed write does not fail the test.
    window.grab().save(QDir::current().filePath(QLatin1String(name)));
}

struct Source {
    QString path;
    double seconds;  // of its video: converted to the end, the output lasts as long
};

Source SourceOf(const QString &kind)
{
    const QString path = mediaPath(kind);
    // The length is the "duration" that the probe reports for stream 0 of the test medium of that
    // kind.
    return {path, numberOf(streamOf(probeJson(path), 0), QStringLiteral("duration"))};
}

// Judges a converted file against the PSP rules: H.264 at 480x272, 30000/1001 frames a second
// (about 29.97), 48 kHz audio, and a title taken from the source path. The length is passed apart
// from the source so that a stopped clip can be judged by the length it reached. An empty list
// means the file conforms.
QStringList Violations(const QString &file, const Source &source, double seconds)
{
    PspExpectation e;
    e.codec = QStringLiteral("h264");
    e.width = 480;
    e.height = 272;
    e.frameRate = 30000.0 / 1001;
    e.seconds = seconds;
    e.sampleRate = 48000;
    e.title = TitleOfSource(source.path);
    return pspViolations(file, e);
}

QSize PictureSize(const QString &file)
{
    const QJsonObject picture = streamOf(probeJson(file), 0);
    // Used on the .THM thumbnail beside each MP4, which must be 160x120.
    return {picture["width"].toInt(), picture["height"].toInt()};
}

} // namespace

TEST(RealRun, ThreeKindsOfClipThroughTheWindowsThenAStopInTheSecond)
{
    // Skips rather than fails when the engine library is not built or the ffmpeg and ffprobe tools
    // are not on the path.
    const QString built = BuildOutputs::engine();
    if (!QFile::exists(built))
        GTEST_SKIP() << "the engine library is not built";
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty() || QStandardPaths::findExecutable("ffprobe").isEmpty())
        GTEST_SKIP() << "no ffmpeg and ffprobe tools to make and judge media";

    // A private application folder: the shipped definitions and profiles, whatever the build's
    // own folder holds by now.
    QTemporaryDir app, out;
    // The engine is copied in under the name DVDEncoder.so, next to the definitions and profiles
    // taken from the source assets.
    ASSERT_TRUE(QFile::copy(built, app.filePath("DVDEncoder.so")));
    for (const char *name : {"PfDef.dll", "PfSetting.ini"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(POCKETREEL_SOURCE_DIR "/assets/ini/") + QLatin1String(name),
                                app.filePath(QLatin1String(name))));
    // Holds the globals that the test overwrites, so the picture path, the output folder and the
    // minimum duration can be put back at the end.
    const struct {
        QString path, output, serial;
        int minDuration;
    } saved{path_PNG, g_s_OutputFolder, QString(), i_MinDurationTime};
    path_PNG = app.path() + u'/';
    g_s_OutputFolder = out.path() + u'/';
    i_MinDurationTime = -1;

    // The order matters: index 1 is the long clip, which is watched half-way in the first run and
    // stopped in the second.
    const Source sources[] = {SourceOf("avi"), SourceOf("long"), SourceOf("dvd")};
    ScriptedPrompts prompts;
    {
        TMainForm mainForm;
        TProcessForm processForm;
        // The global points at this local form only while it lives, and it is cleared before the
        // block ends and destroys the form.
        ProcessForm = &processForm;
        mainForm.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainForm));
        // Queues the three paths that the Add button's open dialog will return, taken in by the
        // click below.
        prompts.QueueOpenFiles({sources[0].path, sources[1].path, sources[2].path});
        QTest::mouseClick(mainForm.suiImageButton_OpenDir, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(mainForm.Clips().Count(), 3);
        // Outputs are named MAQ7 plus the serial as four digits padded with zeros, so serial 12
        // gives MAQ70012.MP4.
        const int firstSerial = i_OutputPSPSerialNumber;

        // The whole list, watched half-way through the long clip and at the end.
        WhileShown(processForm, [&] {
            // Registered before the Start click, since the checks after that click expect the run
            // to be over. Waits up to 120 s until the long clip has reached at least 10 s.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return processForm.Label_TitleName->text() == sources[1].path && ShownSeconds(processForm.Label_CurrentTime) >= 10;
            }, 120000));
            Save(processForm, "run-midway.png");
            ASSERT_TRUE(QTest::qWaitFor([&] { return !processForm.RunInProgress(); }, 120000));
            Save(processForm, "run-finished.png");
        });
        QTest::mouseClick(mainForm.suiImageButton_StartConvert, Qt::LeftButton, {}, QPoint(50, 50));

        EXPECT_EQ(prompts.TextsOf(Kind::Information),
                  QStringList{QStringLiteral("Process finish!\nYou can upload file to your PSP.")});
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(sources[i].path.toStdString());
            const QString mp4 = g_s_OutputFolder + QStringLiteral("MAQ7%1.MP4").arg(firstSerial + i, 4, 10, QChar(u'0'));
            EXPECT_EQ(Violations(mp4, sources[i], sources[i].seconds), QStringList());
            // chopped(3) drops "MP4" and leaves the trailing dot, giving the thumbnail's name.
            EXPECT_EQ(PictureSize(mp4.chopped(3) + "THM"), QSize(160, 120));
        }
        // The serial advances by one for each of the three clips in the list.
        EXPECT_EQ(i_OutputPSPSerialNumber, firstSerial + 3);

        // Again, stopped once the second clip is well under way.
        prompts.ClearQuestions();
        const int secondSerial = i_OutputPSPSerialNumber;
        WhileShown(processForm, [&] {
            // Also waits for the Stop button to be enabled, so the click below is not lost.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return processForm.Label_TitleName->text() == sources[1].path
                    && processForm.suiImageButton_StopConvert->isEnabled()
                    && ShownSeconds(processForm.Label_CurrentTime) >= 8;
            }, 120000));
            // Answers yes to the confirmation that the Stop click asks for.
            prompts.QueueConfirm(true);
            QTest::mouseClick(processForm.suiImageButton_StopConvert, Qt::LeftButton, {}, QPoint(40, 40));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !processForm.RunInProgress(); }, 60000));
            Save(processForm, "run-stopped.png");
        });
        QTest::mouseClick(mainForm.suiImageButton_StartConvert, Qt::LeftButton, {}, QPoint(50, 50));

        EXPECT_EQ(prompts.TextsOf(Kind::Information), QStringList{QStringLiteral("Stop process by user!")});
        const auto name = [&](int i, const char *extension) {
            return g_s_OutputFolder + QStringLiteral("MAQ7%1.").arg(secondSerial + i, 4, 10, QChar(u'0')) + extension;
        };
        EXPECT_EQ(Violations(name(0, "MP4"), sources[0], sources[0].seconds), QStringList());
        const QJsonObject stopped = streamOf(probeJson(name(1, "MP4")), 0);
        // The frame count is divided by the frame rate, so 300 frames gives about 10.01 s. The
        // bounds of 5 to 25 s leave slack around the stop made after 8 s.
        const double stoppedSeconds = numberOf(stopped, "nb_read_frames") / (30000.0 / 1001);
        EXPECT_GT(stoppedSeconds, 5);
        EXPECT_LT(stoppedSeconds, 25);
        EXPECT_EQ(Violations(name(1, "MP4"), sources[1], stoppedSeconds), QStringList());
        EXPECT_TRUE(QFile::exists(name(1, "THM")));
        // The third clip never started, so no MP4 exists for it.
        EXPECT_FALSE(QFile::exists(name(2, "MP4")));
        // Even a stopped run takes numbers for the whole list of three.
        EXPECT_EQ(i_OutputPSPSerialNumber, secondSerial + 3);
        ProcessForm = nullptr;
    }
    path_PNG = saved.path;
    g_s_OutputFolder = saved.output;
    i_MinDurationTime = saved.minDuration;
}
