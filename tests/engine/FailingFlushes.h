// Makes flushes to the device fail for every caller in this process, as a failing disk or a
// pulled stick would: the executable that links this exports its own fsync(), which the engine
// calls instead of the C library's.
#pragma once

// Which flushes fail while a FailingFlushes lives.
enum class FlushTarget { Files, Folders };

class FailingFlushes {
public:
    FailingFlushes(FlushTarget target, int error);
    ~FailingFlushes();
    FailingFlushes(const FailingFlushes &) = delete;
    FailingFlushes &operator=(const FailingFlushes &) = delete;

    // The flushes that were made to fail.
    int failed() const;
};
