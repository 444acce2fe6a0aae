/*
 * Reads a guide SPEC, a comma-separated list of NAME=VALUE items, into a GuideSpec. Each item is
 * split at its first '=' and checked against a fixed set of names and values. The first item that
 * cannot be read ends the parse with a message naming it. A later item of the same name overrides
 * an earlier one, except the epg flags, which add up.
 */
#include "GuideSpec.h"

namespace kavo::panel {
namespace {

bool readItem(QStringView name, QStringView value, GuideSpec& spec) {
    if (name == u"gzip") {
        // Any value other than "header" or "content" resets compression and is rejected, so
        // "gzip=none" is not accepted.
        spec.gzip = value == u"header"    ? GuideSpec::Gzip::header
                    : value == u"content" ? GuideSpec::Gzip::content
                                          : GuideSpec::Gzip::none;
        // The XMLTV shape only needs to know whether to compress. How the compression is announced
        // stays in spec.gzip.
        spec.shape.gzip = spec.gzip != GuideSpec::Gzip::none;
        return spec.shape.gzip;
    }
    if (name == u"lines" && value == u"none") {
        spec.shape.newlines = false;
        return true;
    }
    if (name == u"body") {
        if (value == u"truncated")
            spec.shape.damage = XmltvShape::Damage::truncated;
        else if (value == u"malformed")
            spec.shape.damage = XmltvShape::Damage::malformed;
        else if (value == u"empty")
            spec.emptyBody = true;
        else
            return false;
        return true;
    }
    if (name == u"status") {
        bool ok = false;
        const int status = value.toInt(&ok);
        // Only statuses from 200 to 999 are stored.
        if (ok && status >= 200 && status <= 999)
            spec.status = status;
        return spec.status.has_value();
    }
    if (name == u"clock") {
        if (value == u"notz")
            spec.clock = GuideSpec::Clock::noZone;
        else if (value == u"badtz")
            spec.clock = GuideSpec::Clock::badZone;
        else
            return false;
        return true;
    }
    if (name == u"epg") {
        // Each epg value sets its own flag, so "epg=raw,epg=object" turns on both.
        if (value == u"raw")
            spec.rawTexts = true;
        else if (value == u"stop")
            spec.stopForEnd = true;
        else if (value == u"object")
            spec.listAsObject = true;
        else if (value == u"notimestamps")
            spec.withoutTimestamps = true;
        else
            return false;
        return true;
    }
    return false;
}

} // namespace

std::variant<GuideSpec, QString> parseGuideSpec(QStringView text) {
    GuideSpec spec;
    for (const QStringView item : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        // Every item needs '='. An item such as "gzip" alone is rejected.
        if (equals < 0 || !readItem(item.first(equals), item.sliced(equals + 1), spec))
            return QStringLiteral("unknown guide item: %1").arg(item);
    }
    return spec;
}

} // namespace kavo::panel
