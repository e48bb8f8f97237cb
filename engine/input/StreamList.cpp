/*
 * Builds the list of sound and subtitle choices of an opened source and renders it as
 * tab-separated text. streamEntries takes every sound stream first, then every subtitle stream,
 * each in file order, and then the subtitle files found beside the source. streamListText turns
 * each entry into one line. listStreams opens the file, does both, and logs an open failure.
 */
#include "StreamList.h"

#include "EngineLog.h"
#include "InputFile.h"
#include "SubtitleFiles.h"

namespace {

std::string tagOf(const AVStream *st, const char *key)
{
    const AVDictionaryEntry *e = av_dict_get(st->metadata, key, nullptr, 0);
    // An absent tag, or one without a value, gives an empty string rather than a null pointer.
    return e && e->value ? e->value : "";
}

// Where the file holds one programme or none, every stream is of it and its number says nothing.
int programmeOf(const AVFormatContext *source, int streamIndex)
{
    if (source->nb_programs < 2)
        return 0;
    for (unsigned p = 0; p < source->nb_programs; ++p) {
        const AVProgram *programme = source->programs[p];
        for (unsigned i = 0; i < programme->nb_stream_indexes; ++i)
            if (static_cast<int>(programme->stream_index[i]) == streamIndex)
                return static_cast<int>(p) + 1;
    }
    return 0;
}

StreamEntry entryOf(const AVFormatContext *source, const AVStream *st)
{
    const AVCodecParameters *par = st->codecpar;
    StreamEntry e;
    e.programme = programmeOf(source, st->index);
    // Only sound and subtitle streams reach here, so anything that is not audio is taken as a
    // subtitle.
    e.kind = par->codec_type == AVMEDIA_TYPE_AUDIO ? StreamEntry::Kind::Sound : StreamEntry::Kind::Subtitle;
    e.streamIndex = st->index;
    e.language = tagOf(st, "language");
    e.title = tagOf(st, "title");
    e.codec = avcodec_get_name(par->codec_id);
    // Each disposition flag is tested on its own bit and stored as a bool.
    e.flaggedDefault = st->disposition & AV_DISPOSITION_DEFAULT;
    e.forced = st->disposition & AV_DISPOSITION_FORCED;
    if (e.kind == StreamEntry::Kind::Sound) {
        // Only sound fills in channels; subtitle entries keep 0.
        e.channels = par->ch_layout.nb_channels;
    } else {
        const AVCodecDescriptor *descriptor = avcodec_descriptor_get(par->codec_id);
        // A subtitle counts as bitmap only when FFmpeg knows its codec and the descriptor says so;
        // an unknown codec gives false.
        e.bitmap = descriptor && (descriptor->props & AV_CODEC_PROP_BITMAP_SUB);
    }
    return e;
}

// Tabs and line breaks would split the line; tags from a file may hold them.
std::string field(const std::string &text)
{
    std::string s = text;
    for (char &c : s)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return s;
}
}

std::vector<StreamEntry> streamEntries(const AVFormatContext *source, const std::string &sourcePath)
{
    std::vector<StreamEntry> entries;
    // Looping over the types on the outside puts all sound before any subtitle. For example,
    // streams [subtitle 0, audio 1, audio 2] list as audio 1, audio 2, subtitle 0.
    for (AVMediaType type : {AVMEDIA_TYPE_AUDIO, AVMEDIA_TYPE_SUBTITLE})
        for (unsigned i = 0; i < source->nb_streams; ++i)
            if (source->streams[i]->codecpar->codec_type == type)
                entries.push_back(entryOf(source, source->streams[i]));
    // File entries keep streamIndex -1, programme 0, channels 0 and an empty title.
    for (SubtitleFile &file : subtitleFilesBeside(sourcePath)) {
        StreamEntry e;
        e.kind = StreamEntry::Kind::File;
        e.language = std::move(file.language);
        e.codec = std::move(file.codec);
        e.flaggedDefault = file.flaggedDefault;
        e.forced = file.forced;
        e.path = std::move(file.path);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string streamListText(const std::vector<StreamEntry> &entries)
{
    std::string text;
    for (const StreamEntry &e : entries) {
        const char *kind = e.kind == StreamEntry::Kind::Sound ? "audio"
            : e.kind == StreamEntry::Kind::Subtitle           ? "subtitle"
                                                              : "file";
        std::string flags;
        if (e.flaggedDefault)
            flags += 'd';
        if (e.forced)
            flags += 'f';
        if (e.bitmap)
            flags += 'b';
        // Every line has exactly seven fields. The flags field may be empty, which gives two tabs
        // in a row.
        text += std::string(kind) + '\t' + field(e.language) + '\t' + field(e.codec) + '\t'
            + std::to_string(e.channels) + '\t' + flags + '\t'
            + field(e.kind == StreamEntry::Kind::File ? e.path : e.title) + '\t' + std::to_string(e.programme) + '\n';
    }
    return text;
}

int listStreams(const char *path, std::string &text)
{
    IoWatch watch;
    InputFile input;
    // A null path becomes an empty name for the log only; input.open still gets the pointer as
    // given.
    const std::string file = path ? path : "";
    const int ret = input.open(path, watch);
    if (ret < 0) {
        logFailure("listing the streams", "opening", file, ret);
        return ret;
    }
    text = streamListText(streamEntries(input.context(), file));
    return 0;
}
