// The conversion's third stage, on a thread of its own: both encoders and the muxer. The sound waits
// until the picture has reached it, so it never outlasts the picture, and silence stands in where
// there is none. The encoders and the output file belong to this thread while it runs; the calling
// thread opens them before and finishes the file after.
#pragma once

#include "Encoder.h"
#include "IoWatch.h"
#include "Pipeline.h"
#include "PspMuxer.h"

#include <deque>

class EncodingStage {
public:
    explicit EncodingStage(Pipeline &pipeline);

    // Opens both encoders and the output file, and writes its header.
    int open();
    int run();
    int64_t framesEncoded() const { return framesEncoded_; }
    // Once every stage has ended: the file's trailer, and the file renamed into place.
    int finishFile();
    // Once every stage has ended, or when opening failed: nothing is left behind.
    void abandonFile() { muxer_.abandon(); }

private:
    int finish();
    int encodeVideo(AVFrame *frame);
    int encodeAudio(AVFrame *frame);
    int writePackets(Encoder &encoder, int stream);
    FramePtr silence(int samples) const;
    int fillSilence(int64_t untilSample, bool last);
    int releaseAudio(bool last);
    int64_t videoEndSample() const;

    Pipeline &p_;
    const ConversionSettings &s_;
    IoWatch watch_;
    Encoder videoEncoder_, audioEncoder_;
    PspMuxer muxer_;
    int videoOut_ = -1, audioOut_ = -1;
    // Sound waits here until the picture has reached it.
    std::deque<FramePtr> pendingAudio_;
    int64_t framesEncoded_ = 0, samplesEncoded_ = 0;
    PacketPtr encoded_ = makePacket();
};
