#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the programme guide reads from the panel besides the catalogue: each live channel's
// guide and archive fields, the panel's clock, and the rows of its short guide answers.

namespace kavo {

// A live channel as the guide sees it ("get_live_streams").
struct GuideChannel {
    qint64 streamID = 0;
    std::optional<QString> epgChannelID;
    bool hasArchive = false;
    // "tv_archive_duration": how many days back the panel keeps; 0 when absent.
    qint64 archiveDays = 0;

    // A channel keeps an archive only when it says so and keeps at least a day.
    bool keepsArchive() const { return hasArchive && archiveDays > 0; }

    friend bool operator==(const GuideChannel&, const GuideChannel&) = default;
};

// The login answer's account formats and the panel's clock ("server_info").
struct PanelClock {
    // An IANA zone name, as the panel says it; not checked here.
    std::optional<QString> timeZone;
    // The panel's local time as "YYYY-MM-DD HH:MM:SS", and the same moment in seconds.
    std::optional<QString> timeNow;
    std::optional<qint64> timestampNow;
    // "allowed_output_formats" of the account: "m3u8", "ts", "rtmp"…
    QStringList outputFormats;

    friend bool operator==(const PanelClock&, const PanelClock&) = default;
};

// One row of "get_short_epg" or "get_simple_data_table", texts already decoded from Base64.
struct ListingRow {
    QString title;
    std::optional<QString> description;
    std::optional<QString> lang;
    // Panel-local "YYYY-MM-DD HH:MM:SS" texts, and the same moments in seconds when sent.
    std::optional<QString> startText;
    std::optional<QString> endText;
    std::optional<qint64> startTimestamp;
    std::optional<qint64> stopTimestamp;
    bool nowPlaying = false;
    // The panel can play this programme from its archive; absent when the row does not say.
    std::optional<bool> hasArchive;

    friend bool operator==(const ListingRow&, const ListingRow&) = default;
};

} // namespace kavo
