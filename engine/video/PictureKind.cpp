/*
 * Reads a frame's size, format, pixel aspect, colour tags and interlacing into a PictureKind;
 * sameShape compares only the size and the aspect.
 */
#include "PictureKind.h"

#include <climits>

bool PictureKind::sameShape(const PictureKind &other) const
{
    return width == other.width && height == other.height && sampleAspectNum == other.sampleAspectNum
        && sampleAspectDen == other.sampleAspectDen;
}

PictureKind pictureKindOf(const AVFrame *frame, bool interlacedBefore)
{
    PictureKind kind;
    kind.width = frame->width;
    kind.height = frame->height;
    kind.format = frame->format;
    const AVRational sar = frame->sample_aspect_ratio;
    // Only a positive ratio is taken, and it is reduced so that 128:90 and 64:45 compare equal;
    // 0:1 (unknown) keeps 1:1.
    if (sar.num > 0 && sar.den > 0)
        av_reduce(&kind.sampleAspectNum, &kind.sampleAspectDen, sar.num, sar.den, INT_MAX);
    kind.colorspace = frame->colorspace;
    kind.range = frame->color_range;
    kind.transfer = frame->color_trc;
    kind.primaries = frame->color_primaries;
    // Once set, interlacing stays set for the later pictures.
    kind.interlaced = interlacedBefore || frame->interlaced_frame;
    return kind;
}
