/*
 * Keeps reopening the save dialog until the user cancels, picks a form other than 1 to 3, or takes
 * a name that is free or may be replaced.
 */
#include "core/preview/SnapshotTarget.h"

#include "core/preview/SnapshotRules.h"

#include <QFileInfo>

Prompts::SaveAnswer AskSnapshotTarget(Prompts &prompts, int filterIndex)
{
    for (;;) {
        Prompts::SaveAnswer answer = prompts.SaveFile(QString(), SnapshotFilter, filterIndex);
        if (answer.path.isEmpty() || answer.filterIndex < 1 || answer.filterIndex > 3)
            return {};
        answer.path = SnapshotPath(answer.path, SnapshotForm(answer.filterIndex));
        if (!QFileInfo::exists(answer.path)
            || prompts.Confirm(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(answer.path)))
            return answer;
        // A No reopens the dialog on the form just chosen.
        filterIndex = answer.filterIndex;
    }
}
