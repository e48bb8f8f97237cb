/*
 * Loads the engine library once per process and binds its entry points, throwing on failure.
 * RecordingWindow stores every message posted to it under a mutex. take waits for an unclaimed
 * message with a given id and claims it, so each posted message is returned by take at most once,
 * while all copies everything recorded.
 */
#include "EngineLibrary.h"

#include "BuildOutputs.h"

#include <QFile>
#include <dlfcn.h>
#include <stdexcept>
#include <string>

const EngineLibrary &EngineLibrary::get()
{
    // A throw leaves the static uninitialised, so the next call tries loading again.
    static const EngineLibrary library = [] {
        // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here rather
        // than at the first call.
        void *handle = dlopen(QFile::encodeName(BuildOutputs::engine()).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw std::runtime_error(dlerror());
        EngineLibrary l;
        if (const char *missing = bindEngineEntries(handle, AllEngineEntries, l))
            throw std::runtime_error(std::string("missing entry point ") + missing);
        return l;
    }();
    return library;
}

RecordingWindow::RecordingWindow()
{
    // post is a plain function pointer, so onPost is static and receives the window as self.
    post = &RecordingWindow::onPost;
}

void RecordingWindow::onPost(MessageTarget *self, uint32_t msg, intptr_t wparam, intptr_t)
{
    auto *w = static_cast<RecordingWindow *>(self);
    std::lock_guard lock(w->mutex_);
    w->messages_.push_back({msg, wparam});
    // taken_ keeps the same index as messages_, marking entries already claimed by take.
    w->taken_.push_back(false);
    w->posted_.notify_all();
}

std::optional<PostedMessage> RecordingWindow::take(uint32_t msg, int timeoutMs)
{
    std::unique_lock lock(mutex_);
    std::optional<PostedMessage> found;
    // The predicate runs before any wait and after each wake; on timeout found stays empty.
    posted_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        for (size_t i = 0; i < messages_.size(); ++i)
            if (!taken_[i] && messages_[i].msg == msg) {
                taken_[i] = true;
                found = messages_[i];
                return true;
            }
        return false;
    });
    return found;
}

std::vector<PostedMessage> RecordingWindow::all()
{
    std::lock_guard lock(mutex_);
    return messages_;
}
