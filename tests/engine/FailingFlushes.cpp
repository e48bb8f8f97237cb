/*
 * Replaces fsync for the whole process: while a FailingFlushes lives, each fsync on a descriptor
 * of the chosen kind fails with its errno and is counted, and every other call goes to the C
 * library's fsync.
 */
#include "FailingFlushes.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::atomic<bool> flushesFail{false};
std::atomic<bool> foldersFail{false};
std::atomic<int> flushError{0};
std::atomic<int> flushesFailed{0};

using FsyncFunction = int (*)(int);

FsyncFunction nextFsync()
{
    // Looked up on the first call only; RTLD_NEXT skips this definition and finds the next fsync
    // in load order.
    static const auto next = reinterpret_cast<FsyncFunction>(dlsym(RTLD_NEXT, "fsync"));
    return next;
}
} // namespace

extern "C" int fsync(int fd)
{
    struct stat facts {};
    // S_ISDIR is compared with the target, so Folders fails only directories and Files fails
    // everything else; a failing fstat passes the call through.
    if (!flushesFail.load() || ::fstat(fd, &facts) != 0 || S_ISDIR(facts.st_mode) != foldersFail.load())
        return nextFsync()(fd);
    ++flushesFailed;
    errno = flushError.load();
    return -1;
}

FailingFlushes::FailingFlushes(FlushTarget target, int error)
{
    foldersFail = target == FlushTarget::Folders;
    flushError = error;
    flushesFailed = 0;
    // Switched on last, so no fsync sees the failure on before the target and error are in place.
    flushesFail = true;
}

FailingFlushes::~FailingFlushes()
{
    flushesFail = false;
}

int FailingFlushes::failed() const
{
    return flushesFailed.load();
}
