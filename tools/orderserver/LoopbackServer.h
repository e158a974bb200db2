#pragma once
// An HTTP server on a free loopback port for tests: every request is recorded byte for byte and
// answered with scripted raw bytes (any status line, headers or none, short bodies, stalls, a tunnel
// to another loopback port after a CONNECT). A connection closes after each answer unless the answer
// keeps it open for the next request. Plain or TLS. Runs on its own thread until destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KTV
{
namespace orderserver
{

struct RecordedRequest
{
    std::string raw;                                          // every byte received: head and body
    std::string method;                                       // first word of the request line
    std::string target;                                       // second word of the request line
    std::vector<std::pair<std::string, std::string>> headers; // names as sent, values trimmed
    std::string body;
    // The accepted connection that carried it, counted from 0.
    std::size_t connection = 0;

    // The value of the first header of that name (any letter case), empty when none.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

struct Answer
{
    // Written in order; pauseMs between two pieces.
    std::vector<std::string> pieces;
    int pauseMs = 0;
    // Send nothing and keep the connection open until the server stops.
    bool stall = false;
    // TLS: close without a close notification.
    bool skipCloseNotify = false;
    // After the pieces, read the next request on the same connection (HTTP/1.1 keep-alive) unless
    // the request asked to close ("Connection: close"). The pieces should then say how long the
    // answer is.
    bool keepOpen = false;
    // After the pieces, relay the connection both ways to this loopback port.
    std::optional<std::uint16_t> tunnelToPort;

    static Answer raw(std::string bytes);
    // "HTTP/1.1 <status line>", the headers, Content-Length of body (unless withLength is false), body.
    static Answer http(const std::string& statusLine, const std::vector<std::string>& headers,
                       const std::string& body, bool withLength = true);
};

struct TlsIdentity
{
    std::string certificateFile; // PEM: the server certificate
    std::string keyFile;         // PEM: its private key
};

class LoopbackServer
{
public:
    using Handler = std::function<Answer(const RecordedRequest&)>;

    // Listens on 127.0.0.1 (or ::1 with ipv6) on a free port.
    explicit LoopbackServer(Handler handler, std::optional<TlsIdentity> tls = std::nullopt,
                            bool ipv6 = false);
    // Answers the scripted answers in turn; after the last one, every request gets the last one again.
    explicit LoopbackServer(std::vector<Answer> answers, std::optional<TlsIdentity> tls = std::nullopt);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t port() const;
    // scheme://127.0.0.1:port + path ("[::1]" for IPv6).
    std::string url(const std::string& path = "") const;
    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // Connections accepted so far.
    std::size_t connectionCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace orderserver
} // namespace KTV
