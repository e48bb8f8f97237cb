/*
 * Creates, links and deletes the program's three windows through the global pointers, and turns an
 * exception thrown during creation into an error box instead of a crash.
 */
#include "WindowCreation.h"

#include "core/AppGlobals.h"
#include "mainform/AppWindows.h"
#include "mainform/TMainForm.h"
#include "optionform/TOptionForm.h"
#include "platform/Prompts.h"
#include "processform/TProcessForm.h"

#include <exception>
#include <utility>

bool CreateWindowsOrReport(const std::function<void()> &create, Prompts &prompts)
{
    try {
        create();
        return true;
    } catch (const std::exception &error) {
        prompts.Error(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        prompts.Error(QString());
    }
    return false;
}

void CreateAppWindows()
{
    MainForm = new TMainForm;
    OptionForm = new TOptionForm(MainForm);
    ProcessForm = new TProcessForm(MainForm);
    // These lambdas read the OptionForm global only when they are called, not when they are set.
    MainForm->SetOptionsSaver([] { return OptionForm->SaveOptions(); });
    MainForm->SetTrackLanguages([] { return OptionForm->DefaultTrackLanguages(); });
    MainForm->setWindowTitle(ProductName);
}

void DestroyAppWindows()
{
    // The owned windows go first, so deleting the main window, their owner, does not delete them
    // again through its children while their globals still point at them.
    delete std::exchange(ProcessForm, nullptr);
    delete std::exchange(OptionForm, nullptr);
    delete std::exchange(MainForm, nullptr);
}
