/*
 * Builds a throwaway CA and a server certificate signed by it, then writes both certificates and
 * the server's private key as PEM files. Each certificate goes through the same order: fields and
 * public key first, then extensions, then the signature, which covers all that came before. A
 * failed check throws, and the smart pointers release the keys and certificates made so far. The
 * CA's private key is never written, so nothing more can be signed with it after the call returns.
 */
#include "orderserver/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace KTV
{
namespace orderserver
{
namespace
{

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

void check(bool ok, const char* step)
{
    if (!ok)
        throw std::runtime_error(std::string("makeTestCertificates: ") + step);
}

KeyPtr makeKey()
{
    KeyPtr key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    check(key != nullptr, "key");
    return key;
}

void addExtension(X509* certificate, X509* issuer, int nid, const std::string& value)
{
    // The context tells OpenSSL which certificates to read when a value is computed, as "hash" is
    // from the subject's public key; that key must already be set.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    check(extension != nullptr, "extension");
    X509_add_ext(certificate, extension, -1);
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

CertPtr makeCertificate(EVP_PKEY* key, const std::string& commonName, long serial, X509* issuer)
{
    CertPtr certificate(X509_new(), &X509_free);
    check(certificate != nullptr, "certificate");
    X509* cert = certificate.get();
    // Versions count from zero: 2 means X.509 v3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    // This points into the certificate, so the entry added below changes its subject directly.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    // A null issuer makes the certificate name itself as issuer, as a root does.
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    return certificate;
}

void writePem(const std::string& path, X509* certificate, EVP_PKEY* key)
{
    FILE* file = std::fopen(path.c_str(), "w");
    check(file != nullptr, "file");
    // A non-null certificate is written and key ignored; otherwise the key is written without
    // encryption.
    const bool ok = certificate ? PEM_write_X509(file, certificate) == 1
                                : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    // Close before checking, since check may throw.
    std::fclose(file);
    check(ok, "PEM");
}

} // namespace

TestCertificates makeTestCertificates(const std::string& folder, const std::vector<std::string>& dnsNames,
                                      const std::vector<std::string>& ipAddresses)
{
    KeyPtr caKey = makeKey();
    CertPtr ca = makeCertificate(caKey.get(), "Loopback Test CA", 1, nullptr);
    addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    check(X509_sign(ca.get(), caKey.get(), EVP_sha256()) > 0, "CA signature");

    KeyPtr serverKey = makeKey();
    const std::string commonName = dnsNames.empty() ? "loopback" : dnsNames.front();
    CertPtr server = makeCertificate(serverKey.get(), commonName, 2, ca.get());
    std::string names;
    for (const std::string& dns : dnsNames)
        names += (names.empty() ? "DNS:" : ",DNS:") + dns;
    for (const std::string& ip : ipAddresses)
        names += (names.empty() ? "IP:" : ",IP:") + ip;
    addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    if (!names.empty())
        addExtension(server.get(), ca.get(), NID_subject_alt_name, names);
    // Signed with the CA's key, not the server's own, so that it verifies against ca.pem.
    check(X509_sign(server.get(), caKey.get(), EVP_sha256()) > 0, "server signature");

    TestCertificates files;
    files.caFile = folder + "/ca.pem";
    files.server.certificateFile = folder + "/server.pem";
    files.server.keyFile = folder + "/server-key.pem";
    // The folder must already exist; files of the same names are overwritten.
    writePem(files.caFile, ca.get(), nullptr);
    writePem(files.server.certificateFile, server.get(), nullptr);
    writePem(files.server.keyFile, nullptr, serverKey.get());
    return files;
}

} // namespace orderserver
} // namespace KTV
