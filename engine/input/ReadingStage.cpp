/*
 * Reads the source's packets, decodes the chosen picture and sound, and hands the frames to the
 * pipeline's queues. open() picks the sound track and the picture that goes with it. prepare()
 * opens the decoders, records the source's facts and seeks to the start. run() then loops over the
 * packets until both streams are done, and finish() drains the decoders, closes the sound filter
 * and ends the picture with a null frame. Timestamps are shifted so that the chosen start second
 * becomes 0. When sound runs far ahead of the picture, the picture is stretched to keep up.
 */
#include "ReadingStage.h"

#include "DecoderOptions.h"
#include "FailureReason.h"

#include <thread>

namespace {
// Counts AVERROR_INVALIDDATA reads in a row: the first 99 are skipped, and the 100th fails the
// reading. Any good packet resets the count.
constexpr int kMaxConsecutiveBadReads = 100;
// How far sound read ahead of the picture may wait for it before the picture is carried on.
constexpr int64_t kSoundLeadUs = 10 * int64_t(AV_TIME_BASE);
// A file whose length nobody states is taken to hold at least this much a second.
constexpr double kLowestBytesPerSecond = 16000 / 8;

bool interlacedStream(const AVStream *st)
{
    // An unknown field order counts as progressive.
    const AVFieldOrder order = st->codecpar->field_order;
    return order != AV_FIELD_UNKNOWN && order != AV_FIELD_PROGRESSIVE;
}
}

ReadingStage::ReadingStage(Pipeline &pipeline, SubtitleBurner &subtitles)
    : p_(pipeline), s_(pipeline.settings), subtitles_(subtitles), watch_(pipeline.stop.flag())
{
}

int ReadingStage::open()
{
    const int ret = input_.open(s_.sourcePath.c_str(), watch_);
    if (ret < 0)
        return p_.fail("opening", s_.sourcePath, ret);
    if (input_.audioStreamCount() > 0) {
        // A negative choice takes the sound of the first programme. Otherwise the choice counts
        // among the audio streams only, and one beyond their number fails.
        audioIndex_ = s_.audioStream < 0 ? input_.firstProgrammeAudioIndex() : input_.audioIndex(s_.audioStream);
        if (audioIndex_ < 0)
            return p_.fail("finding the chosen sound track in", s_.sourcePath, EngineError::NoSuchSoundTrack);
        // A recording of several programmes: the picture goes with the sound.
        input_.usePictureOf(audioIndex_);
    }
    return 0;
}

int ReadingStage::prepare()
{
    AVFormatContext *ctx = input_.context();
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const int index = static_cast<int>(i);
        // Discards are set afresh here, so a subtitle stream that opening discarded is read again.
        const bool used = index == input_.videoIndex() || index == audioIndex_ || index == subtitles_.streamIndex();
        ctx->streams[i]->discard = used ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    int ret = videoDecoder_.open(input_.videoStream(), 0, videoDecoderOptions());
    if (ret < 0)
        return p_.fail("opening the picture's decoder for", s_.sourcePath, ret);
    // A source whose sound cannot be decoded gets the silent track, like one without sound.
    if (audioIndex_ >= 0 && audioDecoder_.open(ctx->streams[audioIndex_], 1) < 0) {
        ctx->streams[audioIndex_]->discard = AVDISCARD_ALL;
        audioIndex_ = -1;
    }

    // The start second is added to the origin, so the frame at the start gets timestamp 0 in each
    // stream's own time base.
    const int64_t originUs = input_.originUs() + int64_t(s_.startSecond) * AV_TIME_BASE;
    videoOffset_ = av_rescale_q(originUs, AV_TIME_BASE_Q, input_.videoStream()->time_base);
    if (audioIndex_ >= 0)
        audioOffset_ = av_rescale_q(originUs, AV_TIME_BASE_Q, ctx->streams[audioIndex_]->time_base);
    SourceFacts &facts = p_.source;
    facts.sound = audioIndex_ >= 0;
    facts.videoTimeBase = input_.videoStream()->time_base;
    facts.interlaced = interlacedStream(input_.videoStream());
    facts.orientation = orientationOf(input_.videoStream());
    facts.colour = streamColourOf(input_.videoStream());
    const AVRational guessed = av_guess_frame_rate(ctx, input_.videoStream(), nullptr);
    // The frame duration is in the video time base: 25 fps with a 1/90000 base gives 3600, and it
    // is never below 1.
    if (guessed.num > 0 && guessed.den > 0)
        facts.frameDuration = std::max<int64_t>(1, av_rescale_q(1, av_inv_q(guessed), facts.videoTimeBase));
    facts.probedSeconds = input_.durationSeconds();
    if (facts.probedSeconds <= 0)
        facts.probedSeconds = input_.sizeBytes() / kLowestBytesPerSecond;
    // The mender is built after the discards are set, from the same context that run() reads.
    mender_ = TimestampMender(ctx);
    // A source that cannot seek is decoded from its beginning; what lies before the start is dropped.
    if (s_.startSecond > 0)
        held_ = input_.seekToKeyframe(s_.startSecond, packet_.get()) > 0;
    return 0;
}

int ReadingStage::run()
{
    int badReads = 0;
    for (;;) {
        const bool pictureDone = videoDone();
        const bool soundDone = audioIndex_ < 0 || audioInputDone_;
        if ((pictureDone && soundDone) || p_.stop.endsReading())
            return 0;
        // A keyframe that seekToKeyframe already read is used before any new read.
        int ret = held_ ? 0 : input_.readPacket(packet_.get());
        held_ = false;
        if (ret == AVERROR_EOF)
            return 0;
        // There is no data yet: the loop waits 10 ms and tries again, checking the stop on every
        // pass.
        if (ret == AVERROR(EAGAIN)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (ret == AVERROR_INVALIDDATA && ++badReads < kMaxConsecutiveBadReads)
            continue;
        // When the stop excuses the failure, the error is returned without being reported.
        if (ret < 0)
            return p_.stop.excusesReadFailure() ? ret : p_.fail(StageName::Reading, s_.sourcePath, ret);
        badReads = 0;
        // Subtitle timestamps are only followed by the mender, not changed. Video is mended with
        // the frame duration, and other streams with 0.
        const bool subtitle = packet_->stream_index == subtitles_.streamIndex();
        if (subtitle)
            mender_.follow(packet_.get());
        else
            mender_.mend(packet_.get(), packet_->stream_index == input_.videoIndex() ? p_.source.frameDuration : 0);
        p_.joinsClosed = mender_.jumpsClosed();
        // A packet of a stream that is already done, or of an unused stream, is only released.
        if (packet_->stream_index == input_.videoIndex() && !pictureDone)
            ret = decodeVideo(packet_.get());
        else if (packet_->stream_index == audioIndex_ && !soundDone)
            ret = decodeAudio(packet_.get());
        else if (subtitle)
            subtitles_.take(packet_.get());
        av_packet_unref(packet_.get());
        if (ret < 0)
            return ret;
    }
}

int ReadingStage::decodeVideo(const AVPacket *packet)
{
    int ret = videoDecoder_.send(packet);
    while (ret >= 0) {
        ret = videoDecoder_.receive(decoded_.get());
        // Both EAGAIN and the decoder's end finish the loop with success, and damaged data is
        // skipped. Any other negative result, from sending or from handling a frame, is reported
        // as a decoding failure.
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return 0;
        if (ret == AVERROR_INVALIDDATA)
            ret = 0;
        else if (ret >= 0)
            ret = takeVideoFrame(decoded_.get());
        av_frame_unref(decoded_.get());
    }
    return p_.fail("decoding the picture of", s_.sourcePath, ret);
}

int ReadingStage::decodeAudio(const AVPacket *packet)
{
    int ret = audioDecoder_.send(packet);
    while (ret >= 0) {
        ret = audioDecoder_.receive(decoded_.get());
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return 0;
        if (ret == AVERROR_INVALIDDATA)
            ret = 0;
        else if (ret >= 0)
            ret = takeAudioFrame(decoded_.get());
        av_frame_unref(decoded_.get());
    }
    return p_.fail("decoding the sound of", s_.sourcePath, ret);
}

int ReadingStage::takeVideoFrame(AVFrame *frame)
{
    if (videoDone())
        return 0;
    // A missing timestamp follows the last one by 1, or is 0 for the first frame. Otherwise the
    // offset is taken off: an offset of 90000 turns 180000 into 90000.
    int64_t pts = frame->best_effort_timestamp;
    pts = pts == AV_NOPTS_VALUE ? (lastVideoPts_ == AV_NOPTS_VALUE ? 0 : lastVideoPts_ + 1) : pts - videoOffset_;
    // Only strictly rising timestamps pass. This includes those raised by keepPictureUp.
    if (lastVideoPts_ != AV_NOPTS_VALUE && pts <= lastVideoPts_)
        return 0; // a repeated or reordered timestamp would make the rate filter stall
    lastVideoPts_ = pts;
    pictureRead_ = true;
    frame->pts = pts;
    // The frame after the range is still handed over: the rate filter needs it to place the last one.
    if (s_.lengthSeconds > 0 && pts * av_q2d(p_.source.videoTimeBase) >= s_.lengthSeconds)
        videoInputDone_ = true;
    // The frame is moved into a new one, so decoded_ can be reused. A refused push means the
    // pipeline was aborted.
    FramePtr handed = makeFrame();
    av_frame_move_ref(handed.get(), frame);
    return p_.decodedVideo.push(std::move(handed)) ? 0 : Pipeline::Aborted;
}

int ReadingStage::takeAudioFrame(AVFrame *frame)
{
    const AVRational timeBase = input_.context()->streams[audioIndex_]->time_base;
    // Sound whose timestamps stand still (RealMedia's packets may all carry 0) goes on where the
    // frame before it ended, like sound without any.
    const int64_t stamp = frame->best_effort_timestamp;
    int64_t pts = 0;
    // A timestamp that differs from the last one is used, shifted by the offset. A repeated or
    // missing one continues from where the sound reached. When neither is known, the sound starts
    // at 0.
    if (stamp != AV_NOPTS_VALUE && stamp != lastAudioStamp_) {
        pts = stamp - audioOffset_;
        nextAudioUs_ = av_rescale_q(pts, timeBase, AV_TIME_BASE_Q);
    } else if (nextAudioUs_ != AV_NOPTS_VALUE) {
        pts = av_rescale_q(nextAudioUs_, AV_TIME_BASE_Q, timeBase);
    } else {
        nextAudioUs_ = 0;
    }
    lastAudioStamp_ = stamp;
    // The sound's end moves on by the frame's length: 1024 samples at 48000 Hz add 21333 µs.
    if (frame->sample_rate > 0)
        nextAudioUs_ += av_rescale(frame->nb_samples, AV_TIME_BASE, frame->sample_rate);
    // Sound at or past the length is not pushed and ends the sound's input.
    if (s_.lengthSeconds > 0 && pts * av_q2d(timeBase) >= s_.lengthSeconds) {
        audioInputDone_ = true;
        return 0;
    }
    frame->pts = pts;
    int ret = sound_.push(frame, timeBase);
    // The end from the sound filter means it takes no more, so the sound is done without any
    // error.
    if (ret == AVERROR_EOF) {
        audioInputDone_ = true;
        ret = 0;
    }
    if (ret < 0)
        return p_.fail(StageName::FilteringSound, s_.sourcePath, ret);
    // Whatever the filter has ready is handed on after each frame. The picture is then brought up
    // to the sound.
    ret = pullAudio();
    return ret < 0 ? ret : keepPictureUp(false);
}

int ReadingStage::keepPictureUp(bool last)
{
    // Nothing is done until a sound time is known, or once the picture is done.
    if (nextAudioUs_ == AV_NOPTS_VALUE || videoDone())
        return 0;
    const AVRational timeBase = p_.source.videoTimeBase;
    const int64_t pictureUs = lastVideoPts_ == AV_NOPTS_VALUE ? 0 : av_rescale_q(lastVideoPts_, timeBase, AV_TIME_BASE_Q);
    // While reading, the picture is only stretched to 10 s behind the sound, and at the end right
    // up to the sound's end. With the sound at 25 s and the last picture at 12 s, the picture is
    // carried to 15 s. At the end this only happens when some picture was decoded.
    const int64_t untilUs = last ? nextAudioUs_ : nextAudioUs_ - kSoundLeadUs;
    if (untilUs <= pictureUs || (last && !pictureRead_))
        return 0;
    // How far the picture must reach: what comes up to there is covered.
    lastVideoPts_ = av_rescale_q(untilUs, AV_TIME_BASE_Q, timeBase);
    // Raising lastVideoPts_ makes takeVideoFrame drop later decoded frames at or before the
    // covered time.
    return p_.decodedVideo.push(pictureLastsUntil(lastVideoPts_)) ? 0 : Pipeline::Aborted;
}

int ReadingStage::pullAudio()
{
    for (;;) {
        FramePtr frame = makeFrame();
        // Pulls until the filter has nothing more or has ended, pushing each frame in turn.
        int ret = sound_.pull(frame.get());
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return 0;
        if (ret < 0)
            return p_.fail(StageName::FilteringSound, s_.sourcePath, ret);
        if (!p_.filteredAudio.push(std::move(frame)))
            return Pipeline::Aborted;
    }
}

int ReadingStage::finish()
{
    int ret = 0;
    // The decoders are drained with a null packet only when the stop calls for it.
    if (p_.stop.drainsDecoders()) {
        if (!videoDone() && (ret = decodeVideo(nullptr)) < 0)
            return ret;
        if (audioIndex_ >= 0 && !audioInputDone_ && (ret = decodeAudio(nullptr)) < 0)
            return ret;
    }
    // Set only once sound frames came. The filter closes at the time the sound reached, in the
    // audio time base, and its last frames are pulled.
    if (nextAudioUs_ != AV_NOPTS_VALUE) {
        const AVRational timeBase = input_.context()->streams[audioIndex_]->time_base;
        if ((ret = sound_.close(av_rescale_q(nextAudioUs_, AV_TIME_BASE_Q, timeBase))) < 0)
            return p_.fail(StageName::FilteringSound, s_.sourcePath, ret);
        if ((ret = pullAudio()) < 0)
            return ret;
    }
    // The picture is stretched to the sound's end before its null end frame is pushed.
    if ((ret = keepPictureUp(true)) < 0)
        return ret;
    // All the sound is handed over before the picture's end, so the encoders see it complete.
    return p_.decodedVideo.push(nullptr) ? 0 : Pipeline::Aborted;
}
