// A source's sound and subtitle streams: the engine's list read, language tags matched, names and
// entries made, and a new clip's sound and subtitles chosen.
#include "core/TVideoInfo.h"
#include "core/streams/ClipStreams.h"
#include "core/streams/IsoLanguages.h"
#include "core/streams/SourceStreams.h"
#include "core/streams/StreamNames.h"
#include "core/streams/TrackChoice.h"

#include <gtest/gtest.h>

namespace {

using Kind = SourceStream::Kind;

// Builds a sound stream with the fields the tests compare; the defaults give an unflagged stereo
// AAC track.
SourceStream Sound(int id, const char *language, bool isDefault = false, const char *codec = "aac", int channels = 2)
{
    SourceStream s;
    s.kind = Kind::Sound;
    s.id = id;
    s.language = QLatin1String(language);
    s.codec = QLatin1String(codec);
    s.channels = channels;
    s.isDefault = isDefault;
    return s;
}

// `flags` holds letters: d marks the default track, f a forced one and b a bitmap codec; any other
// letter has no effect.
SourceStream Subtitle(int id, const char *language, const char *flags = "", const char *codec = "ass")
{
    SourceStream s;
    s.kind = Kind::Subtitle;
    s.id = id;
    s.language = QLatin1String(language);
    s.codec = QLatin1String(codec);
    s.isDefault = QByteArray(flags).contains('d');
    s.forced = QByteArray(flags).contains('f');
    s.bitmap = QByteArray(flags).contains('b');
    return s;
}

// Takes the stream by value and returns it with `programme` set, so the other helpers' results can
// be wrapped inline.
SourceStream InProgramme(SourceStream stream, int programme)
{
    stream.programme = programme;
    return stream;
}

// A subtitle file beside the source: built as an unflagged SubRip subtitle, then its kind changed
// to File and its path stored in `title`.
SourceStream File(int id, const char *language, const char *path = "/films/film.srt")
{
    SourceStream s = Subtitle(id, language, "", "subrip");
    s.kind = Kind::File;
    s.title = QLatin1String(path);
    return s;
}

} // namespace

TEST(Streams, LanguageTagsMatchAcrossTheIsoFormsAndCase)
{
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {
        {"en", "eng", true},  {"EN", "Eng", true},   {"fr", "fre", true},   {"fra", "fre", true},
        {"de", "ger", true},  {"deu", "de", true},   {"zh", "chi", true},   {"zho", "chi", true},
        {"ja", "jpn", true},  {"ja", "JPN", true},   {"pt-BR", "por", true}, {"en_US", "en", true},
        {"English", "eng", true}, {"japanese", "ja", true}, {" nl ", "dut", true},
        {"en", "de", false},  {"jpn", "kor", false}, {"yue", "YUE", true},  {"yue", "zh", false},
        // A track without a language tag matches no language, not even another untagged one.
        {"", "", false},      {"", "en", false},     {"und", "und", false}, {"und", "en", false},
        {"mul", "mul", false}, {"zxx", "en", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SameLanguage(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.same) << c.a << " / " << c.b;

    // A known tag gives its English name in any case, "yue" comes back as given, and the
    // undetermined tag gives a null string.
    EXPECT_EQ(LanguageName(u"ger"), QStringLiteral("German"));
    EXPECT_EQ(LanguageName(u"ES"), QStringLiteral("Spanish"));
    EXPECT_EQ(LanguageName(u"yue"), QStringLiteral("yue"));
    EXPECT_EQ(LanguageName(u"und"), QString());
    // Full English names count as known too, while a two-letter tag outside the table and the
    // undetermined tag do not.
    EXPECT_TRUE(IsKnownLanguage(u"jpn"));
    EXPECT_TRUE(IsKnownLanguage(u"Japanese"));
    EXPECT_FALSE(IsKnownLanguage(u"xx"));
    EXPECT_FALSE(IsKnownLanguage(u"und"));
}

TEST(Streams, TheEngineListKeepsEveryEntryAtItsPlace)
{
    // Each line is kind, language, codec, channels, flags and title, separated by tabs; a stream's
    // id is its line's position among all lines, dropped ones included.
    const QString text = QStringLiteral(
        "audio\teng\tac3\t6\td\tMain\n"
        "audio\t\taac\t2\t\t\n"
        "attachment\t\tttf\t0\t\tfont.ttf\n"           // unknown kind: skipped, still counted
        "subtitle\tjpn\thdmv_pgs_subtitle\t0\tbfd\tSigns\n"
        "subtitle\teng\tass\t0\n"                      // too few fields
        "file\ten\tsubrip\t0\t\t/films/film.en.srt\n");
    const SourceStreams streams = ParseStreamList(text);
    ASSERT_EQ(streams.sound.size(), 2);
    SourceStream main = Sound(0, "eng", true, "ac3", 6);
    main.title = QStringLiteral("Main");
    EXPECT_EQ(streams.sound[0], main);
    EXPECT_EQ(streams.sound[1], Sound(1, "", false, "aac", 2));
    ASSERT_EQ(streams.subtitles.size(), 2);
    // Id 3 because the attachment at position 2 was dropped but still counted; the short subtitle
    // line at position 4 is why the file gets id 5.
    EXPECT_EQ(streams.subtitles[0].id, 3);
    EXPECT_TRUE(streams.subtitles[0].bitmap && streams.subtitles[0].forced && streams.subtitles[0].isDefault);
    EXPECT_EQ(streams.subtitles[0].title, QStringLiteral("Signs"));
    EXPECT_EQ(streams.subtitles[1], File(5, "en", "/films/film.en.srt"));

    EXPECT_EQ(ParseStreamList(u""), SourceStreams{});
    // Seven fields with the programme; six from an engine without it are of none.
    const SourceStreams programmes = ParseStreamList(u"audio\tger\tmp2\t2\t\t\t1\n"
                                                     u"audio\teng\tmp2\t2\t\t\t2\n"
                                                     u"audio\teng\tmp2\t2\t\t\t2\textra\n"
                                                     u"subtitle\tger\tdvb_subtitle\t0\tb\t\t1\n"
                                                     u"audio\tfre\tmp2\t2\t\t\n");
    // The eight-field line at position 2 is dropped, leaving three sound streams; the French line
    // keeps id 4 and, having six fields, has no programme.
    ASSERT_EQ(programmes.sound.size(), 3);
    EXPECT_EQ(programmes.sound[0], InProgramme(Sound(0, "ger", false, "mp2"), 1));
    EXPECT_EQ(programmes.sound[1], InProgramme(Sound(1, "eng", false, "mp2"), 2));
    EXPECT_EQ(programmes.sound[2], Sound(4, "fre", false, "mp2"));
    ASSERT_EQ(programmes.subtitles.size(), 1);
    EXPECT_EQ(programmes.subtitles[0].programme, 1);
    // No line break after the last entry; a title with blanks kept as it is.
    SourceStream placed = File(0, "", "/a b/c.ass");
    placed.codec = QStringLiteral("ass");
    EXPECT_EQ(ParseStreamList(u"file\t\tass\t0\t\t/a b/c.ass").subtitles, QList<SourceStream>{placed});
    // Ids have three digits: entries past 999 are left out.
    QString many;
    // 1002 identical lines would give ids 0 to 1001; only 0 through 999 fit in three digits, so
    // 1000 streams remain and the last has id 999.
    for (int i = 0; i < 1002; ++i)
        many += QStringLiteral("audio\t\taac\t2\t\t\n");
    const SourceStreams lots = ParseStreamList(many);
    ASSERT_EQ(lots.sound.size(), 1000);
    EXPECT_EQ(lots.sound.last().id, 999);
}

TEST(Streams, NamesAndEntries)
{
    SourceStream commentary = Sound(1, "eng", false, "aac", 2);
    const struct {
        SourceStream stream;
        const char *name;
    } cases[] = {
        {Sound(0, "jpn", true, "ac3", 6), "Japanese AC3 5.1"},
        {Sound(0, "", false, "eac3", 8), "E-AC3 7.1"},
        {Sound(0, "de", false, "pcm_s16le", 1), "German PCM mono"},
        {Sound(0, "yue", false, "cook", 3), "yue COOK 3 ch"},
        {Sound(0, "", false, "", 0), "Track"},
        {Subtitle(2, "eng", "f"), "English ASS forced"},
        {Subtitle(2, "fre", "b", "dvd_subtitle"), "French DVD"},
        {Subtitle(2, "und", "", "hdmv_pgs_subtitle"), "PGS"},
        {File(4, "en"), "English SRT file"},
        {File(4, ""), "SRT file"},
        {Subtitle(2, "", "", "weird#codec"), "WEIRD CODEC"},
        {InProgramme(Sound(0, "ger", false, "mp2"), 2), "German MP2 stereo, programme 2"},
        {InProgramme(Subtitle(2, "", "b", "dvb_subtitle"), 1), "DVB, programme 1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StreamName(c.stream), QLatin1String(c.name)) << c.name;

    // Each entry is the name, a hash and the id padded to three digits; a name seen before gets a
    // running count, so the second and third English AAC stereo tracks become (2) and (3).
    const QStringList entries = StreamEntries({Sound(0, "eng"), commentary, Sound(12, "jpn"), Sound(213, "eng")});
    EXPECT_EQ(entries, QStringList({"English AAC stereo#000", "English AAC stereo (2)#001", "Japanese AAC stereo#012",
                                    "English AAC stereo (3)#213"}));
}

TEST(Streams, SoundIsTheDefaultLanguageElseTheFlaggedElseTheFirst)
{
    const QList<SourceStream> englishFirst{Sound(0, "eng"), Sound(1, "jpn", true)};
    const QList<SourceStream> twoEnglish{Sound(0, "jpn"), Sound(1, "eng"), Sound(2, "eng", true)};
    const QList<SourceStream> untagged{Sound(0, ""), Sound(1, "")};
    const struct {
        QList<SourceStream> sound;
        const char *language;
        int chosen;
    } cases[] = {
        {englishFirst, "ja", 1}, {englishFirst, "en", 0}, {englishFirst, "de", 1}, {englishFirst, "", 1},
        {twoEnglish, "en", 2},   {twoEnglish, "fr", 2},  {untagged, "en", 0},     {{}, "en", 0},
    };
    // With `englishFirst`, the flagged Japanese track wins for "ja", "de" and no language, while
    // "en" finds the first English track; with `twoEnglish`, the flagged English track wins for
    // both "en" and "fr"; untagged tracks and an empty list give 0.
    for (const auto &c : cases)
        EXPECT_EQ(ChooseSound(c.sound, QLatin1String(c.language)), c.chosen) << c.language;
}

// A recording of two programmes, each a picture with its sound: the engine takes the picture of the
// chosen sound's programme, so a sound of another programme than the first is taken only for its
// language.
TEST(Streams, SoundOfAnotherProgrammeOnlyForItsLanguage)
{
    // German is in programme 1 and English in programme 2; the flagged variants differ only in the
    // default flag.
    const SourceStream german = InProgramme(Sound(0, "ger"), 1), english = InProgramme(Sound(1, "eng"), 2);
    const SourceStream flaggedEnglish = InProgramme(Sound(0, "eng", true), 2);
    const SourceStream secondGerman = InProgramme(Sound(2, "ger"), 1), flaggedGerman = InProgramme(Sound(2, "ger", true), 1);
    const struct {
        const char *why;
        QList<SourceStream> sound;
        const char *language;
        int chosen;
    } cases[] = {
        {"the language of the first programme", {german, english}, "de", 0},
        {"the language of the second programme only", {german, english}, "en", 1},
        {"no track in the language: the first programme's", {german, english}, "fr", 0},
        {"listed second programme first", {flaggedEnglish, german}, "fr", 1},
        {"the flagged track of the first programme, not another's", {flaggedEnglish, german, flaggedGerman}, "ja", 2},
        {"of the first programme the first", {english, german, secondGerman}, "", 1},
    };
    // For "fr" with the flagged English track listed first, German at index 1 is chosen: the flag
    // does not pull the choice into programme 2. For "ja", the flagged German at index 2 wins over
    // the flagged English track.
    for (const auto &c : cases)
        EXPECT_EQ(ChooseSound(c.sound, QLatin1String(c.language)), c.chosen) << c.why;

    // Subtitles go with the sound's programme too; a file beside the recording goes with either.
    const QList<SourceStream> subtitles{InProgramme(Subtitle(2, "eng"), 2), InProgramme(Subtitle(3, "fre"), 1),
                                        InProgramme(Subtitle(4, "fre"), 2), InProgramme(Subtitle(5, "ger", "f"), 2)};
    // An index equal to the list's size means no subtitles are chosen.
    const int none = int(subtitles.size());
    // With German sound, programme 1 holds only French subtitles, so English finds nothing; French
    // picks index 1, and with English sound it picks index 2, in programme 2.
    EXPECT_EQ(ChooseSubtitles(subtitles, &german, QStringLiteral("en")), none) << "English only in the other programme";
    EXPECT_EQ(ChooseSubtitles(subtitles, &german, QStringLiteral("fr")), 1);
    EXPECT_EQ(ChooseSubtitles(subtitles, &english, QStringLiteral("fr")), 2);
    // The English file appended at index 4 is chosen for German sound although programme 1 has no
    // English track, because the file carries no programme.
    EXPECT_EQ(ChooseSubtitles(subtitles + QList<SourceStream>{File(6, "en")}, &german, QStringLiteral("en")), 4);
}

TEST(Streams, SubtitlesForForeignSoundForcedOnesOrAFilePutBesideTheSource)
{
    const SourceStream japanese = Sound(0, "jpn");
    const SourceStream english = Sound(0, "eng");
    const SourceStream german = Sound(0, "ger");
    const SourceStream untagged = Sound(0, "");
    const QList<SourceStream> tracks{Subtitle(1, "eng", "f"), Subtitle(2, "ger"), Subtitle(3, "eng"),
                                     Subtitle(4, "jpn", "f")};
    const QList<SourceStream> withFiles = tracks + QList<SourceStream>{File(5, "fr"), File(6, ""), File(7, "")};
    const QList<SourceStream> forcedOnly{Subtitle(1, "eng", "f")};
    const struct {
        const char *why;
        QList<SourceStream> subtitles;
        const SourceStream *sound;
        const char *language;
        int chosen;  // subtitles.size(): none
    } cases[] = {
        {"foreign sound: full subtitles in the language", tracks, &japanese, "en", 2},
        {"German sound, English subtitles wanted", tracks, &german, "en", 2},
        {"Japanese sound, German subtitles wanted", tracks, &japanese, "de", 1},
        {"sound in the language: its forced subtitles", tracks, &english, "en", 0},
        {"no subtitles in the language: the sound's forced ones", tracks, &japanese, "ko", 3},
        {"nothing in the language, nothing forced", {Subtitle(1, "eng")}, &japanese, "fr", 1},
        {"only forced ones in the language, for foreign sound", forcedOnly, &japanese, "en", 0},
        {"untagged sound is not known to be foreign", tracks, &untagged, "en", 4},
        {"no sound", tracks, nullptr, "en", 4},
        {"no default language: the sound's forced ones", tracks, &japanese, "", 3},
        {"a file without a language comes first", withFiles, &english, "en", 5},
        {"a file with a language is one of the subtitles", tracks + QList<SourceStream>{File(5, "fr")}, &japanese, "fr", 4},
        {"no subtitles", {}, &japanese, "en", 0},
    };
    // Traced: with English sound and "en", index 0, the forced English track, is chosen; with
    // Japanese sound and "ko", nothing is in Korean, so the forced Japanese track at 3 is taken;
    // untagged sound or no sound gives 4, the size of `tracks`, meaning none. In `withFiles`, the
    // first language-less file, at 5, beats the forced English track.
    for (const auto &c : cases)
        EXPECT_EQ(ChooseSubtitles(c.subtitles, c.sound, QLatin1String(c.language)), c.chosen) << c.why;
}

TEST(Streams, ANewClipGetsItsListsAndChoicesAndTheTooltipNamesThem)
{
    SourceStreams streams;
    streams.sound = {Sound(0, "eng", false, "ac3", 6), Sound(1, "jpn", true)};
    streams.subtitles = {Subtitle(2, "eng"), File(3, "")};
    TVideoInfo clip;
    // The first language picks the flagged Japanese track as sound; the language-less file then
    // wins the subtitles, as it does over tracks in the language.
    ApplySourceStreams(clip, streams, {QStringLiteral("ja"), QStringLiteral("en")});
    EXPECT_EQ(clip.AudioStreams(), QStringList({"English AC3 5.1#000", "Japanese AAC stereo#001"}));
    EXPECT_EQ(clip.SubtitleStreams(), QStringList({"English ASS#002", "SRT file#003"}));
    EXPECT_EQ(clip.AudioIndex(), 1);
    EXPECT_EQ(clip.SubtitleIndex(), 1);
    // The tooltip text starts with a line break and names the chosen entries without their ids.
    EXPECT_EQ(ChosenTracksText(clip), QStringLiteral("\nSound track : Japanese AAC stereo\nSubtitles : SRT file"));
    // A file is known by its path, which the engine gets instead of the entry's place.
    const struct {
        int index;
        const char *file;
    } files[] = {{1, "/films/film.srt"}, {0, ""}, {-1, ""}, {2, ""}};
    // Index 1 is the file, whose path is returned; the embedded track at 0, no choice at -1 and
    // the index past the list at 2 all give an empty path.
    for (const auto &f : files) {
        clip.SetSubtitleIndex(f.index);
        EXPECT_EQ(clip.SubtitleFile(), QLatin1String(f.file)) << f.index;
    }
    // The index left at 2 reads as none in the tooltip.
    EXPECT_EQ(ChosenTracksText(clip), QStringLiteral("\nSound track : Japanese AAC stereo\nSubtitles : none"));

    // A kind the source has none of stays absent, as for a source whose streams are unknown.
    TVideoInfo silent;
    // There is no sound, so even the forced English track is not chosen: index 1, the list's size,
    // means none.
    ApplySourceStreams(silent, {{}, {Subtitle(0, "eng", "f")}}, {QStringLiteral("en"), QStringLiteral("en")});
    EXPECT_FALSE(silent.AudioStreams().has_value());
    EXPECT_EQ(silent.SubtitleIndex(), 1);
    EXPECT_EQ(ChosenTracksText(silent), QStringLiteral("\nSubtitles : none"));
    TVideoInfo unknown;
    // With no streams at all, both lists stay absent, the audio text stays null and the tooltip is
    // empty.
    ApplySourceStreams(unknown, {}, {});
    EXPECT_FALSE(unknown.AudioStreams().has_value());
    EXPECT_FALSE(unknown.SubtitleStreams().has_value());
    EXPECT_TRUE(unknown.AudioText().isNull());
    EXPECT_EQ(ChosenTracksText(unknown), QString());
}
