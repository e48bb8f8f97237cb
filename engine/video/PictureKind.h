// What a video chain is built for, read from each decoded picture: a source whose pictures change
// kind mid-stream (a broadcast at a programme boundary, a DVD between cells) needs a chain of its
// own for each part.
#pragma once

#include "FfmpegHandles.h"

struct PictureKind {
    int width = 0, height = 0;
    int format = AV_PIX_FMT_NONE;
    int sampleAspectNum = 1, sampleAspectDen = 1; // reduced; unknown counts as square
    AVColorSpace colorspace = AVCOL_SPC_UNSPECIFIED;
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    bool interlaced = false;

    bool operator==(const PictureKind &) const = default;
    // The same size and pixel shape: shown in the same box.
    bool sameShape(const PictureKind &other) const;
};

// `interlacedBefore`: an earlier picture was interlaced. The chain keeps deinterlacing from then on,
// which passes progressive pictures through: a stream that flags its pictures one by one (film
// within interlaced video) is not rebuilt at every flag.
PictureKind pictureKindOf(const AVFrame *frame, bool interlacedBefore);
