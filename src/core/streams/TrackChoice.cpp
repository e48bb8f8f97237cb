/*
 * Chooses a new clip's sound and subtitles by language. Each search runs FirstOf over predicates
 * and tries a default-flagged match before the first plain one. Where a file carries several
 * programmes, the fallback sound stays in the lowest-numbered programme. Subtitles must share the
 * chosen sound's programme or have none.
 */
#include "core/streams/TrackChoice.h"

#include "core/streams/IsoLanguages.h"

#include <functional>

namespace {

// The first position whose stream passes `accept`, or -1.
int FirstOf(const QList<SourceStream> &streams, const std::function<bool(const SourceStream &)> &accept)
{
    for (int i = 0; i < streams.size(); ++i) {
        if (accept(streams[i]))
            return i;
    }
    return -1;
}

// The programme a file's first sound belongs to: the lowest number among its sound tracks, 0 where
// the file tells no programmes apart.
int FirstProgramme(const QList<SourceStream> &sound)
{
    int first = 0;
    for (const SourceStream &s : sound) {
        // Programme 0 means none, so programmes 3, 0, 2 give 2.
        if (s.programme > 0 && (first == 0 || s.programme < first))
            first = s.programme;
    }
    return first;
}

// A stream of another programme than the sound's goes with another picture.
bool WithSound(const SourceStream &stream, const SourceStream *sound)
{
    // A side without a programme, or no sound at all, matches anything.
    return !sound || stream.programme == 0 || sound->programme == 0 || stream.programme == sound->programme;
}

int SubtitlesAmong(const QList<SourceStream> &subtitles, const QString &language,
                   const std::function<bool(const SourceStream &)> &among)
{
    // The first pass takes only full subtitles; forced ones are tried only when none fits, and
    // each pass still prefers a default-flagged stream.
    for (const bool forced : {false, true}) {
        const auto fits = [&](const SourceStream &s) {
            return among(s) && s.forced == forced && SameLanguage(s.language, language);
        };
        const int flagged = FirstOf(subtitles, [&](const SourceStream &s) { return fits(s) && s.isDefault; });
        const int found = flagged >= 0 ? flagged : FirstOf(subtitles, fits);
        if (found >= 0)
            return found;
    }
    return -1;
}

} // namespace

int SoundIn(const QList<SourceStream> &sound, const QString &language)
{
    const auto inLanguage = [&](const SourceStream &s) { return SameLanguage(s.language, language); };
    const int flagged = FirstOf(sound, [&](const SourceStream &s) { return inLanguage(s) && s.isDefault; });
    return flagged >= 0 ? flagged : FirstOf(sound, inLanguage);
}

int SubtitlesIn(const QList<SourceStream> &subtitles, const QString &language)
{
    return SubtitlesAmong(subtitles, language, [](const SourceStream &) { return true; });
}

int ChooseSound(const QList<SourceStream> &sound, const QString &language)
{
    const int inLanguage = SoundIn(sound, language);
    if (inLanguage >= 0)
        return inLanguage;
    const int first = FirstProgramme(sound);
    const auto ofFirst = [&](const SourceStream &s) { return first == 0 || s.programme == first; };
    const int flagged = FirstOf(sound, [&](const SourceStream &s) { return ofFirst(s) && s.isDefault; });
    // qMax turns -1, which only an empty list can give here, into 0.
    return flagged >= 0 ? flagged : qMax(0, FirstOf(sound, ofFirst));
}

int ChooseSubtitles(const QList<SourceStream> &subtitles, const SourceStream *sound, const QString &language)
{
    const int placed = FirstOf(subtitles, [](const SourceStream &s) {
        // Only a file qualifies, and only when CanonicalLanguage gives no language for it;
        // embedded streams never pass.
        return s.kind == SourceStream::Kind::File && CanonicalLanguage(s.language).isEmpty();
    });
    if (placed >= 0)
        return placed;
    const QString spoken = sound ? CanonicalLanguage(sound->language) : QString();
    // Without the sound's language nothing is chosen, and size() means none.
    if (spoken.isEmpty())
        return int(subtitles.size());
    const auto withSound = [&](const SourceStream &s) { return WithSound(s, sound); };
    // Sound already in the wanted language needs no translation, so only forced subtitles are
    // left.
    if (!SameLanguage(spoken, language)) {
        const int translated = SubtitlesAmong(subtitles, language, withSound);
        if (translated >= 0)
            return translated;
    }
    const int forced = FirstOf(subtitles, [&](const SourceStream &s) {
        return withSound(s) && s.forced && SameLanguage(s.language, spoken);
    });
    // With Japanese sound and English wanted, English subtitles of the sound's programme are
    // taken; with English sound, forced English ones are taken, else none.
    return forced >= 0 ? forced : int(subtitles.size());
}
