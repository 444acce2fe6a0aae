/*
 * Builds a throwaway self-signed certificate with OpenSSL and writes it and its key as PEM files.
 * The unique_ptr aliases hand each OpenSSL object to its matching free function through Deleter,
 * so every return path releases it. makeSelfSignedCertificate generates the key, then fills in and
 * signs the certificate. pemOf renders each object into a memory BIO through a callback and copies
 * the bytes out, and writeFile stores them, failing the current test if the file cannot be opened.
 */
#include "TestCertificate.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace kavo::test {
namespace {

// The free function is a non-type template parameter, so the deleter holds no state and each
// unique_ptr stays the size of a pointer.
template <auto free>
struct Deleter {
    template <typename T>
    void operator()(T* pointer) const {
        free(pointer);
    }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO_free_all>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;

// The callback reports success as true. An empty array comes back if the BIO cannot be made or the
// write fails, and writeFile then writes an empty file.
QByteArray pemOf(bool (*write)(BIO*, void*), void* object) {
    const Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || !write(bio.get(), object))
        return {};
    char* data = nullptr;
    // The BIO keeps ownership of `data`, so the bytes are copied into the QByteArray before the
    // Bio is freed on return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, qsizetype(size));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT_TRUE in a void helper returns only from this helper, so the caller carries on after a
    // failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

} // namespace

TestCertificate makeSelfSignedCertificate(const QString& directory, long notBeforeSeconds,
                                          long notAfterSeconds) {
    const Key key(EVP_RSA_gen(2048));
    const Certificate certificate(X509_new());
    // EXPECT records the failure without leaving the function, and the next line returns empty
    // paths.
    EXPECT_TRUE(key && certificate);
    if (!key || !certificate)
        return {};
    X509* x = certificate.get();
    // The value 2 means X.509 version 3, which is what allows the subject alternative name
    // extension added below.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Each bound is set to now plus the given seconds, so a negative notAfterSeconds gives a
    // certificate that has already expired.
    X509_gmtime_adj(X509_getm_notBefore(x), notBeforeSeconds);
    X509_gmtime_adj(X509_getm_notAfter(x), notAfterSeconds);
    X509_set_pubkey(x, key.get());
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equals subject, and the certificate is signed with its own key below, which makes it
    // self-signed.
    X509_set_issuer_name(x, name);
    const Extension alternativeName(
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1"));
    X509_add_ext(x, alternativeName.get(), -1);
    EXPECT_GT(X509_sign(x, key.get(), EVP_sha256()), 0);

    // The file names are fixed, so a second call with the same directory overwrites the earlier
    // pair.
    const TestCertificate files{QDir(directory).filePath(QStringLiteral("panel.crt")),
                                QDir(directory).filePath(QStringLiteral("panel.key"))};
    writeFile(
        files.certificatePath,
        pemOf([](BIO* bio,
                 void* object) { return PEM_write_bio_X509(bio, static_cast<X509*>(object)) == 1; },
              x));
    writeFile(files.keyPath,
              pemOf(
                  [](BIO* bio, void* object) {
                      // No cipher and no passphrase are given, so the key is written unencrypted.
                      return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(object), nullptr,
                                                      nullptr, 0, nullptr, nullptr) == 1;
                  },
                  key.get()));
    return files;
}

} // namespace kavo::test
