// The pictures the user sees before converting (the probe's, the preview's, the thumbnail) in the
// colours the conversion gives them.
#pragma once

#include "FfmpegHandles.h"

// Makes a decoded picture ready for swscale's conversion to RGB as the output will show it: an HDR
// picture is tone-mapped in place, through the filters a conversion uses, and every picture gets
// the tags it was read by. AVERROR on failure, the frame unchanged.
int prepareForRgb(AVFrame *frame, const AVStream *stream);
