/*
 * mend keeps, for each stream, the shifted time its next packet is expected at and its last
 * shifted DTS, both in AV_TIME_BASE units. It changes the stream's shift once a packet lands too
 * far from that expectation. latestShift_ carries the newest shift to streams that have not jumped
 * yet, and to follow. Nothing is changed unless the input format flags discontinuous timestamps.
 */
#include "TimestampMender.h"

#include <algorithm>

namespace {
// A packet more than ten seconds from where its stream was heading, either way, counts as a jump.
constexpr int64_t kLargestGap = 10 * AV_TIME_BASE;
// Stepping back below the last DTS by up to a tenth of a second is tolerated; a step back by more
// counts as a jump.
constexpr int64_t kSmallestStepBack = AV_TIME_BASE / 10;
}

TimestampMender::TimestampMender(const AVFormatContext *input)
    : input_(input), active_(input && input->iformat && (input->iformat->flags & AVFMT_TS_DISCONT)),
      streams_(input ? input->nb_streams : 0)
{
}

void TimestampMender::mend(AVPacket *packet, int64_t frameDuration)
{
    if (!active_ || packet->stream_index < 0 || packet->stream_index >= static_cast<int>(streams_.size())
        || packet->dts == AV_NOPTS_VALUE)
        return;
    const AVRational timeBase = input_->streams[packet->stream_index]->time_base;
    Stream &stream = streams_[packet->stream_index];
    const int64_t raw = av_rescale_q(packet->dts, timeBase, AV_TIME_BASE_Q);
    // Tests whether a candidate shift would still leave this packet far from stream.next, or well
    // before stream.last.
    const auto jumps = [&](int64_t shift) {
        const int64_t dts = raw + shift;
        return dts - stream.next > kLargestGap || stream.next - dts > kLargestGap
            || dts + kSmallestStepBack < stream.last;
    };
    // A stream's first packet takes the shift the other streams have already found.
    if (stream.next == AV_NOPTS_VALUE) {
        stream.shift = latestShift_;
    } else if (jumps(stream.shift)) {
        // The same join as another stream's jump when that stream's shift lands it in place.
        if (latestShift_ == stream.shift || jumps(latestShift_)) {
            // The new shift puts this packet exactly where its stream was heading. For example,
            // with next at 5.0 s and a raw DTS of 0.04 s, the shift becomes 4.96 s.
            latestShift_ = stream.next - raw;
            ++jumps_;
        }
        stream.shift = latestShift_;
    }
    // The shift is rounded into the stream's time base for the packet, while the tracking below
    // stays in microseconds on raw plus shift.
    const int64_t shift = av_rescale_q(stream.shift, AV_TIME_BASE_Q, timeBase);
    packet->dts += shift;
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts += shift;

    const int64_t dts = raw + stream.shift;
    // Uses the packet's own duration, else frameDuration; a negative value is clamped to 0.
    const int64_t duration = av_rescale_q(std::max<int64_t>(packet->duration > 0 ? packet->duration : frameDuration, 0),
                                          timeBase, AV_TIME_BASE_Q);
    stream.last = dts;
    // next never moves back, so a packet ending earlier than one before it leaves the expectation
    // where it was.
    stream.next = std::max(stream.next == AV_NOPTS_VALUE ? dts : stream.next, dts + duration);
}

void TimestampMender::follow(AVPacket *packet) const
{
    if (!active_ || packet->stream_index < 0 || packet->stream_index >= static_cast<int>(streams_.size()))
        return;
    const int64_t shift = av_rescale_q(latestShift_, AV_TIME_BASE_Q, input_->streams[packet->stream_index]->time_base);
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts += shift;
    if (packet->pts != AV_NOPTS_VALUE)
        packet->pts += shift;
}
