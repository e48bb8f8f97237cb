#include "PictureStore.h"

#include "PictureBuffer.h"

namespace {
constexpr int kMaxSide = 8192;
}

PictureStore &PictureStore::instance()
{
    static PictureStore store;
    return store;
}

void PictureStore::replace(AVFrame *frame, int32_t seconds)
{
    FramePtr copy = makeFrame();
    av_frame_move_ref(copy.get(), frame);
    std::lock_guard lock(mutex_);
    frame_ = std::move(copy);
    seconds_ = seconds;
}

void PictureStore::clear()
{
    std::lock_guard lock(mutex_);
    frame_.reset();
    seconds_ = 0;
}

int PictureStore::scaled(int width, int height, const uint8_t **pixels, int32_t *seconds)
{
    std::lock_guard lock(mutex_);
    if (seconds)
        *seconds = seconds_;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        if (pixels)
            *pixels = nullptr;
        return -1;
    }
    // A block of exactly the picture's size, never an earlier larger one's: a memory checker then
    // sees every access past its end.
    bgr_ = std::vector<uint8_t>(static_cast<size_t>(width) * height * 3);
    if (pixels)
        *pixels = bgr_.data();
    if (!frame_)
        return -1;
    return bgrPicture(frame_.get(), width, height, sws_, bgr_.data()) ? 0 : -1;
}
