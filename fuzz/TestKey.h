#pragma once

#include <QByteArray>

namespace kavo::fuzz {

// The envelope key of the fuzz targets and of their seed envelopes (the AES-256 key of the
// standard's test vectors, as in the settings tests).
inline QByteArray testKey() {
    return QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
}

} // namespace kavo::fuzz
