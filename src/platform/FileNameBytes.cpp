/*
 * Converts between raw file-name bytes and QStrings without loss, and finds files whose names Qt
 * has damaged. Valid UTF-8 runs decode normally, and each byte outside them becomes U+DC00 plus
 * that byte. pathBytes reverses this, and pathOfChosenFile uses it to match U+FFFD-damaged names
 * against directory entries.
 */
#include "platform/FileNameBytes.h"

#include <QDir>
#include <QStringList>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// Only bytes 0x80 to 0xFF are ever escaped, giving U+DC80 to U+DCFF.
constexpr char16_t EscapeBase = 0xDC00;  // + the byte, which is 0x80 or more
constexpr QChar LostByte = QChar::ReplacementCharacter;

bool continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, or 0.
int sequenceLength(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // where the second byte may lie
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Example: E0 A0 80 passes, while E0 80 80, an overlong form, fails the second-byte check
        // and gives 0.
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Only the second byte has a narrowed range; any later byte just has to be a continuation
    // byte.
    if (at + length > bytes.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (!continuation(byte(at + i)))
            return 0;
    return length;
}

bool escapedByte(QStringView text, qsizetype at)
{
    const char16_t c = text[at].unicode();
    // The surrogate check keeps the low half of a real surrogate pair from being read as an
    // escaped byte.
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF && (at == 0 || !text[at - 1].isHighSurrogate());
}

bool pathExists(const QByteArray &path)
{
    struct stat facts {};
    // Uses lstat, so a dangling symbolic link still counts as existing.
    return ::lstat(path.constData(), &facts) == 0;
}

// The entry of `folder` (bytes) that Qt reads as `shown`, when exactly one does.
std::optional<QByteArray> entryShownAs(const QByteArray &folder, const QString &shown)
{
    // An empty folder stands for the current directory, for a relative path whose first part is
    // damaged.
    DIR *listing = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!listing)
        return std::nullopt;
    std::optional<QByteArray> found;
    int matches = 0;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        // Entries are decoded with Qt's lossy UTF-8 decoding, the way the dialog showed them; two
        // entries that decode alike make the result nothing.
        if (QString::fromUtf8(name) == shown) {
            found = name;
            ++matches;
        }
    }
    ::closedir(listing);
    return matches == 1 ? found : std::nullopt;
}

} // namespace

QString pathFromBytes(const QByteArray &bytes)
{
    QString path;
    path.reserve(bytes.size());
    qsizetype run = 0;  // the start of the valid bytes not yet taken
    // Valid sequences build up a run that is decoded in one call. An invalid byte flushes the run
    // and is escaped. Example: 61 E9 62 gives "a", U+DCE9, "b".
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = sequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        path += QString::fromUtf8(bytes.constData() + run, at - run);
        path += QChar(char16_t(EscapeBase + static_cast<unsigned char>(bytes[at])));
        run = ++at;
    }
    return path + QString::fromUtf8(bytes.constData() + run, bytes.size() - run);
}

QByteArray pathBytes(const QString &path)
{
    QByteArray bytes;
    qsizetype run = 0;
    // The inverse of pathFromBytes: "a", U+DCE9, "b" gives back 61 E9 62, and plain text comes out
    // as UTF-8.
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (!escapedByte(path, at))
            continue;
        bytes += QStringView(path).sliced(run, at - run).toUtf8();
        bytes += char(path[at].unicode() - EscapeBase);
        run = at + 1;
    }
    return bytes + QStringView(path).sliced(run).toUtf8();
}

QString readablePath(const QString &path)
{
    QString text;
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (escapedByte(path, at))
            text += QStringLiteral("\\x%1").arg(path[at].unicode() - EscapeBase, 2, 16, QLatin1Char('0'));
        else
            text += path[at];
    }
    return text;
}

QString absolutePath(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool isRegularFile(const QString &path)
{
    struct stat facts {};
    return ::stat(pathBytes(path).constData(), &facts) == 0 && S_ISREG(facts.st_mode);
}

std::optional<QString> pathOfChosenFile(const QString &path)
{
    // No U+FFFD, or a path that exists as encoded, is returned as it is.
    if (!path.contains(LostByte) || pathExists(pathBytes(path)))
        return path;
    // Folder by folder: a folder's name may have lost bytes too.
    QByteArray found;
    const QStringList parts = path.split(u'/');
    // In an absolute path the first part is empty, so the next part starts after "/". A part that
    // exists as written is kept, and a damaged one is replaced by its single matching entry.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (i > 0)
            found += '/';
        const QByteArray asItIs = found + pathBytes(part);
        if (!part.contains(LostByte) || pathExists(asItIs)) {
            found = asItIs;
            continue;
        }
        const std::optional<QByteArray> entry = entryShownAs(found, part);
        if (!entry)
            return std::nullopt;
        found += *entry;
    }
    return pathFromBytes(found);
}
