/*
 * Builds, on the first start, a frameless window that stays on top, shows the player's frames and
 * drives playback through the media controller. Starting creates the view if needed, refreshes the
 * playing and progress state, shows the window and then reports it active through the state
 * handler. Stopping, or the window manager hiding it, reports it inactive. The buttons act on the
 * media controller and then read its state again. playbackChanged is emitted only when playing or
 * progress actually changed.
 */
#include "FloatingPiPWindow.h"

#include "VideoFrameView.h"
#include "player/VLCPiPMediaController.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

namespace kavo::player {
namespace {

Q_LOGGING_CATEGORY(pipLog, "kavo.player.pip")

const QSize windowSize(320, 180);
constexpr int screenMargin = 24;

} // namespace

FloatingPiPWindow::FloatingPiPWindow(std::shared_ptr<VLCPiPMediaController> mediaController,
                                     std::shared_ptr<VideoFrames> frames)
    : m_mediaController(std::move(mediaController))
    , m_frames(std::move(frames)) {}

FloatingPiPWindow::~FloatingPiPWindow() = default;

void FloatingPiPWindow::createView() {
    m_view = std::make_unique<QQuickView>();
    m_view->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_view->setColor(Qt::black);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(windowSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Bottom-right corner of the available area, 24 pixels in from each edge: a 1920x1040 area
        // at the origin places it at 1575, 835.
        m_view->setPosition(area.right() - windowSize.width() - screenMargin,
                            area.bottom() - windowSize.height() - screenMargin);
    }
    m_view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The QML reaches the buttons and the playback properties through `controls`, so this must be
    // set before setSource creates the root object.
    m_view->setInitialProperties(
        {{QStringLiteral("controls"), QVariant::fromValue<QObject*>(this)}});
    m_view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Kavo/Player/PiPWindow.qml")));
    // The video item is found by its object name; when the QML failed to load there is no root
    // object, and the errors are logged.
    auto* video = m_view->rootObject()
                      ? m_view->rootObject()->findChild<VideoFrameView*>(QStringLiteral("video"))
                      : nullptr;
    if (video)
        video->setFrames(m_frames);
    else
        qCWarning(pipLog) << "the picture-in-picture window has no video:" << m_view->errors();
    // Closed by the window manager: picture in picture stopped.
    connect(m_view.get(), &QWindow::visibleChanged, this, [this](bool visible) {
        // setActive ignores repeats, so a hide from stopPictureInPicture followed by this signal
        // reports inactive only once.
        if (!visible)
            setActive(false);
    });
}

void FloatingPiPWindow::startPictureInPicture() {
    if (!m_view)
        createView();
    invalidatePlaybackState();
    m_view->show();
    setActive(true);
}

void FloatingPiPWindow::stopPictureInPicture() {
    if (m_view)
        m_view->hide();
    setActive(false);
}

void FloatingPiPWindow::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    if (m_stateHandler)
        m_stateHandler(active);
}

void FloatingPiPWindow::invalidatePlaybackState() {
    const bool playing = m_mediaController->isMediaPlaying();
    const qint64 length = m_mediaController->mediaLength();
    // 30000 ms into 120000 gives 0.25; an unknown length of 0 gives 0.
    const double progress =
        length > 0 ? std::clamp(double(m_mediaController->mediaTime()) / double(length), 0.0, 1.0)
                   : 0.0;
    if (playing == m_playing && progress == m_progress)
        return;
    m_playing = playing;
    m_progress = progress;
    emit playbackChanged();
}

void FloatingPiPWindow::setStateChangeHandler(StateHandler handler) {
    m_stateHandler = std::move(handler);
}

void FloatingPiPWindow::togglePlayPause() {
    if (m_mediaController->isMediaPlaying())
        m_mediaController->pause();
    else
        m_mediaController->play();
    invalidatePlaybackState();
}

void FloatingPiPWindow::skip(double seconds) {
    // Seconds become milliseconds, so -10 becomes -10000; the state is read again in the callback
    // handed to seekBy.
    m_mediaController->seekBy(qint64(seconds * 1000.0), [this] { invalidatePlaybackState(); });
}

void FloatingPiPWindow::close() {
    stopPictureInPicture();
}

} // namespace kavo::player
