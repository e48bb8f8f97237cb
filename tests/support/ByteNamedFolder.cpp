/*
 * Makes and removes files and folders whose names are raw bytes by calling POSIX directly with the
 * byte form of the temporary folder's path, and hands raw bytes to a child program through a
 * shell. write() builds the byte path, makes each folder level below the temporary folder, then
 * writes the file; copy() reads a file through Qt and passes its content to write(). The
 * destructor removes every entry itself before the QTemporaryDir member is destroyed.
 */
#include "ByteNamedFolder.h"

#include "platform/FileNameBytes.h"

#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The callback for nftw: a nonzero return ends the walk, so the first entry that cannot be removed
// stops the cleanup.
int removeEntry(const char *path, const struct stat *, int, FTW *)
{
    return std::remove(path) == 0 ? 0 : -1;
}

} // namespace

ByteNamedFolder::~ByteNamedFolder()
{
    // FTW_DEPTH visits a folder's entries before the folder, so std::remove meets each folder
    // already empty; FTW_PHYS removes a symbolic link itself instead of following it.
    if (dir_.isValid())
        ::nftw(pathBytes(dir_.path()).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

QString ByteNamedFolder::write(const QByteArray &name, const QByteArray &content)
{
    const QByteArray file = pathBytes(dir_.path()) + '/' + name;
    const qsizetype slash = file.lastIndexOf('/');
    for (qsizetype at = pathBytes(dir_.path()).size() + 1; at < slash; ++at) {
        if (file[at] == '/')
            ::mkdir(file.left(at).constData(), 0755);
    }
    ::mkdir(file.left(slash).constData(), 0755);
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return {};
    // A short write counts as failure, as does a failed close on the next line.
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && written ? pathFromBytes(file) : QString();
}

QString ByteNamedFolder::copy(const QString &source, const QByteArray &name)
{
    QFile file(source);
    return file.open(QIODevice::ReadOnly) ? write(name, file.readAll()) : QString();
}

void startWithBytes(QProcess &process, const QString &program, const QStringList &arguments, const QByteArray &bytes)
{
    // Each byte becomes a backslash, 0 and three octal digits, which printf '%b' turns back into
    // that byte; the byte 0xE9 (233) becomes "\0351".
    QString octal;
    for (const char byte : bytes)
        octal += QStringLiteral("\\0%1").arg(uint(uchar(byte)), 3, 8, QLatin1Char('0'));
    QProcessEnvironment environment = process.processEnvironment();
    // A process with no environment of its own gives an empty one; starting from the system's
    // keeps the child's other variables.
    if (environment.isEmpty())
        environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("POCKETREEL_TEST_ARGUMENT"), octal);
    process.setProcessEnvironment(environment);
    // In the shell script $0 is the program and "$@" the arguments, with the decoded bytes added
    // as one last argument.
    process.start(QStringLiteral("/bin/sh"),
                  QStringList{QStringLiteral("-c"),
                              QStringLiteral("exec \"$0\" \"$@\" \"$(printf '%b' \"$POCKETREEL_TEST_ARGUMENT\")\""), program}
                      + arguments);
}
