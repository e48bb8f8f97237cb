#pragma once

#include "platform/Prompts.h"

// Asks where a snapshot goes: the save dialog opens with the form `filterIndex` chosen, and the
// chosen name gets its form's extension (SnapshotPath). The dialog replaces nothing itself, since
// the name it would ask about is not always the one written ("frame" becomes "frame.jpg"): when a
// file lies under the written name the user is asked to replace it, and a No opens the dialog again.
// The answer holds the path to write and the form chosen; its path is empty when cancelled.
Prompts::SaveAnswer AskSnapshotTarget(Prompts &prompts, int filterIndex);
