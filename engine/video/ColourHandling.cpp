#include "ColourHandling.h"

extern "C" {
#include <libavutil/dovi_meta.h>
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {
// HDR reference white (BT.2408): where HDR places SDR white, so it becomes SDR white again.
constexpr double kReferenceWhiteNits = 203;
// HLG's nominal display, and what a PQ picture that states no light level is taken to reach.
constexpr double kNominalPeakNits = 1000;
// Below this share of reference white (in linear light, 89 % of the SDR signal) the light keeps
// its level; above it the Möbius curve bends up to the peak, so highlights keep the top sixteenth
// of the code range instead of being clipped.
constexpr double kKnee = 0.75;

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
const Data *frameSideData(const AVFrame *frame, AVFrameSideDataType type)
{
    const AVFrameSideData *sd = av_frame_get_side_data(frame, type);
    return sd && sd->size >= sizeof(Data) ? reinterpret_cast<const Data *>(sd->data) : nullptr;
}

template <typename Data>
std::optional<Data> streamSideData(const AVStream *stream, AVPacketSideDataType type)
{
    size_t size = 0;
    const uint8_t *data = av_stream_get_side_data(stream, type, &size);
    if (!data || size < sizeof(Data))
        return std::nullopt;
    Data copy;
    std::memcpy(&copy, data, sizeof copy);
    return copy;
}

Transfer transferOf(const AVFrame *frame, const StreamColour &stream)
{
    if (frame->color_trc == AVCOL_TRC_SMPTE2084)
        return Transfer::Pq;
    if (frame->color_trc == AVCOL_TRC_ARIB_STD_B67)
        return Transfer::Hlg;
    return stream.hlgBaseLayer ? Transfer::Hlg : Transfer::Sdr;
}

double peakNitsOf(const AVFrame *frame, const StreamColour &stream, Transfer transfer)
{
    if (transfer == Transfer::Hlg)
        return kNominalPeakNits;
    const auto *light = frameSideData<AVContentLightMetadata>(frame, AV_FRAME_DATA_CONTENT_LIGHT_LEVEL);
    if (!light && stream.light)
        light = &*stream.light;
    if (light && light->MaxCLL > 0)
        return light->MaxCLL;
    const auto *display = frameSideData<AVMasteringDisplayMetadata>(frame, AV_FRAME_DATA_MASTERING_DISPLAY_METADATA);
    if (!display && stream.display)
        display = &*stream.display;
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

}

bool PictureColour::bt601() const
{
    return !hdr() && (matrix == AVCOL_SPC_RGB || (matrix == AVCOL_SPC_SMPTE170M && !fullRange));
}

StreamColour streamColourOf(const AVStream *stream)
{
    StreamColour c;
    if (!stream)
        return c;
    // Dolby Vision 8.4 is an HLG picture whose stream may be tagged with BT.2020's SDR transfer.
    const auto dovi = streamSideData<AVDOVIDecoderConfigurationRecord>(stream, AV_PKT_DATA_DOVI_CONF);
    c.hlgBaseLayer = dovi && dovi->dv_profile == 8 && dovi->dv_bl_signal_compatibility_id == 4;
    c.light = streamSideData<AVContentLightMetadata>(stream, AV_PKT_DATA_CONTENT_LIGHT_LEVEL);
    c.display = streamSideData<AVMasteringDisplayMetadata>(stream, AV_PKT_DATA_MASTERING_DISPLAY_METADATA);
    return c;
}

PictureColour pictureColour(const AVFrame *frame, const StreamColour &stream)
{
    PictureColour c;
    c.transfer = transferOf(frame, stream);
    c.fullRange = frame->color_range == AVCOL_RANGE_JPEG || fullRangeFormat(frame->format);
    // Players decide by the lines stored, before any turn upright, which every caller reads here.
    c.matrix = rgbFormat(frame->format) ? AVCOL_SPC_RGB : matrixOf(frame->colorspace, frame->height, c.hdr());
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

void setRgbConversion(SwsContext *sws, const AVFrame *frame)
{
    const PictureColour c = pictureColour(frame, StreamColour{});
    if (c.matrix == AVCOL_SPC_RGB)
        return;
    // The output is RGB, so its own table says nothing; given another one than the source's,
    // swscale converts through a second context whose buffer it reads before writing.
    const int *table = sws_getCoefficients(c.matrix);
    sws_setColorspaceDetails(sws, table, c.fullRange ? 1 : 0, table, 1, 0, 1 << 16, 1 << 16);
}
