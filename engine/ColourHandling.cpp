#include "ColourHandling.h"

#include "FilterChain.h"

extern "C" {
#include <libavutil/dovi_meta.h>
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// HDR reference white (BT.2408): where HDR places SDR white, so it becomes SDR white again.
constexpr double kReferenceWhiteNits = 203;
// HLG's nominal display, and what a PQ picture that states no light level is taken to reach.
constexpr double kNominalPeakNits = 1000;
// Below this share of reference white (in linear light, 89 % of the SDR signal) the light keeps
// its level; above it the Möbius curve bends up to the peak, so highlights keep the top sixteenth
// of the code range instead of being clipped.
constexpr double kKnee = 0.75;
// A preview picture larger than this is tone-mapped at this size: nothing shows it larger, and
// mapping is paid per pixel.
constexpr int kPreviewWidth = 1920, kPreviewHeight = 1080;

std::string decimal(double value)
{
    // Locale-free: the program hosting the engine may have set a decimal comma.
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    return ec == std::errc() ? std::string(text, end) : "1";
}

// zscale takes FFmpeg's enumeration values for its colour options.
std::string number(int value)
{
    return std::to_string(value);
}

bool rgbFormat(int format)
{
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(format));
    return desc && (desc->flags & AV_PIX_FMT_FLAG_RGB);
}

bool fullRangeFormat(int format)
{
    switch (format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P:
        return true;
    default:
        return false;
    }
}

// The matrices zimg and swscale both know; close relatives count as each other.
AVColorSpace matrixOf(AVColorSpace tagged, int lines, bool hdr)
{
    switch (tagged) {
    case AVCOL_SPC_BT709:
    case AVCOL_SPC_SMPTE240M:
        return AVCOL_SPC_BT709;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
    case AVCOL_SPC_FCC:
        return AVCOL_SPC_SMPTE170M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return tagged;
    default:
        if (hdr)
            return AVCOL_SPC_BT2020_NCL;
        return lines >= 720 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
    }
}

AVColorPrimaries hdrPrimariesOf(AVColorPrimaries tagged)
{
    switch (tagged) {
    case AVCOL_PRI_BT709:
    case AVCOL_PRI_SMPTE431:
    case AVCOL_PRI_SMPTE432:
        return tagged;
    default:
        return AVCOL_PRI_BT2020;
    }
}

template <typename Data>
const Data *sideData(const AVFrame *frame, const AVStream *stream, AVFrameSideDataType onFrame,
                     AVPacketSideDataType onStream)
{
    if (const AVFrameSideData *sd = frame ? av_frame_get_side_data(frame, onFrame) : nullptr;
        sd && sd->size >= sizeof(Data))
        return reinterpret_cast<const Data *>(sd->data);
    size_t size = 0;
    const uint8_t *data = stream ? av_stream_get_side_data(stream, onStream, &size) : nullptr;
    return data && size >= sizeof(Data) ? reinterpret_cast<const Data *>(data) : nullptr;
}

Transfer transferOf(const AVFrame *frame, const AVStream *stream)
{
    if (frame->color_trc == AVCOL_TRC_SMPTE2084)
        return Transfer::Pq;
    if (frame->color_trc == AVCOL_TRC_ARIB_STD_B67)
        return Transfer::Hlg;
    // Dolby Vision 8.4 is an HLG picture whose stream may be tagged with BT.2020's SDR transfer.
    size_t size = 0;
    const auto *dovi = reinterpret_cast<const AVDOVIDecoderConfigurationRecord *>(
        stream ? av_stream_get_side_data(stream, AV_PKT_DATA_DOVI_CONF, &size) : nullptr);
    if (dovi && size >= sizeof *dovi && dovi->dv_profile == 8 && dovi->dv_bl_signal_compatibility_id == 4)
        return Transfer::Hlg;
    return Transfer::Sdr;
}

double peakNitsOf(const AVFrame *frame, const AVStream *stream, Transfer transfer)
{
    if (transfer == Transfer::Hlg)
        return kNominalPeakNits;
    const auto *light = sideData<AVContentLightMetadata>(frame, stream, AV_FRAME_DATA_CONTENT_LIGHT_LEVEL,
                                                         AV_PKT_DATA_CONTENT_LIGHT_LEVEL);
    if (light && light->MaxCLL > 0)
        return light->MaxCLL;
    const auto *display = sideData<AVMasteringDisplayMetadata>(
        frame, stream, AV_FRAME_DATA_MASTERING_DISPLAY_METADATA, AV_PKT_DATA_MASTERING_DISPLAY_METADATA);
    if (display && display->has_luminance && av_q2d(display->max_luminance) > 0)
        return av_q2d(display->max_luminance);
    return kNominalPeakNits;
}

std::string rangeName(bool full)
{
    return full ? "full" : "limited";
}

// zscale's options from an SDR picture of colour `c` to BT.601 limited range.
std::string sdrToBt601(const PictureColour &c)
{
    return "min=" + number(c.matrix) + ":rin=" + rangeName(c.fullRange) + ":m=" + number(AVCOL_SPC_SMPTE170M)
        + ":r=limited";
}

std::string toneCurve(double peakNits)
{
    const double peak = peakNits / kReferenceWhiteNits;
    if (peak <= 1)
        return "tonemap=clip";
    return "tonemap=mobius:param=" + decimal(kKnee) + ":peak=" + decimal(peak);
}

// The picture's own size made even, or less where it is larger than a preview shows.
void previewSize(const AVFrame *frame, int &width, int &height)
{
    const double factor = std::min({1.0, double(kPreviewWidth) / frame->width, double(kPreviewHeight) / frame->height});
    width = std::max(2, static_cast<int>(std::lround(frame->width * factor)) & ~1);
    height = std::max(2, static_cast<int>(std::lround(frame->height * factor)) & ~1);
}
}

bool PictureColour::bt601() const
{
    return !hdr() && (matrix == AVCOL_SPC_RGB || (matrix == AVCOL_SPC_SMPTE170M && !fullRange));
}

PictureColour pictureColour(const AVFrame *frame, const AVStream *stream)
{
    PictureColour c;
    c.transfer = transferOf(frame, stream);
    c.fullRange = frame->color_range == AVCOL_RANGE_JPEG || fullRangeFormat(frame->format);
    // Players decide by the lines stored, before any turn upright.
    const int lines = stream && stream->codecpar->height > 0 ? stream->codecpar->height : frame->height;
    c.matrix = rgbFormat(frame->format) ? AVCOL_SPC_RGB : matrixOf(frame->colorspace, lines, c.hdr());
    if (c.hdr()) {
        c.primaries = hdrPrimariesOf(frame->color_primaries);
        c.peakNits = peakNitsOf(frame, stream, c.transfer);
    }
    return c;
}

std::string swscaleRangeOptions(const PictureColour &c)
{
    return c.fullRange ? ":in_range=full:out_range=full" : "";
}

std::string bt601Filters(const PictureColour &c)
{
    if (c.bt601())
        return "format=yuv420p";
    if (!c.hdr())
        return "zscale=" + sdrToBt601(c) + ",format=yuv420p";
    // Linear light with reference white at 1, in BT.709's primaries; mapped; then BT.601's coding
    // (whose transfer is BT.709's).
    const int transfer = c.transfer == Transfer::Pq ? AVCOL_TRC_SMPTE2084 : AVCOL_TRC_ARIB_STD_B67;
    return "zscale=min=" + number(c.matrix) + ":rin=" + rangeName(c.fullRange) + ":tin=" + number(transfer)
        + ":pin=" + number(c.primaries) + ":t=" + number(AVCOL_TRC_LINEAR) + ":npl=" + decimal(kReferenceWhiteNits)
        + ":p=" + number(AVCOL_PRI_BT709) + ",format=gbrpf32le," + toneCurve(c.peakNits)
        + ",zscale=t=" + number(AVCOL_TRC_SMPTE170M) + ":m=" + number(AVCOL_SPC_SMPTE170M)
        + ":r=limited,format=yuv420p";
}

OptionList bt601EncoderOptions()
{
    return {{"color_primaries", "smpte170m"}, {"color_trc", "smpte170m"}, {"colorspace", "smpte170m"},
            {"color_range", "tv"}};
}

int prepareForRgb(AVFrame *frame, const AVStream *stream)
{
    const PictureColour c = pictureColour(frame, stream);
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
        filters = "scale=" + number(width) + ":" + number(height) + ":flags=bicubic" + swscaleRangeOptions(c) + ","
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

void setRgbConversion(SwsContext *sws, const AVFrame *frame)
{
    const PictureColour c = pictureColour(frame, nullptr);
    if (c.matrix == AVCOL_SPC_RGB)
        return;
    sws_setColorspaceDetails(sws, sws_getCoefficients(c.matrix), c.fullRange ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
}
