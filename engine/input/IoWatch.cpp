/*
 * Implements the interrupt callback that FFmpeg polls between reads. touch() and every change in
 * the watched source's byte count push a deadline forward by the stall limit. The callback aborts
 * once the owner asks to stop or the deadline passes. After a stall it keeps aborting, because
 * nothing clears the stalled flag.
 */
#include "IoWatch.h"

#include <cstdlib>

namespace {
int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}

std::chrono::seconds IoWatch::stallLimit()
{
    // The environment is read once, on the first call, and the result is kept for every later
    // call. "10" gives 10 s. An unset variable, text that is no number, "0" or "45" gives 30 s.
    static const std::chrono::seconds limit = [] {
        constexpr int kLongest = 30;
        const char *text = std::getenv("POCKETREEL_ENGINE_STALL_SECONDS");
        const int asked = text ? std::atoi(text) : 0;
        return std::chrono::seconds(asked >= 1 && asked < kLongest ? asked : kLongest);
    }();
    return limit;
}

IoWatch::IoWatch(const std::atomic<bool> *stop)
    : limitNs_(std::chrono::duration_cast<std::chrono::nanoseconds>(stallLimit()).count()), stop_(stop)
{
    touch();
}

void IoWatch::touch()
{
    deadlineNs_.store(nowNs() + limitNs_, std::memory_order_relaxed);
}

void IoWatch::watchReads(const AVIOContext *source)
{
    source_ = source;
    // The current count is the baseline, so bytes read before watching began do not count as fresh
    // data.
    bytesSeen_ = source ? source->bytes_read : 0;
}

bool IoWatch::stopRequested() const
{
    return stop_ && stop_->load(std::memory_order_relaxed);
}

// Called on the thread that reads through the watched source, between its reads.
bool IoWatch::shouldAbort()
{
    if (stopRequested() || stalled())
        return true;
    // Any bytes read since the last poll count as progress and restart the deadline, however few
    // they were.
    if (source_ && source_->bytes_read != bytesSeen_) {
        bytesSeen_ = source_->bytes_read;
        touch();
        return false;
    }
    if (nowNs() <= deadlineNs_.load(std::memory_order_relaxed))
        return false;
    // The flag is sticky: the check at the top then aborts every later poll at once.
    stalled_.store(true, std::memory_order_relaxed);
    return true;
}

AVIOInterruptCB IoWatch::callback()
{
    return AVIOInterruptCB{&IoWatch::onInterrupt, this};
}

int IoWatch::onInterrupt(void *opaque)
{
    return static_cast<IoWatch *>(opaque)->shouldAbort() ? 1 : 0;
}
