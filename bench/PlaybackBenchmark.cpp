#include "PlaybackBenchmark.h"

#include "BenchHome.h"
#include "BenchQml.h"
#include "player/VLCPlayerController.h"
#include "player/quick/VideoFrameView.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vlc/vlc.h>

namespace kavo::bench {
namespace {

constexpr int rounds = 2;
constexpr int patienceMs = 60'000;
// The share of the clip's frames that must reach the screen.
constexpr double shownBudget = 0.99;

// CPU time the whole process has used, all threads, in milliseconds.
double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The panel makes the clip on its first request, which takes a while: asked for once, whole,
// before anything is timed.
void prepareClip(const QUrl& clip) {
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(clip));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    if (reply->error() != QNetworkReply::NoError) {
        std::fprintf(stderr, "the panel did not serve %s: %s\n", qPrintable(clip.toString()),
                     qPrintable(reply->errorString()));
        std::exit(1);
    }
    std::fprintf(stderr, "clip of %.1f MB\n", double(reply->size()) / 1e6);
    delete reply;
}

struct Played {
    double cpuMs = 0;
    int frames = 0;
};

// The clip through the player's controller and video item, in a full-HD window.
Played playThroughItem(const QUrl& clip) {
    QQmlEngine engine;
    addKavoModules(engine);
    QQuickWindow window;
    window.resize(1920, 1080);
    window.show();
    player::VLCPlayerController controller;
    controller.muteAudioOutput();

    QEventLoop loop;
    QObject::connect(&controller, &player::VLCPlayerController::stateChanged, &loop, [&] {
        const auto state = controller.state();
        if (state == player::PlayerState::ended || state == player::PlayerState::error ||
            state == player::PlayerState::stopped)
            loop.quit();
    });
    QObject::connect(&controller, &player::VLCPlayerController::hasErrorChanged, &loop,
                     &QEventLoop::quit);
    QTimer::singleShot(patienceMs, &loop, &QEventLoop::quit);

    const double start = processCpuMs();
    // Completing the item opens the address, as the player screen's does.
    QQuickItem* surface =
        createItem(engine, "import Kavo.Player\nVLCVideoSurface {}\n",
                   {{QStringLiteral("controller"), QVariant::fromValue(&controller)},
                    {QStringLiteral("url"), clip}});
    surface->setParentItem(window.contentItem());
    surface->setSize(window.size());
    loop.exec();
    const double cpu = processCpuMs() - start;
    if (controller.state() != player::PlayerState::ended) {
        std::fprintf(stderr, "the clip did not play to its end: %s\n",
                     qPrintable(controller.errorText()));
        std::exit(1);
    }
    const int frames = qobject_cast<player::VideoFrameView*>(surface)->framesDrawn();
    controller.stop();
    delete surface;
    return {cpu, frames};
}

// The clip's frames, from its length and frame rate as libVLC read them. (libVLC's statistics
// do not give them: here its count of decoded pictures is twice the clip's frames, and its
// count of pictures shown leaves out those it judged late.)
int framesOf(libvlc_media_t* media) {
    libvlc_media_track_t** tracks = nullptr;
    const unsigned count = libvlc_media_tracks_get(media, &tracks);
    double rate = 0;
    for (unsigned i = 0; i < count; ++i) {
        const libvlc_media_track_t* track = tracks[i];
        if (track->i_type == libvlc_track_video && track->video->i_frame_rate_den > 0)
            rate = double(track->video->i_frame_rate_num) / track->video->i_frame_rate_den;
    }
    libvlc_media_tracks_release(tracks, count);
    return int(std::lround(double(libvlc_media_get_duration(media)) * rate / 1000));
}

// The floor: libVLC decoding the clip with its pictures discarded by a video output that
// draws nothing, no sound output, the player's decoding options otherwise.
Played decodeAlone(const QUrl& clip) {
    const char* arguments[] = {"--quiet",           "--no-video-title-show", "--no-lua",
                               "--avcodec-hw=none", "--vout=dummy",          "--aout=adummy"};
    libvlc_instance_t* instance = libvlc_new(int(std::size(arguments)), arguments);
    if (!instance) {
        std::fprintf(stderr, "libVLC could not start\n");
        std::exit(1);
    }
    libvlc_media_t* media = libvlc_media_new_location(instance, clip.toEncoded().constData());
    libvlc_media_add_option(media, ":network-caching=1500");
    libvlc_media_player_t* player = libvlc_media_player_new_from_media(media);
    std::atomic_bool done = false;
    const auto finished = [](const libvlc_event_t*, void* flag) {
        static_cast<std::atomic_bool*>(flag)->store(true);
    };
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(player);
    libvlc_event_attach(events, libvlc_MediaPlayerEndReached, finished, &done);
    libvlc_event_attach(events, libvlc_MediaPlayerEncounteredError, finished, &done);

    const double start = processCpuMs();
    libvlc_media_player_play(player);
    for (int waited = 0; !done && waited < patienceMs; waited += 5)
        QThread::msleep(5);
    const double cpu = processCpuMs() - start;
    const bool ended = libvlc_media_player_get_state(player) == libvlc_Ended;
    const int frames = framesOf(media);
    libvlc_media_player_stop(player);
    libvlc_media_player_release(player);
    libvlc_media_release(media);
    libvlc_release(instance);
    if (!ended || frames <= 0) {
        std::fprintf(stderr, "libVLC alone did not play the clip to its end\n");
        std::exit(1);
    }
    return {cpu, frames};
}

int run(const QStringList&) {
    const LargePanel panel;
    const BenchHome home(panel.url());
    home.enter();
    QUrl clip = panel.url();
    clip.setPath(QStringLiteral("/movie/demo/demo/bench-1080p30.mp4"));
    prepareClip(clip);

    // The lowest CPU per frame of each, as the other benchmarks take their fastest run, and
    // the fewest frames shown.
    double ours = 0;
    double floor = 0;
    int shown = 0;
    int clipFrames = 0;
    for (int i = 0; i < rounds; ++i) {
        const Played item = playThroughItem(clip);
        const Played alone = decodeAlone(clip);
        std::fprintf(stderr,
                     "run %d: %d frames shown with %.0f ms of CPU; all %d alone with %.0f ms\n",
                     i + 1, item.frames, item.cpuMs, alone.frames, alone.cpuMs);
        if (item.frames == 0) {
            std::fprintf(stderr, "no frame was shown\n");
            return 1;
        }
        const double oursPerFrame = item.cpuMs / item.frames;
        const double floorPerFrame = alone.cpuMs / alone.frames;
        ours = i == 0 ? oursPerFrame : std::min(ours, oursPerFrame);
        floor = i == 0 ? floorPerFrame : std::min(floor, floorPerFrame);
        shown = i == 0 ? item.frames : std::min(shown, item.frames);
        clipFrames = alone.frames;
    }
    std::printf("frames shown %d of %d (%.1f %%, budget %.0f %%)\n", shown, clipFrames,
                100.0 * shown / clipFrames, shownBudget * 100);
    printRatio(QStringLiteral("playback"), ours, floor, "ms/frame");
    return 0;
}

} // namespace

BenchCommand playbackBenchmark() {
    return {QStringLiteral("playback"), QStringLiteral("playback"), &run, true};
}

} // namespace kavo::bench
