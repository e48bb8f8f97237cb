// A file written under a temporary name beside its final one ("<name>.part") and put in place only
// once it is whole and on the device, so that neither a crash nor a pulled stick leaves part of it
// (or an empty file) under the final name.
#pragma once

#include <cstddef>
#include <string>

// The folder holding `path`, opened to work in by descriptor; -1 (errno set) when it cannot be.
int openFolderOf(const std::string &path);

// Creates `entry` in `folder` afresh for writing: whatever stands at that name (a stale part of a
// crash, a link) is removed first, and the creation follows no link and takes no existing file,
// so nothing is ever written through a link to another file. The descriptor, or -1 (errno set).
int createAfresh(int folder, const char *entry);

// Flushes a folder's entries to the device: 0, or the error. File systems that cannot flush a
// folder (EINVAL) keep its names anyway once they are unmounted, which counts as flushed.
int flushFolder(int folder);

// Writes all `size` bytes, going on after a short or interrupted write: 0, or the error.
int writeFully(int descriptor, const void *data, size_t size);

class PartFile {
public:
    // Creates "<path>.part" with createAfresh(); see error().
    explicit PartFile(const std::string &path);
    // Discards the file unless it was committed.
    ~PartFile();
    PartFile(const PartFile &) = delete;
    PartFile &operator=(const PartFile &) = delete;

    // 0 once created, else why it could not be.
    int error() const { return error_; }
    int descriptor() const { return file_; }

    // Flushes the file, closes it, renames it over `path` and flushes the folder. 0, or the error;
    // then nothing of it is left, neither the part nor (when the folder's flush failed) the name.
    int commit();
    // Closes and removes the part.
    void discard();

private:
    std::string entry_;
    std::string partEntry_;
    int folder_ = -1;
    int file_ = -1;
    int error_ = 0;
};
