// kavo-panel reading requests off a connection: the bytes a client sent, parsed request by
// request as the connection does, then each request's route, parameters, fault list and range
// as the panel reads them.

#include "ByteRange.h"
#include "FaultSpec.h"
#include "FuzzSupport.h"
#include "RequestParser.h"
#include "Route.h"

namespace {

using kavo::fuzz::require;
using namespace kavo::panel;

// Applies every reader the panel uses to one parsed request. Only the byte range has its result
// checked; the other readers only have to return.
void readRequest(const HttpRequest& request) {
    const Route route = parseRoute(request.path);
    if (route.faultSpec)
        parseFaultSpec(*route.faultSpec);
    requestParameters(request);
    request.wantsKeepAlive();
    if (const auto range = request.header("Range")) {
        // The same Range header is tried against bodies of 0, 1 and 1000 bytes. For a 1-byte body,
        // a part can only be first = last = 0, and an empty body admits no part at all.
        for (const qint64 size : {qint64(0), qint64(1), qint64(1000)}) {
            const ByteRange parsed = parseByteRange(*range, size);
            if (parsed.kind == ByteRange::Kind::part)
                require(parsed.first >= 0 && parsed.first <= parsed.last && parsed.last < size,
                        "a part lies inside the body");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray buffer = kavo::fuzz::bytesOf(data, size);
    // Takes request after request off one buffer, as a kept-alive connection does, until the
    // parser asks for more bytes or reports an error.
    for (;;) {
        const QByteArray before = buffer;
        const RequestParser::Result result = RequestParser::take(buffer);
        switch (result.state) {
        case RequestParser::Result::State::needMore:
            // Waiting must never grow the buffer beyond what was received.
            require(buffer.size() <= before.size(), "waiting for more keeps what was read");
            return 0;
        case RequestParser::Result::State::error:
            require(result.errorStatus >= 400 && result.errorStatus <= 599,
                    "an unreadable request is answered with an error status");
            return 0;
        case RequestParser::Result::State::request:
            // The buffer must shrink with each request; a request that consumed nothing would make
            // this loop repeat forever.
            require(buffer.size() < before.size(), "a request is taken off the input");
            require(result.request.body.size() <= RequestParser::maxBodyBytes,
                    "a body stays within its limit");
            readRequest(result.request);
            break;
        }
    }
}
