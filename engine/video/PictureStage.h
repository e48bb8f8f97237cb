// The conversion's second stage, on a thread of its own: the picture's filters (deinterlacing,
// scaling, turning upright, the constant frame rate, centring on black; built anew for each part of
// a source whose pictures change size, shape, format, colours or interlacing), the subtitles drawn in,
// the picture held or made black to last as long as the sound, and the count of the frames the
// range holds. The picture's filter graph and the subtitles' decoding belong to this thread.
#pragma once

#include "FilterChain.h"
#include "PictureKind.h"
#include "Pipeline.h"
#include "SubtitleBurner.h"

#include <optional>

class PictureStage {
public:
    explicit PictureStage(Pipeline &pipeline);

    // Draws these subtitles into every picture.
    void burn(SubtitleBurner &subtitles) { subtitles_ = &subtitles; }
    int run();

private:
    int buildChain(const AVFrame *frame, const PictureKind &kind);
    // Ends the input at `endPts` and hands on every frame the chain still makes: the last picture
    // lasts up to there, so a chain built next continues the timeline without a gap.
    int endChain(int64_t endPts);
    int pull();
    // The picture lasts until `pts`: black while no picture has come, else the last one held.
    int followSound(int64_t pts);
    // Hands a frame to the encoder: 1 when the range is complete and it was left out.
    int handOn(FramePtr frame);
    bool runningAway() const;

    Pipeline &p_;
    const ConversionSettings &s_;
    SubtitleBurner *subtitles_ = nullptr;
    FilterChain chain_;
    // The chain is rebuilt when the pictures change kind; the first kind's box is the program's.
    PictureKind chainKind_;
    std::optional<PictureKind> firstKind_;
    int64_t lastVideoDuration_ = 1, videoEndPts_ = 0;
    const int64_t frameLimit_; // frames the range holds; 0 = up to the end
    int64_t framesFiltered_ = 0;
    FramePtr lastPicture_ = makeFrame(); // the last picture pushed into the chain
    int64_t lastPushedPts_ = AV_NOPTS_VALUE;
    int64_t coveredUntil_ = 0; // how far the picture must last for the sound
};
