#pragma once

#include <QObject>
#include <QString>

namespace kavo {

// Its own meta-namespace, so that properties of this type reach QML as registered enums.
namespace appearance {
Q_NAMESPACE

// Follow the system's colour scheme, or force light or dark.
enum class Appearance { system, light, dark };
Q_ENUM_NS(Appearance)

} // namespace appearance

using appearance::Appearance;

QString rawValue(Appearance appearance);
// "system" and "dark" as named; anything else, a missing value included, is light.
Appearance appearanceFromRaw(const QString& raw);

} // namespace kavo
