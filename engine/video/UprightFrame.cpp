/*
 * Turns one decoded frame upright in place. A filter chain built for that one frame takes it, is
 * closed just after its timestamp and hands back the turned picture, which then replaces the
 * original.
 */
#include "UprightFrame.h"

#include "FilterChain.h"

int orientFrame(AVFrame *frame, const Orientation &o)
{
    if (o.upright())
        return 0;
    FilterChain chain;
    int ret = chain.build(frame, AVRational{1, AV_TIME_BASE}, false, orientationFilters(o));
    if (ret >= 0)
        ret = chain.push(frame);
    if (ret >= 0)
        ret = chain.close(frame->pts == AV_NOPTS_VALUE ? 1 : frame->pts + 1);
    FramePtr upright = makeFrame();
    if (ret >= 0)
        ret = chain.pull(upright.get());
    if (ret < 0)
        return ret;
    av_frame_unref(frame);
    av_frame_move_ref(frame, upright.get());
    return 0;
}
