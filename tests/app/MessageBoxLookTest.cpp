// The program's message boxes at 200 %, as a user sees them: the icon drawn at the screen's pixels,
// and the title whole under a decoration that centres it between its buttons.
#include "QtPrompts.h"

#include "skin/SkinStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// The whole suite runs at 200 % on a screen of 1920 x 1080 pixels (message boxes take their
// widths from the screen's, and the offscreen platform's own is 800 x 600): set before main()
// makes the application.
const bool scaledTo200Percent = qputenv("QT_SCALE_FACTOR", "2");
const QString screenConfig = QDir::temp().filePath(QStringLiteral("pocketreel-boxes-%1.json").arg(getpid()));
const bool onAFullHdScreen = [] {
    QFile file(screenConfig);
    return file.open(QIODevice::WriteOnly)
           && file.write(R"({"screens": [{"name": "fullhd", "x": 0, "y": 0, "width": 1920, "height": 1080}]})") > 0
           && qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screenConfig));
}();

// Qt's own title bar on Wayland: the title at 14 px, centred, cut 80 px from the right edge,
// where its three buttons begin.
constexpr int TitleBarTextPixels = 14;
constexpr int TitleBarButtonsWidth = 80;

struct Look {
    qreal iconRatio = 0;
    QSize iconPixels;
    bool iconDrawn = false;
    int width = 0;
    QString title;
};

// What the box that `prompt` opens looks like, once it is shown; then it is closed.
Look LookAtBox(const std::function<void()> &prompt)
{
    Look look;
    QTimer::singleShot(0, [&look] {
        QMessageBox *box = nullptr;
        const bool opened = QTest::qWaitFor([&] {
            box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            return box && box->isVisible();
        }, 5000);
        if (!opened) {
            ADD_FAILURE() << "no message box opened";
            return;
        }
        const QPixmap icon = box->iconPixmap();
        look.iconRatio = icon.devicePixelRatio();
        look.iconPixels = icon.size();
        const QImage picture = icon.toImage();
        for (int y = 0; y < picture.height() && !look.iconDrawn; ++y)
            for (int x = 0; x < picture.width() && !look.iconDrawn; ++x)
                look.iconDrawn = qAlpha(picture.pixel(x, y)) == 255;
        look.width = box->width();
        look.title = box->windowTitle();
        box->done(QMessageBox::No);
    });
    prompt();
    return look;
}

class MessageBoxLook : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Read when the application was made.
        QFile::remove(screenConfig);
        QApplication::setStyle(new SkinStyle);
        QApplication::setApplicationDisplayName(QStringLiteral("PocketReel PSP Video Converter"));
    }
};

TEST_F(MessageBoxLook, EveryKindShowsASharpIconAndItsWholeTitle)
{
    ASSERT_TRUE(scaledTo200Percent && onAFullHdScreen);
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 2);
    QtPrompts prompts;
    const std::pair<const char *, std::function<void()>> kinds[] = {
        {"information", [&] { prompts.Information(QStringLiteral("Process finish!")); }},
        {"warning", [&] { prompts.Warning(QStringLiteral("No file")); }},
        {"error", [&] { prompts.Error(QStringLiteral("Error!")); }},
        {"question", [&] { prompts.Confirm(QStringLiteral("Stop?")); }},
    };
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    titleFont.setPixelSize(TitleBarTextPixels);
    for (const auto &[kind, prompt] : kinds) {
        SCOPED_TRACE(kind);
        const Look look = LookAtBox(prompt);
        EXPECT_EQ(look.iconRatio, 2);
        EXPECT_EQ(look.iconPixels, QSize(64, 64));
        EXPECT_TRUE(look.iconDrawn);
        EXPECT_EQ(look.title, QApplication::applicationDisplayName());
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(look.title);
        EXPECT_GE(look.width, titleWidth + 2 * TitleBarButtonsWidth)
            << "a title " << titleWidth << " px wide is cut in a box " << look.width << " px wide";
    }
}

} // namespace
