/*
 * RequestLog counts requests per URL behind a mutex. The manager records each request in
 * createRequest before handing it to the base class, so requests that later fail are counted too.
 */
#include "CountingNetwork.h"

#include <QMutexLocker>
#include <QNetworkRequest>

namespace kavo::test {

void RequestLog::record(const QUrl& url) {
    const QMutexLocker lock(&m_mutex);
    ++m_counts[url];
}

int RequestLog::count(const QUrl& url) const {
    const QMutexLocker lock(&m_mutex);
    // A URL never requested counts 0.
    return m_counts.value(url);
}

CountingNetworkAccessManager::CountingNetworkAccessManager(RequestLog& log, QObject* parent)
    : QNetworkAccessManager(parent)
    , m_log(log) {}

QNetworkReply* CountingNetworkAccessManager::createRequest(Operation operation,
                                                           const QNetworkRequest& request,
                                                           QIODevice* data) {
    // URLs are compared whole, so the same path with another query string is counted separately.
    m_log.record(request.url());
    return QNetworkAccessManager::createRequest(operation, request, data);
}

} // namespace kavo::test
