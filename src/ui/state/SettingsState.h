#pragma once

#include "SettingsRows.h"
#include "library/LibraryViewModel.h"
#include "settings/AppControl.h"
#include "settings/SettingsStore.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kavo::ui {

// What the settings screen shows and does beyond binding the stores: switching servers with
// its progress, reloading, clearing the cached catalogues, the channel links and the account
// rows. The actions keep running when the screen that started them is rebuilt.
class SettingsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kavo::LibraryViewModel* library READ library WRITE setLibrary NOTIFY libraryChanged)
    Q_PROPERTY(kavo::SettingsStore* settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(
        kavo::AppControl* appControl READ appControl WRITE setAppControl NOTIFY appControlChanged)
    // A switch started here is under way.
    Q_PROPERTY(bool switching READ isSwitching NOTIFY switchingChanged)
    // A list of {name, url}.
    Q_PROPERTY(QVariantList channelLinks READ channelLinks NOTIFY channelLinksChanged)
    // The servers to choose from, in order: a list of {id, name}, the id as text.
    Q_PROPERTY(QVariantList servers READ serverValues NOTIFY serversChanged)
    // The position of the selected server in `servers`; -1 for none.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY serversChanged)
    // A list of {label, value}.
    Q_PROPERTY(QVariantList accountRows READ accountRowValues NOTIFY accountRowsChanged)

public:
    explicit SettingsState(QObject* parent = nullptr);

    LibraryViewModel* library() const { return m_library; }
    void setLibrary(LibraryViewModel* library);
    SettingsStore* settings() const { return m_settings; }
    void setSettings(SettingsStore* settings);
    AppControl* appControl() const { return m_appControl; }
    void setAppControl(AppControl* appControl);
    bool isSwitching() const { return m_switching; }
    QVariantList channelLinks() const;
    QVariantList accountRowValues() const;
    QVariantList serverValues() const;
    int selectedIndex() const;

    const QList<ChannelLink>& links() const { return m_links; }
    const QList<LabeledValue>& rows() const { return m_rows; }
    // The deployment's links by default.
    void setBuiltInLinks(QList<ChannelLink> links);

    // Switches to the server with `serverID`; nothing for the selected server or an unknown
    // id. True when a switch started.
    bool chooseServer(const QUuid& serverID);
    // The same with the id as text.
    Q_INVOKABLE bool chooseServer(const QString& serverID) { return chooseServer(QUuid(serverID)); }
    // Downloads the selected server's catalogue again.
    Q_INVOKABLE void reload();
    // Deletes every cached catalogue, then downloads the selected server's again;
    // clearFinished() tells when both are done.
    Q_INVOKABLE void clearCache();

signals:
    void libraryChanged();
    void settingsChanged();
    void appControlChanged();
    void switchingChanged();
    void serversChanged();
    void channelLinksChanged();
    void accountRowsChanged();
    void clearFinished();

private:
    static QCoro::Task<> switchTo(QPointer<SettingsState> self, QPointer<LibraryViewModel> library,
                                  ServerConfig server);
    static QCoro::Task<> clearAndReload(QPointer<SettingsState> self,
                                        QPointer<LibraryViewModel> library);
    void setSwitching(bool switching);
    void updateLinks();
    void updateRows();

    QPointer<LibraryViewModel> m_library;
    QPointer<SettingsStore> m_settings;
    QPointer<AppControl> m_appControl;
    bool m_switching = false;
    QList<ChannelLink> m_builtInLinks;
    QList<ChannelLink> m_links;
    QList<LabeledValue> m_rows;
    QMetaObject::Connection m_accountConnection;
    QList<QMetaObject::Connection> m_settingsConnections;
    QList<QMetaObject::Connection> m_appControlConnections;
};

} // namespace kavo::ui
