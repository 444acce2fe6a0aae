#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// How every value of the operator's document is read. A key list is tried in order.

namespace kavo::configValues {

// The first key whose member is a non-empty text, or any other non-null value in its plain
// text form (a number in decimal, a boolean as true or false, a container as compact JSON).
// An empty text, null or a missing member moves on; with no key left, the fallback.
QString text(const QJsonObject& object, const QStringList& keys, const QString& fallback);

// A boolean; a number, true when not zero; a text, true when lower-cased it is 1, true, yes
// or on, false otherwise. A missing member, null or a container gives the fallback.
bool flag(const QJsonObject& object, const QString& key, bool fallback);

// A number truncated to an integer; a text that is exactly a decimal integer with optional
// sign. Anything else, or a value beyond 64 bits, gives the fallback.
qint64 integer(const QJsonObject& object, const QString& key, qint64 fallback);

// The address a link text names; nothing when it does not parse (the empty text included).
std::optional<QUrl> link(const QString& text);

} // namespace kavo::configValues
