/*
 * Writes a JPEG thumbnail. The second and size are parsed, the file is opened, and the picture at
 * the clamped second is decoded. That picture's colours are mapped for RGB, it is turned upright,
 * scaled onto a black box, and written out. At each step a failure is logged and returns -1.
 */
#include "Thumbnail.h"

#include "ConversionSettings.h"
#include "EngineLog.h"
#include "FailureReason.h"
#include "InputFile.h"
#include "PictureBuffer.h"
#include "PreviewColour.h"
#include "UprightFrame.h"
#include "VideoFrameReader.h"
#include "jpeg/JpegWriter.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
constexpr int kMaxSide = 4096;

// Accepts only a whole non-negative decimal with nothing after it: "12" passes, while "12s", "-1",
// "+5" and "" fail.
bool parseSecond(const char *text, int &second)
{
    if (!text)
        return false;
    const char *end = text + std::strlen(text);
    const auto [stop, ec] = std::from_chars(text, end, second);
    return ec == std::errc() && stop == end && second >= 0;
}

// Scales the frame, kept at its display aspect, into the middle of a black width x height picture.
bool fitOnBlack(const AVFrame *frame, int width, int height, std::vector<uint8_t> &bgr)
{
    const AVRational sar = frame->sample_aspect_ratio.num > 0 ? frame->sample_aspect_ratio : AVRational{1, 1};
    // Display aspect, for example 720x576 at 64:45 gives 1.778. In a 160x120 box (1.333) the
    // picture is wider than the box, so h = round(160 / 1.778) = 90 and w stays 160.
    const double aspect = double(frame->width) * sar.num / (double(frame->height) * sar.den);
    int w = width, h = height;
    if (aspect > double(width) / height)
        h = std::max(2, static_cast<int>(std::lround(width / aspect)) & ~1);
    else
        w = std::max(2, static_cast<int>(std::lround(height * aspect)) & ~1);
    // The floor of 2 can exceed a box narrower or shorter than 2, so the scaled size is capped at
    // the box.
    w = std::min(w, width);
    h = std::min(h, height);
    std::vector<uint8_t> scaled(static_cast<size_t>(w) * h * 3);
    SwsPtr sws;
    if (!bgrPicture(frame, w, h, sws, scaled.data()))
        return false;
    // Zero bytes are black in BGR24. The scaled rows are then copied to the centre: for the 160x90
    // example, y = (120 - 90) / 2 = 15.
    bgr.assign(static_cast<size_t>(width) * height * 3, 0);
    const int x = (width - w) / 2, y = (height - h) / 2;
    for (int row = 0; row < h; ++row)
        std::copy_n(scaled.data() + static_cast<size_t>(row) * w * 3, w * 3,
                    bgr.data() + (static_cast<size_t>(y + row) * width + x) * 3);
    return true;
}
}

int writeThumbnail(const char *sourcePath, const char *second, const char *size, const char *outputPath)
{
    const std::string source = sourcePath ? sourcePath : "";
    int at = 0, width = 0, height = 0;
    if (!parseSecond(second, at) || !parseSize(size, width, height) || width > kMaxSide || height > kMaxSide
        || !outputPath || !*outputPath) {
        logFailure("thumbnail", "reading the values for", source, EngineError::UnusableSetting);
        return -1;
    }
    IoWatch watch;
    InputFile input;
    VideoFrameReader reader(input);
    int ret = input.open(sourcePath, watch);
    if (ret < 0 || (ret = reader.open(0)) < 0) {
        logFailure("thumbnail", "opening", source, ret);
        return -1;
    }
    // A second past the end (a short clip) shows the last picture.
    const double duration = input.durationSeconds();
    // A duration of 3.2 s with 10 asked for gives 2.7; an unknown duration (0 or less) keeps the
    // asked second.
    const double target = duration > 0 ? std::min<double>(at, std::max(0.0, duration - 0.5)) : at;
    FramePtr frame = makeFrame();
    std::vector<uint8_t> bgr;
    // A stall may have left an earlier picture than the one asked for.
    if ((ret = reader.frameAt(target, frame.get())) < 0 || watch.stalled()) {
        logFailure("thumbnail", "decoding the picture at the chosen second of", source, input.failure(ret));
        return -1;
    }
    if ((ret = prepareForRgb(frame.get(), input.videoStream())) < 0) {
        logFailure("thumbnail", "mapping the colours of", source, ret);
        return -1;
    }
    // Turned before fitting, so fitOnBlack uses the turned picture's width, height and aspect.
    if ((ret = orientFrame(frame.get(), orientationOf(input.videoStream()))) < 0) {
        logFailure("thumbnail", "turning upright the picture of", source, ret);
        return -1;
    }
    if (!fitOnBlack(frame.get(), width, height, bgr)) {
        logFailure("thumbnail", "scaling the picture of", source, AVERROR(EINVAL));
        return -1;
    }
    // errno is cleared so that only a value set while writing is reported; EIO stands in when none
    // was set.
    errno = 0;
    if (!writeJpeg(outputPath, bgr.data(), width, height)) {
        logFailure("thumbnail", "writing", outputPath, AVERROR(errno ? errno : EIO));
        return -1;
    }
    return 0;
}
