/*
 * Converts a decoded frame into a caller-owned buffer with tightly packed rows. scaledPicture
 * scales and converts into a frame that FFmpeg allocates, and packedPicture then copies its rows
 * into `out` without padding. bgrPicture fixes the format to BGR24 and the scaling to bicubic. The
 * caller's SwsPtr carries the swscale context from one call to the next.
 */
#include "PictureBuffer.h"

#include "ColourHandling.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace {
// `source` scaled into a picture FFmpeg allocated; null when it cannot be made.
FramePtr scaledPicture(const AVFrame *source, int width, int height, AVPixelFormat format, int flags, SwsPtr &sws)
{
    // release() passes ownership to sws_getCachedContext, which reuses the context when the
    // parameters match and replaces it otherwise; its result is owned by `sws` again.
    sws.reset(sws_getCachedContext(sws.release(), source->width, source->height,
                                   static_cast<AVPixelFormat>(source->format), width, height, format, flags, nullptr,
                                   nullptr, nullptr));
    if (!sws)
        return nullptr;
    setRgbConversion(sws.get(), source);
    FramePtr picture = makeFrame();
    picture->width = width;
    picture->height = height;
    picture->format = format;
    if (av_frame_get_buffer(picture.get(), 0) < 0)
        return nullptr;
    // sws_scale returns the number of output rows written; fewer than `height` would leave part of
    // the picture unwritten, so it counts as failure.
    if (sws_scale(sws.get(), source->data, source->linesize, 0, source->height, picture->data, picture->linesize)
        != height)
        return nullptr;
    return picture;
}
}

bool packedPicture(const AVFrame *source, int width, int height, AVPixelFormat format, int flags, SwsPtr &sws,
                   uint8_t *out)
{
    const FramePtr picture = scaledPicture(source, width, height, format, flags, sws);
    if (!picture)
        return false;
    // An alignment of 1 gives rows with no padding, so 100x50 BGR24 needs 15000 bytes; `out` must
    // hold at least that much.
    const int size = av_image_get_buffer_size(format, width, height, 1);
    return size >= 0
        && av_image_copy_to_buffer(out, size, picture->data, picture->linesize, format, width, height, 1) == size;
}

bool bgrPicture(const AVFrame *source, int width, int height, SwsPtr &sws, uint8_t *out)
{
    return packedPicture(source, width, height, AV_PIX_FMT_BGR24, SWS_BICUBIC, sws, out);
}
