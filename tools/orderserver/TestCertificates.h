#pragma once
// Certificates made at test time with the OpenSSL API: a CA and a server certificate it signs.

#include "orderserver/LoopbackServer.h"

#include <string>
#include <vector>

namespace KTV
{
namespace orderserver
{

struct TestCertificates
{
    std::string caFile; // PEM of the CA certificate, the one to trust
    TlsIdentity server; // server certificate and key, signed by the CA
};

// Writes the files into folder. The server certificate names dnsNames and ipAddresses (text form)
// as subject alternative names; valid from an hour ago for a day. Throws std::runtime_error.
TestCertificates makeTestCertificates(const std::string& folder, const std::vector<std::string>& dnsNames,
                                      const std::vector<std::string>& ipAddresses);

} // namespace orderserver
} // namespace KTV
