#pragma once

#include "PanelProcess.h"
#include "TestDatabase.h"
#include "library/LibraryViewModel.h"
#include "model/StableServerID.h"

#include <QCoroTask>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

namespace kavo::test {

// A real kavo-panel as the only built-in server, stores over a real database file, and the
// library with that panel's catalogue loaded.
class LibraryFixture : public ::testing::Test {
protected:
    explicit LibraryFixture(QStringList panelArguments = {})
        : panel(std::make_unique<PanelProcess>(std::move(panelArguments))) {}

    void SetUp() override {
        ASSERT_TRUE(panel->isRunning());
        const QString host = panel->url().toString();
        servers = serversFor(host);
        open();
        QCoro::waitFor(library->startIfNeeded());
        ASSERT_EQ(library->phase().kind, LoadPhase::Kind::ready);
    }

    // The built-in servers, the first selected: by default one of the user's own.
    virtual QList<ServerConfig> serversFor(const QString& host) const {
        return {{stableServerID(host + "|demo"), "demo", host, "demo", "demo", true, false}};
    }

    // The stores and library over the database, as at a launch.
    void open() {
        library.reset();
        store.reset();
        settings.reset();
        settings = std::make_unique<SettingsStore>(
            *test.database,
            std::make_unique<QSettings>(test.directory.filePath("prefs.ini"), QSettings::IniFormat),
            servers);
        store = std::make_unique<LocalStore>(*test.database);
        library = std::make_unique<LibraryViewModel>(*settings, *store);
    }

    std::unique_ptr<PanelProcess> panel;
    TestDatabase test;
    QList<ServerConfig> servers;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<LocalStore> store;
    std::unique_ptr<LibraryViewModel> library;
};

} // namespace kavo::test
