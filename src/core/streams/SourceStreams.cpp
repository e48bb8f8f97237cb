/*
 * Parses the engine's tab-separated stream list, one line per entry, and numbers the entries by
 * line. EntryOf turns a line into a stream or into nothing, and ParseStreamList files sound apart
 * from subtitles and subtitle files.
 */
#include "core/streams/SourceStreams.h"

#include <optional>

namespace {

// Engines before the programme field wrote six.
constexpr int OldFieldCount = 6;
constexpr int FieldCount = 7;

std::optional<SourceStream::Kind> KindOf(QStringView text)
{
    if (text == u"audio")
        return SourceStream::Kind::Sound;
    if (text == u"subtitle")
        return SourceStream::Kind::Subtitle;
    if (text == u"file")
        return SourceStream::Kind::File;
    return std::nullopt;
}

std::optional<SourceStream> EntryOf(QStringView line, int id)
{
    const QList<QStringView> fields = line.split(u'\t');
    // Any other field count is no entry, but the caller still uses up its id.
    if (fields.size() != OldFieldCount && fields.size() != FieldCount)
        return std::nullopt;
    const std::optional<SourceStream::Kind> kind = KindOf(fields[0]);
    if (!kind)
        return std::nullopt;
    SourceStream stream;
    stream.kind = *kind;
    stream.id = id;
    stream.language = fields[1].trimmed().toString();
    stream.codec = fields[2].trimmed().toString();
    // A blank or unreadable count gives 0, and a negative one is raised to 0.
    stream.channels = qMax(0, fields[3].trimmed().toInt());
    // The fifth field holds letter flags, read wherever they stand: d for default, f for forced, b
    // for bitmap.
    stream.isDefault = fields[4].contains(u'd');
    stream.forced = fields[4].contains(u'f');
    stream.bitmap = fields[4].contains(u'b');
    stream.title = fields[5].toString();
    if (fields.size() == FieldCount)
        stream.programme = qMax(0, fields[6].trimmed().toInt());
    return stream;
}

} // namespace

SourceStreams ParseStreamList(QStringView text)
{
    SourceStreams streams;
    QList<QStringView> lines = text.split(u'\n');
    // The text ends with a line break: nothing follows the last one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The id is the line's index, so 1,001 lines keep ids 0 to 999 and drop the last.
    for (int id = 0; id < lines.size() && id <= MaxStreamId; ++id) {
        const std::optional<SourceStream> stream = EntryOf(lines[id], id);
        if (!stream)
            continue;
        (stream->kind == SourceStream::Kind::Sound ? streams.sound : streams.subtitles).append(*stream);
    }
    return streams;
}
