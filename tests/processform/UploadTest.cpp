// The Copy button on real folders: a temporary folder stands for the removable PSP through fake
// volumes, another for the output folder.
#include "FakeVolumes.h"
#include "PrivateMounts.h"
#include "QtPrinting.h"
#include "ScriptedPrompts.h"
#include "TProcessForm.h"
#include "TsuiImageButton.h"
#include "core/AppGlobals.h"
#include "core/ClipList.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <csignal>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/resource.h>

namespace {

using Kind = ScriptedPrompts::Kind;

// Each byte mixes the seed, thirteen times its index and one more for every 4093 bytes passed,
// truncated to a byte, so a multi-megabyte file is not one short repeated cycle; for seed 2, byte
// 0 is 2 and byte 1 is 15.
QByteArray Pattern(qint64 size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 13 + i / 4093);
    return bytes;
}

class Upload : public ::testing::Test {
protected:
    // The four globals are saved before being overwritten and TearDown restores them by the same
    // array order: output, upload, AVC, then MP4 folder.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        saved = {g_s_OutputFolder, PSPUploadFolder, PSPAVCFolder, PSPMP4Folder};
        g_s_OutputFolder = Folder("out");
        // The folder texts are upper case while Drive creates the device folders in lower case;
        // the expected paths in the tests show the upload lands in the existing lower-case
        // folders.
        PSPUploadFolder = QStringLiteral("PSP/");
        PSPAVCFolder = QStringLiteral("MP_ROOT/100ANV01/");
        PSPMP4Folder = QStringLiteral("MP_ROOT/100MNV01/");
        psp = Drive("psp", VolumeKind::Removable, {"psp", "mp_root/100anv01", "mp_root/100mnv01"});
        form.SetUploadSources(&clips, &volumes);
        form.show();
        // The buttons start enabled so that ButtonsEnabled after a copy checks that the form
        // turned them back on, and the busy test can see them turned off during the copy.
        for (TsuiImageButton *button : Buttons())
            button->setEnabled(true);
    }

    void TearDown() override
    {
        form.hide();
        g_s_OutputFolder = saved[0];
        PSPUploadFolder = saved[1];
        PSPAVCFolder = saved[2];
        PSPMP4Folder = saved[3];
    }

    // The trailing slash lets callers append a file name directly, as in g_s_OutputFolder +
    // outputName.
    QString Folder(const QString &name)
    {
        QDir().mkpath(root.filePath(name));
        return root.filePath(name) + u'/';
    }

    // Each call adds to mounted and hands the whole list to the fake volumes, so every drive made
    // so far stays listed in creation order; the free-space test clears the list first to leave
    // only its small drive.
    Volume Drive(const QString &name, VolumeKind kind, const QStringList &folders)
    {
        const QString mountPoint = Folder(name);
        for (const QString &folder : folders)
            QDir(mountPoint).mkpath(folder);
        Volume volume = FakeVolumes::makeVolume(mountPoint, kind);
        mounted.append(volume);
        volumes.setMounted(mounted);
        return volume;
    }

    // A clip whose converted files lie in the output folder (the thumbnail when asked for).
    void AddClip(const QString &outputName, qint64 size, bool thumbnail, bool ticked = true)
    {
        auto clip = std::make_unique<TVideoInfo>();
        clip->SetOutputName(outputName);
        clip->SetTicked(ticked);
        TVideoInfo *added = clips.AppendClip(std::move(clip));
        added->SetOutputName(outputName);
        // The seed is the clip count after appending, so the first clip's file is Pattern(size, 1)
        // and the second's Pattern(size, 2), which the copy tests compare against.
        Write(g_s_OutputFolder + outputName, Pattern(size, char(clips.Count())));
        if (thumbnail)
            Write(g_s_OutputFolder + outputName.chopped(3) + "THM", "thumbnail of " + outputName.toUtf8());
    }

    // The ASSERTs only leave this helper on failure; the calling test goes on, and gtest still
    // records the failure.
    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        // The marker makes a missing file compare unequal to any expected content instead of
        // reading as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Every file on the device, by path below its root.
    QStringList DeviceFiles() const
    {
        QStringList files;
        const QDir root(psp.mountPoint);
        for (const QString &folder : {QString(), QStringLiteral("mp_root/100anv01"), QStringLiteral("mp_root/100mnv01")})
            for (const QString &file : QDir(psp.mountPoint + folder).entryList(QDir::Files | QDir::Hidden))
                files.append(root.relativeFilePath(psp.mountPoint + folder + u'/' + file));
        files.sort();
        return files;
    }

    QList<TsuiImageButton *> Buttons() const
    {
        return {form.suiImageButton_Copy, form.suiImageButton_Close, form.suiImageButton_StopConvert};
    }

    bool ButtonsEnabled() const
    {
        const auto buttons = Buttons();
        return std::all_of(buttons.begin(), buttons.end(), [](TsuiImageButton *b) { return b->isEnabled(); });
    }

    // form comes last so it is built after clips and volumes, whose addresses SetUp gives it, and
    // destroyed before them.
    QTemporaryDir root;
    std::array<QString, 4> saved;
    QList<Volume> mounted;
    FakeVolumes volumes;
    Volume psp;
    ClipList clips;
    ScriptedPrompts prompts;
    TProcessForm form;
};

} // namespace

TEST_F(Upload, EachFormatGoesToItsFolderWithItsThumbnailReplacingWhatIsThere)
{
    AddClip("MAQ70001.MP4", 3 * 1024 * 1024 + 17, true);
    AddClip("M4V70002.MP4", 1000, false);
    // The unticked third clip must not reach the device, though its files are in the output
    // folder.
    AddClip("MAQ70003.MP4", 1000, true, false);  // not ticked
    // The older file on the device is longer than the new content would need to overwrite, so
    // equality after the copy shows it was replaced rather than written over in place.
    Write(psp.mountPoint + "mp_root/100anv01/MAQ70001.MP4", "an older film of that name, longer than this text");

    form.suiImageButton_CopyClick();

    EXPECT_EQ(DeviceFiles(), (QStringList{"mp_root/100anv01/MAQ70001.MP4", "mp_root/100anv01/MAQ70001.THM",
                                          "mp_root/100mnv01/M4V70002.MP4"}));
    EXPECT_EQ(Read(psp.mountPoint + "mp_root/100anv01/MAQ70001.MP4"), Read(g_s_OutputFolder + "MAQ70001.MP4"));
    EXPECT_EQ(Read(psp.mountPoint + "mp_root/100anv01/MAQ70001.THM"), QByteArray("thumbnail of MAQ70001.MP4"));
    EXPECT_EQ(Read(psp.mountPoint + "mp_root/100mnv01/M4V70002.MP4"), Pattern(1000, 2));
    EXPECT_EQ(Read(g_s_OutputFolder + "MAQ70001.MP4"), Pattern(3 * 1024 * 1024 + 17, 1));
    EXPECT_EQ(prompts.TextsOf(Kind::Information), QStringList{QStringLiteral("Upload to PSP finish!")});
    EXPECT_TRUE(prompts.TextsOf(Kind::Error).isEmpty());
    EXPECT_EQ(form.Label_CopyFile->text(), QString());
    EXPECT_EQ(form.Label_Percent->text(), QStringLiteral("100"));
    EXPECT_TRUE(ButtonsEnabled());
}

TEST_F(Upload, EmptyFolderTextsPutTheFilesInTheFirstRemovableRoot)
{
    // With all three folder texts empty, both formats go to the device root, and the fixed disk
    // added afterwards receives nothing.
    PSPUploadFolder.clear();
    PSPAVCFolder.clear();
    PSPMP4Folder.clear();
    const Volume disk = Drive("a-disk", VolumeKind::Fixed, {});
    AddClip("MAQ70001.MP4", 100, true);
    AddClip("M4V70002.MP4", 100, true);

    form.suiImageButton_CopyClick();

    EXPECT_EQ(DeviceFiles(), (QStringList{"M4V70002.MP4", "M4V70002.THM", "MAQ70001.MP4", "MAQ70001.THM"}));
    EXPECT_EQ(QDir(disk.mountPoint).entryList(QDir::Files), QStringList());
}

TEST_F(Upload, WithoutAPspNothingHappensButTheBox)
{
    // The only removable volume lacks the PSP folders and the one with them is marked fixed, so
    // neither is taken as the PSP.
    volumes.setMounted({FakeVolumes::makeVolume(Folder("stick"), VolumeKind::Removable),
                        FakeVolumes::makeVolume(psp.mountPoint, VolumeKind::Fixed)});
    AddClip("MAQ70001.MP4", 100, true);

    form.suiImageButton_CopyClick();

    EXPECT_EQ(prompts.TextsOf(Kind::Information),
              QStringList{QStringLiteral("Can not find PSP Video folder.\nPlease check your PSP connection!")});
    EXPECT_EQ(DeviceFiles(), QStringList());
    EXPECT_TRUE(ButtonsEnabled());
}

TEST_F(Upload, AMissingSourceIsReportedAndTheOthersStillGo)
{
    AddClip("MAQ70001.MP4", 100, true);
    AddClip("MAQ70002.MP4", 100, true);
    // The first source is deleted after being added, so its copy fails while the second clip still
    // goes and the finish message still follows the error.
    QFile::remove(g_s_OutputFolder + "MAQ70001.MP4");

    form.suiImageButton_CopyClick();

    EXPECT_EQ(prompts.TextsOf(Kind::Error),
              QStringList{"Can not find srcfile : \n" + g_s_OutputFolder + "MAQ70001.MP4\n"});
    EXPECT_EQ(DeviceFiles(), (QStringList{"mp_root/100anv01/MAQ70002.MP4", "mp_root/100anv01/MAQ70002.THM"}));
    EXPECT_EQ(prompts.TextsOf(Kind::Information), QStringList{QStringLiteral("Upload to PSP finish!")});
}

// The window is shown while the list is cleared (a disc taken out during the run): the Copy button
// then has nothing to upload, and says so rather than that the upload finished.
TEST_F(Upload, AListClearedSinceTheRunUploadsNothingAndSaysSo)
{
    AddClip("MAQ70001.MP4", 100, true);
    // The clip and its files exist, but the cleared list leaves nothing ticked to upload.
    clips.ClearClips();

    form.suiImageButton_CopyClick();

    EXPECT_EQ(prompts.TextsOf(Kind::Information),
              QStringList{QStringLiteral("Nothing was uploaded: the clip list holds no ticked clips any more.")});
    EXPECT_EQ(DeviceFiles(), QStringList());
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_FALSE(form.Uploading());
}

// The window keeps handling events while it copies: what a user or the system does meanwhile
// must not reach the upload.
TEST_F(Upload, TheWindowStaysResponsiveButBusyUntilTheLastFileIsOnTheDevice)
{
    AddClip("MAQ70001.MP4", 8 * 1024 * 1024, false);
    AddClip("MAQ70002.MP4", 100, true);
    bool buttonsDisabled = false;
    QString copyText;
    // This timer fires during the copy only because the form processes events while it copies; the
    // 8 MiB first file keeps that copy running long enough to be caught.
    QTimer::singleShot(0, &form, [&] {
        const auto buttons = Buttons();
        buttonsDisabled = std::none_of(buttons.begin(), buttons.end(), [](TsuiImageButton *b) { return b->isEnabled(); });
        copyText = form.Label_CopyFile->text();
        form.close();        // from the window manager: waits for the upload to end
        clips.ClearClips();  // as a disc removed meanwhile would: the names were taken already
    });

    form.suiImageButton_CopyClick();

    EXPECT_TRUE(buttonsDisabled);
    EXPECT_EQ(copyText, QStringLiteral("Uploading : MAQ70001.MP4 to PSP."));
    EXPECT_EQ(DeviceFiles(), (QStringList{"mp_root/100anv01/MAQ70001.MP4", "mp_root/100anv01/MAQ70002.MP4",
                                          "mp_root/100anv01/MAQ70002.THM"}));
    EXPECT_EQ(prompts.TextsOf(Kind::Information), QStringList{QStringLiteral("Upload to PSP finish!")});
    EXPECT_FALSE(form.isVisible());
}

// Each case starts from the same older file at the destination, so the expectations show a failed
// copy leaves it untouched and creates nothing beside it.
TEST_F(Upload, AFailedCopyLeavesNoPartialFileAndReportsTheError)
{
    const QString destination = psp.mountPoint + "mp_root/100anv01/MAQ70001.MP4";
    const struct {
        const char *why;
        QString avcFolder;
        rlim_t fileSizeLimit;
        QString message;
    } cases[] = {
        {"the destination folder is not on the device", QStringLiteral("MP_ROOT/100ANV99/"), RLIM_INFINITY,
         "Cannot create file " + psp.mountPoint + "MP_ROOT/100ANV99/MAQ70001.MP4"},
        // A full memory stick, played by a file size limit.
        {"the device fills up", QStringLiteral("MP_ROOT/100ANV01/"), 1024 * 1024,
         "Cannot write file " + destination + ": File too large"},
    };
    AddClip("MAQ70001.MP4", 3 * 1024 * 1024, true);
    AddClip("MAQ70002.MP4", 100, true);
    const QByteArray source = Read(g_s_OutputFolder + "MAQ70001.MP4");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Write(destination, "the film uploaded last week");
        PSPAVCFolder = c.avcFolder;
        // With SIGXFSZ ignored, writing past RLIMIT_FSIZE makes the write fail with "File too
        // large" instead of ending the test process.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        const rlimit limit{c.fileSizeLimit, previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
        QString thrown;
        try {
            form.suiImageButton_CopyClick();
        } catch (const std::runtime_error &error) {
            thrown = QString::fromUtf8(error.what());
        }
        // The limit and handler are restored before the expectations, so gtest's own output and
        // the next case are not held to the small limit.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_EQ(thrown, c.message);
        EXPECT_EQ(DeviceFiles(), QStringList{"mp_root/100anv01/MAQ70001.MP4"});
        EXPECT_EQ(Read(destination), QByteArray("the film uploaded last week"));
        EXPECT_EQ(Read(g_s_OutputFolder + "MAQ70001.MP4"), source);
        EXPECT_TRUE(ButtonsEnabled());
        EXPECT_FALSE(form.Uploading());
        EXPECT_TRUE(prompts.TextsOf(Kind::Information).isEmpty());
    }
}

// A PSP without room for the ticked files is found out at once, before anything is copied, and
// the user is told both figures; files that fit go as always.
TEST_F(Upload, FilesLargerThanThePspsFreeSpaceAreRefusedBeforeAnythingIsCopied)
{
    // The small filesystem is mounted inside a private mount namespace; where that or the mount
    // cannot be made, the test is skipped rather than failed.
    if (const std::string why = EnterPrivateMountNamespace(); !why.empty())
        GTEST_SKIP() << why;
    const SmallTmpfs small(Folder("small"), 3 * 1024 * 1024);
    if (!small.Failure().empty())
        GTEST_SKIP() << small.Failure();
    // Clearing the list first leaves the 3 MiB filesystem as the only mounted volume, so the
    // free-space check sees just its room.
    mounted.clear();
    psp = Drive("small", VolumeKind::Removable, {"psp", "mp_root/100anv01", "mp_root/100mnv01"});
    // The two clips plus one thumbnail come to about 4.5 million bytes, shown as 5 MB needed
    // against the 3 MB free of the 3 MiB filesystem.
    AddClip("MAQ70001.MP4", 3000 * 1000, true);
    AddClip("M4V70002.MP4", 1500 * 1000, false);

    form.suiImageButton_CopyClick();
    EXPECT_EQ(prompts.TextsOf(Kind::Error),
              QStringList{QStringLiteral("Not enough space on the PSP: the upload needs 5 MB, 3 MB free.")});
    EXPECT_EQ(DeviceFiles(), QStringList());
    EXPECT_TRUE(prompts.TextsOf(Kind::Information).isEmpty());
    EXPECT_TRUE(ButtonsEnabled());

    prompts.ClearQuestions();
    // With the larger clip unticked, the remaining 1.5 million bytes fit and are copied as usual.
    clips.Clips().constFirst()->SetTicked(false);
    form.suiImageButton_CopyClick();
    EXPECT_TRUE(prompts.TextsOf(Kind::Error).isEmpty());
    EXPECT_EQ(DeviceFiles(), QStringList{"mp_root/100mnv01/M4V70002.MP4"});
}
