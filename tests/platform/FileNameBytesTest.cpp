// File names as bytes: every byte string comes back exactly from the program's text, reads with
// its stray bytes escaped, and a name a file dialog lost bytes of is found again or refused.
#include "ByteNamedFolder.h"
#include "QtPrinting.h"
#include "platform/FileNameBytes.h"

#include <gtest/gtest.h>

TEST(FileNameBytes, EveryNameComesBackAsItsBytesAndReadsWithStrayBytesEscaped)
{
    const struct {
        QByteArray bytes;
        const char *readable;
    } cases[] = {
        {"/films/plain.mp4", "/films/plain.mp4"},
        {"/films/caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x8e\xac.mkv", "/films/caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x8e\xac.mkv"},
        {"/films/caf\xe9.mp4", "/films/caf\\xe9.mp4"},                       // Latin-1
        {"\xc3", "\\xc3"},                                                    // cut off
        {"\xc3\xc3\xa9", "\\xc3\xc3\xa9"},                                    // a lead byte, then a sequence
        {"\xc0\xaf", "\\xc0\\xaf"},                                           // overlong
        {"\xed\xb3\xa9", "\\xed\\xb3\\xa9"},                                  // an encoded surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},                         // past U+10FFFF
        {"\xff\xfe\x80", "\\xff\\xfe\\x80"},
        {"\xf0\x9f\x8e", "\\xf0\\x9f\\x8e"},                                  // four bytes cut to three
    };
    for (const auto &c : cases) {
        const QString path = pathFromBytes(c.bytes);
        EXPECT_EQ(pathBytes(path), c.bytes) << c.readable;
        EXPECT_EQ(readablePath(path), QString::fromUtf8(c.readable)) << c.readable;
    }
    // Text that never was bytes goes as UTF-8, a character beyond the first plane included.
    EXPECT_EQ(pathBytes(QStringLiteral(u"/films/\U0001F3AC \u00e9.mp4")), QByteArray("/films/\xf0\x9f\x8e\xac \xc3\xa9.mp4"));
}

TEST(FileNameBytes, ANameWhoseBytesQtLostIsFoundWhenOneEntryReadsSoElseRefused)
{
    ByteNamedFolder folder;
    ASSERT_TRUE(folder.isValid());
    const QString root = folder.path();
    for (const QByteArray &name : {QByteArray("one/caf\xe9.mp4"), QByteArray("two/caf\xe9.mp4"),
                                   QByteArray("two/caf\xe8.mp4"), QByteArray("\xc4rger/x.mp4"),
                                   QByteArray("real \xef\xbf\xbd.mp4")})
        ASSERT_FALSE(folder.write(name).isEmpty()) << name.constData();
    // As a file dialog gives them: the bytes read as UTF-8, each stray one lost.
    const auto shown = [&](const QByteArray &below) { return QString::fromUtf8(pathBytes(root) + below); };
    const auto bytesOf = [&](const QByteArray &below) { return std::optional<QString>(pathFromBytes(pathBytes(root) + below)); };
    const struct {
        const char *why;
        QString chosen;
        std::optional<QString> path;
    } cases[] = {
        {"one entry reads so", shown("/one/caf\xe9.mp4"), bytesOf("/one/caf\xe9.mp4")},
        {"a folder lost its bytes", shown("/\xc4rger/x.mp4"), bytesOf("/\xc4rger/x.mp4")},
        {"two entries read so", shown("/two/caf\xe9.mp4"), std::nullopt},
        {"none does", shown("/one/th\xe9.mp4"), std::nullopt},
        {"a name that holds the replacement character", shown("/real \xef\xbf\xbd.mp4"), shown("/real \xef\xbf\xbd.mp4")},
        {"nothing lost, missing: the engine says so", root + "/gone.mp4", root + "/gone.mp4"},
        {"the bytes themselves", pathFromBytes(pathBytes(root) + "/two/caf\xe8.mp4"), bytesOf("/two/caf\xe8.mp4")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pathOfChosenFile(c.chosen), c.path) << c.why;
    EXPECT_TRUE(isRegularFile(*bytesOf("/one/caf\xe9.mp4")));
    EXPECT_FALSE(isRegularFile(*bytesOf("/\xc4rger")));
}
