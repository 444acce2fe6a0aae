/*
 * Header lookup and editing for requests and responses, the keep-alive decision, response
 * constructors and status reason phrases. Both header lookups share one case-insensitive search,
 * and setHeader replaces the first match in place, keeping its position, and appends only new
 * names.
 */
#include "HttpMessage.h"

#include <QString>

namespace kavo::panel {
namespace {

// A linear scan where the first match wins; a later header of the same name is never returned.
std::optional<QByteArray> findHeader(const HeaderList& headers, QByteArrayView name) {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// Splits on commas and compares each trimmed token without case, so "Keep-Alive, Upgrade" contains
// "keep-alive"; fromRawData views the bytes without copying them.
bool hasToken(QByteArrayView list, QByteArrayView token) {
    for (const auto& item : QByteArray::fromRawData(list.data(), list.size()).split(',')) {
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

std::optional<QByteArray> HttpRequest::header(QByteArrayView name) const {
    return findHeader(headers, name);
}

// HTTP/1.0 closes unless keep-alive is listed, and later versions keep the connection unless close
// is listed; with no Connection header the empty list holds neither token.
bool HttpRequest::wantsKeepAlive() const {
    const QByteArray connection = header("Connection").value_or(QByteArray());
    if (minorVersion == 0)
        return hasToken(connection, "keep-alive");
    return !hasToken(connection, "close");
}

HttpResponse HttpResponse::bytes(int status, QByteArray contentType, QByteArray body) {
    HttpResponse response;
    response.status = status;
    response.setHeader("Content-Type", std::move(contentType));
    response.body = std::make_shared<BytesBody>(std::move(body));
    return response;
}

HttpResponse HttpResponse::text(int status, const QString& text) {
    // A newline is appended, so the text "Not Found" becomes a 10-byte body.
    return bytes(status, "text/plain; charset=utf-8", (text + u'\n').toUtf8());
}

// No body and no Content-Type; the connection sends it with "Content-Length: 0".
HttpResponse HttpResponse::empty(int status) {
    HttpResponse response;
    response.status = status;
    return response;
}

// An existing header keeps its original name spelling and place; only its value changes.
void HttpResponse::setHeader(QByteArray name, QByteArray value) {
    for (auto& [key, old] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            old = std::move(value);
            return;
        }
    }
    headers.append({std::move(name), std::move(value)});
}

std::optional<QByteArray> HttpResponse::header(QByteArrayView name) const {
    return findHeader(headers, name);
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 416:
        return "Range Not Satisfiable";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    case 505:
        return "HTTP Version Not Supported";
    default:
        // Panels send made-up codes such as 884; any text will do after them.
        return "Status";
    }
}

} // namespace kavo::panel
