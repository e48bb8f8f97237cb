/*
 * Tests adding files to the clip list through the open-files dialog and by drag and drop, against
 * a fake engine. Before each add, the test scripts the engine's probe answers, failure reasons and
 * frame colour. The fake engine keeps each call it receives, read back with CallsTo, plus counts
 * of loads and unloads. ScriptedPrompts answers the dialog and keeps every information message
 * shown. Each test then checks the clips in the ClipList, the row labels and tooltip, the picture
 * size requested, and the editing controls. Two derived fixtures change how the engine is set up,
 * and each expects every file to be rejected.
 */
#include "ClipListFixture.h"

#include "ByteNamedFolder.h"
#include "core/TextHelpers.h"
#include "mainform/cliplist/ClipAdder.h"
#include "platform/FileNameBytes.h"

#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

using FakeEngine::CallsTo;

using CliplistAdding = ClipListFixture;

TEST_F(CliplistAdding, OneFileWithAwkwardNameBecomesTheSelectedCurrentRow)
{
    // Quotes, accents and a dash in the name check that it reaches the engine and the labels
    // unchanged.
    const QString path = MediaFile(QStringLiteral("My \"best\" Fête – it's été.mp4"));
    // 3725 seconds is 3600 + 120 + 5, which gives the "01:02:05" length label and stop time. The 3
    // is the aspect code that the picture check below treats as 16:9.
    FakeEngine::SetProbeAnswer(Key(path), Probe(720, 480, 3, 0, 3725));
    FakeEngine::SetDefaultFrameColour({200, 100, 50});
    // Loads and unloads are compared as differences from here, so only this add is measured.
    const int loadsBefore = FakeEngine::LoadCount();
    const int unloadsBefore = FakeEngine::UnloadCount();

    AddThroughDialog({path});

    ASSERT_EQ(prompts.QuestionsOf(ScriptedPrompts::Kind::OpenFiles).size(), 1);
    // The dialog is asked once, with the video filter text shown.
    EXPECT_EQ(prompts.QuestionsOf(ScriptedPrompts::Kind::OpenFiles).first().filter,
              "Video|*.avi;*.mp4");
    EXPECT_TRUE(prompts.TextsOf(ScriptedPrompts::Kind::Information).isEmpty());
    ASSERT_EQ(clips.Count(), 1);
    TVideoInfo *clip = clips.ClipAt(0);
    EXPECT_EQ(clip->SourcePath(), path);
    EXPECT_EQ(CallsTo("X_GetFileinfo_GetPic").at(0).texts.at(0), Key(path));
    const QString name = QStringLiteral("My \"best\" Fête – it's été.mp4");
    // The name is 29 characters long. One space pads it to 30 after the six leading spaces, as the
    // later leftJustified(30) check does for a shorter name.
    EXPECT_EQ(LabelText(0, "NameLabel"), "      " + name + " ");
    EXPECT_EQ(LabelText(0, "LengthLabel"), "Video Length : 01:02:05");
    EXPECT_EQ(LabelText(0, "StartLabel"), "Beginning");
    EXPECT_EQ(LabelText(0, "EndLabel"), "Ending");
    EXPECT_EQ(LabelText(0, "SizeLabel"), "Video Size : 720X480");
    EXPECT_EQ(LabelText(0, "OutputLabel"), clip->OutputName());
    EXPECT_FALSE(clip->OutputName().isEmpty());
    EXPECT_TRUE(Row(0)->toolTip().startsWith("Clip Name : " + name + "\nVideo : Size 720X480"));
    EXPECT_TRUE(clip->Ticked());
    EXPECT_TRUE(clip->DisplayAspect());

    // Picture: 16:9 display of a 720 x 480 source, in the engine's colours.
    EXPECT_EQ(clip->Picture().size(), QSize(240, 136));
    EXPECT_EQ(clip->Picture().pixelColor(5, 5), QColor(200, 100, 50));
    const auto frames = CallsTo("X_Get_Frame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].numbers.at(0), 240);
    EXPECT_EQ(frames[0].numbers.at(1), 136);
    // One load and one unload for one file; the rejection test shows a pair for each file tried,
    // refused or not.
    EXPECT_EQ(FakeEngine::LoadCount() - loadsBefore, 1);
    EXPECT_EQ(FakeEngine::UnloadCount() - unloadsBefore, 1);

    // One file: no progress panel; the first clip is selected and current, the intro gone.
    EXPECT_TRUE(list->ProgressPanel()->isHidden());
    EXPECT_EQ(clips.CurrentClip(), clip);
    EXPECT_TRUE(clip->Selected());
    EXPECT_TRUE(Row(0)->isHighlighted());
    EXPECT_TRUE(intro->isHidden());
    // The start and stop edits show the whole length of the current clip; snapshot stays disabled
    // after the add.
    EXPECT_EQ(startEdit->text(), "00:00:00");
    EXPECT_EQ(stopEdit->text(), "01:02:05");
    EXPECT_TRUE(startEdit->isEnabled());
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_FALSE(snapshot->isEnabled());
    EXPECT_FALSE(list->Busy());
}

TEST_F(CliplistAdding, RejectedFilesAreListedInOneMessageInTheOrderTried)
{
    const QString good = MediaFile("good.avi");
    const QString bad1 = MediaFile("not a video.txt");
    const QString bad2 = media.filePath("missing 'quoted'.mp4");
    Refuse(bad1);
    Refuse(bad2);
    FakeEngine::SetFailureReason(Key(bad1), "not a video file");
    const int loadsBefore = FakeEngine::LoadCount();
    const int unloadsBefore = FakeEngine::UnloadCount();

    AddThroughDialog({bad1, good, bad2, good});

    // Each path with the engine's reason where it gave one.
    EXPECT_EQ(prompts.TextsOf(ScriptedPrompts::Kind::Information),
              QStringList{"Some UNSUPPORTED file(s) format can not add in. \n\n" + bad1 + ": not a video file\n"
                          + bad2 + "\n"});
    ASSERT_EQ(clips.Count(), 2);
    // The same file twice: two clips with their own output names.
    EXPECT_EQ(clips.ClipAt(0)->SourcePath(), good);
    EXPECT_EQ(clips.ClipAt(1)->SourcePath(), good);
    // Adding the same source twice gives two clips, each with its own output name.
    EXPECT_NE(clips.ClipAt(0)->OutputName(), clips.ClipAt(1)->OutputName());
    EXPECT_EQ(Row(1)->y(), 18);
    EXPECT_EQ(list->View()->infoMove()->height(), 35);
    // Four files tried give four loads and four unloads, the two refused ones included.
    EXPECT_EQ(FakeEngine::LoadCount() - loadsBefore, 4);
    EXPECT_EQ(FakeEngine::UnloadCount() - unloadsBefore, 4);
}

TEST_F(CliplistAdding, ProgressPanelCountsThroughSeveralFiles)
{
    const QStringList paths{MediaFile("a.avi"), MediaFile("b.avi"), MediaFile("c.avi")};
    QList<int> percents;
    QList<bool> panelShown;
    // Records the panel's percent and visibility at each appended clip, so the values seen during
    // the add are kept, not only the end state.
    QObject::connect(&clips, &ClipList::ClipAppended, [&] {
        percents << list->ProgressPanel()->percent();
        panelShown << !list->ProgressPanel()->isHidden();
    });

    AddThroughDialog(paths);

    percents << list->ProgressPanel()->percent();
    // Each append sees the percent from before that clip: 0, then 1 of 3 = 33 and 2 of 3 = 66 with
    // the fraction dropped. 100 is read after the add, by which time the panel is hidden again.
    EXPECT_EQ(percents, (QList<int>{0, 33, 66, 100}));
    EXPECT_EQ(panelShown, (QList<bool>{true, true, true}));
    EXPECT_EQ(list->ProgressPanel()->barFill(), 270);
    EXPECT_TRUE(list->ProgressPanel()->isHidden());
}

TEST_F(CliplistAdding, PictureSizesFollowTheDisplayAspect)
{
    struct Case {
        int width, height, aspectCode, flag;
        QSize picture;
    };
    // Code 2 on 720 x 480 fills 240 x 180. With flag 1 and code 0 the source's own ratio holds:
    // 640 x 480 fills 240 x 180. 352 x 576 is bound by the height, about 110 x 180, and is
    // expected as 112 x 180.
    const Case cases[] = {
        {720, 480, 2, 0, {240, 180}},
        {720, 480, 3, 0, {240, 136}},
        {640, 480, 0, 1, {240, 180}},
        {352, 576, 0, 1, {112, 180}},
    };
    for (const Case &c : cases) {
        // A distinct file name per case, so each add is probed under its own key.
        const QString path = MediaFile(QString("%1x%2-%3.avi").arg(c.width).arg(c.height).arg(c.aspectCode));
        FakeEngine::SetProbeAnswer(Key(path), Probe(c.width, c.height, c.aspectCode, c.flag));
        AddThroughDialog({path});
        EXPECT_EQ(clips.ClipAt(clips.Count() - 1)->Picture().size(), c.picture) << c.width << "x" << c.height;
    }
}

TEST_F(CliplistAdding, FileWithoutPictureHeightGetsASoundPictureAndStays)
{
    const QString path = MediaFile("song.mp3");
    // A zero height from the probe: the clip is kept with a 240 x 180 sound picture, an "Unknown"
    // size and no frame request.
    FakeEngine::SetProbeAnswer(Key(path), Probe(0, 0));

    AddThroughDialog({path});

    ASSERT_EQ(clips.Count(), 1);
    EXPECT_EQ(clips.ClipAt(0)->Picture().size(), QSize(240, 180));
    EXPECT_EQ(LabelText(0, "SizeLabel"), "Video Size : Unknown");
    EXPECT_TRUE(CallsTo("X_Get_Frame").empty());
}

TEST_F(CliplistAdding, CancelledDialogChangesNothing)
{
    // The handler is called with no files chosen: no probe is made and no clip is added.
    list->suiImageButton_OpenDirClick();
    EXPECT_EQ(clips.Count(), 0);
    EXPECT_TRUE(CallsTo("X_GetFileinfo_GetPic").empty());
}

TEST_F(CliplistAdding, AddingIntoAListWithASelectionKeepsIt)
{
    AddThroughDialog({MediaFile("a.avi"), MediaFile("b.avi")});
    // A click on the second row makes it the selected, current clip.
    QTest::mousePress(Row(1), Qt::LeftButton, {}, QPoint(300, 8));
    ASSERT_EQ(clips.CurrentClip(), clips.ClipAt(1));

    // This add keeps the earlier current clip and selection, where the first add into an empty
    // list selected its first clip.
    AddThroughDialog({MediaFile("c.avi")});

    EXPECT_EQ(clips.Count(), 3);
    EXPECT_EQ(clips.CurrentClip(), clips.ClipAt(1));
    EXPECT_FALSE(clips.ClipAt(0)->Selected());
    EXPECT_TRUE(clips.ClipAt(1)->Selected());
    EXPECT_FALSE(clips.ClipAt(2)->Selected());
}

// The engine reads on a thread of its own: while a slow disk holds the probe, the window's timers
// run and it paints. The probe waits for this timer, so a frozen window fails the test.
TEST_F(CliplistAdding, TheWindowKeepsPaintingWhileTheEngineReadsAFile)
{
    // Counts paint events reaching the window; returning false passes every event on to its normal
    // handling.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.installEventFilter(&counter);
    // The probe now stays held until ReleaseProbe. The inner timer below is the only thing that
    // releases it.
    FakeEngine::SetBlockProbe(true);
    bool busyWhileProbing = false;
    int paintsBefore = 0, paintsWhileProbing = 0;
    // The update is painted by the window thread's own handling of events, not on the spot.
    QTimer::singleShot(10, [&] {
        busyWhileProbing = list->Busy();
        paintsBefore = counter.paints;
        window.update();
        QTimer::singleShot(100, [&] {
            paintsWhileProbing = counter.paints - paintsBefore;
            FakeEngine::ReleaseProbe();
        });
    });

    AddThroughDialog({MediaFile("on a slow share.avi")});

    EXPECT_TRUE(busyWhileProbing);
    EXPECT_GE(paintsWhileProbing, 1);
    EXPECT_EQ(clips.Count(), 1);
    EXPECT_FALSE(list->Busy());
}

TEST_F(CliplistAdding, BusyRefusesAnotherAdd)
{
    // With Busy set by hand, the add stops before the dialog is even asked.
    list->SetBusy(true);
    AddThroughDialog({MediaFile("a.avi")});
    EXPECT_TRUE(prompts.QuestionsOf(ScriptedPrompts::Kind::OpenFiles).isEmpty());
    EXPECT_EQ(clips.Count(), 0);
}

TEST_F(CliplistAdding, DroppedFilesAreAddedLikeChosenOnes)
{
    const QString good = MediaFile("dropped clip ü.avi");
    const QString bad = MediaFile("notes.txt");
    Refuse(bad);
    QMimeData data;
    // The web address is not a local file and is dropped without a message. The text file is
    // refused with one.
    data.setUrls({QUrl::fromLocalFile(good), QUrl("https://example.com/x.avi"),
                  QUrl::fromLocalFile(bad)});

    // The drag enter must be accepted for the drop to be taken. processEvents lets work queued by
    // the drop finish before the checks.
    QDragEnterEvent enter(QPoint(400, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(400, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &drop);
    EXPECT_TRUE(drop.isAccepted());
    QCoreApplication::processEvents();

    ASSERT_EQ(clips.Count(), 1);
    EXPECT_EQ(clips.ClipAt(0)->SourcePath(), good);
    EXPECT_EQ(clips.CurrentClip(), clips.ClipAt(0));
    EXPECT_EQ(prompts.TextsOf(ScriptedPrompts::Kind::Information),
              QStringList{ClipAdder::RejectedMessage + bad + "\n"});
}

// Names that are not UTF-8: a drop gives their bytes percent-encoded, where a drag source took
// them from the folder; a file dialog, and a drag source that decoded them, only text in which
// they are lost. The engine gets the file's own bytes, or the file is refused for its name.
TEST_F(CliplistAdding, ANameThatIsNotUtf8ReachesTheEngineAsItsBytesOrIsRefusedForIt)
{
    // The files are written under raw byte names, and an empty path means writing failed. The
    // twins folder holds two names that differ in a single byte that is not UTF-8.
    ByteNamedFolder folder;
    const QString alone = folder.write("alone/caf\xe9.avi");
    const QString twin = folder.write("twins/caf\xe9.avi");
    ASSERT_FALSE(alone.isEmpty() || twin.isEmpty() || folder.write("twins/caf\xe8.avi").isEmpty());
    // Decoding as UTF-8 replaces the invalid byte, so both twin names give the same text, and that
    // text names no file on disk.
    const auto lost = [](const QString &path) { return QString::fromUtf8(pathBytes(path)); };
    // Percent-encodes the raw path bytes, leaving '/' as it is, so the URL carries the exact name.
    const QUrl asBytes = QUrl::fromEncoded("file://" + pathBytes(alone).toPercentEncoding("/"));
    const struct {
        const char *why;
        QUrl dropped;    // else chosen in the dialog:
        QString chosen;
        QString reached; // empty: refused
    } cases[] = {
        {"dropped with its bytes", asBytes, {}, alone},
        {"dropped with its bytes lost", QUrl::fromLocalFile(lost(alone)), {}, alone},
        {"chosen in the dialog", {}, lost(alone), alone},
        {"dropped with its bytes lost, two files it may be", QUrl::fromLocalFile(lost(twin)), {}, {}},
        {"chosen in the dialog, two files it may be", {}, lost(twin), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        prompts.ClearQuestions();
        const int before = clips.Count();
        // Probes so far are counted and later cut off, so only this case's calls are examined.
        const size_t probesBefore = CallsTo("X_GetFileinfo_GetPic").size();
        if (c.dropped.isEmpty()) {
            AddThroughDialog({c.chosen});
        } else {
            QMimeData data;
            data.setUrls({c.dropped});
            QDropEvent drop(QPointF(400, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
            // Enter is sent before drop, as a real drag does.
            QDragEnterEvent enter(QPoint(400, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(&window, &enter);
            QCoreApplication::sendEvent(&window, &drop);
            QCoreApplication::processEvents();
        }
        auto probes = CallsTo("X_GetFileinfo_GetPic");
        probes.erase(probes.begin(), probes.begin() + qsizetype(probesBefore));
        if (c.reached.isEmpty()) {
            EXPECT_TRUE(probes.empty());
            EXPECT_EQ(clips.Count(), before);
            EXPECT_EQ(prompts.TextsOf(ScriptedPrompts::Kind::Information),
                      QStringList{ClipAdder::RejectedMessage + lost(twin)
                                  + ": the name of this file is not valid UTF-8; rename it\n"});
            continue;
        }
        ASSERT_EQ(probes.size(), 1u);
        // The engine receives the file's own bytes, not the lost text.
        EXPECT_EQ(probes[0].texts.at(0), pathBytes(c.reached).toStdString());
        ASSERT_EQ(clips.Count(), before + 1);
        EXPECT_EQ(clips.ClipAt(before)->SourcePath(), c.reached);
        // The label shows the byte written out as the text "\xe9", padded to 30 characters like
        // other names.
        EXPECT_EQ(LabelText(before, "NameLabel"), "      " + QStringLiteral("caf\\xe9.avi").leftJustified(30));
        EXPECT_TRUE(prompts.TextsOf(ScriptedPrompts::Kind::Information).isEmpty());
    }
}

TEST_F(CliplistAdding, DragWithoutLocalFilesIsRefused)
{
    QMimeData data;
    data.setText("just text");
    QDragEnterEvent enter(QPoint(400, 200), Qt::CopyAction, &data, Qt::LeftButton, {});
    // Cleared first, so only the window could accept it. Plain text holds no local file, and the
    // window leaves it refused.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(&window, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

class CliplistAddingWithoutEngine : public ClipListFixture {
protected:
    // The base fixture is built with false; every file is then rejected and the intro stays
    // visible.
    CliplistAddingWithoutEngine() : ClipListFixture(false) {}
};

TEST_F(CliplistAddingWithoutEngine, EveryFileIsRejected)
{
    const QString a = MediaFile("a.avi");
    const QString b = MediaFile("b.avi");
    AddThroughDialog({a, b});
    EXPECT_EQ(clips.Count(), 0);
    EXPECT_EQ(prompts.TextsOf(ScriptedPrompts::Kind::Information),
              QStringList{ClipAdder::RejectedMessage + a + "\n" + b + "\n"});
    EXPECT_FALSE(intro->isHidden());
}

class CliplistAddingWithoutFrameEntry : public ClipListFixture {
protected:
    // The app folder is made around the frame call's name, and IsValid is checked before any add.
    CliplistAddingWithoutFrameEntry() : app(QStringLiteral("X_Get_Frame")) {}
    FakeEngine::FakeAppFolder app;
};

TEST_F(CliplistAddingWithoutFrameEntry, EveryFileIsRejected)
{
    ASSERT_TRUE(app.IsValid());
    const QString a = MediaFile("a.avi");
    AddThroughDialog({a});
    EXPECT_EQ(clips.Count(), 0);
    EXPECT_EQ(prompts.TextsOf(ScriptedPrompts::Kind::Information),
              QStringList{ClipAdder::RejectedMessage + a + "\n"});
}
