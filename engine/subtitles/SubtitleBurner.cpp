/*
 * open picks the subtitles, either a stream of the source or a file, and sets up a decoder
 * together with the libass text renderer or the bitmap renderer. Stream packets arrive later: take
 * queues clones of them under a mutex on the reading thread, and draw swaps the queue out, decodes
 * it and renders on the filter thread. A file is instead read and decoded whole inside open.
 * decode turns timestamps into milliseconds from the origin and sends each subtitle to pictures_
 * or text_ according to bitmap_.
 */
#include "SubtitleBurner.h"

#include "EngineLog.h"
#include "FailureReason.h"
#include "StreamList.h"
#include "SubtitleFiles.h"
#include "TextEncoding.h"

#include <fstream>
#include <iterator>

#include <sys/stat.h>

namespace {
// A subtitle file larger than this is no subtitle file.
constexpr std::streamsize kLargestFile = 64 << 20;
// How long a line without an end of its own shows.
constexpr int64_t kUnendedLineMs = 5000;
constexpr const char *kOperation = "burning in subtitles";

// Only a regular file is read; a failed stat or any other kind of entry reports ENOENT, and a read
// error reports EIO.
int readWhole(const std::string &path, std::string &bytes)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return AVERROR(ENOENT);
    if (st.st_size > kLargestFile)
        return AVERROR_INVALIDDATA;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? AVERROR(EIO) : 0;
}

// The language a subtitle file's name gives, when it is named after the video.
std::string languageOfFile(const std::string &path, const std::string &videoPath)
{
    const auto named = subtitleFileOf(videoPath, path);
    return named ? named->language : "";
}
}

bool SubtitleBurner::open(const ConversionSettings &s, const InputFile &input, const SubtitlePlacement &placement)
{
    placement_ = placement;
    // The video's coded size serves as the canvas for picture subtitles that give none.
    canvasWidth_ = input.videoStream()->codecpar->width;
    canvasHeight_ = input.videoStream()->codecpar->height;
    std::string file = s.subtitleFile;
    // An index past the list, or a sound entry, is refused. A subtitle entry names a source
    // stream, and any other entry supplies a path that falls through to the file reading below.
    if (s.subtitleEntry >= 0) {
        const std::vector<StreamEntry> entries = streamEntries(input.context(), s.sourcePath);
        const StreamEntry *entry = size_t(s.subtitleEntry) < entries.size() ? &entries[s.subtitleEntry] : nullptr;
        if (!entry || entry->kind == StreamEntry::Kind::Sound) {
            logFailure(kOperation, "finding the chosen subtitles in", s.sourcePath, EngineError::NoSuchSubtitles);
            return false;
        }
        if (entry->kind == StreamEntry::Kind::Subtitle) {
            const int ret = openStream(input, entry->streamIndex);
            if (ret < 0)
                logFailure(kOperation, "reading the subtitles of", s.sourcePath, ret);
            return ret >= 0;
        }
        file = entry->path;
    }
    // With neither an entry nor a file, nothing is chosen, so this returns false without logging.
    if (file.empty())
        return false;
    const int ret = openFile(input, file, languageOfFile(file, s.sourcePath));
    if (ret < 0)
        logFailure(kOperation, "reading", file, ret);
    return ret >= 0;
}

int SubtitleBurner::openStream(const InputFile &input, int index)
{
    const int ret = openDecoder(input.context(), input.context()->streams[index], "");
    if (ret < 0)
        return ret;
    streamIndex_ = index;
    // originUs is in microseconds, and decode subtracts this millisecond origin from each
    // subtitle's start.
    originMs_ = input.originUs() / 1000;
    return 0;
}

int SubtitleBurner::openFile(const InputFile &input, const std::string &path, const std::string &language)
{
    std::string bytes;
    // The bytes are read first so that legacyTextEncoding can judge them; avformat then opens the
    // path itself.
    int ret = readWhole(path, bytes);
    if (ret < 0)
        return ret;
    // The watch's callback is set on the context before opening, and the watch is touched before
    // each read.
    IoWatch watch;
    AVFormatContext *raw = avformat_alloc_context();
    if (!raw)
        return AVERROR(ENOMEM);
    raw->interrupt_callback = watch.callback();
    if ((ret = avformat_open_input(&raw, path.c_str(), nullptr, nullptr)) < 0)
        return ret; // avformat_open_input frees the context on failure
    // From here the context has an owner, so every return below closes it.
    const FormatInputPtr subtitles(raw);
    // Only the best subtitle stream is decoded; packets of any other stream are skipped.
    const int index = av_find_best_stream(raw, AVMEDIA_TYPE_SUBTITLE, -1, -1, nullptr, 0);
    if (index < 0)
        return index;
    if ((ret = openDecoder(input.context(), raw->streams[index], legacyTextEncoding(bytes, language))) < 0)
        return ret;
    // A file's timestamps count from zero, not from the source's origin.
    originMs_ = 0;
    PacketPtr packet = makePacket();
    for (;;) {
        watch.touch();
        if ((ret = av_read_frame(raw, packet.get())) < 0)
            break;
        if (packet->stream_index == index)
            decode(packet.get());
        av_packet_unref(packet.get());
    }
    // EOF is the normal end. Any other error is returned, though the subtitles decoded so far
    // stay.
    return ret == AVERROR_EOF ? 0 : ret;
}

int SubtitleBurner::openDecoder(const AVFormatContext *source, const AVStream *st, const std::string &encoding)
{
    OptionList options;
    if (!encoding.empty())
        options.emplace_back("sub_charenc", encoding);
    const int ret = decoder_.open(st, 1, options);
    if (ret < 0)
        return ret;
    const AVCodecDescriptor *descriptor = avcodec_descriptor_get(st->codecpar->codec_id);
    // The bitmap property chooses the renderer, and picture subtitles need no libass header.
    bitmap_ = descriptor && (descriptor->props & AV_CODEC_PROP_BITMAP_SUB);
    if (bitmap_)
        return 0;
    const AVCodecContext *ctx = decoder_.context();
    const bool styled = st->codecpar->codec_id == AV_CODEC_ID_ASS || st->codecpar->codec_id == AV_CODEC_ID_SSA;
    const PictureArea &area = placement_.area;
    // ASS and SSA keep their own header with its styles; other text codecs get a plain header
    // sized to the picture area and the frame height.
    std::string header = styled && ctx->subtitle_header
        ? std::string(reinterpret_cast<const char *>(ctx->subtitle_header), ctx->subtitle_header_size)
        : plainTextHeader(area.width, area.height, placement_.screenHeight);
    return text_.open(source, area.width, area.height, std::move(header)) ? 0 : AVERROR(ENOMEM);
}

void SubtitleBurner::decode(const AVPacket *packet)
{
    AVCodecContext *ctx = decoder_.context();
    AVSubtitle subtitle{};
    int got = 0;
    if (avcodec_decode_subtitle2(ctx, &subtitle, &got, const_cast<AVPacket *>(packet)) < 0 || !got)
        return;
    if (subtitle.pts != AV_NOPTS_VALUE) {
        // An AVSubtitle's pts is in microseconds: 12,345,000 with an origin of 1,000 ms gives
        // 11,345 ms.
        const int64_t startMs = subtitle.pts / 1000 - originMs_;
        if (bitmap_) {
            // The canvas is set for each subtitle, falling back to the video's size where the
            // decoder reports none.
            pictures_.setCanvas(ctx->width > 0 ? ctx->width : canvasWidth_, ctx->height > 0 ? ctx->height : canvasHeight_,
                                placement_.area.width, placement_.area.height);
            pictures_.add(subtitle, startMs);
        } else {
            // A missing or non-positive duration shows the line for kUnendedLineMs.
            const int64_t shown = subtitle.end_display_time > subtitle.start_display_time
                ? int64_t(subtitle.end_display_time) - subtitle.start_display_time
                : kUnendedLineMs;
            for (unsigned i = 0; i < subtitle.num_rects; ++i)
                if (subtitle.rects[i]->ass)
                    text_.add(subtitle.rects[i]->ass, startMs + subtitle.start_display_time, shown);
        }
    }
    avsubtitle_free(&subtitle);
}

void SubtitleBurner::take(const AVPacket *packet)
{
    // The clone holds its own reference to the data, so the caller's packet may be unreferenced
    // after this returns.
    PacketPtr copy(av_packet_clone(packet));
    if (!copy)
        return;
    std::lock_guard lock(pendingMutex_);
    pending_.push_back(std::move(copy));
}

void SubtitleBurner::draw(AVFrame *frame, int64_t ms)
{
    std::vector<PacketPtr> packets;
    {
        std::lock_guard lock(pendingMutex_);
        // Swapping keeps the lock short: decoding happens outside it, so take is not held up.
        packets.swap(pending_);
    }
    for (const PacketPtr &packet : packets)
        decode(packet.get());
    // Packets are decoded whatever the frame's format, so the cues stay current; drawing happens
    // only on yuv420p.
    if (frame->format != AV_PIX_FMT_YUV420P)
        return;
    if (bitmap_)
        pictures_.draw(frame, placement_.area, ms);
    else
        text_.draw(frame, placement_.area, ms);
}
