/*
 * Writes the output through FFmpeg's psp muxer into a PartFile, using a custom I/O context whose
 * write and seek callbacks act on the part file's descriptor. Calls go in order: open, addStream
 * for each stream, writeHeader, write for each packet, then finish, which writes the trailer and
 * commits the part file. abandon, also run by the destructor, frees everything without committing.
 * Each muxer call touches the IoWatch first, and a failure while the watch reports a stall becomes
 * WriteStalled.
 */
#include "PspMuxer.h"

#include "FailureReason.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

PspMuxer::~PspMuxer()
{
    abandon();
}

int PspMuxer::open(const std::string &path, const std::string &title)
{
    part_ = std::make_unique<PartFile>(path);
    // PartFile reports its failure as an errno value, which is turned into an AVERROR.
    if (part_->error() != 0)
        return AVERROR(part_->error());
    int ret = avformat_alloc_output_context2(&ctx_, nullptr, "psp", path.c_str());
    if (ret < 0)
        return ret;
    // FFmpeg's blocking calls ask the watch through this callback.
    ctx_->interrupt_callback = watch_.callback();
    watch_.touch();
    constexpr int kBufferSize = 1 << 16;
    auto *buffer = static_cast<unsigned char *>(av_malloc(kBufferSize));
    // The context is write-only with no read callback; `this` as opaque lets the static callbacks
    // reach the part file and the watch.
    ctx_->pb = buffer ? avio_alloc_context(buffer, kBufferSize, 1, this, nullptr, &PspMuxer::writeOutput,
                                           &PspMuxer::seekOutput)
                      : nullptr;
    if (!ctx_->pb) {
        // This buffer is still owned here when the context could not be made; av_free of a null
        // buffer does nothing.
        av_free(buffer);
        return AVERROR(ENOMEM);
    }
    // Marks pb as the caller's, so FFmpeg does not close it; closeOutput frees it instead.
    ctx_->flags |= AVFMT_FLAG_CUSTOM_IO;
    const std::string stored = pspTitle(title);
    // When the cleaned title is empty, none is stored, and ret keeps the non-negative result of
    // the allocation.
    if (!stored.empty())
        ret = av_dict_set(&ctx_->metadata, "title", stored.c_str(), 0);
    return ret;
}

// As FFmpeg's file protocol does, the watch is asked before every write, so a write that makes no
// progress for the stall limit fails the next one.
int PspMuxer::writeOutput(void *opaque, uint8_t *data, int size)
{
    auto *self = static_cast<PspMuxer *>(opaque);
    if (self->watch_.shouldAbort())
        return AVERROR_EXIT;
    const int error = writeFully(self->part_->descriptor(), data, size_t(size));
    // On success the full size is returned, since writeFully returns 0 only once everything is
    // written.
    return error != 0 ? AVERROR(error) : size;
}

int64_t PspMuxer::seekOutput(void *opaque, int64_t offset, int whence)
{
    const int fd = static_cast<PspMuxer *>(opaque)->part_->descriptor();
    // AVSEEK_SIZE asks for the file's size rather than a move.
    if (whence == AVSEEK_SIZE) {
        struct stat facts;
        return ::fstat(fd, &facts) == 0 ? int64_t(facts.st_size) : AVERROR(errno);
    }
    // AVSEEK_FORCE is a flag, not a seek mode, so it is masked off before lseek.
    const off_t position = ::lseek(fd, offset, whence & ~AVSEEK_FORCE);
    return position < 0 ? AVERROR(errno) : int64_t(position);
}

void PspMuxer::closeOutput()
{
    if (!ctx_ || !ctx_->pb)
        return;
    // The buffer is freed through pb, since FFmpeg may have replaced the one allocated in open.
    av_freep(&ctx_->pb->buffer);
    avio_context_free(&ctx_->pb);
}

int PspMuxer::addStream(const AVCodecContext *encoder, AVRational frameRate)
{
    AVStream *st = avformat_new_stream(ctx_, nullptr);
    if (!st)
        return AVERROR(ENOMEM);
    int ret = avcodec_parameters_from_context(st->codecpar, encoder);
    if (ret < 0)
        return ret;
    st->time_base = encoder->time_base;
    // Only the picture gets a positive rate, and with it an aspect ratio.
    if (frameRate.num > 0) {
        st->avg_frame_rate = frameRate;
        st->r_frame_rate = frameRate;
        st->sample_aspect_ratio = encoder->sample_aspect_ratio;
    }
    return st->index;
}

int PspMuxer::writeHeader()
{
    watch_.touch();
    return writeResult(avformat_write_header(ctx_, nullptr));
}

int PspMuxer::write(AVPacket *packet, int stream, AVRational encoderTimeBase)
{
    packet->stream_index = stream;
    // Packets come in the encoder's time base, and the muxer may have changed the stream's time
    // base while writing the header.
    av_packet_rescale_ts(packet, encoderTimeBase, ctx_->streams[stream]->time_base);
    watch_.touch();
    return writeResult(av_interleaved_write_frame(ctx_, packet));
}

int PspMuxer::finish()
{
    watch_.touch();
    int ret = writeResult(av_write_trailer(ctx_));
    closeOutput();
    // The part file is committed only after the trailer was written.
    if (ret >= 0) {
        const int error = part_->commit();
        if (error != 0)
            ret = AVERROR(error);
    }
    // On failure, ctx_ and part_ stay for abandon, or the destructor, to discard.
    if (ret < 0)
        return ret;
    avformat_free_context(ctx_);
    ctx_ = nullptr;
    part_.reset();
    return 0;
}

int PspMuxer::writeResult(int error) const
{
    // Any failure during a stall is reported as WriteStalled rather than as FFmpeg's own code.
    return error < 0 && watch_.stalled() ? EngineError::WriteStalled : error;
}

void PspMuxer::abandon()
{
    closeOutput();
    // avformat_free_context does nothing on null, so abandon after finish, or a second abandon,
    // frees nothing twice.
    avformat_free_context(ctx_);
    ctx_ = nullptr;
    part_.reset();
}

std::string pspTitle(const std::string &title)
{
    std::string out;
    const auto *p = reinterpret_cast<const unsigned char *>(title.data());
    const auto *end = p + title.size();
    while (p < end) {
        const unsigned char c = *p;
        // The lead byte gives the sequence length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx
        // gives 3, 11110xxx gives 4, and anything else, such as a stray continuation byte, gives
        // 0.
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && end - p >= length;
        uint32_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (int i = 1; valid && i < length; ++i) {
            valid = (p[i] & 0xC0) == 0x80;
            code = (code << 6) | (p[i] & 0x3F);
        }
        // Four-byte characters are replaced anyway, so only two- and three-byte overlong forms are
        // checked.
        const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800);
        if (valid && length <= 3 && !overlong && code != 0 && !(code >= 0xD800 && code <= 0xDFFF)) {
            out.append(reinterpret_cast<const char *>(p), length);
        } else {
            out += '?';
            // A malformed sequence skips only its first byte, so the following bytes are examined
            // again. A well-formed four-byte character, or a NUL or surrogate, becomes a single
            // '?'.
            if (!valid)
                length = 1;
        }
        p += length;
    }
    return out;
}
