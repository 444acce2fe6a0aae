#pragma once

#include "Catalogue.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

// The JSON bodies of the player API, shaped and typed like real panels' answers.

namespace kavo::panel::answers {

QByteArray liveCategories(const Catalogue& catalogue);
QByteArray filmCategories(const Catalogue& catalogue);
QByteArray seriesCategories(const Catalogue& catalogue);
QByteArray liveStreams(const Catalogue& catalogue);
QByteArray filmStreams(const Catalogue& catalogue);
QByteArray seriesList(const Catalogue& catalogue);
// An unknown series gets the empty shape panels send: {"seasons":[],"info":[],"episodes":[]}.
QByteArray seriesInfo(const Catalogue& catalogue, std::optional<int> seriesIndex);

struct Account {
    QString username;
    QString password;
    QString status;
    QString host;
    int port = 0;
    // The zone server_info names (left out when absent), and the zone of its local time.
    std::optional<QByteArray> timeZone = QByteArray("Asia/Riyadh");
    QTimeZone zone{QByteArray("Asia/Riyadh")};
};

QByteArray login(const Account& account, const QDateTime& now);
// What most panels send for a wrong user name or password, whatever was asked.
QByteArray credentialsRejected();

} // namespace kavo::panel::answers
