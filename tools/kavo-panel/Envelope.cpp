/*
 * Encrypts a byte array with AES-256-GCM through OpenSSL and packs the nonce, authentication tag
 * and ciphertext, each in Base64, into one compact JSON object. Any failure, from a wrong key size
 * to a failed cipher call, gives an empty array rather than a partial envelope.
 */
#include "Envelope.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace kavo::panel {
namespace {

constexpr int nonceSize = 12;
constexpr int tagSize = 16;

unsigned char* bytes(QByteArray& array) {
    return reinterpret_cast<unsigned char*>(array.data());
}

const unsigned char* bytes(const QByteArray& array) {
    return reinterpret_cast<const unsigned char*>(array.constData());
}

QString base64(const QByteArray& data) {
    return QString::fromLatin1(data.toBase64());
}

} // namespace

QByteArray sealEnvelope(const QByteArray& plaintext, const QByteArray& key) {
    // AES-256 takes exactly 32 key bytes.
    if (key.size() != 32)
        return {};
    QByteArray nonce(nonceSize, Qt::Uninitialized);
    // A new random nonce for every seal, because GCM loses its secrecy when one key encrypts twice
    // under the same nonce.
    if (RAND_bytes(bytes(nonce), nonceSize) != 1)
        return {};
    // The context is freed on every return, including each failure exit below.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* const cipher = context.get();
    // GCM adds no padding, so the ciphertext is never longer than the plaintext.
    QByteArray ciphertext(plaintext.size(), Qt::Uninitialized);
    QByteArray tag(tagSize, Qt::Uninitialized);
    int written = 0;
    int finalBytes = 0;
    // The steps are chained with short-circuit `||`, so the first failing step stops the rest. The
    // tag can only be read after the final step.
    if (!cipher || EVP_EncryptInit_ex(cipher, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(cipher, nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(cipher, bytes(ciphertext), &written, bytes(plaintext),
                          int(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(cipher, bytes(ciphertext) + written, &finalBytes) != 1 ||
        EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, tagSize, tag.data()) != 1)
        return {};
    // Cuts the buffer to the bytes the update and final steps reported.
    ciphertext.truncate(written + finalBytes);
    return QJsonDocument(QJsonObject{{QStringLiteral("alg"), QStringLiteral("AES-256-GCM")},
                                     {QStringLiteral("iv"), base64(nonce)},
                                     {QStringLiteral("tag"), base64(tag)},
                                     {QStringLiteral("data"), base64(ciphertext)}})
        .toJson(QJsonDocument::Compact);
}

} // namespace kavo::panel
