// How a picture's colours are coded, read from its own tags, and what brings it to what the engine
// writes and shows: SDR in BT.601 limited range, what players assume for an SD picture. HDR (PQ,
// HLG) is tone-mapped with HDR reference white becoming SDR white.
#pragma once

#include "CodecOptions.h"
#include "FfmpegHandles.h"

#include <optional>
#include <string>

extern "C" {
#include <libavutil/mastering_display_metadata.h>
}

enum class Transfer { Sdr, Pq, Hlg };

struct PictureColour {
    AVColorSpace matrix = AVCOL_SPC_SMPTE170M;
    bool fullRange = false;
    Transfer transfer = Transfer::Sdr;
    AVColorPrimaries primaries = AVCOL_PRI_BT709;
    // HDR only: the brightest light the picture holds, in cd/m².
    double peakNits = 0;

    bool hdr() const { return transfer != Transfer::Sdr; }
    // SDR already coded as BT.601 limited range (or RGB, which swscale codes so): only its size and
    // depth change.
    bool bt601() const;
};

// What a stream says of its pictures' light, copied when the stream is opened: the demuxer may
// change the stream while another thread reads pictures.
struct StreamColour {
    bool hlgBaseLayer = false; // Dolby Vision 8.4
    std::optional<AVContentLightMetadata> light;
    std::optional<AVMasteringDisplayMetadata> display;
};
StreamColour streamColourOf(const AVStream *stream);

// From the frame's tags and side data, and the stream's where the frame has none. An untagged
// matrix is BT.709 from 720 stored lines up and BT.601 below, as players take it.
PictureColour pictureColour(const AVFrame *frame, const StreamColour &stream);

// Options for a scale filter (swscale) that keep a full-range picture so for bt601Filters().
std::string swscaleRangeOptions(const PictureColour &c);
// The filters that take a picture of colour `c`, scaled to its final size, to 8-bit 4:2:0 BT.601
// limited-range SDR.
std::string bt601Filters(const PictureColour &c);

// The H.264 encoder's options that tag its output BT.601 limited range.
OptionList bt601EncoderOptions();

// Tells `sws` the matrix and range of `frame`'s picture for its conversion to full-range RGB.
void setRgbConversion(SwsContext *sws, const AVFrame *frame);
