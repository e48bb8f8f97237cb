// The conversion's first stage, on the thread that called it: reads the source from the keyframe
// before the start, mends its timestamps, decodes the picture and the sound, runs the sound through
// its filters, and hands on the decoded pictures, the filtered sound and the subtitles' packets. The
// input file, both decoders and the sound's filter graphs belong to this thread.
#pragma once

#include "InputFile.h"
#include "IoWatch.h"
#include "Pipeline.h"
#include "SoundChain.h"
#include "StreamDecoder.h"
#include "SubtitleBurner.h"
#include "TimestampMender.h"

class ReadingStage {
public:
    ReadingStage(Pipeline &pipeline, SubtitleBurner &subtitles);

    // Opens the source and finds the chosen sound track.
    int open();
    const InputFile &input() const { return input_; }
    // Once the subtitles are open: opens the decoders of the streams used, notes the source's facts
    // in the pipeline and seeks to the start.
    int prepare();
    // Reads until the range is complete, the source ends, or a stop.
    int run();
    // Hands on what the decoders and the sound's filters still hold, then the picture's end.
    int finish();

private:
    int decodeVideo(const AVPacket *packet);
    int decodeAudio(const AVPacket *packet);
    int takeVideoFrame(AVFrame *frame);
    int takeAudioFrame(AVFrame *frame);
    int pullAudio();
    // Carries the picture on to follow sound read far ahead of it, so the sound need not wait in
    // memory; `last` at the end, where the sound's end carries the picture to it.
    int keepPictureUp(bool last);
    bool videoDone() const { return videoInputDone_ || p_.rangeComplete; }

    Pipeline &p_;
    const ConversionSettings &s_;
    SubtitleBurner &subtitles_;
    IoWatch watch_;
    InputFile input_;
    int audioIndex_ = -1;
    StreamDecoder videoDecoder_, audioDecoder_;
    SoundChain sound_{s_};
    TimestampMender mender_{nullptr};

    int64_t videoOffset_ = 0, audioOffset_ = 0; // the clip start, in each stream's time base
    int64_t lastVideoPts_ = AV_NOPTS_VALUE; // of the last picture read, or how far it was carried on
    bool pictureRead_ = false;
    // Where the sound read so far ends, since the clip start, in AV_TIME_BASE units: sound without
    // usable timestamps goes on from here, and counting finely keeps it from drifting.
    int64_t nextAudioUs_ = AV_NOPTS_VALUE;
    int64_t lastAudioStamp_ = AV_NOPTS_VALUE; // as the decoder gave it
    bool videoInputDone_ = false, audioInputDone_ = false;
    FramePtr decoded_ = makeFrame();
    PacketPtr packet_ = makePacket();
    // packet_ is the keyframe the seek to the start read, the first one to decode.
    bool held_ = false;
};
