// The real pocketreel-cli, run as a user runs it, with the real engine on tiny media: each test
// has a private application folder (the program, the engine and the shipped definition, profile
// and options files), home folder and output folder. Outputs are judged by the engine tests' PSP
// conformity rules.
#include "BuildOutputs.h"
#include "ByteNamedFolder.h"
#include "PrivateMounts.h"
#include "PspConformity.h"
#include "QtPrinting.h"
#include "TestMedia.h"
#include "TrackMedia.h"
#include "core/conversion/ClipParameters.h"
#include "platform/FileNameBytes.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exit code stays -1 when the program did not start within ten seconds or did not end normally
// (see Run), so any test that expects a status then fails.
struct CliResult {
    int exitCode = -1;
    // Standard output split at newlines with empty lines dropped, so a trailing newline adds no
    // empty entry.
    QStringList out;  // lines
    QString err;
};

// Each test gets a new temporary root holding app/, home/ and out/, so serial numbers, options and
// outputs never carry over from another test.
class RealCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Real conversions need the built engine and the ffmpeg tools; without them the test is
        // skipped rather than failed.
        if (!QFile::exists(BuildOutputs::engine()))
            GTEST_SKIP() << "the engine library is not built";
        if (QStandardPaths::findExecutable("ffmpeg").isEmpty() || QStandardPaths::findExecutable("ffprobe").isEmpty())
            GTEST_SKIP() << "no ffmpeg and ffprobe tools to make and judge media";
        ASSERT_TRUE(root.isValid());
        for (const char *folder : {"app", "home", "out"})
            ASSERT_TRUE(QDir(root.path()).mkpath(QLatin1String(folder)));
        // The command line is run from its own copy beside the engine; the missing-engine test
        // shows it loads DVDEncoder.so from this folder.
        ASSERT_TRUE(QFile::copy(BuildOutputs::cli(), App() + "pocketreel-cli"));
        ASSERT_TRUE(QFile::copy(BuildOutputs::engine(), App() + "DVDEncoder.so"));
        for (const char *name : {"PfDef.dll", "PfSetting.ini", "Option.ini"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(POCKETREEL_SOURCE_DIR "/assets/ini/") + QLatin1String(name),
                                    App() + QLatin1String(name)));
        // QFile::copy keeps the source's permissions, which may not allow writing; the command
        // line stores the next serial number in Option.ini and SetOption writes to it, so the
        // owner must be able to write it.
        QFile::setPermissions(App() + "Option.ini", QFile::ReadOwner | QFile::WriteOwner);
    }

    // Both paths end in a slash so that file names can be appended directly.
    QString App() const { return root.path() + "/app/"; }
    QString Out() const { return root.path() + "/out/"; }

    // `whileRunning` gets the process once it has started and reads its standard error itself.
    // `lastArgument`: bytes given after `arguments`, also where they are not UTF-8 (startWithBytes).
    CliResult Run(const QStringList &arguments, const std::function<void(QProcess &, QString &err)> &whileRunning = {},
                  const QByteArray &lastArgument = {})
    {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The private home keeps the user's own settings out of the run; removing XDG_CONFIG_HOME
        // makes configuration paths fall back to that home.
        env.insert("HOME", root.path() + "/home");
        env.remove("XDG_CONFIG_HOME");
        // Logging rules from the caller's environment could add lines to standard error, which
        // some tests compare exactly.
        env.remove("QT_LOGGING_RULES");
        cli.setProcessEnvironment(env);
        // An empty lastArgument means every argument is text; otherwise the raw bytes are passed
        // as given.
        if (lastArgument.isEmpty())
            cli.start(App() + "pocketreel-cli", arguments);
        else
            startWithBytes(cli, App() + "pocketreel-cli", arguments, lastArgument);
        CliResult result;
        if (!cli.waitForStarted(10000))
            return result;
        // The callback runs before waitForFinished. Whatever it read from standard error is in
        // result.err first, and the rest is appended at the end, so err holds the whole stream in
        // order.
        if (whileRunning)
            whileRunning(cli, result.err);
        // Real conversions can be slow, so the limit is three minutes. EXPECT rather than ASSERT
        // lets the output still be collected and reported.
        EXPECT_TRUE(cli.waitForFinished(180000)) << arguments.join(' ').toStdString();
        // A crash or death by signal gives -1. A status of 130 after Ctrl-C therefore means the
        // command line handled SIGINT and exited normally with that code.
        result.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        result.out = QString::fromLocal8Bit(cli.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        result.err += QString::fromLocal8Bit(cli.readAllStandardError());
        return result;
    }

    // Reads the serial number the next output will take; -1 means the key is absent. After
    // MAQ70001 and MAQ70002 it reads 3.
    int StoredSerial() const { return IniFile(App() + "Option.ini").readInteger("Option", "OutputSerialNumber", -1); }
    // Options take effect only on the next Run, because the command line reads Option.ini when it
    // starts.
    void SetOption(const char *key, const QString &value)
    {
        IniFile(App() + "Option.ini").writeString("Option", QLatin1String(key), value);
    }

    QTemporaryDir root;
};

// Converted to its end, the output lasts as long as the source's video (Matroska states only
// the whole file's length).
double VideoSeconds(const QString &file)
{
    // Stream 0 is the video. When it carries no positive duration, the container's duration is
    // used, as in Matroska.
    const QJsonObject probe = probeJson(file);
    const double video = numberOf(streamOf(probe, 0), "duration");
    return video > 0 ? video : numberOf(probe["format"].toObject(), "duration");
}

// Expectations for the default profile: H.264 at 480x272 for the given length and title.
PspExpectation H264(double seconds, const QString &title)
{
    PspExpectation e;
    e.codec = "h264";
    e.width = 480;
    e.height = 272;
    e.seconds = seconds;
    e.title = title;
    return e;
}

// Width and height of the first stream, used on thumbnails, which ffprobe reads as a single
// picture.
QSize PictureSize(const QString &file)
{
    const QJsonObject picture = streamOf(probeJson(file), 0);
    return {picture["width"].toInt(), picture["height"].toInt()};
}

} // namespace

TEST_F(RealCli, TwoKindsOfFileBecomeConformantMaqFilesWithThumbnails)
{
    const QStringList sources{mediaPath("avi"), mediaPath("dvd")};
    const CliResult r = Run(QStringList{"convert", "-o", Out()} + sources);

    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Names are MAQ7 followed by a four-digit serial from 0001, printed in the order of the
    // sources.
    EXPECT_EQ(r.out, (QStringList{Out() + "MAQ70001.MP4", Out() + "MAQ70002.MP4"}));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sources[i].toStdString());
        EXPECT_EQ(pspViolations(r.out[i], H264(VideoSeconds(sources[i]), TitleOfSource(sources[i]))), QStringList());
        // chopped(3) turns "MAQ70001.MP4" into "MAQ70001.", so the thumbnail beside it is
        // "MAQ70001.THM".
        EXPECT_EQ(PictureSize(r.out[i].chopped(3) + "THM"), QSize(160, 120));
    }
    // Two outputs used serials 1 and 2, so 3 is stored for the next run.
    EXPECT_EQ(StoredSerial(), 3);
}

// With --upload the new files go on to the PSP's MPEG-4 folder.
TEST_F(RealCli, AnExplicitMpeg4RunGivesM4vNamesTheTitleGivenAndUploads)
{
    // Both PSP folders are made beforehand; the upload test further down shows that the upload
    // never creates 100MNV01 itself.
    ASSERT_TRUE(QDir(root.path()).mkpath("psp/PSP"));
    ASSERT_TRUE(QDir(root.path()).mkpath("psp/MP_ROOT/100MNV01"));
    const CliResult r = Run({"convert", "--format", "mpeg4", "--title", "Holiday at the sea", "-o", Out(),
                             "--upload", "--to", root.path() + "/psp", mediaPath("mkv")});

    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString uploaded = root.path() + "/psp/MP_ROOT/100MNV01/M4V70001.MP4";
    // Standard output lists the converted file, then its uploaded copy.
    EXPECT_EQ(r.out, (QStringList{Out() + "M4V70001.MP4", uploaded}));
    PspExpectation e;
    e.codec = "mpeg4";
    e.width = 320;
    e.height = 240;
    e.mpeg4Level = 4;
    e.seconds = VideoSeconds(mediaPath("mkv"));
    e.title = "Holiday at the sea";
    EXPECT_EQ(pspViolations(Out() + "M4V70001.MP4", e), QStringList());
    // Upload is a byte-for-byte copy of both the film and its thumbnail.
    EXPECT_EQ(fileBytes(uploaded), fileBytes(Out() + "M4V70001.MP4"));
    EXPECT_EQ(fileBytes(uploaded.chopped(3) + "THM"), fileBytes(Out() + "M4V70001.THM"));
}

TEST_F(RealCli, StartAndEndCutWhereTheLengthRulesLeaveTheRange)
{
    // Cases against a 30 s source: 5 to 12 s gives 7 s; 20 s with no end gives 10 s; an end of 28
    // s lies within 2 s of 30, so the cut runs to the end: 3 to 30 is 27 s; 3 to 6 s with
    // MinDuration 10 is lengthened to 10 s. MinDuration -1 keeps each range as typed.
    const QString source = mediaPath("long");  // 30 s
    const struct {
        QStringList range;
        int minDuration;
        double seconds;
    } cases[] = {
        {{"--start", "5", "--end", "00:00:12"}, -1, 7},   // as typed
        {{"--start", "00:00:20"}, -1, 10},                // to the end
        {{"--start", "3", "--end", "28"}, -1, 27},        // within 2 s of the end: to the end
        {{"--start", "3", "--end", "6"}, 10, 10},         // lengthened to the minimum duration
    };
    // Option.ini keeps the serial between runs, so each case takes the next one. arg(1, 4, 10,
    // '0') gives "0001", so the first case's output is MAQ70001.MP4.
    int serial = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.range.join(' ').toStdString());
        // Set before every run because only the last case needs a minimum duration.
        SetOption("MinDuration", QString::number(c.minDuration));
        const CliResult r = Run(QStringList{"convert", "-o", Out()} + c.range + QStringList{source});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString output = Out() + QStringLiteral("MAQ7%1.MP4").arg(serial++, 4, 10, QChar(u'0'));
        EXPECT_EQ(r.out, QStringList{output});
        EXPECT_EQ(pspViolations(output, H264(c.seconds, TitleOfSource(source))), QStringList());
    }
}

// An earlier output is lost work: a name whose MP4, THM or partial file is in the folder is
// skipped, even when Option.ini was set back.
TEST_F(RealCli, AnExistingOutputIsNeverOverwritten)
{
    // Each planted file blocks its serial: an MP4 for 1, a thumbnail for 2 and a partial file for
    // 3, so the first free name is MAQ70004 and 5 is stored afterwards.
    for (const char *name : {"MAQ70001.MP4", "MAQ70002.THM", "MAQ70003.MP4.part"}) {
        QFile file(Out() + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier work");
    }
    const CliResult first = Run({"convert", "-o", Out(), mediaPath("webm")});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, QStringList{Out() + "MAQ70004.MP4"});
    EXPECT_EQ(StoredSerial(), 5);

    // Setting the serial back to 1 makes the command line walk past 1 to 4 again; 4 now exists, so
    // the output is MAQ70005.
    SetOption("OutputSerialNumber", "1");
    const CliResult second = Run({"convert", "-o", Out(), mediaPath("webm")});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(second.out, QStringList{Out() + "MAQ70005.MP4"});
    for (const char *name : {"MAQ70001.MP4", "MAQ70002.THM", "MAQ70003.MP4.part"})
        EXPECT_EQ(fileBytes(Out() + QLatin1String(name)), QByteArray("earlier work")) << name;
    // The serial whose MP4 was planted gets no thumbnail written beside it either.
    EXPECT_FALSE(QFile::exists(Out() + "MAQ70001.THM"));
}

TEST_F(RealCli, ACorruptOrMissingFileFailsAloneWithAOneLineReason)
{
    // A source cut to its first 3000 bytes.
    const QString corrupt = root.filePath("broken.avi");
    {
        QFile file(corrupt);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fileBytes(mediaPath("avi")).left(3000));
    }
    const QString missing = root.filePath("gone.avi");
    // Good files surround the bad ones, so the run must go on past each failure; -q keeps progress
    // lines out of standard error, which is compared exactly.
    const CliResult r = Run({"convert", "-q", "-o", Out(), mediaPath("silent"), corrupt, missing, mediaPath("phone")});

    // Status 1 means some files failed while others converted.
    EXPECT_EQ(r.exitCode, 1);
    // Each refusal: the engine's own line, then the command line's with the engine's reason.
    EXPECT_EQ(r.err, "DVDEncoder: probe failed at opening " + corrupt + ": the file ends early\n"
                     "pocketreel-cli: " + corrupt + ": the file ends early\n"
                     "DVDEncoder: probe failed at opening " + missing + ": the file does not exist\n"
                     "pocketreel-cli: " + missing + ": no such file\n");
    // The refused files take no serial: the two good files get 0001 and 0002.
    EXPECT_EQ(r.out, (QStringList{Out() + "MAQ70001.MP4", Out() + "MAQ70002.MP4"}));
    EXPECT_EQ(pspViolations(Out() + "MAQ70001.MP4", H264(VideoSeconds(mediaPath("silent")), "silent")), QStringList());
    EXPECT_TRUE(QFile::exists(Out() + "MAQ70002.THM"));
}

TEST_F(RealCli, CtrlCMidFileLeavesAPlayableShorterFileAndSkipsTheRest)
{
    // Matches a progress line for the first output at 20 to 99 percent, so the stop comes well
    // into the file but before its end.
    const QRegularExpression underWay(QStringLiteral("MAQ70001\\.MP4: +([2-9]\\d)%"));
    bool signalled = false;
    // The callback reads standard error every 100 ms and sends SIGINT once, as Ctrl-C in a
    // terminal would.
    const CliResult r = Run({"convert", "-o", Out(), mediaPath("long"), mediaPath("avi")}, [&](QProcess &cli, QString &err) {
        cli.setReadChannel(QProcess::StandardError);
        while (!signalled && cli.state() == QProcess::Running) {
            cli.waitForReadyRead(100);
            err += QString::fromLocal8Bit(cli.readAllStandardError());
            if (underWay.match(err).hasMatch()) {
                ::kill(pid_t(cli.processId()), SIGINT);
                signalled = true;
            }
        }
    });

    ASSERT_TRUE(signalled) << r.err.toStdString();
    // 130 is 128 plus SIGINT's number, 2.
    EXPECT_EQ(r.exitCode, 130) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("MAQ70001.MP4: stopped with 00:00:")) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringList{Out() + "MAQ70001.MP4"});
    // The length is counted from frames read at 30000/1001 frames per second: 300 frames give
    // about 10.01 s.
    const double seconds = numberOf(streamOf(probeJson(Out() + "MAQ70001.MP4"), 0), "nb_read_frames") / (30000.0 / 1001);
    // More than 3 s and less than 28 s of the 30 s source shows the file was cut short, not lost
    // and not finished.
    EXPECT_GT(seconds, 3);
    EXPECT_LT(seconds, 28);
    EXPECT_EQ(pspViolations(Out() + "MAQ70001.MP4", H264(seconds, "long")), QStringList());
    EXPECT_TRUE(QFile::exists(Out() + "MAQ70001.THM"));
    // The second source left nothing at all, not even a partial file.
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files), (QStringList{"MAQ70001.MP4", "MAQ70001.THM"}));
}

TEST_F(RealCli, AnUnknownProfileIsAUsageErrorAndAMissingEngineSaysSo)
{
    // An unknown profile is a usage error, status 2. The listing marks the first shown profile
    // with "* " and the others with two spaces.
    const CliResult unknown = Run({"convert", "--profile", "Best", "-o", Out(), mediaPath("avi")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.startsWith("pocketreel-cli: unknown profile \"Best\"; the profiles are:\n"
                                       "* PSP H.264 480x272 Standard : ")) << unknown.err.toStdString();
    EXPECT_TRUE(unknown.err.contains("  PSP MPEG-4 320x240 Older Firmware : ")) << unknown.err.toStdString();

    // Without the engine both convert and probe end with status 3.
    ASSERT_TRUE(QFile::remove(App() + "DVDEncoder.so"));
    const CliResult missing = Run({"convert", "-o", Out(), mediaPath("avi")});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_TRUE(missing.err.startsWith("pocketreel-cli: cannot load the conversion engine " + App() + "DVDEncoder.so"))
        << missing.err.toStdString();
    EXPECT_EQ(Run({"probe", mediaPath("avi")}).exitCode, 3);

    // Neither failed run wrote a file or used up a serial.
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(StoredSerial(), 1);
}

TEST_F(RealCli, ProbeJsonOfEverySourceKindParsesForScripts)
{
    const QStringList kinds = conformitySourceKinds();
    QStringList files;
    for (const QString &kind : kinds)
        files << mediaPath(kind);
    const CliResult r = Run(QStringList{"probe", "--json"} + files);

    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error{};
    // Lines are joined again because empty ones were dropped; the JSON is unaffected.
    const QJsonDocument document = QJsonDocument::fromJson(r.out.join(u'\n').toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_TRUE(document.isArray());
    const QJsonArray results = document.array();
    // One object for each file, in the order the files were given.
    ASSERT_EQ(results.size(), kinds.size());
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].toStdString());
        const QJsonObject facts = results[i].toObject();
        EXPECT_EQ(facts["file"].toString(), files[i]);
        EXPECT_GT(facts["duration"].toInt(), 0);
        EXPECT_GT(facts["width"].toInt(), 0);
        EXPECT_GT(facts["frameRate"].toDouble(), 0);
        EXPECT_TRUE(facts["displayAspect"].toString().contains(u':'));
    }
    // The dvd source has non-square pixels shown at 16:9.
    EXPECT_FALSE(results[kinds.indexOf("dvd")].toObject()["squarePixels"].toBool());
    EXPECT_EQ(results[kinds.indexOf("dvd")].toObject()["displayAspect"].toString(), "16:9");
}

// "tracks" holds an English sound track (quiet), then a Japanese one (loud) flagged default. The
// options' default audio language chooses, else the flagged track; --audio overrides both.
TEST_F(RealCli, TheSoundTrackIsTheOptionsLanguageElseTheFlaggedOneUnlessTheCommandLineSays)
{
    const QString source = mediaPath("tracks");
    // With -1 the range --end 2 is kept as typed, so each output lasts 2 s.
    SetOption("MinDuration", "-1");
    const struct {
        const char *why;
        // Cases: 5 selects Japanese, 1 English, 0 German.
        int defaultAudio; // its place in the Options dialog's list
        QStringList options;
        bool japanese;
    } cases[] = {
        {"default language Japanese", 5, {}, true},
        {"default language English", 1, {}, false},
        {"default language German, which no track has: the flagged one", 0, {}, true},
        {"--audio eng", 5, {"--audio", "eng"}, false},
        {"--audio 2, as probe numbers them", 1, {"--audio", "2"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        SetOption("DefaultAudio", QString::number(c.defaultAudio));
        const CliResult r = Run(QStringList{"convert", "-o", Out(), "--end", "2"} + c.options + QStringList{source});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        ASSERT_EQ(r.out.size(), 1);
        EXPECT_EQ(pspViolations(r.out[0], H264(2, TitleOfSource(source))), QStringList());
        // Loud and quiet are told apart by RMS level, with a 5 dB gap between the two thresholds
        // so that no level passes as both.
        if (c.japanese)
            EXPECT_GT(audioRms(r.out[0]), -30);
        else
            EXPECT_LT(audioRms(r.out[0]), -35);
    }
}

// "programmes": German sound with a dark picture in the first programme, English sound with a
// light one in the second. The options' default language chooses among both programmes' sound,
// and the picture is always the chosen sound's programme's.
TEST_F(RealCli, ARecordingOfTwoProgrammesGivesThePictureAndSoundOfOneProgramme)
{
    using namespace ProgrammeCues;
    const QString source = mediaPath("programmes");
    SetOption("MinDuration", "-1");
    const struct {
        const char *why;
        int defaultAudio; // its place in the Options dialog's list
        bool second;
    } cases[] = {
        {"German, of the first programme", 0, false},
        {"English, spoken only in the second programme", 1, true},
        {"Japanese, spoken in neither: the first programme's", 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        SetOption("DefaultAudio", QString::number(c.defaultAudio));
        const CliResult r = Run({"convert", "-q", "-o", Out(), source});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        ASSERT_EQ(r.out.size(), 1);
        EXPECT_EQ(pspViolations(r.out[0], H264(Seconds, TitleOfSource(source))), QStringList());
        // One byte per pixel: 480 times 272 gives 130560.
        const std::vector<uint8_t> picture = firstFrameGray(r.out[0], 480, 272);
        ASSERT_EQ(picture.size(), size_t(480 * 272));
        // Index 136 * 480 + 240 = 65520 is the pixel at row 136, column 240, the centre of the
        // picture; it must be within 12 levels of the chosen programme's grey.
        EXPECT_NEAR(picture[136 * 480 + 240], c.second ? LightGrey : DarkGrey, 12);
        if (c.second)
            EXPECT_GT(audioRms(r.out[0]), -30);
        else
            EXPECT_LT(audioRms(r.out[0]), -35);
    }
}

// A name in Latin-1, as old archives and camera cards have them: the engine gets its bytes, and
// what the command line prints shows them escaped.
TEST_F(RealCli, AFileNameThatIsNotUtf8ConvertsAndIsPrintedWithItsBytesEscaped)
{
    ByteNamedFolder folder;
    // The name holds byte 0xE9, which is not valid UTF-8 on its own; an empty path means the
    // folder could not hold that name.
    const QString source = folder.copy(mediaPath("avi"), "caf\xe9.avi");
    ASSERT_FALSE(source.isEmpty());
    // The form the command line prints: the byte as the four characters \xe9.
    const QString shown = folder.path() + "/caf\\xe9.avi";

    // The path goes as raw bytes, the last argument after "probe".
    CliResult r = Run({"probe"}, {}, pathBytes(source));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_FALSE(r.out.isEmpty());
    EXPECT_EQ(r.out[0], shown);
    r = Run({"probe", "--json"}, {}, pathBytes(source));
    EXPECT_EQ(QJsonDocument::fromJson(r.out.join('\n').toUtf8()).array()[0].toObject()["file"].toString(), shown);

    r = Run({"convert", "-q", "-o", Out()}, {}, pathBytes(source));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringList{Out() + "MAQ70001.MP4"});
    // The title comes from the file name without its extension, in the same escaped form.
    EXPECT_EQ(pspViolations(Out() + "MAQ70001.MP4", H264(VideoSeconds(mediaPath("avi")), "caf\\xe9")), QStringList());

    // A byte-named file that does not exist fails with status 1, and its name is escaped in the
    // message too.
    r = Run({"convert", "-q", "-o", Out()}, {}, pathBytes(folder.path()) + "/th\xe9.avi");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.endsWith("pocketreel-cli: " + folder.path() + "/th\\xe9.avi: no such file\n")) << r.err.toStdString();
}

// With Japanese sound and English as the default subtitle language, English subtitles are burned
// in unless --subtitles says otherwise; a subtitle file named on the command line is burned in too.
TEST_F(RealCli, SubtitlesChosenByTheOptionsOrTheCommandLineAreBurnedIn)
{
    const QString source = mediaPath("tracks");
    const QString file = root.path() + "/lines.srt";
    {
        QFile srt(file);
        ASSERT_TRUE(srt.open(QIODevice::WriteOnly));
        // One cue shown from 1 s to 2 s; capital H covers many pixels.
        srt.write("1\n00:00:01,000 --> 00:00:02,000\nHHHHHHHH\n\n");
    }
    SetOption("MinDuration", "-1");
    // 5 selects Japanese sound and 1 selects English subtitles, so the source's English subtitles
    // are chosen by default.
    SetOption("DefaultAudio", "5");
    SetOption("DefaultSubtitle", "1");
    std::map<QString, std::vector<uint8_t>> shown;
    for (const QStringList &options : {QStringList{"--subtitles", "none"}, QStringList{}, QStringList{"--subtitles", file}}) {
        const CliResult r = Run(QStringList{"convert", "-o", Out(), "--end", "2"} + options + QStringList{source});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        ASSERT_EQ(r.out.size(), 1);
        EXPECT_EQ(pspViolations(r.out[0], H264(2, TitleOfSource(source))), QStringList());
        // The frame at 1.5 s falls inside both the file's cue and the first 2 s that are
        // converted.
        shown[options.join(' ')] = toolFrameGray(r.out[0], 1.5, 480, 272);
    }
    // Counts the pixels that differ by more than 40 grey levels, over the shorter of the two
    // pictures.
    const auto changed = [&](const QString &a, const QString &b) {
        int n = 0;
        for (size_t i = 0; i < shown[a].size() && i < shown[b].size(); ++i)
            n += std::abs(int(shown[a][i]) - int(shown[b][i])) > 40;
        return n;
    };
    EXPECT_GT(changed("", "--subtitles none"), 300) << "the English subtitles were not burned in";
    EXPECT_GT(changed("--subtitles " + file, "--subtitles none"), 300) << "the file was not burned in";
}

// The upload needs no engine: the safe copy into the folder the name's prefix selects.
TEST_F(RealCli, UploadCopiesIntoThePspFoldersAndNeverCreatesOne)
{
    // Only the H.264 folder exists on this PSP.
    ASSERT_TRUE(QDir(root.path()).mkpath("psp/MP_ROOT/100ANV01"));
    const auto make = [&](const QString &name, const QByteArray &bytes) {
        QFile file(Out() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // A 3 MiB film is copied through more than a single small write.
    make("MAQ70001.MP4", QByteArray(3 << 20, 'v'));
    make("MAQ70001.THM", "thumbnail");
    make("M4V70002.MP4", "mpeg-4");
    const QString psp = root.path() + "/psp/";

    // Three cases: an H.264 file with its thumbnail, an MPEG-4 file whose folder is missing, and a
    // source that does not exist.
    const CliResult r = Run({"upload", "--to", psp, Out() + "MAQ70001.MP4", Out() + "M4V70002.MP4", Out() + "MAQ70009.MP4"});

    // One file was copied and two failed, so the status is 1.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringList{psp + "MP_ROOT/100ANV01/MAQ70001.MP4"});
    EXPECT_EQ(fileBytes(psp + "MP_ROOT/100ANV01/MAQ70001.MP4"), fileBytes(Out() + "MAQ70001.MP4"));
    EXPECT_EQ(fileBytes(psp + "MP_ROOT/100ANV01/MAQ70001.THM"), QByteArray("thumbnail"));
    EXPECT_TRUE(r.err.contains("pocketreel-cli: Cannot create file " + psp + "MP_ROOT/100MNV01/M4V70002.MP4\n"))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("pocketreel-cli: Can not find srcfile : " + Out() + "MAQ70009.MP4\n"))
        << r.err.toStdString();
    EXPECT_EQ(QDir(psp + "MP_ROOT/100ANV01").entryList(QDir::Files), (QStringList{"MAQ70001.MP4", "MAQ70001.THM"}));
    // The failed MPEG-4 copy must not have made its folder.
    EXPECT_FALSE(QFile::exists(psp + "MP_ROOT/100MNV01"));
}

// Files that need more than the PSP's free space are refused before anything is copied, with
// both figures.
TEST_F(RealCli, AnUploadLargerThanThePspsFreeSpaceIsRefusedBeforeCopying)
{
    // A small file system can only be mounted in a private mount namespace; without one the test
    // is skipped.
    if (const std::string why = EnterPrivateMountNamespace(); !why.empty())
        GTEST_SKIP() << why;
    const QString psp = root.path() + "/psp/";
    ASSERT_TRUE(QDir().mkpath(psp));
    // A 2 MiB tmpfs stands in for the PSP's memory card.
    const SmallTmpfs small(psp, 2 * 1024 * 1024);
    if (!small.Failure().empty())
        GTEST_SKIP() << small.Failure();
    ASSERT_TRUE(QDir().mkpath(psp + "MP_ROOT/100ANV01"));
    // The files together need about 3.5 MB, more than is free.
    for (const auto &[name, size] : {std::pair{"MAQ70001.MP4", 3500 * 1000}, std::pair{"MAQ70002.MP4", 100}}) {
        QFile file(Out() + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'v'));
    }

    const CliResult r = Run({"upload", "--to", psp, Out() + "MAQ70001.MP4", Out() + "MAQ70002.MP4"});

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringList());
    EXPECT_EQ(r.err, "pocketreel-cli: Not enough space on the PSP: the upload needs 4 MB, 2 MB free.\n");
    // Hidden files are listed too, so that no partial copy is missed.
    EXPECT_EQ(QDir(psp + "MP_ROOT/100ANV01").entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Ctrl-C during a large file's upload stops it within a block: nothing of it is left on the PSP
// and the exit status says that a signal ended the run. The command's standard error is a pipe
// the test keeps full, so the command waits in its first progress line, one block into the copy,
// until the signal has been sent.
TEST_F(RealCli, CtrlCStopsAnUploadWithinABlock)
{
    ASSERT_TRUE(QDir(root.path()).mkpath("psp/MP_ROOT/100ANV01"));
    {
        QFile film(Out() + "MAQ70001.MP4");
        ASSERT_TRUE(film.open(QIODevice::WriteOnly));
        // resize makes a 64 MiB file without writing its bytes.
        ASSERT_TRUE(film.resize(qint64(64) << 20));
    }
    const QString destination = root.path() + "/psp/MP_ROOT/100ANV01/MAQ70001.MP4";

    int err[2];
    // The read end is close-on-exec, so the child does not inherit it; dup2 onto fd 2 gives the
    // child a write end without that flag.
    ASSERT_EQ(::pipe2(err, O_CLOEXEC), 0);
    ::fcntl(err[1], F_SETPIPE_SZ, 4096);
    ::fcntl(err[1], F_SETFL, O_NONBLOCK);
    const QByteArray filler(4096, ' ');
    while (::write(err[1], filler.constData(), size_t(filler.size())) > 0) {
    }
    ::fcntl(err[1], F_SETFL, 0);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Standard output is discarded; only standard error is the full pipe.
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, err[1], 2);
    const QByteArray program = QFile::encodeName(App() + "pocketreel-cli");
    const QByteArray to = QFile::encodeName(root.path() + "/psp/");
    const QByteArray film = QFile::encodeName(Out() + "MAQ70001.MP4");
    const QByteArray home = "HOME=" + QFile::encodeName(root.path() + "/home");
    char *argv[] = {const_cast<char *>(program.constData()), const_cast<char *>("upload"), const_cast<char *>("--to"),
                    const_cast<char *>(to.constData()), const_cast<char *>(film.constData()), nullptr};
    // The child gets only HOME, the private home folder.
    char *envp[] = {const_cast<char *>(home.constData()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.constData(), &files, nullptr, argv, envp);
    posix_spawn_file_actions_destroy(&files);
    ::close(err[1]);
    ASSERT_EQ(spawned, 0);

    // A non-empty partial file shows that the copy is one block in and that the command is now
    // waiting in its progress line.
    const bool oneBlockIn = QTest::qWaitFor([&] { return QFileInfo(destination + ".part").size() > 0; }, 10000);
    ::kill(pid, SIGINT);
    char drain[4096];
    // Draining unblocks the child's pending write, so it can notice the signal, remove its partial
    // file and exit.
    while (::read(err[0], drain, sizeof drain) > 0) {
    }
    ::close(err[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    EXPECT_TRUE(oneBlockIn);
    // The command line exits normally with 130 and is not killed by the signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    // Neither the film nor its partial file is left on the PSP.
    EXPECT_EQ(QDir(root.path() + "/psp/MP_ROOT/100ANV01").entryList(QDir::Files), QStringList());
}
