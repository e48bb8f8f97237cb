// The program on a Wayland desktop at 200 %, under a Weston with a seat whose pointer xdotool
// moves: the cursor's hot spot that the program hands the compositor is where the arrow points,
// in window pixels as Wayland counts them.

#include "BuildOutputs.h"
#include "HeadlessWeston.h"
#include "ToolRun.h"
#include "WaylandCompositor.h"
#include "WindowOnScreen.h"

#include "skin/SkinPictures.h"
#include "skin/art/SkinLayout.h"
#include "skin/art/SkinPictureNames.h"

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

    // Where the screen shows the main window's title bar as `skin` has it, in screen pixels.
    std::optional<QPoint> waitForMainWindow(const QImage &skin)
    {
        const QRect title = inScreenPixels(QRect(L::CornerRadius + 2, 3, 140, 16));
        std::optional<QPoint> at;
        QTest::qWaitFor([&] {
            const QImage shot = screenshot();
            at = shot.isNull() ? std::nullopt : findOnScreen(shot, skin, title);
            return at.has_value();
        }, WaitMs);
        return at;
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

} // namespace
