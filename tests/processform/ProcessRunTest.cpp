// The conversion window through a run on the scripted engine: its labels and progress, the Stop
// button and its question, the outcome boxes and the refusal to close during the run.
#include "ModalRun.h"
#include "QtPrinting.h"
#include "ScriptedPrompts.h"
#include "ScriptedRun.h"
#include "skin/PictureBox.h"
#include "skin/TsuiImageButton.h"
#include "skin/art/SkinLayout.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <functional>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

using Kind = ScriptedPrompts::Kind;

// Each test builds a ConversionJob from the fake application folder, adds clips, and passes the
// job to ShowRun. A callback handed to WhileShown or to a zero-delay timer does the checks that
// need the running window. The fixture then reads the labels, the bar and the recorded prompts.
class ProcessWindow : public ::testing::Test {
protected:
    // FakeEngine keeps its recorded calls and settings in static state shared by every test, so it
    // is reset before the job is built and again on tear-down. Without this, a blocked conversion
    // or a forced result from one test would reach the next.
    void SetUp() override
    {
        ASSERT_TRUE(app.IsValid());
        FakeEngine::Reset();
        job = ScriptedEngineJob(app);
    }
    void TearDown() override { FakeEngine::Reset(); }

    // Every clip gets a 640 x 480 picture. Its position is the number of clips already in the job,
    // so clips added in order are numbered 0, 1, 2 and so on.
    void AddClip(const QString &source, int start, int end, int duration, const QString &outputName)
    {
        ClipJob clip;
        clip.sourcePath = source;
        clip.startTime = start;
        clip.endTime = end;
        clip.duration = duration;
        clip.videoWidth = 640;
        clip.videoHeight = 480;
        clip.outputName = outputName;
        clip.position = int(job.clips.size());
        job.clips.append(clip);
    }

    // Clip i has the source /media/clip<i>.avi and covers seconds 0 to 30 of a 100 s source. The
    // other tests wait for these paths and count them with SourcesConverted.
    void AddClips(int count)
    {
        for (int i = 1; i <= count; ++i)
            AddClip(QStringLiteral("/media/clip%1.avi").arg(i), 0, 30, 100, QStringLiteral("MAQ7000%1.MP4").arg(i));
    }

    // Waits, inside the run, until the engine converts the clip from `source` and the window polls.
    bool ConvertingClip(const QString &source)
    {
        // The && means the label check runs only after the engine has reported converting within 5
        // s. Either timeout returns false, so the callers' ASSERT_TRUE stops the callback instead
        // of checking a window that never started.
        return FakeEngine::WaitUntilConverting(5000) && QTest::qWaitFor([&] {
                   return form.Label_TitleName->text() == source && form.Timer_Info.isActive();
               }, 5000);
    }

    // Progress is shown as the panel's width, which grows with the percent. In the poll table
    // below, 15 % gives 40, 50 % gives 135, and anything from 100 % up gives 270.
    int BarWidth() const { return form.Panel_Progress->width(); }

    // EnginePath points at the engine library inside this folder; one test deletes that file so
    // the engine cannot be loaded.
    FakeEngine::FakeAppFolder app;
    // Records every box the window shows, by kind, and answers questions from the queue that the
    // tests fill.
    ScriptedPrompts prompts;
    TProcessForm form;
    ConversionJob job;
};

} // namespace

TEST_F(ProcessWindow, ShowingResetsWhatTheLastRunLeft)
{
    for (QLabel *label : {form.Label_TitleName, form.Label_DesName, form.Label_StartTime, form.Label_StopTime,
                          form.Label_Length, form.Label_CurrentTime, form.Label_FPS, form.Label_CurrentFrame,
                          form.Label_CopyFile})
        label->setText(QStringLiteral("left over"));
    form.suiImageButton_Copy->setEnabled(true);
    // A full bar left over makes the reset to width 0 below visible.
    form.Percent(100);

    // Showing the window, with no run at all, must clear the leftovers.
    form.show();
    for (QLabel *label : {form.Label_StartTime, form.Label_StopTime, form.Label_Length, form.Label_CurrentTime})
        EXPECT_EQ(label->text(), QStringLiteral("00:00:00"));
    for (QLabel *label : {form.Label_TitleName, form.Label_DesName, form.Label_CopyFile})
        EXPECT_EQ(label->text(), QString());
    EXPECT_EQ(form.Label_FPS->text(), QStringLiteral("0"));
    EXPECT_EQ(form.Label_CurrentFrame->text(), QStringLiteral("0"));
    EXPECT_EQ(form.Label_Percent->text(), QStringLiteral("0"));
    EXPECT_EQ(BarWidth(), 0);
    EXPECT_FALSE(form.suiImageButton_Copy->isEnabled());
    form.hide();
}

TEST_F(ProcessWindow, ACompleteRunEndsAtOneHundredPercentWithTheUploadOffered)
{
    AddClips(2);
    QPoint offCentre(-1, -1);
    // The window is checked while it is visible; its centre must lie within 2 pixels of the centre
    // of the screen's free area.
    WhileShown(form, [&] { offCentre = form.geometry().center() - form.screen()->availableGeometry().center(); });
    form.ShowRun(job);

    EXPECT_LE(offCentre.manhattanLength(), 2);
    // ShowRun returns only once the window is hidden again.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(SourcesConverted(), (QStringList{"/media/clip1.avi", "/media/clip2.avi"}));
    EXPECT_EQ(prompts.TextsOf(Kind::Information),
              QStringList{QStringLiteral("Process finish!\nYou can upload file to your PSP.")});
    // After the run the labels still name the last clip of the job.
    EXPECT_EQ(form.Label_TitleName->text(), QStringLiteral("/media/clip2.avi"));
    EXPECT_EQ(form.Label_DesName->text(), QStringLiteral("MAQ70002.MP4"));
    EXPECT_EQ(form.Label_Percent->text(), QStringLiteral("100"));
    EXPECT_EQ(BarWidth(), ProcessFormLayout::ProgressTravel);
    EXPECT_TRUE(form.suiImageButton_Copy->isEnabled());
    EXPECT_FALSE(form.Timer_Info.isActive());
}

// A window restored from the taskbar gets a show event from the window system: it must keep what
// it shows, mid-run and after it (the upload offered stays offered).
TEST_F(ProcessWindow, RestoringTheMinimisedWindowKeepsWhatItShows)
{
    AddClip(QStringLiteral("/media/clip1.avi"), 60, 100, 200, QStringLiteral("MAQ70001.MP4"));
    FakeEngine::SetBlockConversion(true);
    const auto minimiseAndRestore = [&] {
        form.showMinimized();
        form.showNormal();
    };
    WhileShown(form, [&] {
        ASSERT_TRUE(ConvertingClip(QStringLiteral("/media/clip1.avi")));
        minimiseAndRestore();
        // Ten seconds into the 40 s range from 60 to 100 gives 60 + 10 = 70 s, shown as 00:01:10,
        // and 10 / 40 = 25 %.
        FakeEngine::SetInfo(10, 24, 240);
        form.Timer_InfoTimer();
        EXPECT_EQ(form.Label_CurrentTime->text(), QStringLiteral("00:01:10"));
        EXPECT_EQ(form.Label_Percent->text(), QStringLiteral("25"));
        EXPECT_EQ(form.Label_TitleName->text(), QStringLiteral("/media/clip1.avi"));

        FakeEngine::ReleaseConversion();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.RunInProgress(); }, 5000));
        minimiseAndRestore();
        EXPECT_EQ(form.Label_DesName->text(), QStringLiteral("MAQ70001.MP4"));
        // A stop time of 100 s is shown as 00:01:40.
        EXPECT_EQ(form.Label_StopTime->text(), QStringLiteral("00:01:40"));
        EXPECT_EQ(form.Label_Percent->text(), QStringLiteral("100"));
        EXPECT_EQ(BarWidth(), ProcessFormLayout::ProgressTravel);
        EXPECT_TRUE(form.suiImageButton_Copy->isEnabled());
    });
    form.ShowRun(job);
}

TEST_F(ProcessWindow, LabelsAndThePollWhileAClipConverts)
{
    // Ends within 2 s of the source's end: converted to the end, measured against end minus start.
    AddClip(QStringLiteral("/media/long holiday.mkv"), 60, 80, 81, QStringLiteral("MAQ70005.MP4"));
    // The blocked conversion keeps the run at this clip until ReleaseConversion, so the polls
    // below can be driven by hand through Timer_InfoTimer.
    FakeEngine::SetBlockConversion(true);
    WhileShown(form, [&] {
        ASSERT_TRUE(ConvertingClip(QStringLiteral("/media/long holiday.mkv")));
        EXPECT_EQ(form.Label_DesName->text(), QStringLiteral("MAQ70005.MP4"));
        EXPECT_EQ(form.Label_StartTime->text(), QStringLiteral("00:01:00"));
        EXPECT_EQ(form.Label_StopTime->text(), QStringLiteral("00:01:20"));
        EXPECT_EQ(form.Label_Length->text(), QStringLiteral("00:00:21"));  // to the end, not the engine's 0
        EXPECT_EQ(form.Label_CurrentTime->text(), QStringLiteral("00:00:00"));
        EXPECT_EQ(form.Timer_Info.interval(), 500);

        const struct {
            int seconds, fps, frame;
            const char *time, *fpsText, *frameText, *percent;
            int bar;
        } polls[] = {
            {0, 0, 0, "00:01:00", "Seeking...", "Seeking...", "0", 0},
            {3, 0, 75, "00:01:03", "Seeking...", "Seeking...", "15", 40},
            {10, 24, 240, "00:01:10", "24", "240", "50", 135},
            {20, 24, 480, "00:01:20", "24", "480", "100", 270},
            {25, 24, 600, "00:01:25", "24", "600", "125", 270},  // past the end time: the bar stops
        };
        for (const auto &p : polls) {
            FakeEngine::SetInfo(p.seconds, p.fps, p.frame);
            form.Timer_InfoTimer();
            EXPECT_EQ(form.Label_CurrentTime->text(), QLatin1String(p.time)) << p.seconds;
            EXPECT_EQ(form.Label_FPS->text(), QLatin1String(p.fpsText)) << p.seconds;
            EXPECT_EQ(form.Label_CurrentFrame->text(), QLatin1String(p.frameText)) << p.seconds;
            EXPECT_EQ(form.Label_Percent->text(), QLatin1String(p.percent)) << p.seconds;
            // The percent uses end minus start, 20 s, even though the length label shows 21. For
            // example, 3 s gives 15 % and a bar of 40, since 15 % of 270 is 40.5.
            EXPECT_EQ(BarWidth(), p.bar) << p.seconds;
        }
        FakeEngine::ReleaseConversion();
    });
    form.ShowRun(job);
    // The first call that sets the engine's parameters passed "0" in this slot. The same slot
    // carries "1" for the empty range below.
    EXPECT_EQ(FakeEngine::CallsTo("X_SetPar_D2PSP").at(0).texts[16], "0");
}

// The Duration is the length converted: the engine is told 0 ("to the end") for a whole clip.
TEST_F(ProcessWindow, TheDurationOfAWholeClipIsItsLength)
{
    // The range 0 to 100 covers the whole 100 s source, so the length shown is 00:01:40.
    AddClip(QStringLiteral("/media/clip1.avi"), 0, 100, 100, QStringLiteral("MAQ70001.MP4"));
    FakeEngine::SetBlockConversion(true);
    WhileShown(form, [&] {
        ASSERT_TRUE(ConvertingClip(QStringLiteral("/media/clip1.avi")));
        EXPECT_EQ(form.Label_Length->text(), QStringLiteral("00:01:40"));
        FakeEngine::ReleaseConversion();
    });
    form.ShowRun(job);
    EXPECT_EQ(FakeEngine::CallsTo("X_SetPar_D2PSP").at(0).texts[16], "0");
}

// A thumbnail the engine could not make ends nothing: every clip converts, the run is complete,
// and a warning after the finish names the thumbnail.
TEST_F(ProcessWindow, AFailedThumbnailIsAWarningAfterACompleteRun)
{
    AddClips(2);
    // The engine writes output files, so a thumbnail is attempted for each clip, and every one of
    // those attempts fails.
    FakeEngine::SetConversionWritesOutput(true);
    FakeEngine::SetThumbnailResult(-1);
    // Without a callback the run goes through on its own.
    WhileShown(form);
    form.ShowRun(job);

    EXPECT_EQ(SourcesConverted(), (QStringList{"/media/clip1.avi", "/media/clip2.avi"}));
    EXPECT_EQ(prompts.TextsOf(Kind::Information),
              QStringList{QStringLiteral("Process finish!\nYou can upload file to your PSP.")});
    EXPECT_EQ(prompts.TextsOf(Kind::Warning),
              QStringList{QStringLiteral("The thumbnail MAQ70001.THM could not be taken from the video; a black one was "
                                         "written instead.\nThe thumbnail MAQ70002.THM could not be taken from the "
                                         "video; a black one was written instead.")});
    // Both thumbnails exist even though taking them failed.
    for (const char *name : {"MAQ70001.THM", "MAQ70002.THM"})
        EXPECT_TRUE(QFile::exists(job.outputFolder + QLatin1String(name))) << name;
    EXPECT_TRUE(form.suiImageButton_Copy->isEnabled());
}

// Markers that touch select no time at all: one second is converted, not the whole source.
TEST_F(ProcessWindow, AnEmptyRangeConvertsOneSecond)
{
    // The start and end markers are both at 30, so the range is empty.
    AddClip(QStringLiteral("/media/clip1.avi"), 30, 30, 100, QStringLiteral("MAQ70001.MP4"));
    FakeEngine::SetBlockConversion(true);
    WhileShown(form, [&] {
        ASSERT_TRUE(ConvertingClip(QStringLiteral("/media/clip1.avi")));
        EXPECT_EQ(form.Label_Length->text(), QStringLiteral("00:00:01"));
        // That second is the whole bar.
        FakeEngine::SetInfo(1, 25, 25);
        // One second out of a one-second length is 100 %, so the bar is full.
        form.Timer_InfoTimer();
        EXPECT_EQ(form.Label_Percent->text(), QStringLiteral("100"));
        EXPECT_EQ(BarWidth(), ProcessFormLayout::ProgressTravel);
        FakeEngine::ReleaseConversion();
    });
    form.ShowRun(job);
    EXPECT_EQ(FakeEngine::CallsTo("X_SetPar_D2PSP").at(0).texts[16], "1");
}

TEST_F(ProcessWindow, StopOnlyOnceTheEngineAllowsItAndOnlyWhenConfirmed)
{
    AddClips(2);
    FakeEngine::SetBlockConversion(true);
    // The engine's message that it is ready to be stopped is held back. Until it arrives, the Stop
    // button stays disabled and a click on it asks nothing.
    FakeEngine::SetConversionReadyDelivery(FakeEngine::Delivery::Held);
    WhileShown(form, [&] {
        ASSERT_TRUE(ConvertingClip(QStringLiteral("/media/clip1.avi")));
        EXPECT_FALSE(form.suiImageButton_StopConvert->isEnabled());
        QTest::mouseClick(form.suiImageButton_StopConvert, Qt::LeftButton);
        EXPECT_TRUE(prompts.TextsOf(Kind::Confirm).isEmpty());

        // Posting the held message enables Stop.
        FakeEngine::PostHeldMessages();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.suiImageButton_StopConvert->isEnabled(); }, 5000));

        // Answering No leaves the engine untouched, and the timer keeps polling.
        prompts.QueueConfirm(false);
        QTest::mouseClick(form.suiImageButton_StopConvert, Qt::LeftButton);
        EXPECT_EQ(prompts.TextsOf(Kind::Confirm), QStringList{QStringLiteral("Do you want to stop process?")});
        EXPECT_TRUE(FakeEngine::CallsTo("X_StopConvert").empty());
        EXPECT_TRUE(form.Timer_Info.isActive());
        EXPECT_TRUE(form.RunInProgress());

        // Answering Yes calls X_StopConvert once and stops the timer.
        prompts.QueueConfirm(true);
        QTest::mouseClick(form.suiImageButton_StopConvert, Qt::LeftButton);
        EXPECT_EQ(FakeEngine::CallsTo("X_StopConvert").size(), 1u);
        EXPECT_FALSE(form.Timer_Info.isActive());
    });
    form.ShowRun(job);

    EXPECT_EQ(prompts.TextsOf(Kind::Information), QStringList{QStringLiteral("Stop process by user!")});
    // The second clip is never started.
    EXPECT_EQ(SourcesConverted(), QStringList{QStringLiteral("/media/clip1.avi")});
    // The stopped clip still gets its thumbnail; no upload is offered.
    EXPECT_EQ(FakeEngine::CallsTo("X_Get_Frame_JPEG").size(), 1u);
    EXPECT_TRUE(QFile::exists(job.outputFolder + QStringLiteral("MAQ70001.THM")));
    EXPECT_FALSE(form.suiImageButton_Copy->isEnabled());
}

// The question is a modal box: the window goes on handling messages while it waits, and the run
// can end meanwhile. Its outcome is reported once the question is answered, never on top of it.
TEST_F(ProcessWindow, ARunEndingWhileTheStopQuestionIsOpenIsReportedAfterIt)
{
    // The overridden Confirm runs the callback before answering. Events handled while a modal box
    // waits, such as the end of the run, can therefore be simulated while the question is still
    // open.
    class SlowAnswer : public ScriptedPrompts {
    public:
        std::function<void()> whileAsked;
        bool Confirm(const QString &text) override
        {
            whileAsked();
            return ScriptedPrompts::Confirm(text);
        }
    } slowPrompts;
    AddClips(1);
    FakeEngine::SetBlockConversion(true);
    QStringList shownWhileAsked{QStringLiteral("none yet")};
    slowPrompts.whileAsked = [&] {
        FakeEngine::ReleaseConversion();
        QTest::qWait(300);  // the run ends and its message arrives while the box is open
        // Records what had been reported while the box was still open; the test expects nothing.
        shownWhileAsked = slowPrompts.TextsOf(Kind::Information);
    };
    WhileShown(form, [&] {
        ASSERT_TRUE(ConvertingClip(QStringLiteral("/media/clip1.avi")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.suiImageButton_StopConvert->isEnabled(); }, 5000));
        slowPrompts.QueueConfirm(true);
        // The slot is called directly. After it returns, the run still counts as in progress,
        // because its outcome is reported afterwards.
        form.suiImageButton_StopConvertClick();
        EXPECT_TRUE(form.RunInProgress());
    });
    form.ShowRun(job);

    EXPECT_EQ(shownWhileAsked, QStringList());
    // The conversion finished while the question was open, so the outcome is a finish and not
    // "Stop process by user!".
    EXPECT_EQ(slowPrompts.TextsOf(Kind::Information),
              QStringList{QStringLiteral("Process finish!\nYou can upload file to your PSP.")});
}

TEST_F(ProcessWindow, OutcomeBoxes)
{
    const struct {
        const char *why;
        int conversionResult;
        bool stop;
        const char *information;
        const char *error;
        int conversions;
        // Whether the engine leaves an output file. When it leaves none, no thumbnail is taken and
        // no upload is offered.
        bool leavesFile = true;
        const char *reason = "";  // the engine's, for the first clip
    } cases[] = {
        {"a failure ends the run", -1, false, nullptr, "Conversion wrong, please check parameter and try again!", 1},
        {"the engine's reason follows", -1, false, nullptr,
         "Conversion wrong, please check parameter and try again!\nthe disk is full", 1, true, "the disk is full"},
        {"a stop the engine answers with -1", -1, true, nullptr,
         "Conversion wrong, please check parameter and try again!", 1},
        {"an unknown result shows nothing and goes on", 7, false, "Process finish!\nYou can upload file to your PSP.",
         nullptr, 2},
        {"a stop before the first picture: no file and no thumbnail", 0, true, "Stop process by user!", nullptr, 1,
         false},
    };
    AddClips(2);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from a clean engine, no output folder and no recorded prompts.
        // Otherwise files and boxes from the previous case would be counted.
        FakeEngine::Reset();
        QDir(job.outputFolder).removeRecursively();
        prompts.ClearQuestions();
        FakeEngine::SetConversionResult(c.conversionResult);
        FakeEngine::SetBlockConversion(c.stop);
        FakeEngine::SetConversionWritesOutput(c.leavesFile);
        // The reason is set only for the first clip. An empty reason adds no second line to the
        // error.
        FakeEngine::SetFailureReason("/media/clip1.avi", c.reason);
        WhileShown(form, [&] {
            // Cases without a stop run through untouched.
            if (!c.stop)
                return;
            ASSERT_TRUE(ConvertingClip(QStringLiteral("/media/clip1.avi")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return form.suiImageButton_StopConvert->isEnabled(); }, 5000));
            prompts.QueueConfirm(true);
            form.suiImageButton_StopConvertClick();
        });
        form.ShowRun(job);
        EXPECT_EQ(prompts.TextsOf(Kind::Information), c.information ? QStringList{QString::fromUtf8(c.information)} : QStringList());
        EXPECT_EQ(prompts.TextsOf(Kind::Error), c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList());
        // A failure ends the run after its first clip, while an unknown result like 7 lets both
        // clips convert.
        EXPECT_EQ(int(SourcesConverted().size()), c.conversions);
        if (!c.leavesFile) {
            EXPECT_TRUE(FakeEngine::CallsTo("X_Get_Frame_JPEG").empty());
            EXPECT_FALSE(form.suiImageButton_Copy->isEnabled());
        }
    }
}

TEST_F(ProcessWindow, AnEngineThatCannotBeLoadedClosesTheWindowByItself)
{
    AddClips(2);
    // Without the library the engine cannot be loaded, so the run must end before any engine call.
    QFile::remove(app.EnginePath());
    bool closedByItself = false;
    // The zero-delay timer fires inside the event loop that ShowRun runs. It waits up to 5 s for
    // the window to hide by itself.
    QTimer::singleShot(0, &form, [&] {
        closedByItself = QTest::qWaitFor([&] { return !form.isVisible(); }, 5000);
        FinishAndClose(form);
    });
    form.ShowRun(job);

    EXPECT_TRUE(closedByItself);
    EXPECT_EQ(prompts.TextsOf(Kind::Error),
              QStringList{QStringLiteral("Can not initial conversion function!\nRe-install software may fix this problem!")});
    EXPECT_TRUE(FakeEngine::Calls().empty());
}

TEST_F(ProcessWindow, EscapeClosesTheWindowOnlyOnceTheRunIsOver)
{
    AddClips(1);
    FakeEngine::SetBlockConversion(true);
    bool closedByEscape = false;
    QTimer::singleShot(0, &form, [&] {
        ASSERT_TRUE(ConvertingClip(QStringLiteral("/media/clip1.avi")));
        // Escape during the run keeps the window open and asks nothing.
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(prompts.Questions().isEmpty());
        FakeEngine::ReleaseConversion();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.RunInProgress(); }, 5000));
        // Once the run is over, Escape hides the window.
        QTest::keyClick(&form, Qt::Key_Escape);
        closedByEscape = !form.isVisible();
        FinishAndClose(form);
    });
    form.ShowRun(job);
    EXPECT_TRUE(closedByEscape);
}

TEST_F(ProcessWindow, CloseIsRefusedWhileTheRunGoesOn)
{
    AddClips(1);
    FakeEngine::SetBlockConversion(true);
    WhileShown(form, [&] {
        ASSERT_TRUE(ConvertingClip(QStringLiteral("/media/clip1.avi")));
        // The Close button during the run shows a box telling the user to stop the conversion
        // first.
        QTest::mouseClick(form.suiImageButton_Close, Qt::LeftButton);
        EXPECT_EQ(prompts.TextsOf(Kind::Information), QStringList{QStringLiteral("Please stop conversion process first!")});
        EXPECT_TRUE(form.isVisible());

        // From the window manager: refused without a word.
        form.close();
        EXPECT_TRUE(form.isVisible());
        // Only the one box from the Close button was shown; the close() call added none.
        EXPECT_EQ(prompts.Questions().size(), 1);
        FakeEngine::ReleaseConversion();
    });
    form.ShowRun(job);
    // Once the conversion is released the run ends, and the window is no longer visible.
    EXPECT_FALSE(form.isVisible());
}
