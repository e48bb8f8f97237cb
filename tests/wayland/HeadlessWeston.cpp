/*
 * Runs a Weston compositor, and with a seat an Xvfb under it, as child processes of the test. The
 * constructor writes weston.ini into the private runtime folder, starts Xvfb when asked, spawns
 * weston with a filtered environment and its output in a log file, then polls until the socket
 * appears. pid_ and displayPid_ hold the children; stop() ends both, from the destructor or when
 * the start takes too long. Start failures are kept through fail() instead of thrown, and
 * running() then reports false. Pointer actions go through xdotool on display_, and screenshots
 * through weston-screenshooter.
 */
#include "HeadlessWeston.h"

#include "ToolRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// How long the constructor waits for the socket to appear.
constexpr int StartTimeoutMs = 15000;
constexpr int StopTimeoutMs = 5000;

// The last 600 bytes of the trimmed log, for failure messages; empty when the log cannot be read.
QString logTail(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll().trimmed();
    return QString::fromLocal8Bit(text.right(600));
}

// A nonblocking waitpid retried on EINTR: 0 means still running; a failed waitpid also counts as
// ended, so callers stop waiting instead of polling forever.
bool ended(pid_t pid, int *status)
{
    pid_t result;
    while ((result = waitpid(pid, status, WNOHANG)) < 0 && errno == EINTR) {
    }
    return result == pid || result < 0;
}

// Ends a process the suite started: asked first, then killed after StopTimeoutMs.
void stopProcess(pid_t &pid)
{
    // -1 means never started or already stopped, so a second stop() does nothing.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    QElapsedTimer waited;
    waited.start();
    int status = 0;
    while (!ended(pid, &status)) {
        if (waited.elapsed() > StopTimeoutMs) {
            // After StopTimeoutMs the process is killed and then waited for without WNOHANG, so it
            // is reaped before the pid is dropped.
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        QThread::msleep(20);
    }
    // Reset so running() reports false.
    pid = -1;
}

} // namespace

// The default Setup: a 1400 x 900 output at scale 1, with no seat.
HeadlessWeston::HeadlessWeston() : HeadlessWeston(Setup())
{
}

HeadlessWeston::HeadlessWeston(const Setup &setup)
{
    // Either failure stops before any process is started.
    if (!runtime_.isValid() || chmod(QFile::encodeName(runtime_.path()).constData(), 0700) != 0) {
        fail(QStringLiteral("no runtime folder could be made"));
        return;
    }
    const QString config = runtime_.filePath(QStringLiteral("weston.ini"));
    QFile ini(config);
    // Background is written as eight hex digits, alpha included: 0xFF204060 becomes "ff204060";
    // only a write error counts as failure.
    if (!ini.open(QIODevice::WriteOnly)
        || ini.write(QStringLiteral("[core]\nidle-time=0\n[shell]\nbackground-color=0x%1\npanel-position=none\n"
                                    "locking=false\nanimation=none\nclose-animation=none\nstartup-animation=none\n"
                                    "focus-animation=none\n")
                         .arg(Background, 8, 16, QLatin1Char('0'))
                         .toLatin1())
               < 0) {
        fail(QStringLiteral("cannot write %1").arg(config));
        return;
    }
    ini.close();

    // Xvfb must be up first, since its display name goes into weston's environment below.
    if (setup.seat && !startDisplay())
        return;
    // The headless backend's size is the output's screen pixels, the X11 backend's its window pixels.
    const QSize size = setup.seat ? setup.output : setup.output * setup.scale;
    // argv points into these strings, so words must stay alive until the spawn.
    std::vector<std::string> words = {
        "weston", setup.seat ? "--backend=x11-backend.so" : "--backend=headless-backend.so", "--use-pixman",
        "--debug", "--socket=" + socketName().toStdString(), "--scale=" + std::to_string(setup.scale),
        "--width=" + std::to_string(size.width()), "--height=" + std::to_string(size.height()),
        "--config=" + config.toStdString()};
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    // The inherited XDG_RUNTIME_DIR, WAYLAND_DISPLAY and DISPLAY are dropped (16 and 8 are the
    // lengths of those prefixes), so weston uses the suite's runtime folder and only the Xvfb
    // display set below.
    for (char **entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "XDG_RUNTIME_DIR=", 16) != 0 && std::strncmp(*entry, "WAYLAND_DISPLAY=", 16) != 0
            && std::strncmp(*entry, "DISPLAY=", 8) != 0)
            variables.emplace_back(*entry);
    variables.push_back("XDG_RUNTIME_DIR=" + runtime_.path().toStdString());
    if (!display_.isEmpty())
        variables.push_back("DISPLAY=" + display_.toStdString());
    std::vector<char *> env;
    for (std::string &variable : variables)
        env.push_back(variable.data());
    env.push_back(nullptr);

    const QString log = runtime_.filePath(QStringLiteral("weston.log"));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input comes from /dev/null; standard output and error both go to weston.log, which logTail()
    // reads when the start fails.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, QFile::encodeName(log).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    // posix_spawnp searches PATH and returns an error number instead of setting errno, hence
    // strerror(spawned).
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        fail(QStringLiteral("weston cannot be started: %1").arg(QString::fromLocal8Bit(strerror(spawned))));
        return;
    }
    // Set only after a successful spawn, so running() follows a started process.
    pid_ = pid;

    // Weston makes this socket once it takes clients; its appearance is the sign that the start is
    // done.
    const QString socket = QDir(runtime_.path()).filePath(socketName());
    QElapsedTimer waited;
    waited.start();
    int status = 0;
    while (!QFile::exists(socket)) {
        // Weston already exited and ended() reaped it, so the pid is cleared rather than stopped.
        if (ended(pid_, &status)) {
            pid_ = -1;
            fail(QStringLiteral("weston ended at its start: %1").arg(logTail(log)));
            return;
        }
        if (waited.elapsed() > StartTimeoutMs) {
            // stop() ends weston and any Xvfb, so running() is false when the failure is reported.
            stop();
            fail(QStringLiteral("weston made no socket within %1 s: %2").arg(StartTimeoutMs / 1000).arg(logTail(log)));
            return;
        }
        QThread::msleep(20);
    }
}

HeadlessWeston::~HeadlessWeston()
{
    stop();
}

// An Xvfb on a display number it picks itself, told back through a pipe (-displayfd).
bool HeadlessWeston::startDisplay()
{
    int told[2];
    if (pipe(told) != 0) {
        fail(QStringLiteral("no pipe for Xvfb"));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The read end may itself be descriptor 3: closed before the write end takes that place.
    posix_spawn_file_actions_addclose(&actions, told[0]);
    posix_spawn_file_actions_adddup2(&actions, told[1], 3);
    char *argv[] = {const_cast<char *>("Xvfb"), const_cast<char *>("-displayfd"), const_cast<char *>("3"),
                    const_cast<char *>("-nolisten"), const_cast<char *>("tcp"), const_cast<char *>("-screen"),
                    const_cast<char *>("0"), const_cast<char *>("3840x2400x24"), nullptr};
    const int spawned = posix_spawnp(&displayPid_, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the write end, so read() sees end of file if Xvfb exits
    // without naming a display.
    close(told[1]);
    QByteArray number;
    char byte = 0;
    // Xvfb writes the display number and a newline; "99\n" gives the display ":99".
    while (spawned == 0 && read(told[0], &byte, 1) == 1 && byte != '\n')
        number.append(byte);
    close(told[0]);
    // A started Xvfb that named no display keeps displayPid_, so the destructor's stop() still
    // ends it.
    if (spawned != 0 || number.isEmpty()) {
        fail(QStringLiteral("Xvfb could not start"));
        return false;
    }
    display_ = QStringLiteral(":") + QString::fromLatin1(number);
    return true;
}

// The display is passed to sh as $1 and shifted off, so the remaining words go to xdotool
// unchanged; false without an Xvfb display or when xdotool exits nonzero.
bool HeadlessWeston::pointer(const QStringList &actions) const
{
    // Weston's output window lies at the corner of the X screen.
    const ToolResult done = runTool(QStringLiteral("sh"), QStringList{QStringLiteral("-c"),
                                                                      QStringLiteral("export DISPLAY=\"$1\"; shift; exec xdotool \"$@\""),
                                                                      QStringLiteral("sh"), display_}
                                                              + actions);
    return !display_.isEmpty() && done.exitCode == 0;
}

namespace {
// The 0.3 s pause after each move lets the compositor handle the motion before the next action.
QStringList moveTo(QPoint to)
{
    return {QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()), QStringLiteral("sleep"),
            QStringLiteral("0.3")};
}
} // namespace

bool HeadlessWeston::movePointer(QPoint to) const
{
    return pointer(moveTo(to));
}

bool HeadlessWeston::click(QPoint at) const
{
    return pointer(moveTo(at) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
}

// The drag goes through the midpoint before the target, so the compositor sees motion in two
// steps; from (100, 100) to (100, 900) passes (100, 500).
bool HeadlessWeston::moveWindow(QPoint from, QPoint to) const
{
    const QStringList step{QStringLiteral("sleep"), QStringLiteral("0.3")};
    const QStringList press{QStringLiteral("keydown"), QStringLiteral("super"), QStringLiteral("mousedown"),
                            QStringLiteral("1")};
    const QStringList release{QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("keyup"),
                              QStringLiteral("super")};
    return pointer(moveTo(from) + press + step + moveTo((from + to) / 2) + moveTo(to) + release);
}

// A fixed name; the socket lies in the runtime folder, so a client joins runtimeFolder() and this
// name.
QString HeadlessWeston::socketName() const
{
    return QStringLiteral("pocketreel-test");
}

// Only the most recent reason is kept.
void HeadlessWeston::fail(const QString &why)
{
    failure_ = why;
}

// Weston ends first, while the Xvfb its X11 backend draws into still runs.
void HeadlessWeston::stop()
{
    stopProcess(pid_);
    stopProcess(displayPid_);
}

QImage HeadlessWeston::screenshot(QString *why) const
{
    // The tool names its file after the second it was taken, in its working folder: a folder of
    // its own for each screenshot keeps two in one second apart.
    QTemporaryDir folder;
    const ToolResult taken = runTool(QStringLiteral("sh"), {QStringLiteral("-c"),
                                                            QStringLiteral("cd \"$1\" && exec weston-screenshooter"),
                                                            QStringLiteral("sh"), folder.path()});
    // Exactly one PNG is expected in the fresh folder; the folder and file go when it leaves
    // scope.
    const QStringList files = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    if (taken.exitCode != 0 || files.size() != 1) {
        *why = QStringLiteral("weston-screenshooter took no screenshot (exit %1): %2")
                   .arg(taken.exitCode)
                   .arg(QString::fromLocal8Bit(taken.output));
        return {};
    }
    // Converted to ARGB32 so callers compare pixels in one format.
    return QImage(folder.filePath(files.first())).convertToFormat(QImage::Format_ARGB32);
}
