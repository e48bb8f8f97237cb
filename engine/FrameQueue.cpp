/*
 * Guards a bounded deque with one mutex and one condition variable shared by pushers and poppers,
 * so each change wakes every waiter and each rechecks its own condition.
 */
#include "FrameQueue.h"

bool FrameQueue::push(FramePtr frame)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return aborted_ || items_.size() < capacity_; });
    if (aborted_)
        return false;
    items_.push_back(std::move(frame));
    changed_.notify_all();
    return true;
}

bool FrameQueue::pop(FramePtr &frame)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return aborted_ || !items_.empty(); });
    if (aborted_)
        return false;
    frame = std::move(items_.front());
    items_.pop_front();
    changed_.notify_all();
    return true;
}

bool FrameQueue::tryPop(FramePtr &frame)
{
    std::lock_guard lock(mutex_);
    if (aborted_ || items_.empty())
        return false;
    frame = std::move(items_.front());
    items_.pop_front();
    changed_.notify_all();
    return true;
}

void FrameQueue::abort()
{
    std::lock_guard lock(mutex_);
    aborted_ = true;
    // Waiting frames are dropped, so a pop after an abort fails even if frames were queued.
    items_.clear();
    changed_.notify_all();
}

FramePtr pictureLastsUntil(int64_t pts)
{
    FramePtr marker = makeFrame();
    marker->pts = pts;
    return marker;
}

bool holdsLastPicture(const AVFrame *frame)
{
    // Needs a real frame, not the null end marker; the marker made by pictureLastsUntil has no
    // buffers.
    return !frame->buf[0];
}
