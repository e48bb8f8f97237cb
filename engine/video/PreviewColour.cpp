#include "PreviewColour.h"

#include "ColourHandling.h"
#include "FilterChain.h"

#include <algorithm>
#include <cmath>

namespace {
// A preview picture larger than this is tone-mapped at this size: nothing shows it larger, and
// mapping is paid per pixel.
constexpr int kPreviewWidth = 1920, kPreviewHeight = 1080;

// The picture's own size made even, or less where it is larger than a preview shows.
void previewSize(const AVFrame *frame, int &width, int &height)
{
    const double factor = std::min({1.0, double(kPreviewWidth) / frame->width, double(kPreviewHeight) / frame->height});
    width = std::max(2, static_cast<int>(std::lround(frame->width * factor)) & ~1);
    height = std::max(2, static_cast<int>(std::lround(frame->height * factor)) & ~1);
}
}

int prepareForRgb(AVFrame *frame, const AVStream *stream)
{
    const PictureColour c = pictureColour(frame, streamColourOf(stream));
    if (!c.hdr()) {
        frame->colorspace = c.matrix;
        frame->color_range = c.fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
        return 0;
    }
    int width = 0, height = 0;
    previewSize(frame, width, height);
    std::string filters = bt601Filters(c);
    // swscale takes the odd sides zimg refuses in 4:2:0; the size it leaves is even.
    if (width != frame->width || height != frame->height)
        filters = "scale=" + std::to_string(width) + ":" + std::to_string(height) + ":flags=bicubic" + swscaleRangeOptions(c) + ","
            + filters;
    FramePtr in = makeFrame(), out = makeFrame();
    int ret = av_frame_ref(in.get(), frame);
    if (ret < 0)
        return ret;
    in->pts = 0;
    FilterChain chain;
    if ((ret = chain.build(in.get(), AVRational{1, 1}, false, filters)) < 0 || (ret = chain.push(in.get())) < 0
        || (ret = chain.close(1)) < 0 || (ret = chain.pull(out.get())) < 0)
        return ret;
    out->pts = frame->pts;
    out->best_effort_timestamp = frame->best_effort_timestamp;
    out->sample_aspect_ratio = frame->sample_aspect_ratio;
    av_frame_unref(frame);
    av_frame_move_ref(frame, out.get());
    return 0;
}

