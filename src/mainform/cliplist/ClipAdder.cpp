/*
 * Adds chosen files to the clip list one at a time. Each file is read off the window thread, and a
 * progress panel is shown when more than one file is added. AddFiles loops over the paths and
 * calls AddClipFromFile for each. That call converts the path, has the engine read the source,
 * appends a clip built from the reading and reports it through the clipAdded callback. Files that
 * could not be added are collected with the engine's reason and shown together in one information
 * prompt at the end. busy_ is true only while the loop runs.
 */
#include "mainform/cliplist/ClipAdder.h"

#include "core/ClipList.h"
#include "mainform/cliplist/AddProgressPanel.h"
#include "mainform/cliplist/ClipFromFile.h"
#include "platform/FileNameBytes.h"
#include "platform/Prompts.h"
#include "platform/WorkOffWindowThread.h"

ClipAdder::ClipAdder(ClipList &clips, AddProgressPanel &progress,
                     std::function<void()> repaintWindow, std::function<void()> clipAdded,
                     QObject *parent)
    : QObject(parent), clips_(clips), progress_(progress),
      repaintWindow_(std::move(repaintWindow)), clipAdded_(std::move(clipAdded))
{
}

void ClipAdder::AddFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    repaintWindow_();
    QStringList rejected; // each with the engine's reason after it, where it gave one
    // Languages are fetched once, so every file in the batch gets its tracks chosen by the same
    // preference; with no provider the default choice is used.
    const TrackLanguages languages = languages_ ? languages_() : TrackLanguages{};
    busy_ = true;
    // A single file shows no panel; three paths show 0/3, 1/3 and 2/3 before each file, then 3/3
    // once done.
    const bool showProgress = paths.size() > 1;
    if (showProgress) {
        addCount_ = int(paths.size());
        progress_.ShowAddProgress(0, addCount_);
        progress_.show();
        progress_.raise();
    }
    for (int i = 0; i < paths.size(); ++i) {
        if (showProgress)
            progress_.ShowAddProgress(i, addCount_);
        const std::optional<QString> refusal = AddClipFromFile(paths.at(i), languages);
        if (refusal)
            rejected << readablePath(refusal->isEmpty() ? paths.at(i) : paths.at(i) + QStringLiteral(": ") + *refusal);
    }
    if (showProgress)
        progress_.ShowAddProgress(addCount_, addCount_);
    repaintWindow_();
    progress_.hide();
    busy_ = false;
    if (!rejected.isEmpty()) {
        QString text = RejectedMessage;
        for (const QString &line : rejected)
            text += line + u'\n';
        Prompts::Current().Information(text);
    }
}

std::optional<QString> ClipAdder::AddClipFromFile(const QString &path, const TrackLanguages &languages)
{
    // A file on a slow disk or share may take long to read: the window keeps painting meanwhile.
    std::optional<QString> file;
    SourceReading reading;
    const qreal pixelRatio = progress_.devicePixelRatioF();
    WorkOffWindowThread([&] {
        file = pathOfChosenFile(path);
        if (file)
            reading = ReadClipSource(*file, pixelRatio);
    });
    // When pathOfChosenFile gives nothing, the engine is never called and the file is refused with
    // the fixed NotUtf8Refusal text.
    if (!file)
        return QString::fromLatin1(NotUtf8Refusal);
    // The reason may be empty, for example when the library failed to load; AddFiles then lists
    // the bare path.
    if (!reading.info)
        return reading.failureReason;
    clips_.AppendClip(ClipFromReading(*file, reading, languages));
    clipAdded_();
    return std::nullopt;
}
