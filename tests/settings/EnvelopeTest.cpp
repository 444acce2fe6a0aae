/*
 * Tests the sealed-box layer of the remote configuration. openSealedBox is checked against
 * published AES-256-GCM vectors, strictBase64 against a table, and envelopes as served by a local
 * panel process. Each vector must open to its plaintext and fail after any one-bit change or a
 * wrong length. It must open again when wrapped by hand as a JSON envelope with base64 members.
 * The panel tests wrap one document in one or more layers and require decodeRemoteConfig with the
 * test key to match the clear document.
 */
#include "QtPrinters.h"
#include "SettingsTestSupport.h"
#include "settings/ConfigDocument.h"
#include "settings/ConfigEnvelope.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace kavo {
namespace {

using namespace test;

// AES-256 cases without additional data from the GCM specification (McGrew and Viega),
// test cases 13 to 15.
struct GcmVector {
    const char* label;
    const char* key;
    const char* nonce;
    const char* plaintext;
    const char* ciphertext;
    const char* tag;
};

const GcmVector gcmVectors[] = {
    {"case 13, empty message", "0000000000000000000000000000000000000000000000000000000000000000",
     "000000000000000000000000", "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
    {"case 14, one block", "0000000000000000000000000000000000000000000000000000000000000000",
     "000000000000000000000000", "00000000000000000000000000000000",
     "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
    {"case 15, four blocks", "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308",
     "cafebabefacedbaddecaf888",
     "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
     "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255",
     "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
     "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad",
     "b094dac5d93471bdec1a502270e3cc6c"},
};

void PrintTo(const GcmVector& v, std::ostream* out) {
    *out << v.label;
}

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Toggles the lowest bit of one byte. The argument is taken by value, so the caller's bytes stay
// intact.
QByteArray flipped(QByteArray bytes, qsizetype index) {
    bytes[index] = char(bytes[index] ^ 0x01);
    return bytes;
}

class PublishedVectors : public ::testing::TestWithParam<GcmVector> {};

TEST_P(PublishedVectors, OpenAndRefuseAnyAlteration) {
    const GcmVector& v = GetParam();
    const QByteArray key = hex(v.key), nonce = hex(v.nonce), tag = hex(v.tag);
    const QByteArray ciphertext = hex(v.ciphertext);
    EXPECT_EQ(openSealedBox(key, nonce, ciphertext, tag), hex(v.plaintext));

    // Flipping the first and last tag bytes, the last key byte, the last nonce byte and the last
    // ciphertext byte touches every input. Cutting the tag to 12 bytes or the key to 16, or
    // passing no nonce, must fail as well.
    EXPECT_FALSE(openSealedBox(key, nonce, ciphertext, flipped(tag, 0)));
    EXPECT_FALSE(openSealedBox(key, nonce, ciphertext, flipped(tag, 15)));
    EXPECT_FALSE(openSealedBox(flipped(key, 31), nonce, ciphertext, tag));
    EXPECT_FALSE(openSealedBox(key, flipped(nonce, 11), ciphertext, tag));
    // The empty-message vector has no ciphertext byte to flip.
    if (!ciphertext.isEmpty()) {
        EXPECT_FALSE(openSealedBox(key, nonce, flipped(ciphertext, ciphertext.size() - 1), tag));
    }
    EXPECT_FALSE(openSealedBox(key, nonce, ciphertext, tag.first(12)));
    EXPECT_FALSE(openSealedBox(key.first(16), nonce, ciphertext, tag));
    EXPECT_FALSE(openSealedBox(key, QByteArray(), ciphertext, tag));

    // The same vector as an envelope in the document's own form.
    const QJsonObject envelope{{"alg", "AES-256-GCM"},
                               {"iv", QString::fromLatin1(nonce.toBase64())},
                               {"tag", QString::fromLatin1(tag.toBase64())},
                               {"data", QString::fromLatin1(ciphertext.toBase64())}};
    // Asserted so that openEnvelope below is known to be reading this object as an envelope and
    // not as a plain document.
    ASSERT_TRUE(isEnvelope(envelope));
    EXPECT_EQ(openEnvelope(envelope, key), hex(v.plaintext));
}

INSTANTIATE_TEST_SUITE_P(Gcm, PublishedVectors, ::testing::ValuesIn(gcmVectors));

TEST(Envelope, Base64MustBeStrict) {
    struct Case {
        const char* text;
        std::optional<QByteArray> bytes;
    };
    // Only padded base64 of the standard alphabet is accepted. Missing or extra padding,
    // whitespace, line breaks, padding in mid-text, the URL-safe alphabet and non-Latin characters
    // are refused, while empty text decodes to no bytes.
    const Case cases[] = {
        {"", QByteArray()},
        {"QUJD", "ABC"},
        {"QUI=", "AB"},
        {"QQ==", "A"},
        {"QUI", std::nullopt},
        {"QQ", std::nullopt},
        {"QU I=", std::nullopt},
        {"QUI=\n", std::nullopt},
        {"QUJD\r\nQUJD", std::nullopt},
        {"QUI==", std::nullopt},
        {"====", std::nullopt},
        {"Q===", std::nullopt},
        {"QUI=QUI=", std::nullopt},
        {"-_-_", std::nullopt},
        {"QUJ\u00c9", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strictBase64(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

// Envelopes made by kavo-panel, fetched over HTTP.
const QByteArray document = R"({"app":{"enabled":false,"message":"صيانة"},
    "servers":[{"host":"http://a.example","user":"ali"}]})";

// Fetches the panel's /index.php. On failure the test is marked failed and an empty object is
// returned, so the caller goes on.
QJsonObject servedEnvelope(const PanelProcess& panel) {
    const auto body = fetchBody(pageURL(panel, "/index.php"));
    EXPECT_TRUE(body);
    return QJsonDocument::fromJson(body.value_or("{}")).object();
}

QByteArray json(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

TEST(PanelEnvelopes, OpenToTheDocumentAtAnyDepth) {
    // Decoding the clear document with an empty key gives the reference configuration that every
    // envelope depth must reproduce.
    const auto clear = decodeRemoteConfig(document, {});
    ASSERT_TRUE(clear);
    EXPECT_FALSE(clear->app.enabled);
    for (const int layers : {1, 3}) {
        const PanelProcess panel = configPanel(document, layers);
        ASSERT_TRUE(panel.isRunning());
        const QJsonObject envelope = servedEnvelope(panel);
        EXPECT_TRUE(isEnvelope(envelope));
        EXPECT_EQ(decodeRemoteConfig(json(envelope), testKey()), clear) << layers << " layers";
        // A one-bit change in the key must make the whole decode fail rather than fall back to
        // defaults.
        EXPECT_FALSE(decodeRemoteConfig(json(envelope), flipped(testKey(), 0)));
    }
}

TEST(PanelEnvelopes, AlteredEnvelopesGiveNoConfiguration) {
    const PanelProcess panel = configPanel(document, 1);
    ASSERT_TRUE(panel.isRunning());
    const QJsonObject envelope = servedEnvelope(panel);
    ASSERT_TRUE(decodeRemoteConfig(json(envelope), testKey()));

    // Applies change to one member's text on a copy and serializes the result compactly, leaving
    // the original envelope for the next case.
    const auto altered = [&envelope](const char* member, auto change) {
        QJsonObject copy = envelope;
        copy[member] = change(copy[member].toString());
        return json(copy);
    };
    // Decodes the base64, flips a bit in byte 3 and encodes it again, so the member stays valid
    // base64 but its bytes differ. On data it alters the ciphertext.
    const auto tamperedTag = [](const QString& text) {
        return QString::fromLatin1(flipped(QByteArray::fromBase64(text.toLatin1()), 3).toBase64());
    };
    EXPECT_FALSE(decodeRemoteConfig(altered("tag", tamperedTag), testKey()));
    EXPECT_FALSE(decodeRemoteConfig(altered("data", tamperedTag), testKey()));
    // A line break inside data fails strict base64, as does removing the tag's padding; an empty
    // iv cannot open at all.
    EXPECT_FALSE(decodeRemoteConfig(
        altered("data", [](const QString& text) { return text.left(8) + "\n" + text.mid(8); }),
        testKey()));
    EXPECT_FALSE(decodeRemoteConfig(altered("tag", [](QString text) { return text.remove(u'='); }),
                                    testKey()));
    EXPECT_FALSE(
        decodeRemoteConfig(altered("iv", [](const QString&) { return QString(); }), testKey()));
    // Written in lower case the algorithm is not an envelope's: a configuration of defaults.
    EXPECT_EQ(decodeRemoteConfig(altered("alg", [](const QString& text) { return text.toLower(); }),
                                 testKey()),
              RemoteConfig());
}

} // namespace
} // namespace kavo
