/*
 * Tests CopyFileSafely, which copies a file block by block under the destination name with ".part"
 * appended and only then puts it in place under its final name. The fixture provides a temporary
 * folder with "out" and "psp" subfolders standing for the output disk and the player's memory
 * stick. The tests check the progress reported after each block, copies across file systems, links
 * or stale parts at the temporary name, copying a file onto itself, the failure messages with
 * their paths and system reasons, a vanished folder, a full device, a failing folder flush and a
 * stop request. After each failure they check that the older destination is unharmed and no part
 * is left.
 */
#include "core/conversion/SafeCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "QtPrinting.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The i / 251 term shifts the sequence, so blocks whose sizes are multiples of 256 are not
// identical, and a block written at the wrong offset fails the comparison.
QByteArray Pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as "<missing>", so an absent destination never equals the
// expected content, not even empty content.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Hidden and system entries are listed too, so a leftover ".part" file or a link to nothing counts
// as something left behind.
QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class SafeCopying : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("out");
        QDir(dir.path()).mkpath("psp");
    }
    QString Out(const QString &name) const { return dir.path() + "/out/" + name; }
    QString Psp(const QString &name = {}) const { return dir.path() + "/psp/" + name; }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SafeCopying, CopiesBlockByBlockOverAnExistingFileAndLeavesNothingElse)
{
    const QByteArray content = Pattern(10);
    ASSERT_TRUE(Write(Out("MAQ70001.MP4"), content));
    ASSERT_TRUE(Write(Psp("MAQ70001.MP4"), "an older, longer copy of the film"));
    QList<QPair<qint64, qint64>> progress;

    // With 4-byte blocks a 10-byte file reports 4, 8 and then the short last block at 10, always
    // against the source's total of 10.
    const auto failure = CopyFileSafely(Out("MAQ70001.MP4"), Psp("MAQ70001.MP4"),
                                        [&](qint64 copied, qint64 total) { progress.append({copied, total}); }, 4);
    EXPECT_FALSE(failure.has_value()) << qPrintable(failure.value_or(QString()));
    EXPECT_EQ(Read(Psp("MAQ70001.MP4")), content);
    EXPECT_EQ(Read(Out("MAQ70001.MP4")), content);
    // Only the final name remains: the longer older copy was replaced in full and no ".part" is
    // left beside it.
    EXPECT_EQ(Entries(Psp()), QStringList{"MAQ70001.MP4"});
    EXPECT_EQ(progress, (QList<QPair<qint64, qint64>>{{4, 10}, {8, 10}, {10, 10}}));

    // An empty source still yields an empty destination file rather than none.
    ASSERT_TRUE(Write(Out("EMPTY.MP4"), {}));
    progress.clear();
    EXPECT_FALSE(CopyFileSafely(Out("EMPTY.MP4"), Psp("EMPTY.MP4"), [&](qint64 c, qint64 t) { progress.append({c, t}); }));
    EXPECT_EQ(QFile(Psp("EMPTY.MP4")).size(), 0);
    EXPECT_TRUE(QFile::exists(Psp("EMPTY.MP4")));
}

// The kernel copies within one file system; between two (the output folder's disk and the PSP's
// memory stick) the bytes go through a buffer.
TEST_F(SafeCopying, CopiesAcrossFileSystems)
{
    // The test skips unless /dev/shm is writable and lies on a different device (st_dev) from the
    // temporary folder.
    QTemporaryDir other(QStringLiteral("/dev/shm/safe-copy-XXXXXX"));
    struct stat here {}, there {};
    if (!other.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &here) != 0
        || ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system in /dev/shm";
    const QByteArray content = Pattern(300000);
    ASSERT_TRUE(Write(Out("M4V70002.MP4"), content));
    int blocks = 0;
    EXPECT_FALSE(CopyFileSafely(Out("M4V70002.MP4"), other.filePath("M4V70002.MP4"), [&](qint64, qint64) { ++blocks; },
                                100000));
    EXPECT_EQ(Read(other.filePath("M4V70002.MP4")), content);
    // 300000 bytes in 100000-byte blocks make exactly three progress calls.
    EXPECT_EQ(blocks, 3);
    EXPECT_EQ(Entries(other.path()), QStringList{"M4V70002.MP4"});
}

// The upload folder can be any folder: a link planted at the temporary name must not lead the
// copy into another file, and a part left by a crash is simply replaced.
TEST_F(SafeCopying, ALinkOrAStalePartAtTheTemporaryNameIsReplacedNotWrittenThrough)
{
    // 437 KiB in 64 KiB blocks ends on a short block of 53 KiB.
    const QByteArray content = Pattern(437 * 1024);
    ASSERT_TRUE(Write(Out("MAQ70001.MP4"), content));
    ASSERT_TRUE(Write(Out("kept.txt"), "nine byte"));
    const struct {
        const char *what;
        std::function<bool(const QString &part)> place;
    } places[] = {
        {"a link to another file", [&](const QString &part) { return QFile::link(Out("kept.txt"), part); }},
        {"a link to no file", [&](const QString &part) { return QFile::link(Out("nothing.txt"), part); }},
        {"a stale part of an earlier crash", [](const QString &part) { return Write(part, "half a film"); }},
    };
    for (const auto &place : places) {
        SCOPED_TRACE(place.what);
        QFile::remove(Psp("MAQ70001.MP4"));
        // The link or stale file goes at the destination name plus ".part", where the copy writes
        // first.
        ASSERT_TRUE(place.place(Psp("MAQ70001.MP4.part")));
        const auto failure = CopyFileSafely(Out("MAQ70001.MP4"), Psp("MAQ70001.MP4"), {}, 64 * 1024);
        EXPECT_FALSE(failure.has_value()) << qPrintable(failure.value_or(QString()));
        EXPECT_EQ(Read(Psp("MAQ70001.MP4")), content);
        EXPECT_EQ(Entries(Psp()), QStringList{"MAQ70001.MP4"});
        // The link's target keeps its nine bytes and the dangling link's target is never created,
        // so the copy replaced the link instead of writing through it.
        EXPECT_EQ(Read(Out("kept.txt")), "nine byte");
        EXPECT_FALSE(QFileInfo::exists(Out("nothing.txt")));
    }
}

TEST_F(SafeCopying, AFileCopiedOntoItselfIsLeftAlone)
{
    const QByteArray content = Pattern(5000);
    ASSERT_TRUE(Write(Out("MAQ70001.MP4"), content));
    EXPECT_FALSE(CopyFileSafely(Out("MAQ70001.MP4"), Out("MAQ70001.MP4"), {}, 1000));
    // The "psp/../out" path reaches the same file by another route; it is still recognised, left
    // intact and reported as no failure.
    EXPECT_FALSE(CopyFileSafely(Out("MAQ70001.MP4"), dir.path() + "/psp/../out/MAQ70001.MP4", {}, 1000));
    EXPECT_EQ(Read(Out("MAQ70001.MP4")), content);
    EXPECT_EQ(Entries(dir.path() + "/out"), QStringList{"MAQ70001.MP4"});
}

TEST_F(SafeCopying, OpenAndCreateFailuresNameThePath)
{
    ASSERT_TRUE(Write(Out("MAQ70001.MP4"), Pattern(100)));
    // A missing source and a folder given as the source both fail with the open message naming the
    // source.
    EXPECT_EQ(CopyFileSafely(Out("MISSING.MP4"), Psp("MISSING.MP4")), "Cannot open file " + Out("MISSING.MP4"));
    EXPECT_EQ(CopyFileSafely(dir.path() + "/out", Psp("FOLDER.MP4")), "Cannot open file " + dir.path() + "/out");
    const QString noFolder = dir.path() + "/psp/MP_ROOT/100ANV01/MAQ70001.MP4";
    // A destination whose folders do not exist fails with the create message, and nothing is
    // written into "psp".
    EXPECT_EQ(CopyFileSafely(Out("MAQ70001.MP4"), noFolder), "Cannot create file " + noFolder);
    EXPECT_EQ(Entries(Psp()), QStringList());
}

// An unplug and a plug-in mid-copy: the folder the copy writes into is gone, and the fresh one
// must not receive a truncated file.
TEST_F(SafeCopying, AFolderThatVanishesMidCopyGetsNoPartOfTheFile)
{
    ASSERT_TRUE(Write(Out("MAQ70001.MP4"), Pattern(64 * 1024)));
    int blocks = 0;
    const auto failure = CopyFileSafely(
        Out("MAQ70001.MP4"), Psp("MAQ70001.MP4"),
        [&](qint64, qint64) {
            // After the second block the destination folder is removed and made anew, so the part
            // being written is gone with the old folder.
            if (++blocks == 2) {
                QDir(Psp()).removeRecursively();
                QDir().mkpath(Psp());
            }
        },
        4096);
    // The failure names the final destination with the system's reason, and the new folder stays
    // empty.
    EXPECT_EQ(failure, "Cannot create file " + Psp("MAQ70001.MP4") + ": No such file or directory");
    EXPECT_EQ(Entries(Psp()), QStringList());
    EXPECT_EQ(Read(Out("MAQ70001.MP4")), Pattern(64 * 1024));
}

namespace {

// Runs a copy onto a full device in a child process: a 64 KiB tmpfs in a private mount namespace
// where the machine allows it, else a file size limit. The child reports what went wrong.
std::string CopyOntoAFullDevice(const QString &source, const QString &device)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    // The child ends with _exit after writing its findings to the pipe, so the parent's test state
    // and objects are not torn down a second time in the child.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string problem;
        QString reason = QStringLiteral("No space left on device");
        // The new mount namespace and the recursive private remount keep the 64 KiB tmpfs from
        // appearing in the parent's view of the folder; without the needed rights this fails and
        // the size limit is used instead.
        const bool tmpfs = ::unshare(CLONE_NEWNS) == 0
            && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::mount("tmpfs", QFile::encodeName(device).constData(), "tmpfs", 0, "size=64k") == 0;
        if (!tmpfs) {
            // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG, "File too large",
            // instead of killing the child.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64 * 1024, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            reason = QStringLiteral("File too large");
        }
        const QString destination = device + "/MAQ70001.MP4";
        // The 25-byte older copy fits within 64 KiB, while the 1 MiB source given below cannot.
        if (!Write(destination, "the film copied last week"))
            problem = "cannot place the older copy";
        const auto failure = CopyFileSafely(source, destination, {}, 16 * 1024);
        // The message must name the destination and the reason matching the device used, and
        // afterwards only the older copy, with its bytes intact, may remain.
        if (failure != "Cannot write file " + destination + ": " + reason)
            problem += " message: " + failure.value_or("<none>").toStdString();
        if (Entries(device) != QStringList{"MAQ70001.MP4"})
            problem += " left: " + Entries(device).join(' ').toStdString();
        if (Read(destination) != "the film copied last week")
            problem += " the older copy was harmed";
        [[maybe_unused]] const ssize_t written = ::write(channel[1], problem.data(), problem.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string problem;
    char buffer[512];
    // Reading until end of file collects everything the child wrote; the end comes once the child
    // exits and its write end closes.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, size_t(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal adds to the problem, so an empty result means every check in the
    // child passed.
    if (!WIFEXITED(status))
        problem += " the child process did not end normally";
    return problem;
}

} // namespace

TEST_F(SafeCopying, AFullDeviceFailsWithTheSystemsReasonAndKeepsTheOlderCopy)
{
    ASSERT_TRUE(Write(Out("MAQ70001.MP4"), Pattern(1024 * 1024)));
    // chopped(1) drops Psp's trailing slash, since the child appends "/MAQ70001.MP4" itself.
    EXPECT_EQ(CopyOntoAFullDevice(Out("MAQ70001.MP4"), Psp().chopped(1)), "");
}

// On a FAT memory stick the folder's flush is what writes the renamed entry: when it fails, the
// file may not be there once the stick is pulled. A file system that cannot flush folders at all
// (EINVAL) keeps the name anyway.
TEST_F(SafeCopying, AFolderThatCannotBeFlushedFailsTheCopy)
{
    // A static lets the lambda below, which captures nothing, read each case's error.
    static int flushError = 0;
    const struct {
        int error;
        const char *failure;
    } cases[] = {
        {EIO, "Input/output error"},
        {ENOSPC, "No space left on device"},
        {EINVAL, nullptr},
    };
    ASSERT_TRUE(Write(Out("MAQ70001.MP4"), Pattern(5000)));
    for (const auto &c : cases) {
        flushError = c.error;
        CopyControl control;
        control.flushFolder = [](int) {
            errno = flushError;
            return -1;
        };
        const auto failure = CopyFileSafely(Out("MAQ70001.MP4"), Psp("MAQ70001.MP4"), {}, 1000, control);
        if (c.failure)
            EXPECT_EQ(failure, "Cannot create file " + Psp("MAQ70001.MP4") + ": " + c.failure);
        else
            EXPECT_EQ(failure, std::nullopt);
    }
}

// Asked to stop, the copy ends within a block and leaves the destination as it was.
TEST_F(SafeCopying, AStoppedCopyLeavesNothingBehind)
{
    ASSERT_TRUE(Write(Out("MAQ70001.MP4"), Pattern(64 * 1024)));
    ASSERT_TRUE(Write(Out("MAQ70002.MP4"), Pattern(64 * 1024)));
    ASSERT_TRUE(Write(Psp("MAQ70002.MP4"), "the copy uploaded last week"));
    for (const QString name : {QStringLiteral("MAQ70001.MP4"), QStringLiteral("MAQ70002.MP4")}) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray before = Read(Psp(name));
        int blocks = 0;
        CopyControl control;
        // The stop is asked for once two blocks are done, and exactly two progress calls show no
        // third block was written.
        control.stopRequested = [&] { return blocks >= 2; };
        const auto failure = CopyFileSafely(Out(name), Psp(name), [&](qint64, qint64) { ++blocks; }, 4096, control);
        EXPECT_EQ(failure, "Stopped: " + Psp(name) + " was not written");
        EXPECT_EQ(blocks, 2);
        // For MAQ70001 the destination stays missing and for MAQ70002 the older copy stays as it
        // was, and in both cases no part is left.
        EXPECT_EQ(Read(Psp(name)), before);
        EXPECT_FALSE(QFile::exists(Psp(name + ".part")));
    }
}
