#include "PictureStage.h"

#include "FailureReason.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <algorithm>

namespace {
// Sound that goes on after the picture for longer than this carries the picture with it; a shorter
// overhang is the containers' frame granularity, and cut.
constexpr int64_t kSoundOverhangUs = AV_TIME_BASE / 2;
// A conversion whose output runs this far past the file's length (more for each join closed up)
// follows broken timestamps: it is stopped before it fills the disk.
constexpr double kRunawayFactor = 2;
constexpr double kRunawaySlackSeconds = 60;
}

PictureStage::PictureStage(Pipeline &pipeline)
    : p_(pipeline), s_(pipeline.settings),
      frameLimit_(s_.lengthSeconds > 0 ? av_rescale(s_.lengthSeconds, s_.frameRate.num, s_.frameRate.den) : 0)
{
}

int PictureStage::run()
{
    lastVideoDuration_ = p_.source.frameDuration;
    for (;;) {
        FramePtr frame;
        if (!p_.decodedVideo.pop(frame))
            return Pipeline::Aborted;
        if (!frame)
            break;
        int ret = 0;
        if (holdsLastPicture(frame.get())) {
            if ((ret = followSound(frame->pts)) < 0)
                return ret;
            continue;
        }
        if (frame->pkt_duration > 0)
            lastVideoDuration_ = frame->pkt_duration;
        videoEndPts_ = frame->pts + lastVideoDuration_;
        const PictureKind kind = pictureKindOf(frame.get(), p_.source.interlaced || chainKind_.interlaced);
        if (chain_.built() && kind != chainKind_ && (ret = endChain(frame->pts)) < 0)
            return ret;
        if (!chain_.built()) {
            // Once black stands in for the picture, it does so up to the first one.
            if (!firstKind_ && framesFiltered_ > 0 && (ret = followSound(frame->pts)) < 0)
                return ret;
            if ((ret = buildChain(frame.get(), kind)) < 0)
                return p_.fail(StageName::FilteringPicture, s_.sourcePath, ret);
        }
        av_frame_unref(lastPicture_.get());
        if ((ret = av_frame_ref(lastPicture_.get(), frame.get())) < 0)
            return p_.fail(StageName::FilteringPicture, s_.sourcePath, ret);
        lastPushedPts_ = frame->pts;
        ret = chain_.push(frame.get());
        if (ret == AVERROR_EOF)
            ret = 0;
        if (ret < 0)
            return p_.fail(StageName::FilteringPicture, s_.sourcePath, ret);
        if ((ret = pull()) < 0)
            return ret;
    }
    if (chain_.built()) {
        if (const int ret = endChain(std::max(videoEndPts_, coveredUntil_)); ret < 0)
            return ret;
    }
    return p_.filteredVideo.push(nullptr) ? 0 : Pipeline::Aborted;
}

int PictureStage::buildChain(const AVFrame *frame, const PictureKind &kind)
{
    if (!firstKind_)
        firstKind_ = kind;
    chainKind_ = kind;
    PictureSource source;
    source.format = {static_cast<AVPixelFormat>(frame->format), frame->width, frame->height};
    source.colour = pictureColour(frame, p_.source.colour);
    source.deinterlace = kind.interlaced;
    source.orientation = p_.source.orientation;
    // The program fitted the first part's shape; a part of another shape is fitted here.
    source.area = kind.sameShape(*firstKind_) ? pictureArea(s_) : fittedArea(s_, kind, p_.source.orientation);
    // The chain's frames follow those made before it: black while no picture had come, or the
    // part before.
    source.startSeconds = framesFiltered_ * av_q2d(av_inv_q(s_.frameRate));
    return chain_.build(frame, p_.source.videoTimeBase, false, videoChain(s_, source));
}

int PictureStage::endChain(int64_t endPts)
{
    int ret = chain_.close(endPts);
    if (ret < 0 && ret != AVERROR_EOF)
        return p_.fail(StageName::FilteringPicture, s_.sourcePath, ret);
    if ((ret = pull()) < 0)
        return ret;
    chain_ = FilterChain();
    return 0;
}

int PictureStage::followSound(int64_t pts)
{
    const AVRational timeBase = p_.source.videoTimeBase;
    if (chain_.built()) {
        // Held by a copy of the last picture there, which the rate filter repeats up to it.
        const int64_t overhang = av_rescale_q(kSoundOverhangUs, AV_TIME_BASE_Q, timeBase);
        if (pts <= videoEndPts_ + overhang || pts <= lastPushedPts_)
            return 0;
        coveredUntil_ = pts;
        FramePtr held = makeFrame();
        int ret = av_frame_ref(held.get(), lastPicture_.get());
        if (ret >= 0) {
            held->pts = pts;
            lastPushedPts_ = pts;
            ret = chain_.push(held.get());
        }
        if (ret < 0 && ret != AVERROR_EOF)
            return p_.fail(StageName::FilteringPicture, s_.sourcePath, ret);
        return pull();
    }
    // Black frames up to there, made as the encoder's pictures are.
    const int64_t until = av_rescale_q_rnd(pts, timeBase, av_inv_q(s_.frameRate), AV_ROUND_DOWN);
    while (framesFiltered_ < until && !p_.stop.endsPictures()) {
        FramePtr black = makeFrame();
        black->format = AV_PIX_FMT_YUV420P;
        black->width = s_.width;
        black->height = s_.height;
        int ret = av_frame_get_buffer(black.get(), 0);
        if (ret >= 0) {
            const ptrdiff_t lines[4] = {black->linesize[0], black->linesize[1], black->linesize[2], 0};
            ret = av_image_fill_black(black->data, lines, AV_PIX_FMT_YUV420P, AVCOL_RANGE_MPEG, s_.width, s_.height);
        }
        if (ret >= 0)
            ret = handOn(std::move(black));
        if (ret < 0)
            return ret;
        if (ret > 0)
            return 0;
    }
    return 0;
}

bool PictureStage::runningAway() const
{
    if (s_.lengthSeconds > 0 || p_.source.probedSeconds <= 0)
        return false;
    const double allowed =
        (kRunawayFactor + p_.joinsClosed) * p_.source.probedSeconds + kRunawaySlackSeconds - s_.startSecond;
    return framesFiltered_ * av_q2d(av_inv_q(s_.frameRate)) > allowed;
}

int PictureStage::handOn(FramePtr frame)
{
    if (frameLimit_ > 0 && framesFiltered_ >= frameLimit_) {
        // Frames past the range are not even made: filling a gap can make hours of them.
        p_.rangeComplete = true;
        return 1;
    }
    if (runningAway())
        return p_.fail("following the timestamps of", s_.sourcePath, EngineError::RunAway);
    // Drawn into the picture's place in the frame, which is where they would go before centring,
    // at the frame's time since the source's origin.
    if (subtitles_)
        subtitles_->draw(frame.get(),
                         av_rescale(framesFiltered_, 1000 * s_.frameRate.den, s_.frameRate.num) + s_.startSecond * 1000LL);
    ++framesFiltered_;
    return p_.filteredVideo.push(std::move(frame)) ? 0 : Pipeline::Aborted;
}

int PictureStage::pull()
{
    // After a stop nothing more is made: the file ends where the progress said it was.
    while (!p_.stop.endsPictures()) {
        FramePtr frame = makeFrame();
        int ret = chain_.pull(frame.get());
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return 0;
        if (ret < 0)
            return p_.fail(StageName::FilteringPicture, s_.sourcePath, ret);
        p_.pictureSeen = true;
        if ((ret = handOn(std::move(frame))) != 0)
            return ret < 0 ? ret : 0;
    }
    return 0;
}
