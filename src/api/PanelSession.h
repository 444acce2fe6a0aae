#pragma once

#include "XtreamError.h"

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace kavo {

class Connectivity;

struct PanelSessionSettings {
    // Longest silence between two pieces of data.
    std::chrono::milliseconds idleTimeout{std::chrono::seconds(25)};
    // Longest whole transfer, waiting for connectivity included.
    std::chrono::milliseconds resourceTimeout{std::chrono::seconds(120)};
    // Largest body accepted; past it the request fails as a network error.
    qint64 maximumBodySize = qint64(1) << 30;
};

// The HTTP session of one panel client: every request of the client and of its copies goes
// through it. Lives on the thread that made it (the main thread).
class PanelSession {
public:
    using Settings = PanelSessionSettings;

    explicit PanelSession(Settings settings, Connectivity* connectivity = nullptr);
    ~PanelSession();
    PanelSession(const PanelSession&) = delete;
    PanelSession& operator=(const PanelSession&) = delete;

    static std::shared_ptr<PanelSession> create(Settings settings = {});

    const Settings& settings() const { return m_settings; }

    // GET `url` and return the whole body of a 2xx answer. The body keeps room after its end
    // for decoding in place.
    QCoro::Task<XtreamResult<QByteArray>> get(QUrl url);

private:
    QCoro::Task<XtreamResult<QByteArray>> attempt(const QUrl& url,
                                                  std::chrono::milliseconds timeLeft);
    QCoro::Task<bool> waitUntilReachable(const QUrl& url, std::chrono::milliseconds timeLeft);

    Settings m_settings;
    QPointer<Connectivity> m_connectivity;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace kavo
