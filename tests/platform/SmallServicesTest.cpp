/*
 * Tests small platform services. Most of the tests cover SingleInstance, which tries a list of
 * lock paths in order and reports Held, HeldByAnotherInstance or NoLock. These tests check that a
 * stale lock is taken over and unusable folders are skipped. They also check how DefaultLockPaths
 * picks and secures folders from XDG_RUNTIME_DIR, XDG_CACHE_HOME and TMPDIR. ScopedEnvironment
 * sets those variables only for a bounded scope. The remaining tests cover floating-point trap
 * masking, the executable's folder and the conversion of program file filters into Qt name
 * filters.
 */
#include "platform/AppFolder.h"
#include "platform/DialogFilter.h"
#include "platform/FloatingPoint.h"
#include "platform/SingleInstance.h"
#include "QtPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cfenv>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <unistd.h>

namespace {
using Claim = SingleInstance::Claim;

// A lock written by a process that has since ended.
void writeLockOfAnEndedProcess(const QString &path)
{
    QProcess ended;
    // A real child that exits at once gives a process number that was in use and is now ended.
    ended.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 deadPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock holds three lines: the process number, the program name and the host name. The
    // planted lock further down uses the same layout.
    lock.write(QByteArray::number(deadPid) + "\npocketreel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
}
}

TEST(PlatformSingleInstance, SecondHolderIsRefusedUntilTheFirstGoes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PocketReel.lock"));
    auto first = std::make_unique<SingleInstance>(QStringList{path});
    ASSERT_EQ(first->TryAcquire(), Claim::Held);
    EXPECT_EQ(first->TryAcquire(), Claim::Held); // holding it already counts
    EXPECT_EQ(first->LockPath(), path);

    SingleInstance second({path});
    EXPECT_EQ(second.TryAcquire(), Claim::HeldByAnotherInstance);
    // An instance that was refused holds no lock path.
    EXPECT_TRUE(second.LockPath().isEmpty());
    // A lock file under another name is a separate claim and is not contended.
    SingleInstance otherProduct({dir.filePath(QStringLiteral("OtherTool.lock"))});
    EXPECT_EQ(otherProduct.TryAcquire(), Claim::Held);

    // Destroying the holder releases the lock, so the refused instance succeeds when it tries
    // again.
    first.reset();
    EXPECT_EQ(second.TryAcquire(), Claim::Held);
}

TEST(PlatformSingleInstance, LockOfADeadProcessIsTakenOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PocketReel.lock"));
    writeLockOfAnEndedProcess(path);
    SingleInstance instance({path});
    EXPECT_EQ(instance.TryAcquire(), Claim::Held);
}

// A folder that cannot hold the lock is no sign of another instance: the next place is tried,
// and only a live holder there refuses the start.
TEST(PlatformSingleInstance, FolderThatCannotHoldTheLockFallsBackToTheNext)
{
    QTemporaryDir dir;
    QFile regular(dir.filePath(QStringLiteral("a file")));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    const QString fallback = dir.filePath(QStringLiteral("fallback/PocketReel-0.lock"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("fallback")));
    // Three ways a folder cannot hold a lock: its parent folder is missing, its parent is a
    // regular file, or it sits under /proc, where no file can be created.
    const QString unusable[] = {
        dir.filePath(QStringLiteral("missing/PocketReel.lock")),
        dir.filePath(QStringLiteral("a file/PocketReel.lock")),
        QStringLiteral("/proc/PocketReel.lock"),
    };
    for (const QString &first : unusable) {
        SCOPED_TRACE(first.toStdString());
        SingleInstance instance({first, fallback});
        ASSERT_EQ(instance.TryAcquire(), Claim::Held);
        EXPECT_EQ(instance.LockPath(), fallback);

        // The first path is still unusable for this instance, so it reaches the fallback, finds a
        // live holder there and is refused.
        SingleInstance second({first, fallback});
        EXPECT_EQ(second.TryAcquire(), Claim::HeldByAnotherInstance);
    }
}

TEST(PlatformSingleInstance, NoPlaceForTheLockIsNoReasonToRefuse)
{
    QTemporaryDir dir;
    const QStringList paths{dir.filePath(QStringLiteral("missing/PocketReel.lock")),
                            QStringLiteral("/proc/PocketReel-0.lock")};
    // When no candidate works, the result is NoLock rather than a refusal, and FailureReport names
    // every path that was tried. An empty list also gives NoLock.
    SingleInstance instance(paths);
    EXPECT_EQ(instance.TryAcquire(), Claim::NoLock);
    EXPECT_TRUE(instance.LockPath().isEmpty());
    for (const QString &path : paths)
        EXPECT_TRUE(instance.FailureReport().contains(path)) << instance.FailureReport().toStdString();

    EXPECT_EQ(SingleInstance({}).TryAcquire(), Claim::NoLock);
}

namespace {

// Sets the environment variables for the lifetime of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char *, QString>> values)
    {
        for (const auto &[name, value] : values) {
            // Each variable's old value, and whether it was set at all, is saved before it is
            // overwritten. The names are kept as pointers, so they must outlive the object; the
            // callers pass string literals.
            saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, QFile::encodeName(value));
        }
    }
    ~ScopedEnvironment()
    {
        for (const Saved &s : saved_)
            s.wasSet ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }

private:
    struct Saved {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    QList<Saved> saved_;
};

// A folder of the user's alone: owned by the user, writable by nobody else.
bool OnlyTheUserCanWrite(const QString &folder)
{
    const QFileInfo info(folder);
    // Only the group and other write bits are tested; the owner's own bits do not matter.
    return info.isDir() && info.ownerId() == getuid()
        && (info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)) == QFileDevice::Permissions();
}

} // namespace

TEST(PlatformSingleInstance, RuntimeFolderFirstThenAPrivateFolderInTheCache)
{
    QTemporaryDir runtime, cache, temp;
    // The runtime folder is set to owner-only access.
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString own = cache.filePath(QStringLiteral("PocketReel"));
    // The variables are set only for the duration of each DefaultLockPaths call, so every call
    // below sees the same environment.
    const auto paths = [&] {
        const ScopedEnvironment environment{
            {"XDG_RUNTIME_DIR", runtime.path()}, {"XDG_CACHE_HOME", cache.path()}, {"TMPDIR", temp.path()}};
        return SingleInstance::DefaultLockPaths(QStringLiteral("PocketReel"));
    };
    const QString inRuntime = runtime.filePath(QStringLiteral("PocketReel.lock"));

    // The runtime lock comes first and the private cache folder second; nothing in TMPDIR is
    // offered.
    EXPECT_EQ(paths(), QStringList({inRuntime, own + QStringLiteral("/PocketReel.lock")}));
    // The folder is made for the user alone, and made so again when others may write to it.
    EXPECT_TRUE(OnlyTheUserCanWrite(own));
    // Group and other write bits are added so that the next call has to tighten the folder again.
    ASSERT_TRUE(QFile::setPermissions(own, QFile::permissions(own) | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    EXPECT_EQ(paths().size(), 2);
    EXPECT_TRUE(OnlyTheUserCanWrite(own));

    // One that another user owns is left out.
    if (getuid() == 65534 || ::chown(QFile::encodeName(own).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "cannot give the folder to another user";
    // Once another user owns the cache folder, only the runtime lock remains.
    EXPECT_EQ(paths(), QStringList{inRuntime});
}

// Any user can write a lock file into the temporary folder under the name this user's lock once
// had there, with the number of a process that runs: the start must not care. Without a usable
// runtime folder the lock goes to a folder of the user's alone.
TEST(PlatformSingleInstance, ALockFileInTheSharedTemporaryFolderCannotBlockTheStart)
{
    QTemporaryDir cache, temp;
    // The planted file uses this user's number in its name and names a running process.
    const QString planted = temp.filePath(QStringLiteral("PocketReel-%1.lock").arg(getuid()));
    const QByteArray running = "1\npocketreel\n" + QSysInfo::machineHostName().toUtf8() + "\n";  // init
    QFile lock(planted);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(running);
    lock.close();
    QFile regular(temp.filePath(QStringLiteral("a file")));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    // XDG_RUNTIME_DIR points below a regular file, so no runtime folder can be used.
    const ScopedEnvironment environment{{"XDG_RUNTIME_DIR", temp.filePath(QStringLiteral("a file/runtime"))},
                                        {"XDG_CACHE_HOME", cache.path()},
                                        {"TMPDIR", temp.path()}};

    const QStringList paths = SingleInstance::DefaultLockPaths(QStringLiteral("PocketReel"));
    SingleInstance instance(paths);
    ASSERT_EQ(instance.TryAcquire(), Claim::Held);
    EXPECT_FALSE(paths.contains(planted)) << paths.join(u' ').toStdString();
    for (const QString &path : paths)
        EXPECT_TRUE(OnlyTheUserCanWrite(QFileInfo(path).path())) << path.toStdString();
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    // The planted lock is neither used nor rewritten.
    EXPECT_EQ(lock.readAll(), running);
}

TEST(PlatformFloatingPoint, MaskingLeavesNoTrapEnabled)
{
    feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    MaskFloatingPointExceptions();
    EXPECT_EQ(fegetexcept(), 0);
    volatile double zero = 0.0;
    // Using volatile keeps the divisions at run time. With traps masked, they give infinity and
    // NaN instead of a signal.
    EXPECT_TRUE(std::isinf(1.0 / zero));
    EXPECT_TRUE(std::isnan(zero / zero));
}

TEST(PlatformAppFolder, IsTheFolderOfThisExecutable)
{
    const QString folder = ExecutableFolder();
    // The folder ends with a slash and is the absolute folder of the running executable.
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    EXPECT_EQ(folder, QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/'));
}

TEST(PlatformDialogFilter, ProgramFiltersBecomeQtNameFilters)
{
    // Program filters alternate description and masks, separated by "|". Semicolons between masks
    // become spaces, and stray spaces are dropped. A description with no mask part, or an empty
    // mask part, gives no filter. When the description's parentheses list the same masks, ignoring
    // case and order, as in "Clips ( *.mkv *.AVI )", only the mask part's list is kept. Any other
    // parentheses stay in the description.
    const struct {
        const char *program;
        QStringList qt;
    } cases[] = {
        {"", {}},
        // A description that already shows its masks keeps one list, the one Qt reads.
        {"PSP THM (*.THM)|*.THM|JPG (*.jpg)|*.jpg|BMP (*.bmp)|*.bmp", {"PSP THM (*.THM)", "JPG (*.jpg)", "BMP (*.bmp)"}},
        {"Video Files (*.avi;*.mp4;*.mkv)|*.avi;*.mp4;*.mkv|All Files (*.*)|*.*",
         {"Video Files (*.avi *.mp4 *.mkv)", "All Files (*.*)"}},
        {"Clips ( *.mkv *.AVI )|*.avi;*.mkv", {"Clips (*.avi *.mkv)"}},
        // Other words in parentheses are the description's own.
        {"Video (PSP)|*.mp4", {"Video (PSP) (*.mp4)"}},
        {"Some (*.avi)|*.avi;*.mkv", {"Some (*.avi) (*.avi *.mkv)"}},
        {"Video files|*.avi;*.mp4; *.mkv|All files|*.*", {"Video files (*.avi *.mp4 *.mkv)", "All files (*.*)"}},
        {"Dangling description", {}},
        {"Videos|*.avi|No masks|", {"Videos (*.avi)"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QtNameFilters(QLatin1String(c.program)), c.qt) << c.program;
}
