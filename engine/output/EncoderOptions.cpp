#include "EncoderOptions.h"

#include "ColourHandling.h"

extern "C" {
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <array>

namespace {
struct Level {
    int idc;
    int maxFrameMbs;
    int64_t maxMbsPerSecond;
    int maxKbps;
    int bufferKbits;
};

// H.264 Main profile limits (Annex A): frame size, macroblock rate, bit rate and CPB.
constexpr std::array<Level, 2> kH264Levels{{{21, 792, 19800, 4000, 4000}, {30, 1620, 40500, 10000, 10000}}};
// MPEG-4 Simple Profile: frame size, macroblock rate, bit rate, VBV buffer (in 1024-bit units).
constexpr std::array<Level, 5> kMpeg4Levels{{{1, 99, 1485, 64, 160},
                                             {2, 396, 5940, 128, 640},
                                             {3, 396, 11880, 384, 640},
                                             {4, 1200, 36000, 4000, 1280},
                                             {5, 1620, 40500, 8000, 1792}}};

int frameMbs(const ConversionSettings &s)
{
    return ((s.width + 15) / 16) * ((s.height + 15) / 16);
}

const Level *fitting(const auto &levels, const ConversionSettings &s)
{
    const int mbs = frameMbs(s);
    const int64_t mbRate = av_rescale(mbs, s.frameRate.num, s.frameRate.den);
    for (const Level &l : levels)
        if (mbs <= l.maxFrameMbs && mbRate <= l.maxMbsPerSecond && s.videoKbps <= l.maxKbps)
            return &l;
    return nullptr;
}

std::string kbits(int kbps)
{
    return std::to_string(kbps) + "k";
}
}

int h264Level(const ConversionSettings &s)
{
    const Level *l = fitting(kH264Levels, s);
    return l ? l->idc : 0;
}

int mpeg4Level(const ConversionSettings &s)
{
    const Level *l = fitting(kMpeg4Levels, s);
    return l ? l->idc : 0;
}

const char *videoEncoderName(const ConversionSettings &s)
{
    return s.format == VideoFormat::H264 ? "libx264" : "mpeg4";
}

OptionList videoEncoderOptions(const ConversionSettings &s)
{
    const int gop = static_cast<int>(av_rescale(10, s.frameRate.num, s.frameRate.den));
    if (s.format == VideoFormat::H264) {
        const Level *level = fitting(kH264Levels, s);
        // Headroom above the average for hard scenes, within what the level's decoder buffers.
        const int maxKbps = std::min(2 * s.videoKbps, level->maxKbps);
        const int bufferKbits = std::min(2 * s.videoKbps, level->bufferKbits);
        OptionList options{
            // Measured against the source scaled with lanczos: veryfast holds the quality of slower
            // presets at a third of their time, where superfast loses it on detailed pictures; without
            // the psycho-visual tweaks (tuned for SSIM) the picture keeps more of the source.
            {"preset", "veryfast"},
            {"tune", "ssim"},
            {"profile", "main"},
            {"level", std::to_string(level->idc)},
            {"b", kbits(s.videoKbps)},
            {"maxrate", kbits(maxKbps)},
            {"bufsize", kbits(bufferKbits)},
            // Measured at 480x272 on a synthetic and a grainy film-like source: a third reference
            // and the hexagon search buy no SSIM there, and cost a tenth of the encoder's time.
            {"refs", "2"},
            {"motion-est", "dia"},
            {"bf", "2"},
            {"b-pyramid", "none"},
            {"weightp", "none"},
            {"g", std::to_string(gop)},
            {"threads", "0"},
            {"thread_type", "frame"},
            // x264 lets its average drift by this share of the rate before it steers back; at its
            // default a clip of a few seconds ends a tenth below the asked rate.
            {"x264-params", "ratetol=0.25"},
        };
        // The chain makes every picture BT.601 limited-range SDR; the stream says so.
        const OptionList colour = bt601EncoderOptions();
        options.insert(options.end(), colour.begin(), colour.end());
        return options;
    }
    const Level *level = fitting(kMpeg4Levels, s);
    const int maxKbps = std::min(s.videoKbps * 3 / 2, level->maxKbps);
    const int bufferBits = std::min(s.videoKbps * 1000, level->bufferKbits * 1024);
    return {
        {"profile", "0"},
        {"level", std::to_string(level->idc)},
        {"b", kbits(s.videoKbps)},
        {"maxrate", kbits(maxKbps)},
        {"bufsize", std::to_string(bufferBits)},
        // How far the total may run from the average before the rate control steers back hard: the
        // default 4 Mbit lets a clip of a few seconds end a third above the asked rate.
        {"bt", kbits(s.videoKbps / 8)},
        {"bf", "0"},
        {"g", std::to_string(gop)},
        {"mbd", "rd"},
        {"flags", "+mv4"},
        {"threads", "1"},
    };
}

OptionList audioEncoderOptions(const ConversionSettings &s)
{
    return {{"b", kbits(s.audioKbps)}, {"profile", "aac_low"}};
}
