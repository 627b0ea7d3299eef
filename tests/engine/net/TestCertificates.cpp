// Certificates made with the OpenSSL API, so no stale files outlive a run.
#include "TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace nettest {

namespace {

// Builds a two-level chain of trust in memory and writes it out as PEM. makeCertificates generates
// two P-256 keys, makes a self-signed authority, and only then the server certificate, because
// that one takes its issuer name and signature from the authority. makeCertificate serves both
// roles, choosing the extensions by its authority flag, and returns null when an extension or the
// signature fails. The authority's private key stays in memory and is gone after the call.
struct KeyFree { void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); } };
struct CertFree { void operator()(X509* cert) const { X509_free(cert); } };
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

bool addExtension(X509* cert, X509V3_CTX* context, int nid, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, context, nid, value);
    if (!extension) return false;
    // X509_add_ext stores a copy, so the extension is freed whether or not this worked; -1 appends
    // it at the end.
    bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// Signs with `issuerKey`; a null issuer makes the certificate self-signed.
Cert makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                     bool authority, const std::string& altNames, long serial) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    // The field counts from zero: 2 means X.509 v3, the version that may carry extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starts an hour in the past, so a slightly late clock does not find the certificate not yet
    // valid.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Some extensions are computed from this context: "hash" digests the subject's public key, and
    // "keyid:always" copies the issuer's key identifier. The public key must therefore be set
    // already, and the authority must have been given its own identifier.
    X509V3_set_ctx(&context, issuer ? issuer : cert.get(), cert.get(), nullptr, nullptr, 0);
    bool ok = addExtension(cert.get(), &context, NID_subject_key_identifier, "hash");
    if (authority) {
        ok = ok && addExtension(cert.get(), &context, NID_basic_constraints, "critical,CA:TRUE");
        ok = ok && addExtension(cert.get(), &context, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        ok = ok && addExtension(cert.get(), &context, NID_basic_constraints, "critical,CA:FALSE");
        ok = ok && addExtension(cert.get(), &context, NID_key_usage, "critical,digitalSignature");
        ok = ok && addExtension(cert.get(), &context, NID_ext_key_usage, "serverAuth");
        ok = ok && addExtension(cert.get(), &context, NID_authority_key_identifier, "keyid:always");
        ok = ok && addExtension(cert.get(), &context, NID_subject_alt_name, altNames.c_str());
    }
    // Signing comes last because the signature covers all the fields and extensions set above.
    if (!ok || X509_sign(cert.get(), issuerKey, EVP_sha256()) == 0) return nullptr;
    return cert;
}

bool writeCertificate(const std::string& path, X509* cert) {
    FILE* file = fopen(path.c_str(), "w");
    if (!file) return false;
    bool ok = PEM_write_X509(file, cert) == 1;
    // The file is closed even after a failed write, and the close counts too, since buffered bytes
    // may reach the disk only then.
    return fclose(file) == 0 && ok;
}

bool writeKey(const std::string& path, EVP_PKEY* key) {
    FILE* file = fopen(path.c_str(), "w");
    if (!file) return false;
    // No cipher and no passphrase: the key is written unencrypted.
    bool ok = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return fclose(file) == 0 && ok;
}

}  // namespace

bool makeCertificates(const std::string& folder, const std::string& altNames, CertificateFiles* files) {
    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) return false;
    Cert ca = makeCertificate(caKey.get(), "Test Authority", nullptr, caKey.get(), true, "", 1);
    if (!ca) return false;
    Cert server = makeCertificate(serverKey.get(), "Test Server", ca.get(), caKey.get(), false, altNames, 2);
    if (!server) return false;
    files->sCAFile = folder + "/ca.pem";
    files->sCertFile = folder + "/server.pem";
    files->sKeyFile = folder + "/server.key";
    return writeCertificate(files->sCAFile, ca.get()) && writeCertificate(files->sCertFile, server.get()) &&
           writeKey(files->sKeyFile, serverKey.get());
}

}  // namespace nettest
