#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringView>
#include <optional>

// The AES-256-GCM envelope the operator may wrap a configuration document in:
// {"alg":"AES-256-GCM","iv":…,"tag":…,"data":…}, the last three in standard Base64.

namespace kavo {

// An object with the four members as texts and "alg" exactly "AES-256-GCM". Anything else
// is read as a plain configuration object.
bool isEnvelope(const QJsonObject& object);

// The plaintext of an envelope under the 32-byte key; nothing when a Base64 text is not
// strict, the nonce or tag has a size the cipher refuses, or authentication fails.
std::optional<QByteArray> openEnvelope(const QJsonObject& envelope, const QByteArray& key);

// Standard Base64 with its "=" padding and nothing else: no white space, no line breaks, no
// URL-safe letters.
std::optional<QByteArray> strictBase64(QStringView text);

// AES-256-GCM decryption and authentication without additional data. The key has 32 bytes,
// the tag 16; the nonce may have any length the cipher takes (12 bytes is the standard).
std::optional<QByteArray> openSealedBox(const QByteArray& key, const QByteArray& nonce,
                                        const QByteArray& ciphertext, const QByteArray& tag);

} // namespace kavo
