#include "PlayerTestEnvironment.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kavo_CorePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_UI_StylePlugin)
Q_IMPORT_QML_PLUGIN(Kavo_PlayerPlugin)

namespace kavo::test {

PlayerTestEnvironment::PlayerTestEnvironment()
    : QuickTestEnvironment({QStringLiteral("--media-dir"), QStringLiteral(KAVO_TEST_MEDIA_DIR)}) {}

PlayableItem PlayerTestEnvironment::playableItem(const QString& title, const QString& path,
                                                 ContentKind kind, qint64 contentID) const {
    QUrl url = panelURL();
    url.setPath(path);
    return PlayableItem::make(title, url, kind, contentID);
}

PlayableItem PlayerTestEnvironment::catchupItem(const QString& title, const QUrl& url,
                                                qint64 channelID) const {
    return PlayableItem::makeCatchup(title, url, channelID);
}

} // namespace kavo::test

// The player screen over real libVLC playing the test panel's media, bound to the real store.
int main(int argc, char** argv) {
    // The test machine has no sound card.
    qputenv("KAVO_AUDIO_OUTPUT", "adummy");
    kavo::test::PlayerTestEnvironment environment;
    return kavo::test::runQuickTests(argc, argv, "player", QUICK_TEST_SOURCE_DIR, environment);
}
