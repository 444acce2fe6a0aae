#pragma once

#include "Catalogue.h"

#include <QByteArray>
#include <QStringView>
#include <array>
#include <optional>

namespace kavo::panel {

// The list answers, each built the first time it is asked for and then served as the same
// bytes: the large catalogue takes too long to print for every request.
class AnswerCache {
public:
    enum class List {
        liveCategories,
        filmCategories,
        seriesCategories,
        liveStreams,
        filmStreams,
        series,
    };
    static constexpr int listCount = 6;

    explicit AnswerCache(const Catalogue& catalogue);

    const QByteArray& list(List which);

    // The list a player_api.php action asks for, if it is one of the list actions.
    static std::optional<List> forAction(QStringView action);

private:
    const Catalogue& m_catalogue;
    std::array<std::optional<QByteArray>, listCount> m_lists;
};

} // namespace kavo::panel
