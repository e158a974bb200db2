#pragma once
// The open end of an HTTP connection, shared by HttpRequest and HttpConnection. Included by the
// sources of net/http only: it brings Boost.Asio and OpenSSL.

#include "http/HttpConnection.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>

#include <memory>
#include <string>

namespace KTV
{
namespace detail
{

// A socket, the TLS stream over it for "https" with the context that verified the peer, and where
// the connection leads ("scheme://host:port" and the proxy; empty while it is closed).
struct HttpLink
{
    explicit HttpLink(boost::asio::io_context& io) : socket(io) {}
    ~HttpLink() { close(); }
    HttpLink(const HttpLink&) = delete;
    HttpLink& operator=(const HttpLink&) = delete;

    void close()
    {
        tls.reset();
        tlsContext.reset();
        boost::system::error_code ignored;
        socket.close(ignored);
        destination.clear();
    }
    bool isOpen() const { return !destination.empty() && socket.is_open(); }

    boost::asio::ip::tcp::socket socket;
    std::shared_ptr<boost::asio::ssl::context> tlsContext;
    std::unique_ptr<boost::asio::ssl::stream<boost::asio::ip::tcp::socket&>> tls;
    std::string destination;
};

} // namespace detail

struct HttpConnection::Impl
{
    boost::asio::io_context io;
    detail::HttpLink link{io};
};

} // namespace KTV
