// The output file: the psp muxer writing under a temporary name beside the final one (PartFile:
// created afresh, never through a link), flushed and renamed only when the file is complete;
// anything else removes it. The muxer writes through a descriptor of our own, since FFmpeg's file
// protocol would open an existing file or link at the temporary name and truncate what it reaches.
#pragma once

#include "FfmpegHandles.h"
#include "IoWatch.h"
#include "files/PartFile.h"

#include <memory>
#include <string>

class PspMuxer {
public:
    explicit PspMuxer(IoWatch &watch) : watch_(watch) {}
    ~PspMuxer();
    PspMuxer(const PspMuxer &) = delete;
    PspMuxer &operator=(const PspMuxer &) = delete;

    int open(const std::string &path, const std::string &title);
    // Video first, then audio; `frameRate` only for video (it goes into the PSP profile box).
    int addStream(const AVCodecContext *encoder, AVRational frameRate);
    int writeHeader();
    // Takes the packet's data; timestamps are in `encoderTimeBase`.
    int write(AVPacket *packet, int stream, AVRational encoderTimeBase);
    // Trailer, flush, rename into place, flush the folder.
    int finish();
    // Closes and removes the incomplete file.
    void abandon();

private:
    // `error`, or the watch's stall when it broke the write off.
    int writeResult(int error) const;
    // The muxer's output over the part file's descriptor; it seeks back to fill in sizes.
    static int writeOutput(void *opaque, uint8_t *data, int size);
    static int64_t seekOutput(void *opaque, int64_t offset, int whence);
    void closeOutput();

    IoWatch &watch_;
    AVFormatContext *ctx_ = nullptr;
    std::unique_ptr<PartFile> part_;
};

// The title as the PSP metadata can hold it: UTF-16 without surrogates, so characters outside the
// Basic Multilingual Plane and bytes that are not UTF-8 become '?'.
std::string pspTitle(const std::string &title);
