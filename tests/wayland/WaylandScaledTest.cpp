// The program on a Wayland desktop at 200 %, under a Weston with a seat whose pointer xdotool
// moves: the cursor's hot spot that the program hands the compositor is where the arrow points,
// in window pixels as Wayland counts them; a drop-down list opened near the output's bottom edge
// shows every item on the output.

#include "BuildOutputs.h"
#include "HeadlessWeston.h"
#include "ScriptedPrompts.h"
#include "ToolRun.h"
#include "WaylandCompositor.h"
#include "WindowOnScreen.h"

#include "TMainForm.h"
#include "core/AppGlobals.h"
#include "mainform/settings/SettingsPanel.h"
#include "skin/SkinPictures.h"
#include "skin/inputs/TsuiComboBox.h"
#include "skin/art/SkinLayout.h"
#include "skin/art/SkinPictureNames.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>


namespace L = MainFormLayout;

namespace {
constexpr int Scale = 2;
// In window pixels: room for the main window.
constexpr QSize OutputSize{1000, 900};
constexpr int WaitMs = 30000;
} // namespace

HeadlessWeston::Setup WaylandCompositorSetup()
{
    HeadlessWeston::Setup setup;
    setup.output = OutputSize;
    setup.scale = Scale;
    setup.seat = true;
    return setup;
}

namespace {

QRect inScreenPixels(const QRect &rect)
{
    return QRect(rect.topLeft() * Scale, rect.size() * Scale);
}

class WaylandAt200Percent : public ::testing::Test {
protected:
    void SetUp() override
    {
        weston_ = WaylandCompositor();
        ASSERT_TRUE(weston_);
        if (!weston_->running())
            GTEST_SKIP() << "no Wayland compositor could start: " << weston_->failure().toStdString();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        ASSERT_TRUE(folders_.isValid());
        ASSERT_TRUE(QDir(folders_.path()).mkpath(QStringLiteral("home")));
        qputenv("HOME", QFile::encodeName(folders_.filePath(QStringLiteral("home"))));
        qunsetenv("XDG_CONFIG_HOME");
    }

    QImage screenshot() const
    {
        QString why;
        const QImage shot = weston_->screenshot(&why);
        EXPECT_FALSE(shot.isNull()) << why.toStdString();
        return shot;
    }

    // Where the screen shows the main window's title bar as `skin` has it, in screen pixels; with
    // `top`, once it shows it there.
    std::optional<QPoint> waitForMainWindow(const QImage &skin, std::optional<int> top = std::nullopt)
    {
        const QRect title = inScreenPixels(QRect(L::CornerRadius + 2, 3, 140, 16));
        std::optional<QPoint> at;
        const bool shown = QTest::qWaitFor([&] {
            const QImage shot = screenshot();
            at = shot.isNull() ? std::nullopt : findOnScreen(shot, skin, title);
            return at && (!top || at->y() == *top);
        }, WaitMs);
        return shown ? at : std::nullopt;
    }

    HeadlessWeston *weston_ = nullptr;
    QTemporaryDir folders_;
};

// The program itself, with a clip listed: the pointer over the clip's tick box shows the press
// cursor, whose arrow points at (12, 2) of its 32 x 32 window pixels.
TEST_F(WaylandAt200Percent, TheCursorsHotSpotIsTheArrowsTipInWindowPixels)
{
    const QString clip = folders_.filePath(QStringLiteral("clip.avi"));
    const ToolResult made = runTool(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i",
                                                               "testsrc=size=320x240:rate=25:duration=2", "-c:v",
                                                               "mpeg4", clip});
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QDir(weston_->runtimeFolder()).filePath(weston_->socketName()));
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(BuildOutputs::program(), {clip});
    ASSERT_TRUE(program.waitForStarted());

    const QImage skin = skinPicture(QLatin1String(SkinPictureName::MainForm)).forRatio(Scale).convertToFormat(QImage::Format_ARGB32);
    const std::optional<QPoint> at = waitForMainWindow(skin);
    QByteArray log;
    std::optional<QPoint> hotSpot;
    if (at) {
        // Away from the list first, so that entering the tick box changes the cursor.
        weston_->movePointer(*at + inScreenPixels(QRect(L::Panel_Preview.center(), QSize(1, 1))).topLeft());
        const QPoint tick = L::Panel_Info.topLeft() + L::TickImage.center();
        EXPECT_TRUE(weston_->movePointer(*at + tick * Scale));
        const QRegularExpression setCursor(QStringLiteral(R"(wl_pointer@\d+\.set_cursor\(\d+, wl_surface@\d+, (-?\d+), (-?\d+)\))"));
        QTest::qWaitFor([&] {
            log += program.readAllStandardError();
            QRegularExpressionMatchIterator matches = setCursor.globalMatch(QString::fromLatin1(log));
            while (matches.hasNext()) {
                const QRegularExpressionMatch match = matches.next();
                hotSpot = QPoint(match.captured(1).toInt(), match.captured(2).toInt());
            }
            return hotSpot == QPoint(12, 2);
        }, 5000);
    }
    program.terminate();
    program.waitForFinished();
    ASSERT_TRUE(at) << "the screen never showed the main window: " << log.right(2000).toStdString();
    ASSERT_TRUE(hotSpot) << "no cursor was set";
    EXPECT_EQ(*hotSpot, QPoint(12, 2));
}

// The user drags the main window to the output's bottom edge (the compositor moves it; Qt is not
// told where it went) and opens the audio quality's list, which has no room below its field there:
// every item shows on the output.
TEST_F(WaylandAt200Percent, ADropDownAtTheOutputsBottomEdgeShowsEveryItemOnTheOutput)
{
    const QString app = folders_.filePath(QStringLiteral("app/"));
    ASSERT_TRUE(QDir().mkpath(app));
    for (const char *name : {"PfDef.dll", "PfSetting.ini"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(POCKETREEL_SOURCE_DIR "/assets/ini/") + QLatin1String(name),
                                app + QLatin1String(name)));
    path_PNG = app;
    // The window's panels ask through the prompts; nothing here answers one.
    ScriptedPrompts prompts;
    TMainForm form;
    form.show();
    const QImage own = form.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const std::optional<QPoint> placed = waitForMainWindow(own);
    ASSERT_TRUE(placed) << "the screen never showed the main window";
    const QPoint grip = inScreenPixels(QRect(L::Panel_Preview.center(), QSize(1, 1))).topLeft();
    const QPoint down(0, OutputSize.height() * Scale - own.height() - placed->y());
    ASSERT_TRUE(weston_->moveWindow(*placed + grip, *placed + grip + down));
    const std::optional<QPoint> at = waitForMainWindow(own, placed->y() + down.y());
    ASSERT_TRUE(at) << "the window did not reach the output's bottom edge";

    // With its first entry chosen, the list opens over the field and runs on below it.
    TsuiComboBox &list = *form.Settings()->suiComboBox_AudioBitRate;
    ASSERT_GT(list.count(), 3);
    list.setCurrentIndex(0);
    ASSERT_TRUE(weston_->click(*at + inScreenPixels(QRect(list.geometry().center(), QSize(1, 1))).topLeft()));
    QWidget &popup = *list.view()->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup.isVisible(); }, WaitMs)) << "the list did not open";
    // The pointer off the list, which then shows it as the window draws it.
    ASSERT_TRUE(weston_->movePointer(QPoint(0, 0)));
    const QImage shown = popup.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // An item's row as the list shows it, in the list window's pixels.
    const auto inPopup = [&](const QModelIndex &item) {
        QWidget *viewport = list.view()->viewport();
        const QRect rect = list.view()->visualRect(item) & viewport->rect();
        return QRect(viewport->mapTo(&popup, rect.topLeft()), rect.size());
    };
    const QRect firstItem = inScreenPixels(inPopup(list.model()->index(0, 0)));
    QImage shot;
    std::optional<QPoint> popupAt;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        shot = screenshot();
        popupAt = shot.isNull() ? std::nullopt : findOnScreen(shot, shown, firstItem);
        return popupAt.has_value();
    }, WaitMs)) << "the screen never showed the list";
    for (int row = 0; row < list.count(); ++row) {
        const QModelIndex item = list.model()->index(row, 0);
        list.view()->scrollTo(item);
        const QRect onScreen = inScreenPixels(inPopup(item)).translated(*popupAt);
        EXPECT_TRUE(shot.rect().contains(onScreen))
            << "item " << row << " lies at (" << onScreen.x() << ", " << onScreen.y() << ") "
            << onScreen.width() << " x " << onScreen.height() << " of a " << shot.width() << " x " << shot.height()
            << " output";
    }
    list.hidePopup();
}

} // namespace
