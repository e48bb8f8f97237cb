// Every window a window opens belongs to it: the window system gets the opener as the transient
// parent (WM_TRANSIENT_FOR on X11, xdg_toplevel.set_parent on Wayland), which keeps the dialog
// stacked above it and with it, also when another program has the focus.

#include "AppFolderFixture.h"

#include "QtPrompts.h"
#include "WindowCreation.h"
#include "mainform/AppWindows.h"
#include "mainform/TMainForm.h"
#include "optionform/TOptionForm.h"
#include "processform/TProcessForm.h"
#include "skin/TsuiImageButton.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The opened window's transient parent, once a modal window other than `opener` is shown; it is
// then closed. Runs from the event loop of whatever waits next.
void WhenOpened(const QWidget *opener, QWindow **parent, std::function<void(QWidget &)> then = {})
{
    QTimer::singleShot(0, [=] {
        QWidget *opened = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            opened = QApplication::activeModalWidget();
            return opened && opened != opener && opened->isVisible() && opened->windowHandle();
        }, 5000);
        if (!shown) {
            ADD_FAILURE() << "nothing opened";
            return;
        }
        *parent = opened->windowHandle()->transientParent();
        if (then)
            then(*opened);
        if (auto *dialog = qobject_cast<QDialog *>(opened))
            dialog->reject();
        else
            opened->close();
    });
}

class WindowParents : public AppFolderFixture {
protected:
    void SetUp() override
    {
        AppFolderFixture::SetUp();
        CreateAppWindows();
        MainForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
        Prompts::Install(&real);
    }

    void TearDown() override
    {
        Prompts::Install(&prompts);
        DestroyAppWindows();
        AppFolderFixture::TearDown();
    }

    static void Click(TsuiImageButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }

    QtPrompts real;
};

TEST_F(WindowParents, EveryWindowHasTheWindowThatOpenedItAsItsParent)
{
    const struct {
        const char *what;
        std::function<QWidget *()> opener;
        std::function<void()> open;
    } cases[] = {
        {"options dialog", [] { return MainForm; }, [] { Click(MainForm->suiImageButton_Option); }},
        {"conversion window", [] { return MainForm; }, [] { ProcessForm->show(); }},
        {"Add button's file dialog", [] { return MainForm; }, [] { Click(MainForm->suiImageButton_OpenDir); }},
        {"output folder chooser", [] { return MainForm; }, [] { Click(MainForm->suiImageButton_Browse); }},
        {"message box of the main window, another program active", [] { return MainForm; },
         [] {
             QApplication::setActiveWindow(nullptr);
             Prompts::Current().Information(QStringLiteral("No video clip to convert!"));
         }},
        {"message box of the conversion window, another program active", [] { return ProcessForm; },
         [] {
             ProcessForm->show();
             QApplication::setActiveWindow(nullptr);
             Prompts::Current().Information(QStringLiteral("Process finish!\nYou can upload file to your PSP."));
             ProcessForm->hide();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget *opener = c.opener();
        QWindow *parent = nullptr;
        WhenOpened(opener == MainForm ? nullptr : opener, &parent);
        c.open();
        QTest::qWait(20);
        ASSERT_TRUE(opener->windowHandle());
        EXPECT_EQ(parent, opener->windowHandle());
    }
}

// A dialog's own dialogs: the options dialog's folder chooser belongs to it, not to the main window.
TEST_F(WindowParents, TheOptionsDialogsFolderChooserHasTheDialogAsItsParent)
{
    QWindow *optionsParent = nullptr, *chooserParent = nullptr;
    WhenOpened(nullptr, &optionsParent, [&](QWidget &options) {
        ASSERT_EQ(&options, OptionForm);
        WhenOpened(OptionForm, &chooserParent);
        Click(OptionForm->suiImageButton_Browse);
    });
    Click(MainForm->suiImageButton_Option);
    EXPECT_EQ(optionsParent, MainForm->windowHandle());
    EXPECT_EQ(chooserParent, OptionForm->windowHandle());
}

} // namespace
