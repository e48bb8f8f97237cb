#include "DecoderOptions.h"

OptionList videoDecoderOptions()
{
    // Pictures nothing refers to pass on no deblocking error, and at the PSP's size the deblocking
    // cannot be seen (SSIM unchanged on a grainy 50 Mbit/s rip); skipping it on every picture saves
    // more but costs a thousandth of SSIM there, the error carried on to the next keyframe.
    return {{"skip_loop_filter", "noref"}};
}
