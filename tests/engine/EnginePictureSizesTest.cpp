// Pictures of sizes and formats whose rows swscale's SIMD blocks do not divide, through every place
// where the engine has FFmpeg write a picture for it. Run as one process under valgrind (the
// CMakeLists): the writes happen inside FFmpeg, where the address sanitizer sees nothing, and what
// this suite's own checks judge is only that the pictures are whole and the engine's own.
#include "Conversions.h"
#include "EngineCalls.h"
#include "TestMedia.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {
struct SourcePicture {
    int width, height;
    const char *pixelFormat;
};

const SourcePicture kSources[] = {
    {232, 180, "yuv420p"}, {426, 240, "yuv420p"},  {174, 98, "yuv420p"},      {350, 202, "yuv420p"},
    {60, 120, "yuv420p"},  {2, 2, "yuv420p"},      {1366, 768, "yuv420p"},    {232, 180, "yuv422p"},
    {426, 240, "yuv420p10le"},
};

struct Size {
    int width, height;
};

// Odd widths, a single pixel, and larger than most of the sources.
const Size kPreviewSizes[] = {{161, 91}, {1, 1}, {333, 201}, {97, 55}, {480, 272}};

QString nameOf(const SourcePicture &s)
{
    return QString("%1x%2 %3").arg(s.width).arg(s.height).arg(s.pixelFormat);
}

double meanOf(const std::vector<uint8_t> &pixels)
{
    double sum = 0;
    for (uint8_t p : pixels)
        sum += p;
    return pixels.empty() ? 0 : sum / pixels.size();
}
}

TEST(EnginePictureSizes, PreviewPictureAtEverySizeIsTheFileS)
{
    for (const SourcePicture &source : kSources) {
        SCOPED_TRACE(nameOf(source).toStdString());
        const QString path = pictureMediaPath(source.width, source.height, source.pixelFormat);
        EngineFileInfo info{};
        ASSERT_EQ(probe(path, info), 0);
        EXPECT_EQ(info.width, source.width);
        EXPECT_EQ(info.height, source.height);
        std::vector<Size> sizes(std::begin(kPreviewSizes), std::end(kPreviewSizes));
        sizes.push_back({source.width, source.height});
        for (const Size size : sizes) {
            SCOPED_TRACE(QString("at %1x%2").arg(size.width).arg(size.height).toStdString());
            const std::vector<uint8_t> picture = enginePicture(size.width, size.height);
            ASSERT_EQ(picture.size(), size_t(size.width) * size.height * 3);
            EXPECT_GT(meanOf(picture), 20);
        }
        // Rows copied out with a wrong length would shear the picture away from the tool's.
        const uint8_t *pixels = nullptr;
        int32_t second = 0;
        ASSERT_EQ(EngineLibrary::get().X_Get_Frame(161, 91, nullptr, &pixels, &second), 0);
        EXPECT_LT(meanAbsDiff(grayFromBgr(pixels, 161 * 91), toolFrameGray(path, second, 161, 91)), 20);
    }
}

TEST(EnginePictureSizes, ThumbnailOfEverySizeIsWritten)
{
    QTemporaryDir dir;
    for (const SourcePicture &source : kSources) {
        SCOPED_TRACE(nameOf(source).toStdString());
        for (const char *size : {"160:120", "175:99"}) {
            const QString output = dir.filePath("thumbnail.jpg");
            ASSERT_EQ(thumbnail(pictureMediaPath(source.width, source.height, source.pixelFormat), "0", output, size),
                      0);
            const QJsonObject picture = streamOf(probeJson(output), 0);
            EXPECT_EQ(QString("%1:%2").arg(picture["width"].toInt()).arg(picture["height"].toInt()), size);
        }
    }
}

TEST(EnginePictureSizes, ConversionOfAwkwardSizesCompletes)
{
    QTemporaryDir dir;
    for (const SourcePicture &source : {kSources[0], kSources[8]}) {
        SCOPED_TRACE(nameOf(source).toStdString());
        ConversionRequest request;
        request.source = pictureMediaPath(source.width, source.height, source.pixelFormat);
        request.output = dir.filePath(QString("%1x%2.mp4").arg(source.width).arg(source.height));
        request.length = "1";
        request.resolution = request.frameSize = "240:136";
        ASSERT_EQ(convert(request), 0);
        EXPECT_EQ(streamOf(probeJson(request.output), 0)["width"].toInt(), 240);
        EXPECT_GT(QFileInfo(request.output).size(), 0);
    }
}
