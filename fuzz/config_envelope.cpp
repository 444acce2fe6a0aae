// Opening the operator's envelope: the input is the envelope's texts, one a line: "iv", "tag",
// "data" and, when a fourth line is given, "alg" (else "AES-256-GCM"). Strict Base64 and
// AES-256-GCM under the test key.

#include "FuzzSupport.h"
#include "TestKey.h"
#include "settings/ConfigEnvelope.h"

#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> lines = kavo::fuzz::bytesOf(data, size).split('\n');
    const auto line = [&](qsizetype i, const char* fallback) {
        return QString::fromUtf8(i < lines.size() ? lines[i] : QByteArray(fallback));
    };
    const QJsonObject envelope{{QStringLiteral("iv"), line(0, "")},
                               {QStringLiteral("tag"), line(1, "")},
                               {QStringLiteral("data"), line(2, "")},
                               {QStringLiteral("alg"), line(3, "AES-256-GCM")}};
    const auto opened = kavo::openEnvelope(envelope, kavo::fuzz::testKey());
    kavo::fuzz::require(!opened || kavo::isEnvelope(envelope), "only an envelope opens");
    return 0;
}
