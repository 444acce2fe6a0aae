/*
 * Reads a fault SPEC, a comma-separated list of NAME=VALUE items, into a FaultSpec. Each item is
 * split at its first '=' and handed to readItem, which sets one field. A later item overrides an
 * earlier one of the same name, except `only`, whose values are collected. The first item that
 * cannot be read ends the parse with a message naming it.
 */
#include "FaultSpec.h"

namespace kavo::panel {
namespace {

// Ten minutes, the longest accepted delay or stall.
constexpr int longestWaitMs = 10 * 60 * 1000;
// 16 GiB, the largest accepted huge body.
constexpr qint64 largestHugeBody = qint64(16) << 30;

// Rejects text that is not an integer, such as an empty value, and any value outside [low, high].
std::optional<qint64> number(QStringView text, qint64 low, qint64 high) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

struct BodyName {
    QStringView name;
    FaultSpec::Body body;
};
constexpr BodyName bodyNames[] = {
    {u"empty", FaultSpec::Body::empty},         {u"malformed", FaultSpec::Body::malformed},
    {u"truncated", FaultSpec::Body::truncated}, {u"object", FaultSpec::Body::object},
    {u"html", FaultSpec::Body::html},           {u"badutf8", FaultSpec::Body::badUtf8},
    {u"repeated", FaultSpec::Body::repeated},
};

// The body item's value: a plain kind, or "huge:BYTES" / "chunked-huge:BYTES".
bool readBody(QStringView value, FaultSpec& spec) {
    for (const auto& [name, body] : bodyNames) {
        if (value == name) {
            spec.body = body;
            return true;
        }
    }
    // "chunked-huge:4096" splits into the kind "chunked-huge" and the size "4096".
    const qsizetype colon = value.indexOf(u':');
    if (colon < 0)
        return false;
    const QStringView kind = value.first(colon);
    if (kind != u"huge" && kind != u"chunked-huge")
        return false;
    // The size must be at least 2 bytes.
    const auto bytes = number(value.sliced(colon + 1), 2, largestHugeBody);
    if (!bytes)
        return false;
    spec.body = kind == u"huge" ? FaultSpec::Body::huge : FaultSpec::Body::chunkedHuge;
    spec.hugeBytes = *bytes;
    return true;
}

// Applies one NAME=VALUE item; false when the name or its value is not understood.
bool readItem(QStringView name, QStringView value, FaultSpec& spec) {
    if (name == u"status") {
        // Informational statuses are not answers, so they cannot stand for one.
        const auto status = number(value, 200, 999);
        if (status)
            spec.status = int(*status);
        return bool(status);
    }
    if (name == u"delay" || name == u"stall") {
        // Delay and stall share one range check. The item's name only decides which field gets the
        // value.
        const auto ms = number(value, 0, longestWaitMs);
        if (ms && name == u"delay")
            spec.delayMs = int(*ms);
        else if (ms)
            spec.stallMs = int(*ms);
        return bool(ms);
    }
    if (name == u"body")
        return readBody(value, spec);
    if (name == u"badcreds") {
        spec.badCredentials = parseBadCredentials(value);
        return bool(spec.badCredentials);
    }
    if (name == u"only") {
        if (value.isEmpty())
            return false;
        // Repeated only= items add to the list. For example, "only=login,only=get_live_streams"
        // limits the fault to both actions.
        spec.only.append(value.toString());
        return true;
    }
    return false;
}

} // namespace

std::variant<FaultSpec, QString> parseFaultSpec(QStringView text) {
    FaultSpec spec;
    // Empty items such as the one in "a=1,,b=2" are skipped, and an empty SPEC gives the default
    // spec.
    for (const QStringView item : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        const QStringView name = equals < 0 ? item : item.first(equals);
        const QStringView value = equals < 0 ? QStringView() : item.sliced(equals + 1);
        // An item without '=' is rejected even when its name would be known.
        if (equals < 0 || !readItem(name, value, spec))
            return QStringLiteral("unknown fault item: %1").arg(item);
    }
    return spec;
}

} // namespace kavo::panel
