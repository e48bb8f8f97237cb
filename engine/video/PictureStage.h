// The conversion's second stage, on a thread of its own: the picture's filters (deinterlacing,
// scaling, turning upright, the constant frame rate, centring on black), the subtitles drawn in,
// the picture held or made black to last as long as the sound, and the count of the frames the
// range holds. The picture's filter graph and the subtitles' decoding belong to this thread.
#pragma once

#include "FilterChain.h"
#include "Pipeline.h"
#include "SubtitleBurner.h"

class PictureStage {
public:
    explicit PictureStage(Pipeline &pipeline);

    // Draws these subtitles into every picture.
    void burn(SubtitleBurner &subtitles) { subtitles_ = &subtitles; }
    int run();

private:
    int buildChain(const AVFrame *frame);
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
    int64_t lastVideoDuration_ = 1, videoEndPts_ = 0;
    const int64_t frameLimit_; // frames the range holds; 0 = up to the end
    int64_t framesFiltered_ = 0;
    FramePtr lastPicture_ = makeFrame(); // the last picture pushed into the chain
    int64_t lastPushedPts_ = AV_NOPTS_VALUE;
    int64_t coveredUntil_ = 0; // how far the picture must last for the sound
};
