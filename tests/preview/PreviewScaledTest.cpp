// At 150 % the preview asks the engine for its pictures at the screen's pixels and shows them pixel
// for pixel; a picture asked for at window pixels would be enlarged, and soft.
#include "PreviewFixture.h"

namespace {

// The whole suite runs at 150 %: set before main() makes the application.
const bool scaledTo150Percent = qputenv("QT_SCALE_FACTOR", "1.5");

QSize SizeOf(const FakeEngine::Call &grab)
{
    return QSize(int(grab.numbers.at(0)), int(grab.numbers.at(1)));
}

class PreviewScaled : public PreviewFixture {};

} // namespace

TEST_F(PreviewScaled, TheStillPictureAndTheFramesComeAtTheScreensPixels)
{
    ASSERT_TRUE(scaledTo150Percent);
    ASSERT_EQ(form->devicePixelRatioF(), 1.5);
    // A 4:3 source fills the 240 x 180 pane, a 16:9 one is 240 x 136 window pixels.
    const struct {
        const char *what;
        FakeEngine::ProbeAnswer probe;
        QSize screenPixels;
    } cases[] = {{"4:3", Probe(100, 640, 480, 2), QSize(360, 270)}, {"16:9", Probe(100, 1280, 720, 3), QSize(360, 204)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = FakeEngine::CallsTo("X_Get_Frame").size();
        TVideoInfo *clip = AddClips({c.probe}).value(0);
        ASSERT_TRUE(clip);
        PressRow(clip);
        auto grabs = FakeEngine::CallsTo("X_Get_Frame");
        ASSERT_EQ(grabs.size(), before + 1);
        EXPECT_EQ(SizeOf(grabs.back()), c.screenPixels) << "the still picture";
        const QPixmap still = form->Image_Preview->pixmap();
        EXPECT_EQ(still.size(), c.screenPixels);
        EXPECT_EQ(still.devicePixelRatio(), 1.5);

        DragTo(form->Image_Left, 67);
        ASSERT_TRUE(QTest::qWaitFor([&] { return FakeEngine::CallsTo("X_Get_Frame").size() == before + 2; }, 5000));
        grabs = FakeEngine::CallsTo("X_Get_Frame");
        EXPECT_EQ(SizeOf(grabs.back()), c.screenPixels) << "the frame at the marker";
        Settle();
        const QPixmap frame = form->Image_Preview->pixmap();
        EXPECT_EQ(frame.size(), c.screenPixels);
        EXPECT_EQ(frame.devicePixelRatio(), 1.5);
    }
}
