/*
 * Matches file names against a video's name. subtitleFileNamed accepts a name made of the base, a
 * dot, optional dot-separated word parts and a known subtitle extension, and reads the forced and
 * default markers and the first language word from the parts. subtitleFileOf tries the video's
 * full file name as the base and then its stem. subtitleFilesBeside passes each regular file in
 * the video's folder through subtitleFileOf and sorts the matches by path.
 */
#include "SubtitleFiles.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

namespace {
bool asciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A byte of a UTF-8 letter beyond ASCII: language names in their own script ("Русский").
bool wordLetter(char c)
{
    // Any byte of 0x80 or above counts, so multi-byte letters pass without being decoded.
    return asciiLetter(c) || static_cast<unsigned char>(c) >= 0x80;
}

bool asciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string lowered(std::string s)
{
    // Only ASCII is lowered; all other bytes stay as they are.
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A word of letters with an optional region or script ("en", "eng", "pt-BR", "zh_Hant", "English",
// "Русский").
// Digits are refused: "film.part1.srt" belongs to film.part1.mkv, not to film.mkv.
bool nameWord(const std::string &part)
{
    // Only the first '-' or '_' splits the word, so in "zh-Hant-TW" the region "Hant-TW" holds a
    // '-' and is refused.
    const size_t separator = part.find_first_of("-_");
    const std::string word = part.substr(0, separator);
    // A single letter is refused.
    if (word.size() < 2 || !std::all_of(word.begin(), word.end(), wordLetter))
        return false;
    if (separator == std::string::npos)
        return true;
    const std::string region = part.substr(separator + 1);
    // The region takes 2 to 8 ASCII letters or digits, so "es-419" passes.
    return region.size() >= 2 && region.size() <= 8
        && std::all_of(region.begin(), region.end(), [](char c) { return asciiLetter(c) || asciiDigit(c); });
}

const char *codecOfExtension(const std::string &extension)
{
    // The caller lowers the extension before this lookup, and "ssa" maps to the ass decoder.
    static const std::array<std::pair<const char *, const char *>, 4> kCodecs{
        {{"srt", "subrip"}, {"ass", "ass"}, {"ssa", "ass"}, {"vtt", "webvtt"}}};
    for (const auto &[ext, codec] : kCodecs)
        if (extension == ext)
            return codec;
    return nullptr;
}

// `name` as a subtitle file of the video named `base` and an extension.
std::optional<SubtitleFile> subtitleFileNamed(const std::string &base, const std::string &name)
{
    // For the base "film", "film.srt" passes with the rest "srt", while "film" and "filmx.srt"
    // fail.
    if (base.empty() || name.size() <= base.size() + 1 || name.compare(0, base.size(), base) != 0
        || name[base.size()] != '.')
        return std::nullopt;
    const std::string rest = name.substr(base.size() + 1);
    const size_t lastDot = rest.rfind('.');
    // Without a further dot the whole rest is the extension, so "film.srt" has no parts.
    const char *codec = codecOfExtension(lowered(lastDot == std::string::npos ? rest : rest.substr(lastDot + 1)));
    if (!codec)
        return std::nullopt;
    SubtitleFile file;
    file.codec = codec;
    std::string middle = lastDot == std::string::npos ? "" : rest.substr(0, lastDot);
    while (!middle.empty()) {
        const size_t dot = middle.find('.');
        const std::string part = middle.substr(0, dot);
        middle = dot == std::string::npos ? "" : middle.substr(dot + 1);
        // A single part that is no name word rejects the whole name: "film.en.1.srt" fails on "1".
        if (!nameWord(part))
            return std::nullopt;
        const std::string marker = lowered(part);
        // Markers are matched without regard to case, and sdh and cc are skipped. The first other
        // part becomes the language in its original case, and later ones are ignored:
        // "film.Forced.fr.en.srt" is forced, with language "fr".
        if (marker == "forced")
            file.forced = true;
        else if (marker == "default")
            file.flaggedDefault = true;
        else if (marker != "sdh" && marker != "cc" && file.language.empty())
            file.language = part;
    }
    return file;
}
}

std::optional<SubtitleFile> subtitleFileOf(const std::string &videoPath, const std::string &path)
{
    namespace fs = std::filesystem;
    const fs::path video(videoPath);
    const std::string name = fs::path(path).filename().string();
    // The full file name is tried first, because for "film.mkv.en.srt" the stem "film" would take
    // "mkv" as the language.
    auto file = subtitleFileNamed(video.filename().string(), name);
    if (!file)
        file = subtitleFileNamed(video.stem().string(), name);
    if (file)
        file->path = path;
    return file;
}

std::vector<SubtitleFile> subtitleFilesBeside(const std::string &videoPath)
{
    namespace fs = std::filesystem;
    std::vector<SubtitleFile> files;
    std::error_code ec;
    // Made absolute so that parent_path names a folder even for a bare file name; if that fails,
    // the list is empty.
    const fs::path video = fs::absolute(videoPath, ec);
    if (ec)
        return files;
    // The listing stops at the first error and keeps what it has found.
    for (fs::directory_iterator it(video.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as not regular and is skipped.
        if (!it->is_regular_file(typeError))
            continue;
        if (auto file = subtitleFileOf(video.string(), it->path().string()))
            files.push_back(std::move(*file));
    }
    // Directory order is not fixed, so the matches are sorted.
    std::sort(files.begin(), files.end(), [](const SubtitleFile &a, const SubtitleFile &b) { return a.path < b.path; });
    return files;
}
