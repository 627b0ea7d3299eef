// A throw-away certificate authority and server certificates, written as PEM files for one test.
#pragma once

#include <string>

namespace nettest {

struct CertificateFiles {
    std::string sCAFile;        // the authority's certificate, to trust
    std::string sCertFile;      // the server's certificate, signed by the authority
    std::string sKeyFile;       // the server's private key
};

// Makes a fresh authority and a server certificate whose subject-alternative-name extension is
// `altNames` (for example "IP:127.0.0.1,DNS:localhost") in `folder`. False when OpenSSL fails.
bool makeCertificates(const std::string& folder, const std::string& altNames, CertificateFiles* files);

}  // namespace nettest
