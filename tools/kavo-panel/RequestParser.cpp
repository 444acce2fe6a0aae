/*
 * Reads HTTP/1.0 and 1.1 requests out of a connection's byte buffer. take waits until the header
 * block and the Content-Length body have both arrived, then parses them and removes exactly those
 * bytes, leaving a following pipelined request in the buffer for the next call. Size limits and
 * malformed lines become error Results carrying the status to send. requestParameters merges the
 * query string with a POSTed form body.
 */
#include "RequestParser.h"

namespace kavo::panel {
namespace {

using Result = RequestParser::Result;

Result failure(int status) {
    Result result;
    result.state = Result::State::error;
    result.errorStatus = status;
    return result;
}

bool isToken(QByteArrayView text) {
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // Accepts only the HTTP token characters, and an empty name is not a token.
        if (!letter && !(c >= '0' && c <= '9') && !QByteArrayView("!#$%&'*+-.^_`|~").contains(c))
            return false;
    }
    return true;
}

// Fills method, target and version from "GET /path?query HTTP/1.1"; false when malformed.
bool readRequestLine(QByteArrayView line, HttpRequest& request, int& errorStatus) {
    const qsizetype firstSpace = line.indexOf(' ');
    const qsizetype lastSpace = line.lastIndexOf(' ');
    errorStatus = 400;
    // The line needs at least two spaces with text before the first. A line with a single space,
    // or one that starts with a space, is a 400.
    if (firstSpace <= 0 || lastSpace == firstSpace)
        return false;
    request.method = line.first(firstSpace).toByteArray();
    request.target = line.sliced(firstSpace + 1, lastSpace - firstSpace - 1).toByteArray();
    const QByteArrayView version = line.sliced(lastSpace + 1);
    // Any extra space falls inside the target, which is then refused.
    if (!isToken(request.method) || request.target.isEmpty() || request.target.contains(' '))
        return false;
    if (!version.startsWith("HTTP/"))
        return false;
    if (version == "HTTP/1.1")
        request.minorVersion = 1;
    else if (version == "HTTP/1.0")
        request.minorVersion = 0;
    else {
        // A well-formed version other than 1.0 or 1.1 is the only case that gets 505 instead of
        // 400.
        errorStatus = 505;
        return false;
    }
    const qsizetype question = request.target.indexOf('?');
    // "GET /a?b=1 HTTP/1.1" gives path "/a" and query "b=1".
    request.path = question < 0 ? request.target : request.target.first(question);
    request.query = question < 0 ? QByteArray() : request.target.sliced(question + 1);
    return true;
}

bool readHeader(QByteArrayView line, HttpRequest& request) {
    const qsizetype colon = line.indexOf(':');
    // A missing colon or an empty or non-token name rejects the line. Repeated header names are
    // all kept, in order.
    if (colon <= 0 || !isToken(line.first(colon)))
        return false;
    request.headers.append(
        {line.first(colon).toByteArray(), line.sliced(colon + 1).trimmed().toByteArray()});
    return true;
}

} // namespace

Result RequestParser::take(QByteArray& buffer) {
    // Blank lines before a request are allowed and skipped.
    while (buffer.startsWith("\r\n"))
        buffer.remove(0, 2);

    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return buffer.size() > maxHeaderBytes ? failure(431) : Result{};
    if (headerEnd > maxHeaderBytes)
        return failure(431);

    Result result;
    HttpRequest& request = result.request;
    // Splitting on LF and dropping a trailing CR accepts bare-LF line ends inside the header,
    // though the header's end still needs CRLF CRLF.
    const QList<QByteArray> lines = buffer.first(headerEnd).split('\n');
    const auto withoutCR = [](QByteArrayView line) {
        return line.endsWith('\r') ? line.chopped(1) : line;
    };
    int errorStatus = 400;
    if (!readRequestLine(withoutCR(lines.first()), request, errorStatus))
        return failure(errorStatus);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!readHeader(withoutCR(lines[i]), request))
            return failure(400);
    }

    // Request bodies only come from form posts; chunked uploads are not worth supporting.
    if (request.header("Transfer-Encoding"))
        return failure(501);
    qint64 bodyBytes = 0;
    if (const auto length = request.header("Content-Length")) {
        bool ok = false;
        bodyBytes = length->toLongLong(&ok);
        // toLongLong accepts a leading "+", so it is refused explicitly here.
        if (!ok || bodyBytes < 0 || length->startsWith('+'))
            return failure(400);
        if (bodyBytes > maxBodyBytes)
            return failure(413);
    }
    const qsizetype bodyStart = headerEnd + 4;
    // A header ending at 100 with Content-Length 20 needs 124 bytes in the buffer; until then the
    // request waits.
    if (buffer.size() - bodyStart < bodyBytes)
        return Result{};

    request.body = buffer.sliced(bodyStart, bodyBytes);
    buffer.remove(0, bodyStart + bodyBytes);
    result.state = Result::State::request;
    return result;
}

Query requestParameters(const HttpRequest& request) {
    Query parameters = Query::parse(request.query);
    const QByteArray type = request.header("Content-Type").value_or(QByteArray());
    // The content-type match ignores case and allows parameters such as "; charset=UTF-8". The
    // body is appended after the query, so its values win in Query::value.
    if (request.method == "POST" &&
        type.trimmed().toLower().startsWith("application/x-www-form-urlencoded"))
        parameters.append(Query::parse(request.body));
    return parameters;
}

} // namespace kavo::panel
