#pragma once

#include <QString>

namespace kavo::test {

// A certificate and its private key, made with OpenSSL, as PEM files for kavo-panel --tls.
struct TestCertificate {
    QString certificatePath;
    QString keyPath;
};

// A self-signed certificate for 127.0.0.1 (name and address), valid from `notBeforeSeconds` to
// `notAfterSeconds` from now (negative: in the past), with its files in `directory`.
TestCertificate makeSelfSignedCertificate(const QString& directory, long notBeforeSeconds,
                                          long notAfterSeconds);

} // namespace kavo::test
