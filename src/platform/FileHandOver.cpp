/*
 * Hands the file paths of a later start of the program to the running one over a Unix stream
 * socket. Send connects, writes the paths as zero-terminated raw bytes and waits, under one
 * deadline, for a two-byte answer. The listener binds the socket, accepts only peers of the same
 * user, and gives each a Connection. A Connection gathers bytes until a whole message decodes,
 * answers, and passes the paths to the callback given to Start. Paths go through pathBytes and
 * pathFromBytes, so names that are not UTF-8 arrive unchanged.
 */
#include "platform/FileHandOver.h"

#include "platform/FileNameBytes.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Sent only after a complete message has decoded; Send reports Delivered only when exactly these
// two bytes come back.
constexpr char Answer[] = "OK";
constexpr qsizetype AnswerSize = 2;
// A message longer than this is no list of paths: the connection is dropped.
constexpr qsizetype MaxMessage = 16 * 1024 * 1024;
// A connection that sends no complete message in this time is dropped.
constexpr int StalledConnectionMs = 10000;

// Fails on an empty path, or on one that would leave no room for the terminating zero in sun_path;
// the memset supplies that zero.
bool socketAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

// Each path ends with a zero byte; paths are never empty, so an empty one ends the message.
QByteArray encodeMessage(const QStringList &paths)
{
    // Example: {"a", "bc"} becomes a\0bc\0\0, and no paths at all become a single zero.
    QByteArray message;
    for (const QString &path : paths)
        message += pathBytes(path) + '\0';
    return message + '\0';
}

std::optional<QStringList> decodeMessage(const QByteArray &data)
{
    // Complete once the data starts with a zero (no paths) or holds two zeros in a row. Anything
    // else returns nullopt, meaning wait for more. Example: a\0b is incomplete, while a\0b\0\0
    // gives {"a", "b"}.
    if (!data.startsWith('\0') && !data.contains(QByteArray("\0\0", 2)))
        return std::nullopt;
    QStringList paths;
    for (const QByteArray &name : data.split('\0')) {
        if (name.isEmpty())
            break;
        paths << pathFromBytes(name);
    }
    return paths;
}

// False when the deadline passed first.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        // The time left is worked out again on every pass, so an EINTR retry never stretches the
        // deadline; less than a millisecond counts as passed.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd poll{fd, events, 0};
        const int ready = ::poll(&poll, 1, int(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return true;   // the next read or write reports it
    }
}

// Closes Send's socket on every return path.
struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

// One connection of a later start: reads its message, answers and hands the paths on.
class Connection : public QObject {
public:
    Connection(int fd, std::function<void(const QStringList &)> received, QObject *parent)
        : QObject(parent), fd_(fd), received_(std::move(received)), notifier_(fd, QSocketNotifier::Read)
    {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
        // The timer belongs to this object, so it goes away with the connection; if it fires
        // first, End drops a peer that is still sending.
        QTimer::singleShot(StalledConnectionMs, this, [this] { End(); });
    }

    ~Connection() override
    {
        // The notifier is disabled before the descriptor is closed, so it never watches a closed
        // fd.
        notifier_.setEnabled(false);
        ::close(fd_);
    }

private:
    void Read()
    {
        // Reads until the socket would block, so everything that has arrived is taken in one go. A
        // read of zero bytes (peer closed) or an error before the message is complete ends the
        // connection.
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) {
                data_.append(buffer, n);
                if (data_.size() > MaxMessage)
                    return End();
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            return End();   // ended, or failed, before the message was complete
        }
        // An incomplete message just waits for the next notification. End comes before the
        // callback, but deleteLater keeps this object alive until control returns to the event
        // loop, so received_ is still valid.
        if (const std::optional<QStringList> paths = decodeMessage(data_)) {
            ::send(fd_, Answer, AnswerSize, MSG_NOSIGNAL);
            End();
            received_(*paths);
        }
    }

    void End()
    {
        notifier_.setEnabled(false);
        deleteLater();
    }

    int fd_;
    std::function<void(const QStringList &)> received_;
    QByteArray data_;
    QSocketNotifier notifier_;
};

} // namespace

namespace FileHandOver {

// Example: App.lock becomes App.socket; a path not ending in .lock simply gets .socket appended.
QString SocketPathFor(const QString &lockPath)
{
    QString path = lockPath;
    if (path.endsWith(QStringLiteral(".lock")))
        path.chop(5);
    return path + QStringLiteral(".socket");
}

Result Send(const QString &socketPath, const QStringList &paths, std::chrono::milliseconds answerWithin)
{
    sockaddr_un address;
    if (!socketAddress(socketPath, address))
        return Result::NoListener;
    struct stat info;
    // Uses lstat, so a symbolic link is not followed. Anything other than a socket owned by this
    // user counts as no listener.
    if (::lstat(address.sun_path, &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())
        return Result::NoListener;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Result::NoListener;
    const FdCloser closer{fd};
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return Result::NoListener;

    // A single deadline covers both sending the message and reading the answer.
    const Clock::time_point deadline = Clock::now() + answerWithin;
    const QByteArray message = encodeMessage(paths);
    for (qsizetype sent = 0; sent < message.size();) {
        const ssize_t n = ::send(fd, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(fd, POLLOUT, deadline))
                return Result::Unanswered;
        } else if (n < 0 && errno != EINTR)
            return Result::NoListener;   // it went away
    }
    QByteArray answer;
    // The answer may come in pieces, so reading goes on until two bytes have arrived, and they are
    // compared only then.
    while (answer.size() < AnswerSize) {
        if (!waitFor(fd, POLLIN, deadline))
            return Result::Unanswered;
        char buffer[AnswerSize];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0)
            answer.append(buffer, n);
        else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return Result::NoListener;   // it ended without taking them
    }
    return answer == Answer ? Result::Delivered : Result::NoListener;
}

} // namespace FileHandOver

FileHandOverListener::FileHandOverListener(const QString &socketPath, QObject *parent)
    : QObject(parent), path_(socketPath)
{
    // On any failure, failure_ holds the reason and fd_ is never assigned, so Start and the
    // destructor do nothing.
    sockaddr_un address;
    if (!socketAddress(socketPath, address)) {
        failure_ = socketPath + QStringLiteral(": too long a path for a socket");
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        failure_ = socketPath + QStringLiteral(": ") + qt_error_string(errno);
        return;
    }
    ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        failure_ = socketPath + QStringLiteral(": ") + qt_error_string(errno);
        ::close(fd);
        return;
    }
    // Other users are refused by their credentials too; this keeps them from connecting at all.
    ::chmod(address.sun_path, S_IRUSR | S_IWUSR);
    fd_ = fd;
}

// The socket file is removed only by a listener that bound it.
FileHandOverListener::~FileHandOverListener()
{
    if (fd_ < 0)
        return;
    delete notifier_;
    ::close(fd_);
    QFile::remove(path_);
}

void FileHandOverListener::Start(std::function<void(const QStringList &)> received)
{
    // Does nothing when binding failed or when Start was already called, so a second callback is
    // ignored.
    if (fd_ < 0 || notifier_)
        return;
    received_ = std::move(received);
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FileHandOverListener::Accept);
}

void FileHandOverListener::Accept()
{
    // Accepts every pending connection on each notification; EAGAIN, or any other error, ends the
    // loop.
    for (;;) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR)
                continue;
            return;   // none left waiting
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        // The kernel's peer credentials show who connected, and a connection from another user is
        // closed at once.
        if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
            ::close(client);
            continue;
        }
        // Parented to the listener, and it deletes itself through End.
        new Connection(client, received_, this);
    }
}
