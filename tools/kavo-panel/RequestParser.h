#pragma once

#include "HttpMessage.h"
#include "QueryString.h"

#include <QByteArray>

namespace kavo::panel {

// Reads HTTP/1.x requests off the front of a connection's input buffer.
class RequestParser {
public:
    static constexpr qsizetype maxHeaderBytes = 16 * 1024;
    static constexpr qsizetype maxBodyBytes = 1024 * 1024;

    struct Result {
        enum class State { needMore, request, error };
        State state = State::needMore;
        HttpRequest request;
        // For an error: the status to answer before closing the connection.
        int errorStatus = 0;
    };

    // Takes one whole request off `buffer` when it holds one; leaves it untouched otherwise.
    static Result take(QByteArray& buffer);
};

// The parameters of a request: its query, then for a form post the form's fields.
Query requestParameters(const HttpRequest& request);

} // namespace kavo::panel
