/*
 * Builds the panel's addresses from the configuration and runs each panel request through the
 * shared PanelSession. login, fetch and seriesInfo form a player_api.php address with makeURL,
 * which goes through panelURL, and hand it to request. request checks the configuration and the
 * address, awaits the session's GET, decodes the body on the thread pool, and logs any failure
 * under its action name. Stream, episode and timeshift addresses instead carry the credentials as
 * percent-encoded path segments under the same base path. Each request coroutine holds its own
 * copy of the session pointer, so the session stays alive until the request ends.
 */
#include "XtreamAPI.h"

#include "model/Background.h"
#include "model/CatalogDecoding.h"

#include <QCoroFuture>
#include <QLoggingCategory>
#include <QUrlQuery>

namespace kavo {
namespace {

// Diagnostics, off unless asked for (QT_LOGGING_RULES="kavo.api.debug=true").
Q_LOGGING_CATEGORY(apiLog, "kavo.api", QtInfoMsg)

// Only unreserved characters stay as they are, so a "+" or "&" in a password reaches the
// panel intact and a "/" in a path segment stays one segment.
QString encodeComponent(const QString& text) {
    // toPercentEncoding encodes the UTF-8 bytes and yields only ASCII, so reading it as Latin-1
    // loses nothing: "a+b&c" becomes "a%2Bb%26c".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The slash makes an appended script name a new segment instead of extending the last one:
// "/panel" becomes "/panel/" and then "/panel/player_api.php", and an empty path becomes "/".
QString withTrailingSlash(QString path) {
    if (!path.endsWith(u'/'))
        path.append(u'/');
    return path;
}

// The success type of what Decode returns for a body, for example QList<Movie> for
// decodeListOf<Movie>; request uses it as its own result type.
template <typename Decode>
using DecodedValue = typename std::invoke_result_t<Decode, QByteArray>::value_type;

// A plain function, not a coroutine: GCC 12 miscompiles a lambda's init-capture inside a
// coroutine body and frees the moved body twice.
template <typename Decode>
QFuture<std::invoke_result_t<Decode, QByteArray>> decodeInBackground(QByteArray body,
                                                                     Decode decode) {
    // The body is moved into the task, so decoding on the pool works on the fetched bytes without
    // a second copy held by the caller.
    return runInBackground(
        [body = std::move(body), decode]() mutable { return decode(std::move(body)); });
}

// A failed request, for diagnosis: its action (never the address, which holds the
// credentials) and the error.
XtreamError logged(const QUrl& url, XtreamError error) {
    // The login address has no action item, so an empty value is logged as "login".
    const QString action = QUrlQuery(url).queryItemValue(QStringLiteral("action"));
    qCDebug(apiLog).noquote() << (action.isEmpty() ? QStringLiteral("login") : action)
                              << "failed:" << error.description();
    return error;
}

// The steps every panel request shares: refuse without credentials or address, fetch the
// body, then decode it on the thread pool.
template <typename Decode>
QCoro::Task<XtreamResult<DecodedValue<Decode>>> request(std::shared_ptr<PanelSession> session,
                                                        bool configured, std::optional<QUrl> url,
                                                        Decode decode) {
    // Checked before the address, so a client with no credentials reports notConfigured even when
    // its address is also unusable.
    if (!configured)
        co_return failure(XtreamError::notConfigured());
    if (!url)
        co_return failure(XtreamError::network(NetworkDetail::invalidAddress));
    // The session pointer is a by-value parameter, so the coroutine frame keeps it alive across
    // this wait.
    auto body = co_await session->get(*url);
    if (!body)
        co_return failure(logged(*url, body.error()));
    auto decoded = co_await decodeInBackground(std::move(*body), decode);
    if (!decoded)
        co_return failure(logged(*url, XtreamError::decoding(decoded.error())));
    co_return std::move(*decoded);
}

// Only declared: the four specialisations below map a Record to its decoder, and any other Record
// has no definition.
template <typename Record>
Decoded<QList<Record>> decodeListOf(QByteArray json);
template <>
Decoded<QList<Category>> decodeListOf<Category>(QByteArray json) {
    return decodeCategories(std::move(json));
}
template <>
Decoded<QList<LiveChannel>> decodeListOf<LiveChannel>(QByteArray json) {
    return decodeLiveChannels(std::move(json));
}
template <>
Decoded<QList<Movie>> decodeListOf<Movie>(QByteArray json) {
    return decodeMovies(std::move(json));
}
template <>
Decoded<QList<Series>> decodeListOf<Series>(QByteArray json) {
    return decodeSeriesList(std::move(json));
}

// The body decoding can succeed while the credentials are refused, so a rejection is checked only
// after a successful request.
QCoro::Task<XtreamResult<AccountInfo>> loginRequest(std::shared_ptr<PanelSession> session,
                                                    bool configured, std::optional<QUrl> url) {
    auto answer =
        co_await request(std::move(session), configured, std::move(url), &decodeLoginAnswer);
    if (!answer)
        co_return failure(answer.error());
    // Panels answer a wrong user name or password with 200 and {"user_info":{"auth":0}}.
    if (answer->credentialsRejected)
        co_return failure(XtreamError::authFailed());
    co_return std::move(answer->response.userInfo);
}

} // namespace

XtreamAPI::XtreamAPI(AppConfig config, std::shared_ptr<PanelSession> session)
    : m_config(std::move(config))
    , m_session(std::move(session)) {}

// The action follows username and password, then the extras: makeURL("get_series_info",
// {{"series_id","7"}}) gives ...?username=u&password=p&action=get_series_info&series_id=7.
std::optional<QUrl> XtreamAPI::makeURL(const std::optional<QString>& action,
                                       const QList<QPair<QString, QString>>& extra) const {
    QList<QPair<QString, QString>> items;
    if (action)
        items.append({QStringLiteral("action"), *action});
    items.append(extra);
    return panelURL(QStringLiteral("player_api.php"), items);
}

std::optional<QUrl> XtreamAPI::xmltvURL() const {
    return panelURL(QStringLiteral("xmltv.php"), {});
}

// `script` under the base address, with username and password, then `extra` in order.
std::optional<QUrl> XtreamAPI::panelURL(const QString& script,
                                        const QList<QPair<QString, QString>>& extra) const {
    // An invalid base address yields no URL, and request then fails with invalidAddress.
    QUrl url = m_config.hostURL;
    if (!url.isValid())
        return std::nullopt;
    // The path is read fully encoded and set tolerantly, so escapes already in the base path stay
    // as they are.
    url.setPath(withTrailingSlash(url.path(QUrl::FullyEncoded)) + script, QUrl::TolerantMode);

    QList<QPair<QString, QString>> items{{QStringLiteral("username"), m_config.username},
                                         {QStringLiteral("password"), m_config.password}};
    items.append(extra);
    // The query is assembled by hand so that every name and value passes through encodeComponent;
    // TolerantMode keeps those %XX escapes intact.
    QStringList query;
    for (const auto& [name, value] : items)
        query.append(encodeComponent(name) + u'=' + encodeComponent(value));
    url.setQuery(query.join(u'&'), QUrl::TolerantMode);

    if (!url.isValid())
        return std::nullopt;
    return url;
}

// No action: the bare address with credentials is the login request.
QCoro::Task<XtreamResult<AccountInfo>> XtreamAPI::login() const {
    return loginRequest(m_session, m_config.isConfigured(), makeURL());
}

template <typename Record>
QCoro::Task<XtreamResult<QList<Record>>> XtreamAPI::fetch(QString action) const {
    return request(m_session, m_config.isConfigured(), makeURL(action), &decodeListOf<Record>);
}

// These instantiations match the extern template declarations in the header, so callers link
// against these four.
template QCoro::Task<XtreamResult<QList<Category>>> XtreamAPI::fetch<Category>(QString) const;
template QCoro::Task<XtreamResult<QList<LiveChannel>>> XtreamAPI::fetch<LiveChannel>(QString) const;
template QCoro::Task<XtreamResult<QList<Movie>>> XtreamAPI::fetch<Movie>(QString) const;
template QCoro::Task<XtreamResult<QList<Series>>> XtreamAPI::fetch<Series>(QString) const;

QCoro::Task<XtreamResult<SeriesDetail>> XtreamAPI::seriesInfo(qint64 seriesID) const {
    return request(m_session, m_config.isConfigured(),
                   makeURL(XtreamAction::seriesInfo,
                           {{QStringLiteral("series_id"), QString::number(seriesID)}}),
                   &decodeSeriesDetail);
}

// kind goes in unencoded while file is encoded; liveURL(42) gives .../live/u/p/42.m3u8. Unlike
// panelURL there is no validity check.
QUrl XtreamAPI::streamURL(const QString& kind, const QString& file) const {
    QUrl url = m_config.hostURL;
    const QString path = withTrailingSlash(url.path(QUrl::FullyEncoded)) + kind + u'/' +
                         encodeComponent(m_config.username) + u'/' +
                         encodeComponent(m_config.password) + u'/' + encodeComponent(file);
    url.setPath(path, QUrl::TolerantMode);
    return url;
}

QUrl XtreamAPI::timeshiftURL(qint64 streamID, qint64 durationMinutes, const QString& start,
                             const QString& extension) const {
    // durationMinutes and streamID are decimal numbers; with extension "ts" the end of the path
    // reads .../timeshift/u/p/60/<start>/42.ts.
    QUrl url = m_config.hostURL;
    // The start keeps its ":" and "-" as they are: panels read it literally.
    const QString path = withTrailingSlash(url.path(QUrl::FullyEncoded)) +
                         QStringLiteral("timeshift/") + encodeComponent(m_config.username) + u'/' +
                         encodeComponent(m_config.password) + u'/' +
                         QString::number(durationMinutes) + u'/' + start + u'/' +
                         QString::number(streamID) + u'.' + encodeComponent(extension);
    url.setPath(path, QUrl::TolerantMode);
    return url;
}

QUrl XtreamAPI::liveURL(qint64 streamID) const {
    return streamURL(QStringLiteral("live"), QString::number(streamID) + QStringLiteral(".m3u8"));
}

// A film without a container extension plays as mp4: id 5 gives .../movie/u/p/5.mp4.
QUrl XtreamAPI::movieURL(const Movie& movie) const {
    return streamURL(QStringLiteral("movie"),
                     QString::number(movie.id) + u'.' +
                         movie.containerExtension.value_or(QStringLiteral("mp4")));
}

// The episode id is text, joined to the extension and encoded as one path segment.
QUrl XtreamAPI::episodeURL(const Episode& episode) const {
    return streamURL(QStringLiteral("series"),
                     episode.id + u'.' +
                         episode.containerExtension.value_or(QStringLiteral("mp4")));
}

} // namespace kavo
