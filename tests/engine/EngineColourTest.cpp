#include "Conversions.h"
#include "EngineCalls.h"
#include "TestMedia.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr int kBars = 8;
using BarColours = std::array<std::array<double, 3>, kBars>;

// The mean red, green and blue of each bar's inner half, in an RGB (or BGR) picture `width`
// pixels wide whose bars fill `rows` rows from `top` on.
BarColours barColours(const std::vector<uint8_t> &pixels, int width, int top, int rows, bool bgr)
{
    BarColours bars{};
    const int barWidth = width / kBars;
    for (int b = 0; b < kBars; ++b) {
        int count = 0;
        for (int y = top + rows / 4; y < top + 3 * rows / 4; ++y)
            for (int x = b * barWidth + barWidth / 4; x < b * barWidth + 3 * barWidth / 4; ++x, ++count)
                for (int c = 0; c < 3; ++c)
                    bars[b][bgr ? 2 - c : c] += pixels.at((size_t(y) * width + x) * 3 + c);
        for (double &channel : bars[b])
            channel /= count;
    }
    return bars;
}

// width x height RGB of the picture at one second (the only one of a still picture), decoded
// through `decoding`.
std::vector<uint8_t> rgbFrame(const QStringList &input, int width, int height, const QString &decoding)
{
    const ToolResult r = runTool("ffmpeg", QStringList{"-v", "error"} + input
                                               + QStringList{"-frames:v", "1", "-vf", decoding + ",format=rgb24", "-f",
                                                             "rawvideo", "-"});
    EXPECT_EQ(r.output.size(), width * height * 3) << r.output.left(300).toStdString();
    return std::vector<uint8_t>(r.output.begin(), r.output.end());
}

// How the PSP and players decode an SD picture that carries no tags.
const QString kBt601Limited = "scale=in_color_matrix=bt601:in_range=tv";

// The SDR bars themselves, decoded the same way.
const BarColours &referenceBars()
{
    static const BarColours bars = barColours(
        rgbFrame({"-f", "lavfi", "-i", "pal75bars=s=480x272"}, 480, 272, kBt601Limited), 480, 0, 272, false);
    return bars;
}

struct BarErrors {
    double mean = 255;
    double worst = 255;
};

// Each bar's error is its channel furthest from the reference bar's.
BarErrors barErrors(const BarColours &got)
{
    BarErrors e{0, 0};
    for (int b = 0; b < kBars; ++b) {
        double off = 0;
        for (int c = 0; c < 3; ++c)
            off = std::max(off, std::fabs(got[b][c] - referenceBars()[b][c]));
        e.mean += off / kBars;
        e.worst = std::max(e.worst, off);
    }
    return e;
}

void expectBarsWithin(const BarErrors &e, double mean, double worst)
{
    EXPECT_LE(e.mean, mean);
    EXPECT_LE(e.worst, worst);
}

BarErrors convertedBarErrors(const QString &output)
{
    return barErrors(barColours(rgbFrame({"-ss", "1", "-i", output}, 480, 272, kBt601Limited), 480, 0, 272, false));
}

BarErrors pictureBarErrors(const std::vector<uint8_t> &bgr)
{
    if (bgr.size() != 480u * 272u * 3u)
        return {};
    return barErrors(barColours(bgr, 480, 0, 272, true));
}
}

// Every source leaves as BT.601 limited-range SDR whatever its coding: the converted bars (judged
// as the PSP decodes them), the probe's picture and a preview frame all show the SDR bars.
TEST(EngineColour, SourcesOfEveryCodingShowTheirBarsAsBt601)
{
    struct Case {
        const char *kind;
        const char *format;
        double mean, worst; // the largest bar errors allowed, of 255
    };
    const Case cases[] = {
        {"barshd", "h264", 8, 8},         {"bars709", "h264", 8, 8},       {"bars709high10", "h264", 8, 8},
        {"barsmjpeg", "h264", 8, 8},      {"barsfull", "h264", 8, 8},      {"barspq", "h264", 12, 30},
        {"barspqmeta", "h264", 12, 30},   {"barshlg", "h264", 12, 30},     {"barspq", "mpeg4", 12, 30},
        {"barspqodd", "h264", 12, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " to " + c.format);
        QTemporaryDir dir;
        ConversionRequest r;
        r.source = mediaPath(c.kind);
        r.output = dir.filePath("OUT.MP4");
        r.format = c.format;
        r.length = "2";
        ASSERT_EQ(convert(r), 0);
        const BarErrors converted = convertedBarErrors(r.output);
        expectBarsWithin(converted, c.mean, c.worst);
        if (QString(c.format) == "h264") {
            const QJsonObject video = streamOf(probeJson(r.output), 0);
            EXPECT_EQ(video["color_primaries"].toString(), "smpte170m");
            EXPECT_EQ(video["color_transfer"].toString(), "smpte170m");
            EXPECT_EQ(video["color_space"].toString(), "smpte170m");
            EXPECT_EQ(video["color_range"].toString(), "tv");
        }

        EngineFileInfo info{};
        ASSERT_EQ(probe(r.source, info), 0);
        expectBarsWithin(pictureBarErrors(enginePicture(480, 272)), c.mean, c.worst);
    }
}

TEST(EngineColour, PreviewFrameAndThumbnailOfHdrShowTheSdrBars)
{
    for (const char *kind : {"barspq", "barshlg", "barspqodd"}) {
        SCOPED_TRACE(kind);
        expectBarsWithin(pictureBarErrors(grabbedPicture(mediaPath(kind), 1, 480, 272)), 12, 30);

        // 16:9 fitted into 160 x 120: the bars fill 90 rows between black bands.
        QTemporaryDir dir;
        const QString out = dir.filePath("X.THM");
        ASSERT_EQ(thumbnail(mediaPath(kind), "1", out), 0);
        const std::vector<uint8_t> rgb = rgbFrame({"-i", out}, 160, 120, "null");
        expectBarsWithin(barErrors(barColours(rgb, 160, 15, 90, false)), 12, 30);
    }
}
