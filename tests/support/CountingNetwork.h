#pragma once

#include <QHash>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QUrl>

namespace kavo::test {

// The requests made through counting network clients, by address. Clients on any thread
// may share one log.
class RequestLog {
public:
    void record(const QUrl& url);
    int count(const QUrl& url) const;

private:
    mutable QMutex m_mutex;
    QHash<QUrl, int> m_counts;
};

// A network client that writes every request it makes into a log before making it.
class CountingNetworkAccessManager : public QNetworkAccessManager {
public:
    explicit CountingNetworkAccessManager(RequestLog& log, QObject* parent = nullptr);

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* data) override;

private:
    RequestLog& m_log;
};

} // namespace kavo::test
