/*
 * Runs the video item in a real Qt Quick window over real playback, once for each scene graph
 * backend, and checks what reaches the window's pixels. The fixture chooses the graphics API
 * before making the window. It builds the player screen's use of the item from an inline QML
 * document, passing the controller and the media's address as required properties, and parents the
 * result into the window. The tests wait for drawn frames, grab the window and count lit pixels on
 * chosen rows to find where the picture and its black bars lie. The second test drives the
 * floating picture-in-picture window through its own controls.
 */
#include "FloatingPiPWindow.h"
#include "PlayerTestSupport.h"
#include "VLCVideoSurface.h"
#include "player/VLCPiPDrawable.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <gtest/gtest.h>

using namespace kavo::player;
using namespace kavo::test;

namespace {

// The player screen's use of the item: controller, address and resume given at creation.
const QByteArray surfaceQml = R"(
import QtQuick
import Kavo.Player

Item {
    id: root
    required property VLCPlayerController controller
    required property url address
    // How the player screen's menus read the track lists.
    readonly property string firstAudioName:
        controller.audioTracks.length > 0 ? controller.audioTracks[0].name : ""
    width: 320
    height: 240

    VLCVideoSurface {
        objectName: "surface"
        anchors.fill: parent
        controller: root.controller
        url: root.address
        resume: 0
    }
}
)";

// Pixels that are not black along one row of the window's picture.
int litPixels(const QImage& image, int row) {
    int lit = 0;
    for (int x = 0; x < image.width(); ++x) {
        // A gray level above 24 out of 255 counts as lit, so bars need not be exactly black to
        // read as empty.
        if (qGray(image.pixel(x, row)) > 24)
            ++lit;
    }
    return lit;
}

class VideoSurfaceTest : public testing::TestWithParam<QSGRendererInterface::GraphicsApi> {
protected:
    void SetUp() override {
        // The API has to be chosen before any QQuickWindow is created. TearDown sets it back to
        // Unknown so the next parameter starts from the default.
        QQuickWindow::setGraphicsApi(GetParam());
        window = std::make_unique<QQuickWindow>();
        window->resize(320, 240);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        playing.controller->muteAudioOutput();
    }

    void TearDown() override {
        // The root item is released before the window whose content item it was parented into.
        root.reset();
        window.reset();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Unknown);
    }

    VLCVideoSurface* show(const QString& path) {
        QQmlComponent component(&engine);
        // The virtual file URL only gives the inline document a base for resolving and for naming
        // it in errors; nothing is read from that path.
        component.setData(surfaceQml, QUrl::fromLocalFile(QStringLiteral("/virtual/Surface.qml")));
        // The required properties are set during creation. If they are missing, creation fails and
        // the component's error text is reported as a failure.
        root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("controller"), QVariant::fromValue(playing.controller.get())},
             {QStringLiteral("address"), playing.address(path)}})));
        if (!root) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        // Parenting into the content item puts the 320 by 240 root at the window's origin, so
        // window rows match item rows.
        root->setParentItem(window->contentItem());
        window->show();
        return root->findChild<VLCVideoSurface*>(QStringLiteral("surface"));
    }

    PlayingController playing;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;
};

TEST_P(VideoSurfaceTest, DrawsTheFramesAndCropsTo16By9) {
    VLCVideoSurface* surface = show(filmPath);
    ASSERT_TRUE(surface);
    // More than three drawn frames shows playback is under way before anything is grabbed.
    ASSERT_TRUE(waitUntil([&] { return surface->framesDrawn() > 3; }));
    EXPECT_TRUE(waitUntil([&] {
        return root->property("firstAudioName").toString().contains(QStringLiteral("العربية"));
    }));
    // Without a display (the offscreen platform) Qt Quick falls back to the software scene
    // graph; under X11 (xvfb-run with QT_QPA_PLATFORM=xcb) this runs with OpenGL.
    if (window->rendererInterface()->graphicsApi() != GetParam())
        GTEST_SKIP() << "this graphics API is not available on this platform";
    EXPECT_TRUE(playing.controller->isPlaying());

    // The 4:3 test picture fills the 4:3 window.
    const QImage whole = window->grabWindow();
    // Row 10 is near the top and row 120 is in the middle. With the picture filling the window,
    // each of them has more than 200 of its 320 pixels lit.
    EXPECT_GT(litPixels(whole, 10), 200);
    EXPECT_GT(litPixels(whole, 120), 200);

    // Cropped to 16:9 it is 320 by 180, with black bars of 30 above and below.
    playing.controller->toggleAspectFill();
    EXPECT_TRUE(surface->cropToWide());
    const QImage cropped = window->grabWindow();
    // With a picture of 180 rows, the bars cover rows 0 to 29 and 210 to 239. Rows 10 and 230 fall
    // inside the bars, and row 120 falls inside the picture.
    EXPECT_EQ(litPixels(cropped, 10), 0);
    EXPECT_GT(litPixels(cropped, 120), 200);
    EXPECT_EQ(litPixels(cropped, 230), 0);

    // Toggling a second time turns the crop off again, and row 10 is picture once more.
    playing.controller->toggleAspectFill();
    EXPECT_GT(litPixels(window->grabWindow(), 10), 200);

    // In a window whose width the converter cannot write into exactly, the picture is 300 by
    // 225 with bars of 7 or 8 above and below.
    window->resize(300, 240);
    // The root's width was fixed at 320 by its QML, so it is narrowed by hand along with the
    // window.
    root->setWidth(300);
    const QImage narrower = window->grabWindow();
    // A 4:3 picture 300 wide is 225 high, which leaves (240−225)/2 = 7.5 rows for each bar. Row 3
    // and row 236 fall inside the bars. Rows 12 and 120 are inside the picture, with more than 250
    // of 300 pixels lit.
    EXPECT_EQ(litPixels(narrower, 3), 0);
    EXPECT_GT(litPixels(narrower, 12), 250);
    EXPECT_GT(litPixels(narrower, 120), 250);
    EXPECT_EQ(litPixels(narrower, 236), 0);
}

TEST_P(VideoSurfaceTest, FloatsTheVideoInPictureInPicture) {
    VLCVideoSurface* surface = show(filmPath);
    ASSERT_TRUE(surface);
    VLCPlayerController& controller = *playing.controller;
    // The drawable's window control is looked at only once the controller reports picture in
    // picture as ready. A failed cast to the floating window fails the test.
    ASSERT_TRUE(waitUntil([&] { return controller.isPiPReady(); }));
    const auto window =
        std::dynamic_pointer_cast<FloatingPiPWindow>(controller.piPDrawable()->windowControl());
    ASSERT_TRUE(window);

    controller.togglePictureInPicture();
    ASSERT_TRUE(waitUntil([&] { return controller.isPiPActive(); }));
    ASSERT_TRUE(window->view());
    EXPECT_TRUE(window->view()->isVisible());
    // The floating view must stay above other windows and have no frame.
    EXPECT_TRUE(window->view()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->view()->flags().testFlag(Qt::FramelessWindowHint));
    const auto* pipVideo =
        window->view()->rootObject()->findChild<VideoFrameView*>(QStringLiteral("video"));
    ASSERT_TRUE(pipVideo);
    EXPECT_TRUE(waitUntil([&] { return pipVideo->framesDrawn() > 0; }));

    // The window's own buttons act on the player.
    ASSERT_TRUE(waitUntil([&] { return window->playing(); }));
    window->togglePlayPause();
    EXPECT_TRUE(waitUntil([&] { return !controller.isPlaying(); }));
    window->togglePlayPause();
    EXPECT_TRUE(waitUntil([&] { return controller.isPlaying(); }));
    // Skipping forward with skip(10) is expected to bring the window's progress to 0.5 or more.
    window->skip(10);
    EXPECT_TRUE(waitUntil([&] { return window->progress() >= 0.5; }));

    // Closing through the floating window itself ends picture in picture on the controller and
    // hides the view.
    window->close();
    EXPECT_TRUE(waitUntil([&] { return !controller.isPiPActive(); }));
    EXPECT_FALSE(window->view()->isVisible());

    // Stopping the player ends picture in picture first.
    controller.togglePictureInPicture();
    ASSERT_TRUE(waitUntil([&] { return controller.isPiPActive(); }));
    controller.stop();
    EXPECT_TRUE(waitUntil([&] { return !controller.isPiPActive(); }));
}

INSTANTIATE_TEST_SUITE_P(Backends, VideoSurfaceTest,
                         testing::Values(QSGRendererInterface::Software,
                                         QSGRendererInterface::OpenGL),
                         [](const auto& info) {
                             // Names the instantiated cases Software and OpenGL instead of by
                             // index.
                             return info.param == QSGRendererInterface::Software
                                        ? std::string("Software")
                                        : std::string("OpenGL");
                         });

} // namespace
