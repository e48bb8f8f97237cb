// The command line's --audio and --subtitles against a file's streams, and how the probe command
// lists them.
#include "CliArguments.h"
#include "ProbeCommand.h"
#include "QtPrinting.h"
#include "TrackRequests.h"
#include "core/TVideoInfo.h"
#include "core/conversion/ClipParameters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

using Kind = TrackRequest::Kind;

// Builds one stream for the tables below. Each letter in flags sets one mark: 'd' for default, 'f'
// for forced and 'b' for bitmap. So "fb" gives a forced bitmap stream, and any other letter is
// ignored.
SourceStream Stream(SourceStream::Kind kind, int id, const char *language, const char *codec, const char *flags = "",
                    int channels = 0, const char *title = "")
{
    SourceStream s;
    s.kind = kind;
    s.id = id;
    s.language = QLatin1String(language);
    s.codec = QLatin1String(codec);
    s.channels = channels;
    s.isDefault = QByteArray(flags).contains('d');
    s.forced = QByteArray(flags).contains('f');
    s.bitmap = QByteArray(flags).contains('b');
    s.title = QLatin1String(title);
    return s;
}

// An English track first and a Japanese one flagged default; English subtitles, German forced
// ones and a subtitle file beside the video named for French.
SourceStreams Film()
{
    using K = SourceStream::Kind;
    // Ids run on across the kinds, 0 to 4: sound holds ids 0 and 1, and the subtitle list holds 2,
    // 3 and the file entry 4. So every expected text below points at exactly one stream.
    return {{Stream(K::Sound, 0, "eng", "ac3", "", 6, "Main"), Stream(K::Sound, 1, "jpn", "aac", "d", 2)},
            {Stream(K::Subtitle, 2, "eng", "ass", "d"), Stream(K::Subtitle, 3, "ger", "hdmv_pgs_subtitle", "fb"),
             Stream(K::File, 4, "fr", "subrip", "", 0, "/films/film.fr.srt")}};
}

} // namespace

TEST(TrackRequests, ChooseAsAskedElseAsTheWindowDoes)
{
    const TrackLanguages english{QStringLiteral("en"), QStringLiteral("en")};
    // Each case gives the two requests, the default languages, the expected audio and subtitle
    // texts, and the notes joined by '|'.
    const struct {
        const char *why;
        TrackRequest audio, subtitles;
        TrackLanguages defaults;
        const char *audioText, *subtitleText;
        const char *note;
    } cases[] = {
        {"defaults: English sound, its forced subtitles (none)", {}, {}, english, "000", "-1", ""},
        {"defaults: Japanese sound, English subtitles for it", {}, {}, {"ja", "en"}, "001", "002", ""},
        {"by language", {Kind::Language, "jpn"}, {Kind::Language, "fre"}, english, "001", "004", ""},
        {"by number", {Kind::Number, {}, 1}, {Kind::Number, {}, 2}, {"ja", "en"}, "000", "003", ""},
        {"none", {Kind::Language, "Japanese"}, {Kind::None}, english, "001", "-1", ""},
        {"a language no track has", {Kind::Language, "ko"}, {}, english, "001", "002",
         "no sound track in Korean; converting Japanese AAC stereo"},
        {"subtitles in a language none has", {}, {Kind::Language, "it"}, english, "000", "-1",
         "no subtitles in Italian; converting without"},
    };
    // Trace of "by number": audio 1 is the first sound track, id 0, which gives "000". Subtitles 2
    // is the second subtitle entry, the German id 3, which gives "003". "-1" is the text when no
    // subtitle is chosen. The request "fre" still finds the file entry marked "fr", and "Japanese"
    // finds "jpn".
    for (const auto &c : cases) {
        TVideoInfo clip;
        // A new clip each pass, so no choice from an earlier case carries over.
        const TrackOutcome outcome = ApplyTrackRequests(clip, Film(), c.audio, c.subtitles, c.defaults);
        EXPECT_FALSE(outcome.refusal) << c.why;
        EXPECT_EQ(AudioStreamText(clip.AudioStreams(), clip.AudioIndex()), QLatin1String(c.audioText)) << c.why;
        EXPECT_EQ(SubtitleStreamText(clip.SubtitleStreams(), clip.SubtitleIndex()), QLatin1String(c.subtitleText)) << c.why;
        // A language that no stream has is reported in a note rather than refused. In the Korean
        // case the default-flagged Japanese track (id 1) is kept, and its description goes into
        // the note.
        EXPECT_EQ(outcome.notes.join(u'|'), QLatin1String(c.note)) << c.why;
    }
}

TEST(TrackRequests, ANumberTheFileDoesNotHaveRefusesTheFile)
{
    // streams is optional: std::nullopt is the case where the engine gave no stream lists, and
    // only a numbered request is then refused.
    const struct {
        TrackRequest audio, subtitles;
        std::optional<SourceStreams> streams;
        const char *refusal;
    } cases[] = {
        {{Kind::Number, {}, 3}, {}, Film(), "--audio 3: the file has 2 sound tracks"},
        {{}, {Kind::Number, {}, 4}, Film(), "--subtitles 4: the file has 3 subtitle entries"},
        {{Kind::Number, {}, 2}, {}, SourceStreams{{Film().sound[0]}, {}}, "--audio 2: the file has 1 sound track"},
        {{Kind::Number, {}, 1}, {}, std::nullopt, "--audio 1: the engine does not list the file's tracks"},
    };
    for (const auto &c : cases) {
        TVideoInfo clip;
        const TrackOutcome outcome = ApplyTrackRequests(clip, c.streams, c.audio, c.subtitles, {});
        // Numbers count from 1. So 3 is past the two sound tracks, 4 is past the three subtitle
        // entries, and 2 is past a one-track list. The text quotes the option and the count, with
        // "track" singular for one.
        EXPECT_EQ(outcome.refusal.value_or(QString()), QLatin1String(c.refusal));
    }
    // Without stream lists a file still converts with the engine's defaults, or a named file.
    TVideoInfo clip;
    // A language request and a named subtitle file need no list, so they pass with no streams. The
    // clip then holds no stream lists at all, rather than empty ones.
    const TrackOutcome outcome = ApplyTrackRequests(clip, std::nullopt, {Kind::Language, "en"}, {Kind::File, {}, 0, "/s.srt"}, {});
    EXPECT_FALSE(outcome.refusal);
    EXPECT_FALSE(clip.AudioStreams().has_value());
    EXPECT_FALSE(clip.SubtitleStreams().has_value());
}

TEST(TrackRequests, TheProbeListsTheStreamsNumberedAsTheOptionsCountThem)
{
    // Each kind is numbered from 1, as the options count. 6 channels print as 5.1 and 2 as stereo.
    // A title is quoted, the default mark follows a comma, and a file entry ends with its path.
    EXPECT_EQ(StreamsText(Film()),
              "\n  sound tracks:     1  English AC3 5.1, \"Main\""
              "\n                    2  Japanese AAC stereo, default"
              "\n  subtitles:        1  English ASS, default"
              "\n                    2  German PGS forced"
              "\n                    3  French SRT file, /films/film.fr.srt");
    // No streams at all give an empty text, not empty headings.
    EXPECT_EQ(StreamsText({}), QString());

    QJsonObject json;
    AddStreamsJson(json, Film());
    // QJsonObject keeps its keys sorted, so the compact text comes out in alphabetical key order.
    // Sound entries carry channels and title; subtitle entries carry bitmap and file instead.
    EXPECT_EQ(QJsonDocument(json["soundTracks"].toArray()[1].toObject()).toJson(QJsonDocument::Compact),
              QByteArray(R"({"channels":2,"codec":"aac","default":true,"forced":false,"language":"jpn",)"
                         R"("name":"Japanese AAC stereo","number":2,"title":""})"));
    EXPECT_EQ(QJsonDocument(json["subtitles"].toArray()[2].toObject()).toJson(QJsonDocument::Compact),
              QByteArray(R"({"bitmap":false,"codec":"subrip","default":false,"file":"/films/film.fr.srt",)"
                         R"("forced":false,"language":"fr","name":"French SRT file","number":3})"));
    // A recording of two programmes says which each track is of.
    SourceStreams recording{{Stream(SourceStream::Kind::Sound, 0, "ger", "mp2", "", 2),
                             Stream(SourceStream::Kind::Sound, 1, "eng", "mp2", "", 2)}, {}};
    // Programmes are set by hand after building, since Stream has no argument for them.
    recording.sound[0].programme = 1;
    recording.sound[1].programme = 2;
    EXPECT_EQ(StreamsText(recording), "\n  sound tracks:     1  German MP2 stereo, programme 1"
                                      "\n                    2  English MP2 stereo, programme 2");
    QJsonObject programmes;
    AddStreamsJson(programmes, recording);
    EXPECT_EQ(programmes["soundTracks"].toArray()[1].toObject()["programme"].toInt(), 2);
    // The "programme" key is written only for a stream given one; none of the film's streams has
    // it.
    EXPECT_FALSE(json["soundTracks"].toArray()[1].toObject().contains("programme"));

    QJsonObject none;
    AddStreamsJson(none, {});
    EXPECT_EQ(QJsonDocument(none).toJson(QJsonDocument::Compact), QByteArray(R"({"soundTracks":[],"subtitles":[]})"));
}
