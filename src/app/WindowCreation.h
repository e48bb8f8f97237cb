#pragma once

#include <functional>

class Prompts;

// Runs the creation of the program's windows. An exception that escapes it is shown in an error
// box (one of no standard kind with an empty text), and the result is false: the program then
// ends with exit status 0.
bool CreateWindowsOrReport(const std::function<void()> &create, Prompts &prompts);

// Makes the program's three windows (AppWindows.h) and links them: the options dialog and the
// conversion window belong to the main window, so the window system keeps them with it (stacked
// above it, centred on it, no task-bar entries of their own).
void CreateAppWindows();
// Deletes the three windows, the main window last, and clears their pointers.
void DestroyAppWindows();
