#pragma once

#include "PanelProcess.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace kavo {
class LibraryViewModel;
}

namespace kavo::bench {

// kavo-panel serving the large catalogue on a free loopback port, for as long as the object
// lives. Exits with a message when it does not start.
class LargePanel {
public:
    LargePanel();

    // http://127.0.0.1:PORT, no path.
    QUrl url() const { return m_panel.url(); }

private:
    test::PanelProcess m_panel;
};

// A fresh installation of Kavo in a temporary home, whose built-in server is the panel.
class BenchHome {
public:
    explicit BenchHome(const QUrl& panel);

    // The environment of a kavo process started in this home.
    QProcessEnvironment environment() const;
    // Makes this process live in the home: call before anything opens the stores.
    void enter() const;

private:
    QString runtimeDirectory() const;

    QTemporaryDir m_directory;
    QUrl m_panel;
};

// The library over the process's stores with the selected server's catalogue shown: from the
// cache when there is one, else downloaded (and cached). Exits with a message when it fails.
std::unique_ptr<LibraryViewModel> loadLibrary();

// A sibling executable of kavo-bench.
QString siblingExecutable(const QString& name);

} // namespace kavo::bench
