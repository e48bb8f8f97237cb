#include "TextEncoding.h"

#include <array>
#include <cstdint>

namespace {
// What subtitle files were written in before UTF-8, by the language of their text: its ISO 639-1
// and both 639-2 codes, and its name in English and in its own language (also without accents,
// as file names often have it), lower case.
struct CodePage {
    const char *encoding;
    std::string_view codes;
    std::string_view names;
};
constexpr std::array<CodePage, 12> kCodePages{{
    {"CP1250", " cs cze ces pl pol hu hun sk slo slk sl slv hr hrv ro rum ron bs bos sq alb sqi ",
     " czech čeština cestina česky cesky polish polski hungarian magyar slovak slovenčina slovencina slovensky"
     " slovenian slovene slovenščina slovenscina croatian hrvatski romanian română romana bosnian bosanski"
     " albanian shqip "},
    {"CP1251", " ru rus uk ukr bg bul sr srp be bel mk mac mkd ",
     " russian русский ukrainian українська bulgarian български serbian српски belarusian беларуская"
     " macedonian македонски "},
    {"CP1253", " el gre ell ", " greek ελληνικά ελληνικα "},
    {"CP1254", " tr tur ", " turkish türkçe turkce "},
    {"CP1255", " he heb ", " hebrew עברית "},
    {"CP1256", " ar ara fa per fas ", " arabic العربية عربي persian farsi فارسی "},
    {"CP1257", " lt lit lv lav et est ", " lithuanian lietuvių lietuviu latvian latviešu latviesu estonian eesti "},
    {"CP1258", " vi vie ", " vietnamese "},
    {"CP874", " th tha ", " thai ไทย "},
    {"GB18030", " zh chi zho ", " chinese 中文 汉语 漢語 "},
    {"CP932", " ja jpn ", " japanese 日本語 "},
    {"CP949", " ko kor ", " korean 한국어 "},
}};
constexpr const char *kWesternCodePage = "CP1252";

// The lower-case form of a capital in the Latin, Greek and Cyrillic letters language names use.
char32_t lowerLetter(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    // Latin Extended-A pairs its capitals with the next code, from an even or an odd start.
    const bool evenPairs = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenPairs && c % 2 == 0) || (oddPairs && c % 2 == 1))
        return c + 1;
    return c;
}

void appendUtf8(std::string &s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The language's word before any region ("pt" of "pt-BR"), lower case; two-byte UTF-8 letters
// are lowered too, longer sequences and bytes that are no UTF-8 are kept.
std::string primaryLanguage(const std::string &language)
{
    const std::string word = language.substr(0, language.find_first_of("-_"));
    std::string lowered;
    for (size_t i = 0; i < word.size(); ++i) {
        const auto byte = [&](size_t k) { return static_cast<uint8_t>(word[k]); };
        if (byte(i) >= 0xC2 && byte(i) <= 0xDF && i + 1 < word.size() && (byte(i + 1) & 0xC0) == 0x80) {
            appendUtf8(lowered, lowerLetter(char32_t((byte(i) & 0x1F) << 6 | (byte(i + 1) & 0x3F))));
            ++i;
        } else {
            lowered += byte(i) < 0x80 ? static_cast<char>(lowerLetter(byte(i))) : word[i];
        }
    }
    return lowered;
}

// Length of the UTF-8 sequence starting at `bytes[i]`, 0 when it is not a valid one.
size_t sequenceLength(std::string_view bytes, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80; // overlong
        high = lead == 0xED ? 0x9F : 0xBF; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // beyond U+10FFFF
    } else
        return 0;
    if (i + length > bytes.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    return length;
}
}

bool readsAsUtf8(std::string_view bytes)
{
    // A stray bad byte in a UTF-8 file is more likely than legacy text that happens to hold more
    // valid multi-byte sequences than bad bytes.
    size_t multiByte = 0, bad = 0;
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = sequenceLength(bytes, i);
        multiByte += length > 1;
        bad += length == 0;
        i += length == 0 ? 1 : length;
    }
    return bad == 0 || multiByte > bad;
}

std::string legacyTextEncoding(std::string_view bytes, const std::string &language)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || readsAsUtf8(bytes))
        return "";
    const std::string word = " " + primaryLanguage(language) + " ";
    for (const CodePage &page : kCodePages)
        if (word.size() > 2
            && (page.codes.find(word) != std::string_view::npos || page.names.find(word) != std::string_view::npos))
            return page.encoding;
    return kWesternCodePage;
}
