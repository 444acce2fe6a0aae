#pragma once

#include <QByteArray>

namespace kavo::panel {

// Wraps `plaintext` in the operator's envelope, {"alg":"AES-256-GCM","iv":…,"tag":…,"data":…}
// in standard Base64, under a 32-byte key with a fresh random 12-byte nonce. Empty when the
// key has another size or the cipher fails.
QByteArray sealEnvelope(const QByteArray& plaintext, const QByteArray& key);

} // namespace kavo::panel
