// The engine's own files, the MP4 and the thumbnail, are written under a temporary name beside
// the final one: whatever lies at that name is replaced and never written through, and the file
// counts as written only once it and its name have been flushed to the device.
#include "Conversions.h"
#include "EngineCalls.h"
#include "FailingFlushes.h"
#include "QtPrinting.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

struct OutputFile {
    const char *what;
    const char *name;
    std::function<int32_t(const QString &output)> write;
};

const OutputFile kOutputFiles[] = {
    {"MP4", "MAQ70001.MP4",
     [](const QString &output) {
         ConversionRequest r;
         r.source = mediaPath("avi");
         r.output = output;
         r.length = "1";
         return convert(r);
     }},
    {"THM", "MAQ70001.THM", [](const QString &output) { return thumbnail(mediaPath("avi"), "1", output); }},
};

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(EngineOutputFiles, ALinkOrAStalePartAtTheTemporaryNameIsReplacedNotWrittenThrough)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("elsewhere")));
    const QString kept = dir.filePath("elsewhere/kept.txt");
    const QString nothing = dir.filePath("elsewhere/nothing.txt");
    writeFile(kept, "nine byte");
    const struct {
        const char *what;
        std::function<bool(const QString &part)> place;
    } places[] = {
        {"a link to another file", [&](const QString &part) { return QFile::link(kept, part); }},
        {"a link to no file", [&](const QString &part) { return QFile::link(nothing, part); }},
        {"a stale part of an earlier crash", [](const QString &part) {
             writeFile(part, "the first bytes of a file never finished");
             return QFile::exists(part);
         }},
    };
    int folders = 0;
    for (const OutputFile &file : kOutputFiles) {
        for (const auto &place : places) {
            SCOPED_TRACE(std::string(file.what) + " with " + place.what);
            const QString folder = dir.filePath(QString::number(++folders));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString output = folder + u'/' + QLatin1String(file.name);
            ASSERT_TRUE(place.place(output + ".part"));

            EXPECT_EQ(file.write(output), 0) << EngineLibrary::get().X_Get_Last_Error();
            EXPECT_EQ(entriesOf(folder), QStringList{QLatin1String(file.name)});
            EXPECT_FALSE(QFileInfo(output).isSymLink());
            EXPECT_FALSE(streamOf(probeJson(output), 0).isEmpty());
            EXPECT_EQ(fileBytes(kept), QByteArray("nine byte"));
            EXPECT_FALSE(QFileInfo::exists(nothing));
        }
    }
}

// A flush that fails means the bytes or the name may not be on the device: a pulled stick or a
// power cut could leave an empty file under the final name. The engine fails the file and leaves
// nothing of it. File systems that cannot flush a folder at all (EINVAL) keep the name anyway.
TEST(EngineOutputFiles, AFlushThatFailsFailsTheFileAndLeavesNothing)
{
    QTemporaryDir dir;
    const struct {
        const char *what;
        FlushTarget target;
        int error;
        bool written;
    } flushes[] = {
        {"the file's flush fails", FlushTarget::Files, EIO, false},
        {"the folder's flush fails", FlushTarget::Folders, EIO, false},
        {"the folder cannot be flushed", FlushTarget::Folders, EINVAL, true},
    };
    int folders = 0;
    for (const OutputFile &file : kOutputFiles) {
        for (const auto &flush : flushes) {
            SCOPED_TRACE(std::string(file.what) + ": " + flush.what);
            const QString folder = dir.filePath(QString::number(++folders));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString output = folder + u'/' + QLatin1String(file.name);
            int32_t result = 0;
            {
                const FailingFlushes failing(flush.target, flush.error);
                result = file.write(output);
                EXPECT_GE(failing.failed(), 1) << "the " << (flush.target == FlushTarget::Files ? "file" : "folder")
                                               << " was never flushed";
            }
            EXPECT_EQ(result, flush.written ? 0 : -1);
            EXPECT_EQ(entriesOf(folder), flush.written ? QStringList{QLatin1String(file.name)} : QStringList());
            if (!flush.written && std::string(file.what) == "MP4")
                EXPECT_STREQ(EngineLibrary::get().X_Get_Last_Error(), "the disk reported an error");
        }
    }
}
