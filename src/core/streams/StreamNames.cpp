/*
 * Makes readable stream names and the engine's "name#id" entries. StreamName joins language,
 * format and a kind-specific part. FormatName maps FFmpeg codec names through CodecNames, with
 * every pcm_ codec reading as PCM, and ChannelsName names the usual layouts. StreamEntries numbers
 * names that repeat.
 */
#include "core/streams/StreamNames.h"

#include "core/streams/IsoLanguages.h"

namespace {

struct CodecName {
    const char *codec;
    const char *name;
};

// FFmpeg's codec names as people know the formats; others are shown in capitals.
constexpr CodecName CodecNames[] = {
    {"aac", "AAC"}, {"ac3", "AC3"}, {"eac3", "E-AC3"}, {"dts", "DTS"}, {"truehd", "TrueHD"},
    {"mp3", "MP3"}, {"mp2", "MP2"}, {"flac", "FLAC"}, {"opus", "Opus"}, {"vorbis", "Vorbis"},
    {"alac", "ALAC"}, {"wmav1", "WMA"}, {"wmav2", "WMA"}, {"wmapro", "WMA Pro"}, {"amr_nb", "AMR"},
    {"amr_wb", "AMR-WB"}, {"subrip", "SRT"}, {"srt", "SRT"}, {"ass", "ASS"}, {"ssa", "SSA"},
    {"webvtt", "VTT"}, {"mov_text", "Text"}, {"text", "Text"}, {"microdvd", "MicroDVD"},
    {"dvd_subtitle", "DVD"}, {"dvb_subtitle", "DVB"}, {"hdmv_pgs_subtitle", "PGS"}, {"xsub", "XSUB"},
};

QString FormatName(const QString &codec)
{
    if (codec.startsWith(QLatin1String("pcm_")))
        return QStringLiteral("PCM");
    for (const CodecName &known : CodecNames) {
        if (codec == QLatin1String(known.codec))
            return QString::fromLatin1(known.name);
    }
    // An unknown codec shows in capitals ("hevc" gives "HEVC"); an empty one stays empty and is
    // dropped later.
    return codec.toUpper();
}

QString ChannelsName(int channels)
{
    switch (channels) {
    case 0: return {};
    case 1: return QStringLiteral("mono");
    case 2: return QStringLiteral("stereo");
    case 6: return QStringLiteral("5.1");
    case 8: return QStringLiteral("7.1");
    // Other counts read as, say, "3 ch".
    default: return QStringLiteral("%1 ch").arg(channels);
    }
}

} // namespace

QString StreamName(const SourceStream &stream)
{
    QStringList parts{LanguageName(stream.language), FormatName(stream.codec)};
    switch (stream.kind) {
    case SourceStream::Kind::Sound:
        parts << ChannelsName(stream.channels);
        break;
    case SourceStream::Kind::Subtitle:
        if (stream.forced)
            parts << QStringLiteral("forced");
        break;
    case SourceStream::Kind::File:
        parts << QStringLiteral("file");
        break;
    }
    // Empty parts go, so a missing language leaves no gap; simplified() then squeezes any stray
    // spaces.
    parts.removeAll(QString());
    QString name = parts.join(u' ').simplified();
    // A "#" in the name would split the entry before the id.
    name.replace(u'#', u' ');
    if (name.isEmpty())
        name = QStringLiteral("Track");
    return stream.programme > 0 ? name + QStringLiteral(", programme %1").arg(stream.programme) : name;
}

QStringList StreamEntries(const QList<SourceStream> &streams)
{
    QStringList names;
    QStringList entries;
    for (const SourceStream &stream : streams) {
        const QString name = StreamName(stream);
        // Counts the same name earlier in the list: the third "English AAC stereo" shows as
        // "English AAC stereo (3)", while the first stays bare.
        const qsizetype before = names.count(name);
        names << name;
        const QString shown = before == 0 ? name : QStringLiteral("%1 (%2)").arg(name).arg(before + 1);
        // The id is padded to three digits, so 7 becomes "007".
        entries << shown + u'#' + QStringLiteral("%1").arg(stream.id, 3, 10, QLatin1Char('0'));
    }
    return entries;
}
