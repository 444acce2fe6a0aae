#pragma once

#include "QuickTestEnvironment.h"
#include "model/PlayableItem.h"

namespace kavo::test {

// The interface's test environment with a panel that serves the shared test media, and the
// one thing QML cannot make by itself: a playable item with a fresh id.
class PlayerTestEnvironment : public QuickTestEnvironment {
    Q_OBJECT

public:
    PlayerTestEnvironment();

    // An item playing `path` of the test panel ("/movie/demo/demo/100001.mp4").
    Q_INVOKABLE kavo::PlayableItem playableItem(const QString& title, const QString& path,
                                                kavo::ContentKind kind, qint64 contentID) const;
    // A past programme of the live channel `channelID` played from its archive at `url`.
    Q_INVOKABLE kavo::PlayableItem catchupItem(const QString& title, const QUrl& url,
                                               qint64 channelID) const;
};

} // namespace kavo::test
