// One clip converted into a PSP file: demuxing from the keyframe before the start, decoding,
// filtering into the chosen picture and sound, encoding and muxing, until the range is complete,
// the source ends, or a stop is requested. Three stages run at the same time, joined by small
// queues: reading and decoding on the calling thread (ReadingStage), the picture's filters
// (PictureStage) and encoding with muxing (EncodingStage) on threads of their own. This is their
// frame: it sets them up, runs them, and decides what the conversion leaves and reports.
#pragma once

#include "EncodingStage.h"
#include "PictureStage.h"
#include "Pipeline.h"
#include "ReadingStage.h"
#include "SubtitleBurner.h"
#include "DVDEncoder.h"

class Conversion {
public:
    Conversion(const ConversionSettings &settings, RunState &state, MessageTarget *window);
    // 0 when the file is complete, also after a stop; -1 when it failed (nothing is left behind, and
    // one line on standard error says where and why).
    int run();

private:
    int convert();
    int setUp();
    // The stages have ended well: the file is finished, or left out after an early stop.
    int end();

    const ConversionSettings &s_;
    MessageTarget *window_;
    Pipeline pipeline_;
    // In the order they are set up. The subtitles are opened from the reading's input and go before
    // it; they take the reading's packets and draw into the picture stage's pictures.
    ReadingStage reading_{pipeline_, subtitles_};
    SubtitleBurner subtitles_;
    PictureStage picture_{pipeline_};
    EncodingStage encoding_{pipeline_};
};
