/*
 * Declares a blocking HTTP helper for tests. Fetched holds one reply's status, body, headers and
 * network error, fetchAll sends many requests at once, and fetch sends one.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QUrl>
#include <optional>

namespace kavo::panel::test {

struct Fetched {
    // Stays 0 when no HTTP status arrived, as after an abort or a refused connection.
    int status = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;

    std::optional<QByteArray> header(QByteArrayView name) const;
};

// Fetches the addresses at once and waits for all the answers.
QList<Fetched> fetchAll(QNetworkAccessManager& network, const QList<QNetworkRequest>& requests,
                        const QByteArray& method = "GET");

Fetched fetch(QNetworkAccessManager& network, const QUrl& url,
              const QList<QPair<QByteArray, QByteArray>>& headers = {},
              const QByteArray& method = "GET");

} // namespace kavo::panel::test
