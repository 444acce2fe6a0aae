/*
 * Recognises and opens AES-256-GCM envelopes. isEnvelope checks that the four members are strings
 * and that the algorithm name matches. openEnvelope decodes iv, tag and data with strictBase64 and
 * passes them to openSealedBox, which decrypts and verifies the tag through OpenSSL's EVP
 * interface. Any failure along the way yields nothing, never partial plaintext.
 */
#include "ConfigEnvelope.h"

#include <QJsonValue>
#include <algorithm>
#include <climits>
#include <memory>
#include <openssl/evp.h>

namespace kavo {
namespace {

// The AES-256 key length and the full GCM tag length; openSealedBox refuses any other size.
constexpr qsizetype keySize = 32;
constexpr qsizetype tagSize = 16;

const QString algorithm = QStringLiteral("AES-256-GCM");
const QStringList members{QStringLiteral("alg"), QStringLiteral("iv"), QStringLiteral("tag"),
                          QStringLiteral("data")};

bool isBase64Letter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'+' || c == u'/';
}

const unsigned char* bytes(const QByteArray& array) {
    return reinterpret_cast<const unsigned char*>(array.constData());
}

} // namespace

bool isEnvelope(const QJsonObject& object) {
    // Extra members are allowed; only these four must be strings.
    return std::all_of(members.begin(), members.end(),
                       [&object](const QString& key) { return object.value(key).isString(); }) &&
           object.value(QLatin1String("alg")).toString() == algorithm;
}

std::optional<QByteArray> openEnvelope(const QJsonObject& envelope, const QByteArray& key) {
    if (!isEnvelope(envelope))
        return std::nullopt;
    const auto nonce = strictBase64(envelope.value(QLatin1String("iv")).toString());
    const auto tag = strictBase64(envelope.value(QLatin1String("tag")).toString());
    const auto ciphertext = strictBase64(envelope.value(QLatin1String("data")).toString());
    if (!nonce || !tag || !ciphertext)
        return std::nullopt;
    return openSealedBox(key, *nonce, *ciphertext, *tag);
}

std::optional<QByteArray> strictBase64(QStringView text) {
    // With padding, standard Base64 always comes in groups of four characters, so a 6-character
    // text is refused before any decoding.
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Up to two trailing '=' are set aside; every other character must be one of the 64 letters,
    // so a '=' in the middle, white space or '-' fails here.
    const QStringView letters = text.size() >= 2 && text.endsWith(u"==") ? text.chopped(2)
                                : text.endsWith(u'=')                    ? text.chopped(1)
                                                                         : text;
    if (!std::all_of(letters.begin(), letters.end(),
                     [](QChar c) { return isBase64Letter(c.unicode()); }))
        return std::nullopt;
    // Qt then decodes the text with AbortOnBase64DecodingErrors as a second check on the form.
    auto decoded = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded.decoded);
}

std::optional<QByteArray> openSealedBox(const QByteArray& key, const QByteArray& nonce,
                                        const QByteArray& ciphertext, const QByteArray& tag) {
    // OpenSSL takes int lengths, so these bounds make the int casts below exact; an empty nonce is
    // refused before it reaches the cipher.
    if (key.size() != keySize || tag.size() != tagSize || nonce.isEmpty() ||
        nonce.size() > INT_MAX || ciphertext.size() > INT_MAX)
        return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        return std::nullopt;
    EVP_CIPHER_CTX* const cipher = context.get();
    // The cipher is chosen first, then the nonce length, and only then are key and nonce set,
    // because the IV length has to be fixed before the IV is given.
    if (EVP_DecryptInit_ex(cipher, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_IVLEN, int(nonce.size()), nullptr) != 1 ||
        EVP_DecryptInit_ex(cipher, nullptr, nullptr, bytes(key), bytes(nonce)) != 1)
        return std::nullopt;

    QByteArray plaintext(ciphertext.size(), Qt::Uninitialized);
    int written = 0;
    // With an empty ciphertext the update is skipped and written stays 0, yet the tag is still
    // checked below, so even an empty plaintext needs a valid tag.
    if (!ciphertext.isEmpty() &&
        EVP_DecryptUpdate(cipher, reinterpret_cast<unsigned char*>(plaintext.data()), &written,
                          bytes(ciphertext), int(ciphertext.size())) != 1)
        return std::nullopt;
    // A copy, because EVP_CIPHER_CTX_ctrl takes a non-const pointer.
    QByteArray expectedTag = tag;
    int finalBytes = 0;
    // The expected tag must be set before DecryptFinal, which compares it; on a mismatch Final
    // fails and the decrypted bytes are dropped with plaintext.
    if (EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, int(tagSize), expectedTag.data()) != 1 ||
        EVP_DecryptFinal_ex(cipher, reinterpret_cast<unsigned char*>(plaintext.data()) + written,
                            &finalBytes) != 1)
        return std::nullopt;
    // GCM yields no bytes at Final, so the result has the ciphertext's length.
    plaintext.truncate(written + finalBytes);
    return plaintext;
}

} // namespace kavo
