/*
 * run pops pictures from the filtered-video queue and encodes them one by one, numbering them from
 * 0. After each picture, sound from the filtered-audio queue is encoded only up to the sample
 * where the pictures so far end; when the source has no sound, silence is made up instead. A null
 * frame ends the run with finish, which cuts or pads the sound to the picture's exact end and
 * drains both encoders. framesEncoded_ and samplesEncoded_ are the pts clocks of the two streams.
 */
#include "EncodingStage.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

#include <algorithm>

namespace {
// AAC takes 1024 samples per frame, and only the last frame may be shorter.
constexpr int kAacFrameSamples = 1024;
}

EncodingStage::EncodingStage(Pipeline &pipeline) : p_(pipeline), s_(pipeline.settings), muxer_(watch_) {}

int EncodingStage::open()
{
    int ret = videoEncoder_.openVideo(s_);
    if (ret < 0)
        return p_.fail("opening the picture's encoder for", s_.outputPath, ret);
    if ((ret = audioEncoder_.openAudio(s_)) < 0)
        return p_.fail("opening the sound's encoder for", s_.outputPath, ret);
    if ((ret = muxer_.open(s_.outputPath, s_.title)) < 0)
        return p_.fail("creating", s_.outputPath, ret);
    videoOut_ = muxer_.addStream(videoEncoder_.context(), s_.frameRate);
    // A zero rate marks the sound stream, so addStream sets no frame rate or aspect on it.
    audioOut_ = muxer_.addStream(audioEncoder_.context(), AVRational{0, 1});
    // When either index is negative, the smaller of the two is passed on as the error code.
    if (videoOut_ < 0 || audioOut_ < 0)
        return p_.fail("adding the streams to", s_.outputPath, std::min(videoOut_, audioOut_));
    if ((ret = muxer_.writeHeader()) < 0)
        return p_.fail("writing the header of", s_.outputPath, ret);
    return 0;
}

int EncodingStage::run()
{
    for (;;) {
        FramePtr frame;
        // A pop that returns false is reported as an abort, not an error.
        if (!p_.filteredVideo.pop(frame))
            return Pipeline::Aborted;
        // A null frame marks the picture's end.
        if (!frame)
            return finish();
        // Taken off the queue all the same, so the picture stage can end.
        if (p_.stop.dropsWaitingPicture())
            continue;
        const int ret = encodeVideo(frame.get());
        if (ret < 0)
            return ret;
    }
}

int EncodingStage::finishFile()
{
    const int finished = muxer_.finish();
    return finished < 0 ? p_.fail("finishing", s_.outputPath, finished) : 0;
}

int64_t EncodingStage::videoEndSample() const
{
    // This is the number of samples the encoded pictures last: frames × sampleRate × den / num. At
    // 30000/1001 and 48000 Hz, 30 frames end at sample 48048.
    return av_rescale(framesEncoded_, int64_t(s_.sampleRate) * s_.frameRate.den, s_.frameRate.num);
}

// Encodes the waiting sound up to where the picture is; the last call cuts it there exactly.
int EncodingStage::releaseAudio(bool last)
{
    // Moves over only what is queued now, without waiting.
    for (FramePtr frame; p_.filteredAudio.tryPop(frame);)
        pendingAudio_.push_back(std::move(frame));
    const int64_t limit = videoEndSample();
    while (!pendingAudio_.empty()) {
        // Only the sound's very last piece is short. The encoder takes a short piece only last, and
        // silence may follow where the sound ends before the picture: it is filled up.
        if (pendingAudio_.front()->nb_samples < kAacFrameSamples) {
            FramePtr whole = silence(kAacFrameSamples);
            const AVFrame *piece = pendingAudio_.front().get();
            // The short piece is copied into the start of a full silent stereo frame, so the
            // remainder stays silent.
            if (!whole || av_samples_copy(whole->extended_data, piece->extended_data, 0, 0, piece->nb_samples, 2,
                                          AV_SAMPLE_FMT_FLTP) < 0)
                return p_.fail(StageName::Encoding, s_.outputPath, AVERROR(ENOMEM));
            pendingAudio_.front() = std::move(whole);
        }
        AVFrame *frame = pendingAudio_.front().get();
        // Sound past the picture's end waits for more pictures; only the last call cuts it. For
        // example, with a limit of 48048, 47104 samples encoded and a 1024-sample frame, 48128 >
        // 48048, so the last call cuts the frame to 944 samples.
        if (samplesEncoded_ + frame->nb_samples > limit) {
            if (!last)
                return 0;
            if (samplesEncoded_ >= limit) {
                // All that remains lies past the picture's end, so it is dropped.
                pendingAudio_.clear();
                return 0;
            }
            frame->nb_samples = static_cast<int>(limit - samplesEncoded_);
        }
        const int ret = encodeAudio(frame);
        // The frame leaves the queue whether or not encoding succeeded.
        pendingAudio_.pop_front();
        if (ret < 0)
            return ret;
    }
    return 0;
}

int EncodingStage::encodeVideo(AVFrame *frame)
{
    // The pts counts frames, matching the encoder's one-frame time base.
    frame->pts = framesEncoded_;
    // Clears any picture type left on the frame, so it does not steer the encoder's choice of
    // frame types.
    frame->pict_type = AV_PICTURE_TYPE_NONE;
    int ret = videoEncoder_.send(frame);
    if (ret < 0)
        return p_.fail(StageName::Encoding, s_.outputPath, ret);
    ++framesEncoded_;
    p_.state.frameEncoded(av_q2d(s_.frameRate));
    if ((ret = writePackets(videoEncoder_, videoOut_)) < 0)
        return ret;
    // After every picture, the sound catches up to it.
    return p_.source.sound ? releaseAudio(false) : fillSilence(videoEndSample(), false);
}

int EncodingStage::encodeAudio(AVFrame *frame)
{
    // The pts counts samples, matching the 1/sampleRate time base; the clock moves on before the
    // send.
    frame->pts = samplesEncoded_;
    samplesEncoded_ += frame->nb_samples;
    int ret = audioEncoder_.send(frame);
    return ret < 0 ? p_.fail(StageName::Encoding, s_.outputPath, ret) : writePackets(audioEncoder_, audioOut_);
}

int EncodingStage::writePackets(Encoder &encoder, int stream)
{
    for (;;) {
        int ret = encoder.receive(encoded_.get());
        // Both of these mean there is nothing more to write for now.
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return 0;
        if (ret < 0)
            return p_.fail(StageName::Encoding, s_.outputPath, ret);
        ret = muxer_.write(encoded_.get(), stream, encoder.context()->time_base);
        // The packet is unreferenced before the result is checked, so encoded_ is empty for the
        // next receive.
        av_packet_unref(encoded_.get());
        if (ret < 0)
            return p_.fail("writing", s_.outputPath, ret);
    }
}

FramePtr EncodingStage::silence(int samples) const
{
    FramePtr frame = makeFrame();
    frame->nb_samples = samples;
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->sample_rate = s_.sampleRate;
    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // Any failure in building the frame gives nullptr, which the callers report as ENOMEM.
    if (av_channel_layout_copy(&frame->ch_layout, &stereo) < 0 || av_frame_get_buffer(frame.get(), 0) < 0
        || av_samples_set_silence(frame->extended_data, 0, samples, 2, AV_SAMPLE_FMT_FLTP) < 0)
        return nullptr;
    return frame;
}

// Whole encoder frames of silence up to `untilSample`; the last call ends on it exactly.
int EncodingStage::fillSilence(int64_t untilSample, bool last)
{
    while (samplesEncoded_ < untilSample) {
        const int64_t missing = untilSample - samplesEncoded_;
        // Before the end, only whole AAC frames are made. For example, 600 missing samples wait
        // until the last call.
        if (!last && missing < kAacFrameSamples)
            return 0;
        FramePtr frame = silence(static_cast<int>(std::min<int64_t>(missing, kAacFrameSamples)));
        const int ret = frame ? encodeAudio(frame.get()) : p_.fail(StageName::Encoding, s_.outputPath, AVERROR(ENOMEM));
        if (ret < 0)
            return ret;
    }
    return 0;
}

int EncodingStage::finish()
{
    // Sound that ends before the picture is made up with silence.
    int ret = p_.source.sound ? releaseAudio(true) : 0;
    // Silence also follows real sound that ends early, so the sound stops on the picture's last
    // sample.
    if (ret >= 0)
        ret = fillSilence(videoEndSample(), true);
    if (ret < 0)
        return ret;
    // Sending null puts both encoders into draining, and the packets they still hold are then
    // written.
    if ((ret = videoEncoder_.send(nullptr)) < 0 || (ret = audioEncoder_.send(nullptr)) < 0)
        return p_.fail(StageName::Encoding, s_.outputPath, ret);
    if ((ret = writePackets(videoEncoder_, videoOut_)) < 0)
        return ret;
    return writePackets(audioEncoder_, audioOut_);
}
