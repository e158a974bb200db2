#pragma once
// One HTTP/1.1 connection kept open between the requests its owner sends through it
// (HttpRequest::send(HttpConnection&)). A GET reuses it when it is open to the same scheme, host,
// port and proxy (and, for TLS, was verified under the current trust settings); anything else opens
// a fresh one first. It closes on any failure, when the answer asks to ("Connection: close", HTTP/1.0
// without keep-alive, a body that runs to the close), and when the owner closes or destroys it.
// Used by one thread at a time.

#include <memory>

namespace KTV
{

class HttpConnection
{
public:
    HttpConnection();
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Closes the connection; the next request opens a new one.
    void close();
    bool isOpen() const;

private:
    friend class HttpRequest;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KTV
