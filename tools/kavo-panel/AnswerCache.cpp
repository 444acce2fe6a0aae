/*
 * Builds each list answer of the panel from the catalogue on its first request and keeps the bytes
 * for later requests. It also maps player_api.php action names to those lists.
 */
#include "AnswerCache.h"

#include "Answers.h"

namespace kavo::panel {

AnswerCache::AnswerCache(const Catalogue& catalogue)
    : m_catalogue(catalogue) {}

const QByteArray& AnswerCache::list(List which) {
    // The enum value indexes m_lists, so listCount must match the number of List members.
    auto& slot = m_lists[size_t(which)];
    if (!slot) {
        switch (which) {
        case List::liveCategories:
            slot = answers::liveCategories(m_catalogue);
            break;
        case List::filmCategories:
            slot = answers::filmCategories(m_catalogue);
            break;
        case List::seriesCategories:
            slot = answers::seriesCategories(m_catalogue);
            break;
        case List::liveStreams:
            slot = answers::liveStreams(m_catalogue);
            break;
        case List::filmStreams:
            slot = answers::filmStreams(m_catalogue);
            break;
        case List::series:
            slot = answers::seriesList(m_catalogue);
            break;
        }
    }
    // The reference stays valid as long as the cache does, because a filled slot is never rebuilt.
    return *slot;
}

std::optional<AnswerCache::List> AnswerCache::forAction(QStringView action) {
    if (action == u"get_live_categories")
        return List::liveCategories;
    if (action == u"get_vod_categories")
        return List::filmCategories;
    if (action == u"get_series_categories")
        return List::seriesCategories;
    if (action == u"get_live_streams")
        return List::liveStreams;
    if (action == u"get_vod_streams")
        return List::filmStreams;
    if (action == u"get_series")
        return List::series;
    // Any other action, including an empty one, is not a list.
    return std::nullopt;
}

} // namespace kavo::panel
