// The engine's reading of the program's texts and of the PSP limits, without media.
#include "CodecOptions.h"
#include "ConversionSettings.h"
#include "DecoderOptions.h"
#include "EncoderOptions.h"
#include "FilterChain.h"
#include "PspMuxer.h"
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <array>

TEST(EngineValues, FrameRateTexts)
{
    struct Case {
        const char *text;
        int num, den; // 0/0 = refused
    };
    const Case cases[] = {{"23.976", 24000, 1001}, {"23.97", 24000, 1001}, {"29.97", 30000, 1001}, {"25", 25, 1},
                          {" 24 ", 24, 1},         {"12.5", 25, 2},       {"0", 0, 0},            {"31", 0, 0},
                          {"fast", 0, 0},          {"", 0, 0},            {"25fps", 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto rate = parseFrameRate(c.text);
        ASSERT_EQ(rate.has_value(), c.num != 0);
        if (rate) {
            EXPECT_EQ(rate->num, c.num);
            EXPECT_EQ(rate->den, c.den);
        }
    }
    // A null text must give no value rather than end the test.
    EXPECT_FALSE(parseFrameRate(nullptr).has_value());
}

// A part of a source whose pictures change shape gets the box the program would give it as the first.
TEST(EngineValues, PartsOfAnotherShapeAreFittedAsTheProgramFitsTheFirst)
{
    struct Case {
        int width, height, sarNum, sarDen;
        bool transposed;
        int resolutionWidth, resolutionHeight;
        PictureArea area;
    };
    // The boxes follow from the display aspect. 720 columns at 16:15 show 768 wide, 4:3, so 272
    // rows hold about 363 columns, expected as 364 with (480 - 364) / 2 = 58 on each side.
    // 1000x425 fills 480 columns and 480 * 425 / 1000 = 204 rows, leaving 34 above. Turned,
    // 1920x1080 shows as 1080x1920: 272 * 1080 / 1920 = 153 columns, expected as 156 and placed at
    // 162.
    const Case cases[] = {
        {720, 576, 16, 15, false, 480, 272, {58, 0, 364, 272}},  // 4:3 PAL, side bars
        {720, 480, 8, 9, false, 480, 272, {58, 0, 364, 272}},    // 4:3 NTSC
        {1280, 720, 1, 1, false, 480, 272, {0, 0, 480, 272}},    // 16:9 raised to fill the height
        {1000, 425, 1, 1, false, 480, 272, {0, 34, 480, 204}},   // 2.35:1, bars above and below
        {720, 576, 64, 45, false, 320, 240, {0, 30, 320, 180}},  // 16:9 PAL in 4:3
        {1920, 1080, 1, 1, true, 480, 272, {162, 0, 156, 272}},  // shown upright as portrait
        {0, 0, 1, 1, false, 480, 272, {0, 0, 480, 272}},         // no size: the whole frame
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.sarNum << ":" << c.sarDen
                                        << (c.transposed ? " turned" : ""));
        // Only the resolution is set; every other setting keeps its default.
        ConversionSettings s;
        s.width = c.resolutionWidth;
        s.height = c.resolutionHeight;
        PictureKind kind;
        kind.width = c.width;
        kind.height = c.height;
        kind.sampleAspectNum = c.sarNum;
        kind.sampleAspectDen = c.sarDen;
        // The turn's other fields keep their defaults, so transpose alone makes the portrait case
        // fit as 1080 wide by 1920 high.
        Orientation turn;
        turn.transpose = c.transposed;
        const PictureArea a = fittedArea(s, kind, turn);
        // Comparing the four numbers as one array reports the whole box of a failing case at once.
        EXPECT_EQ((std::array{a.left, a.top, a.width, a.height}),
                  (std::array{c.area.left, c.area.top, c.area.width, c.area.height}));
    }
}

TEST(EngineValues, LevelsFollowPictureRateAndBitRate)
{
    ConversionSettings s;
    // The rate stays the same for every case, so only size and bit rate move the level. At
    // 480x272, going from 768 to 6000 kbps moves H.264 from 21 to 30 and MPEG-4 from 4 to 5.
    // 720x576 at 12000 kbps expects 0 from both functions.
    s.frameRate = {30000, 1001};
    struct Case {
        int width, height, kbps;
        int h264, mpeg4;
    };
    const Case cases[] = {
        {480, 272, 768, 21, 4}, {320, 240, 300, 21, 3}, {368, 208, 1500, 21, 4},
        {720, 480, 2000, 30, 5}, {480, 272, 6000, 30, 5}, {720, 576, 12000, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.kbps);
        // All three fields are set on each pass, so one case's values never carry into the next.
        s.width = c.width;
        s.height = c.height;
        s.videoKbps = c.kbps;
        EXPECT_EQ(h264Level(s), c.h264);
        EXPECT_EQ(mpeg4Level(s), c.mpeg4);
    }
}

// Text that is valid UTF-8 inside the Basic Multilingual Plane is kept as it is, and '?' replaces
// the rest. One '?' stands for the four-byte character, one for the two-byte overlong form and one
// for the lone Latin-1 byte, but there is one for each byte of a character cut short.
TEST(EngineValues, TitleKeepsWhatThePspCanStore)
{
    EXPECT_EQ(pspTitle("Holiday 2024"), "Holiday 2024");
    EXPECT_EQ(pspTitle("\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC"), "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(pspTitle("cat \xF0\x9F\x90\x88!"), "cat ?!");           // outside the BMP
    EXPECT_EQ(pspTitle("caf\xE9"), "caf?");                            // Latin-1, not UTF-8
    EXPECT_EQ(pspTitle("cut \xE6\x97"), "cut ??");                     // cut inside a character
    EXPECT_EQ(pspTitle("\xC0\xAF/"), "?/");                            // overlong encoding
}

TEST(EngineValues, SettingsRefuseWhatTheEngineCannotUse)
{
    ConversionTexts t{"/in.avi", "0",     "5",     "48000",  "1:1",     "h264", "768", "96", "364:272",
                      "480:272", "Title", "29.97", "0",      "-1",      "/out/M.MP4", "3", "0"};
    const auto s = readConversionSettings(t);
    // The base texts must be accepted, since each refusal below differs from them in one field
    // only.
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->frameWidth, 364);
    EXPECT_EQ(s->startSecond, 5);
    EXPECT_EQ(s->volumeDb, 3);
    EXPECT_EQ(s->lengthSeconds, 0);

    ConversionTexts odd = t;
    odd.frameSize = "363:999"; // beyond the resolution, odd: kept inside and even
    const auto fitted = readConversionSettings(odd);
    ASSERT_TRUE(fitted.has_value());
    // The odd 363 becomes the even 362, and 999 rows are cut to the resolution's 272.
    EXPECT_EQ(fitted->frameWidth, 362);
    EXPECT_EQ(fitted->frameHeight, 272);

    // Pointers to members let each pair replace one text in a copy of t, so each refusal comes
    // from that field alone. The refused values are an aspect of 4:3, a resolution one column over
    // 480, a zero frame width, a word as a bit rate, a negative length, a subtitle entry below -1,
    // a relative file name, empty texts and a null output path.
    const std::pair<const char *ConversionTexts::*, const char *> refused[] = {
        {&ConversionTexts::aspect, "4:3"},        {&ConversionTexts::resolution, "481:272"},
        {&ConversionTexts::frameSize, "0:272"},   {&ConversionTexts::audioBitRate, "nodef"},
        {&ConversionTexts::length, "-5"},         {&ConversionTexts::subtitleStream, "-2"},
        {&ConversionTexts::subtitleStream, "film.srt"}, {&ConversionTexts::subtitleStream, ""},
        {&ConversionTexts::sourcePath, ""},       {&ConversionTexts::outputPath, nullptr},
    };
    for (const auto &[field, value] : refused) {
        SCOPED_TRACE(value ? value : "null");
        ConversionTexts bad = t;
        bad.*field = value;
        EXPECT_FALSE(readConversionSettings(bad).has_value());
    }
}

TEST(EngineValues, SubtitleTextNamesAnEntryOrAFile)
{
    ConversionTexts t{"/in.mkv", "0",     "0",     "48000", "1:1",  "h264",       "768", "96", "480:272",
                      "480:272", "Title", "29.97", "001",   "-1",   "/out/M.MP4", "0",   "0"};
    const struct {
        const char *text;
        int entry;
        const char *file;
    } cases[] = {{"-1", -1, ""}, {"003", 3, ""}, {" 12 ", 12, ""}, {"/films/film.fr.srt", -1, "/films/film.fr.srt"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        t.subtitleStream = c.text;
        const auto s = readConversionSettings(t);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->subtitleEntry, c.entry);
        EXPECT_EQ(s->subtitleFile, c.file);
        // The audio stream must read as 1 whatever the subtitle text.
        EXPECT_EQ(s->audioStream, 1);
    }
}

// Unicode is read as it is; anything else in the code page its language was written in.
TEST(EngineValues, SubtitleFileCharacterSets)
{
    // An empty name means the bytes are taken as Unicode, even the UTF-8 with a stray byte under a
    // French tag. Other bytes get a code page from the language tag: CP1252 with no tag or with
    // pt-BR, CP1251 for both RUS and ru, GB18030 for zh-Hans and CP932 for jpn.
    const struct {
        std::string_view bytes;
        const char *language, *encoding;
    } cases[] = {
        {"plain ASCII", "", ""},
        {"\xEF\xBB\xBF\xC3\xA9t\xC3\xA9", "", ""},                   // UTF-8 with its mark
        {"\xFF\xFE\xE9\x00", "", ""},                                // UTF-16
        {"d\xC3\xA9j\xC3\xA0 vu, \xC3\xA7" "a, d\xE9", "fr", ""},    // UTF-8 with a stray byte
        {"d\xE9j\xE0 vu", "", "CP1252"},
        {"d\xE9j\xE0 vu", "pt-BR", "CP1252"},
        {"\xCF\xF0\xE8\xE2\xE5\xF2", "RUS", "CP1251"},
        {"\xCF\xF0\xE8\xE2\xE5\xF2", "ru", "CP1251"},
        {"\xC4\xE3\xE3", "zh-Hans", "GB18030"},
        {"\xE3\xC5\xE3\xE3\xE1", "jpn", "CP932"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.bytes) + " " + c.language);
        EXPECT_EQ(legacyTextEncoding(c.bytes, c.language), c.encoding);
    }
}

// Subtitle files are often named for their language in words: in English or in the language's own
// (as written, or without its accents), in any case.
TEST(EngineValues, LanguageNamesGuideTheCharacterSetAsCodesDo)
{
    // The same bytes are read under every name, so only the name decides. Names match whole and in
    // any case, with or without accents. Russ and Russianish, a prefix and a longer form of a
    // known name, fall back to CP1252 as English does.
    const struct {
        const char *language, *encoding;
    } cases[] = {
        {"Russian", "CP1251"}, {"RUSSIAN", "CP1251"}, {"\u0420\u0443\u0441\u0441\u043a\u0438\u0439", "CP1251"},
        {"\u0440\u0443\u0441\u0441\u043a\u0438\u0439", "CP1251"}, {"Ukrainian", "CP1251"},
        {"\u0423\u043a\u0440\u0430\u0457\u043d\u0441\u044c\u043a\u0430", "CP1251"}, {"Bulgarian", "CP1251"},
        {"Polish", "CP1250"}, {"Polski", "CP1250"}, {"\u010ce\u0161tina", "CP1250"}, {"Cestina", "CP1250"},
        {"Magyar", "CP1250"}, {"Greek", "CP1253"}, {"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", "CP1253"},
        {"T\u00fcrk\u00e7e", "CP1254"}, {"Hebrew", "CP1255"}, {"Farsi", "CP1256"}, {"Latvian", "CP1257"},
        {"Vietnamese", "CP1258"}, {"Thai", "CP874"}, {"Chinese", "GB18030"}, {"\u4e2d\u6587", "GB18030"},
        {"Japanese", "CP932"}, {"\u65e5\u672c\u8a9e", "CP932"}, {"Korean", "CP949"},
        {"English", "CP1252"}, {"Francais", "CP1252"}, {"Russ", "CP1252"}, {"Russianish", "CP1252"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(legacyTextEncoding("\xCF\xF0\xE8", c.language), c.encoding) << c.language;
}

// A misspelt option would otherwise be dropped without a word and silently change the work.
TEST(EngineValues, CodecsTakeEveryOptionOrRefuseToOpen)
{
    struct Case {
        const char *name;
        AVCodecID decoder;
        OptionList options;
        int expected;
    };
    // openCodec must return 0 when the decoder takes every option given, and
    // AVERROR_OPTION_NOT_FOUND for a key H.264 lacks. The three conversion cases check that
    // videoDecoderOptions() suits each of those decoders.
    const Case cases[] = {
        {"the conversion's options, H.264", AV_CODEC_ID_H264, videoDecoderOptions(), 0},
        {"the conversion's options, MPEG-2", AV_CODEC_ID_MPEG2VIDEO, videoDecoderOptions(), 0},
        {"the conversion's options, HEVC", AV_CODEC_ID_HEVC, videoDecoderOptions(), 0},
        {"an option nobody has", AV_CODEC_ID_H264, {{"skip_loop_filtre", "noref"}}, AVERROR_OPTION_NOT_FOUND},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AVCodec *codec = avcodec_find_decoder(c.decoder);
        ASSERT_NE(codec, nullptr);
        CodecContextPtr ctx(avcodec_alloc_context3(codec));
        ASSERT_NE(ctx, nullptr);
        EXPECT_EQ(openCodec(ctx.get(), codec, c.options), c.expected);
    }
}
