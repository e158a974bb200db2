/*
 * Serves HTTP or HTTPS on the loopback address, with answers from a handler that can also be cut
 * into pieces, delayed, stalled or tunnelled. One background thread runs the handler and the
 * completion callbacks; the mutex guards only the request records and the connection count, which
 * callers read from outside. A connection goes through start, readHead, onHead, onRequest,
 * writePiece and finish, then reads again, stalls, tunnels or closes. Each pending operation holds
 * a shared pointer to its connection, so a connection with nothing pending and not held disappears
 * and its socket closes.
 */
#include "orderserver/LoopbackServer.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>

#include <array>
#include <list>
#include <mutex>
#include <sstream>
#include <thread>

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;
using boost::system::error_code;

namespace KTV
{
namespace orderserver
{

// Names are compared without case and the first match wins. An absent header gives the same empty
// string as an empty one; hasHeader tells them apart.
std::string RecordedRequest::header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
        if (boost::algorithm::iequals(key, name))
            return value;
    return std::string();
}

bool RecordedRequest::hasHeader(const std::string& name) const
{
    for (const auto& entry : headers)
        if (boost::algorithm::iequals(entry.first, name))
            return true;
    return false;
}

// The bytes go out unchanged as a single piece, so they need not be valid HTTP.
Answer Answer::raw(std::string bytes)
{
    Answer answer;
    answer.pieces.push_back(std::move(bytes));
    return answer;
}

// Header lines are passed without their line ends, which are added here. Without a length, a
// client can find the end of the body only by the connection closing.
Answer Answer::http(const std::string& statusLine, const std::vector<std::string>& headers,
                    const std::string& body, bool withLength)
{
    std::string text = "HTTP/1.1 " + statusLine + "\r\n";
    for (const std::string& line : headers)
        text += line + "\r\n";
    if (withLength)
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    text += "\r\n" + body;
    return raw(std::move(text));
}

struct LoopbackServer::Impl
{
    struct Connection;

    Impl(Handler handler, std::optional<TlsIdentity> tls, bool ipv6)
        : handler(std::move(handler)), acceptor(io), work(asio::make_work_guard(io)), tls(tls.has_value()),
          ipv6(ipv6)
    {
        // In this constructor tls is the optional parameter, which hides the bool member of the
        // same name.
        if (tls)
        {
            tlsContext = std::make_unique<ssl::context>(ssl::context::tls_server);
            // These calls throw when a file cannot be loaded, so construction fails before a port
            // is opened.
            tlsContext->use_certificate_chain_file(tls->certificateFile);
            tlsContext->use_private_key_file(tls->keyFile, ssl::context::pem);
        }
        // Port 0 lets the system pick a free port, which is read back after the bind.
        const tcp::endpoint endpoint(ipv6 ? asio::ip::address(asio::ip::address_v6::loopback())
                                          : asio::ip::address(asio::ip::address_v4::loopback()),
                                     0);
        acceptor.open(endpoint.protocol());
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        acceptor.listen();
        port = acceptor.local_endpoint().port();
        accept();
        // Started last, as it uses the members set above. The socket is already listening by then,
        // so a client may connect as soon as the constructor returns.
        thread = std::thread([this] { io.run(); });
    }

    ~Impl();

    void accept();
    void record(const RecordedRequest& request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        recorded.push_back(request);
    }

    Handler handler;
    // Declared before the acceptor and the work guard, which are built from it.
    asio::io_context io;
    tcp::acceptor acceptor;
    // Keeps io.run() from returning while no operation is pending.
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::unique_ptr<ssl::context> tlsContext;
    bool tls = false;
    bool ipv6 = false;
    std::uint16_t port = 0;
    std::thread thread;
    mutable std::mutex mutex;
    std::vector<RecordedRequest> recorded;
    std::size_t accepted = 0;
    // Weak, so that the list lets finished connections go. After construction this list and held
    // are touched only on the server's thread and need no lock.
    std::list<std::weak_ptr<Connection>> connections;
    // Strong, as a stalled connection has no pending operation to keep it alive.
    std::vector<std::shared_ptr<Connection>> held;
};

struct LoopbackServer::Impl::Connection : std::enable_shared_from_this<Connection>
{
    Connection(Impl& server, tcp::socket socket, std::size_t index)
        : server(server), socket(std::move(socket)), upstream(server.io), timer(server.io), index(index)
    {
        request.connection = index;
        // Wraps the member, not the parameter of the same name, which has been moved from.
        if (server.tlsContext)
            tls = std::make_unique<ssl::stream<tcp::socket&>>(this->socket, *server.tlsContext);
    }

    // The TLS stream and the plain socket are different types, so the function is a generic lambda
    // compiled for both. It is called before this returns, so it may capture the caller's locals
    // by reference.
    template <class Function> void withStream(Function function)
    {
        if (tls)
            function(*tls);
        else
            function(socket);
    }

    void start()
    {
        // shared_from_this needs an existing shared owner, which is why this is not done in the
        // constructor.
        auto self = shared_from_this();
        // After a failed handshake nothing more is started, so the last owner goes and the socket
        // closes. Failed reads and writes end a connection the same way.
        if (tls)
            tls->async_handshake(ssl::stream_base::server,
                                 [self](error_code error)
                                 {
                                     if (!error)
                                         self->readHead();
                                 });
        else
            readHead();
    }

    void readHead()
    {
        auto self = shared_from_this();
        withStream(
            [&](auto& stream)
            {
                asio::async_read_until(stream, buffer, "\r\n\r\n",
                                       [self](error_code error, std::size_t length)
                                       {
                                           if (!error)
                                               self->onHead(length);
                                       });
            });
    }

    void onHead(std::size_t length)
    {
        // length reaches just past the blank line, but the read may have brought more. Only the
        // head is consumed; the start of a body stays in the buffer.
        const std::string head(asio::buffers_begin(buffer.data()),
                               asio::buffers_begin(buffer.data()) + length);
        buffer.consume(length);
        request.raw = head;
        std::istringstream lines(head);
        std::string line;
        std::getline(lines, line);
        std::istringstream requestLine(line);
        // Reads the method and target by blanks; the protocol version is left unread.
        requestLine >> request.method >> request.target;
        // Stays 0 without a Content-Length header, and the body is then taken as empty.
        std::size_t contentLength = 0;
        while (std::getline(lines, line) && line != "\r" && !line.empty())
        {
            // Only the first colon separates, so "Host: a:80" keeps its port. The trim below also
            // removes the carriage return that getline leaves.
            const std::size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
            boost::algorithm::trim(value);
            if (boost::algorithm::iequals(name, "Content-Length"))
                contentLength = std::stoull(value);
            request.headers.emplace_back(std::move(name), std::move(value));
        }
        const std::size_t buffered = buffer.size();
        // Part or all of the body may have come with the head: of 100 bytes with 20 buffered,
        // exactly 80 are still read. This test also keeps that subtraction from wrapping around.
        if (buffered >= contentLength)
            return onRequest(contentLength);
        auto self = shared_from_this();
        withStream(
            [&](auto& stream)
            {
                asio::async_read(stream, buffer, asio::transfer_exactly(contentLength - buffered),
                                 [self, contentLength](error_code error, std::size_t)
                                 {
                                     if (!error)
                                         self->onRequest(contentLength);
                                 });
            });
    }

    void onRequest(std::size_t contentLength)
    {
        request.body.assign(asio::buffers_begin(buffer.data()),
                            asio::buffers_begin(buffer.data()) + contentLength);
        // Removes this body only; bytes of a following request stay for the next readHead.
        buffer.consume(contentLength);
        request.raw += request.body;
        // Recorded before the answer is made, so a client that has its answer finds the request in
        // requests().
        server.record(request);
        // Kept in a member because the asynchronous writes point into its pieces. The handler runs
        // on the server's only thread, so while it blocks every connection waits.
        answer = server.handler(request);
        writePiece(0);
    }

    void writePiece(std::size_t index)
    {
        // An answer without pieces comes straight here and sends nothing. Note that index counts
        // pieces here and hides the member that numbers the connection.
        if (index >= answer.pieces.size())
            return finish();
        auto self = shared_from_this();
        withStream(
            [&](auto& stream)
            {
                asio::async_write(stream, asio::buffer(answer.pieces[index]),
                                  [self, index](error_code error, std::size_t)
                                  {
                                      if (error)
                                          return;
                                      // Pauses only between pieces: three pieces with 50 ms make
                                      // two pauses, 100 ms in all.
                                      if (self->answer.pauseMs > 0 && index + 1 < self->answer.pieces.size())
                                      {
                                          self->timer.expires_after(
                                              std::chrono::milliseconds(self->answer.pauseMs));
                                          // The error is not looked at: a cancelled timer leads to
                                          // the next write as well, which then meets the closed
                                          // socket.
                                          self->timer.async_wait([self, index](error_code)
                                                                 { self->writePiece(index + 1); });
                                      }
                                      else
                                          self->writePiece(index + 1);
                                  });
            });
    }

    void finish()
    {
        if (answer.stall)
        {
            // The client sees an open connection on which nothing more arrives. Without this owner
            // the connection would be destroyed on return and its socket closed.
            server.held.push_back(shared_from_this());
            return;
        }
        if (answer.tunnelToPort)
        {
            auto self = shared_from_this();
            const tcp::endpoint target(asio::ip::address_v4::loopback(), *answer.tunnelToPort);
            upstream.async_connect(target,
                                   [self](error_code error)
                                   {
                                       if (error)
                                           return self->closeAll();
                                       // Bytes that came with the CONNECT head go on first.
                                       std::string early(asio::buffers_begin(self->buffer.data()),
                                                         asio::buffers_end(self->buffer.data()));
                                       self->buffer.consume(self->buffer.size());
                                       if (!early.empty())
                                           asio::write(self->upstream, asio::buffer(early), error);
                                       // Both directions run at the same time, so each has its own
                                       // array.
                                       self->pump(self->socket, self->upstream, self->down);
                                       self->pump(self->upstream, self->socket, self->up);
                                   });
            return;
        }
        // A client that asks for "Connection: close" overrides keepOpen.
        if (answer.keepOpen && !boost::algorithm::iequals(request.header("Connection"), "close"))
        {
            // A fresh record keeps the old headers out of the next request; it loses the
            // connection's number, which is set again.
            request = RecordedRequest();
            request.connection = index;
            return readHead();
        }
        if (tls && !answer.skipCloseNotify)
        {
            auto self = shared_from_this();
            // Sends the TLS closing message before the socket goes, so the client can tell a
            // finished stream from a cut one. The sockets are closed whether or not this succeeds.
            tls->async_shutdown([self](error_code) { self->closeAll(); });
            return;
        }
        closeAll();
    }

    // Reads what is there, writes all of it and only then reads again, so the array is never
    // overwritten while it is being sent. The references are to members of this connection, which
    // self keeps alive. The end of a stream counts as an error too, so either side's closing ends
    // both directions.
    void pump(tcp::socket& from, tcp::socket& to, std::array<char, 65536>& space)
    {
        auto self = shared_from_this();
        from.async_read_some(asio::buffer(space),
                             [self, &from, &to, &space](error_code error, std::size_t n)
                             {
                                 if (error)
                                     return self->closeAll();
                                 asio::async_write(to, asio::buffer(space.data(), n),
                                                   [self, &from, &to, &space](error_code error, std::size_t)
                                                   {
                                                       if (error)
                                                           return self->closeAll();
                                                       self->pump(from, to, space);
                                                   });
                             });
    }

    void closeAll()
    {
        // This can run more than once, from either pump or from the server's destructor; the error
        // code takes up the failures on sockets that are already closed.
        error_code ignored;
        timer.cancel();
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
        upstream.close(ignored);
    }

    Impl& server;
    tcp::socket socket;
    tcp::socket upstream;
    asio::steady_timer timer;
    const std::size_t index;
    std::unique_ptr<ssl::stream<tcp::socket&>> tls;
    asio::streambuf buffer;
    RecordedRequest request;
    Answer answer;
    std::array<char, 65536> up{};
    std::array<char, 65536> down{};
};

LoopbackServer::Impl::~Impl()
{
    // Posted, so that the sockets are touched only on the thread that uses them. Closing them
    // makes pending operations finish with an error and release their connections. The captured
    // this stays valid because the destructor waits in join below.
    asio::post(io,
               [this]
               {
                   error_code ignored;
                   acceptor.close(ignored);
                   for (auto& weak : connections)
                       if (auto connection = weak.lock())
                           connection->closeAll();
                   held.clear();
               });
    // Comes after the post: with the guard gone first, io.run() could return before the closing
    // had been queued. Once the last operation is done, run returns and join succeeds.
    work.reset();
    thread.join();
}

void LoopbackServer::Impl::accept()
{
    acceptor.async_accept(
        [this](error_code error, tcp::socket socket)
        {
            // Closing the acceptor arrives here as an error; no new accept is started, which lets
            // io.run() come to an end.
            if (error)
                return;
            std::size_t index = 0;
            {
                std::lock_guard<std::mutex> lock(mutex);
                index = accepted++;
            }
            auto connection = std::make_shared<Connection>(*this, std::move(socket), index);
            // Drops the entries of finished connections, or the list would grow with every one
            // accepted.
            connections.remove_if([](const std::weak_ptr<Connection>& weak) { return weak.expired(); });
            connections.push_back(connection);
            connection->start();
            // One accept is pending at a time, so the next is set up here.
            accept();
        });
}

LoopbackServer::LoopbackServer(Handler handler, std::optional<TlsIdentity> tls, bool ipv6)
    : m_impl(std::make_unique<Impl>(std::move(handler), std::move(tls), ipv6))
{
}

LoopbackServer::LoopbackServer(std::vector<Answer> answers, std::optional<TlsIdentity> tls)
    : LoopbackServer(
          [answers = std::move(answers), next = std::size_t(0)](const RecordedRequest&) mutable
          {
              // The last answer repeats: with A and B, the requests get A, B, B and so on, counted
              // over all connections. The list must not be empty, as at() then throws. The counter
              // needs no lock because the handler runs on one thread.
              const Answer& answer = answers.at(std::min(next, answers.size() - 1));
              ++next;
              return answer;
          },
          std::move(tls))
{
}

// Defined here because destroying the unique_ptr needs the complete Impl.
LoopbackServer::~LoopbackServer() = default;

std::uint16_t LoopbackServer::port() const
{
    // Set before the server's thread starts and not changed after, so it is read without the lock.
    return m_impl->port;
}

std::string LoopbackServer::url(const std::string& path) const
{
    // An IPv6 address needs brackets in a URL to keep its colons apart from the port. The path is
    // appended as given, so it should bring its own leading slash.
    return std::string(m_impl->tls ? "https" : "http") + "://" + (m_impl->ipv6 ? "[::1]" : "127.0.0.1") +
           ":" + std::to_string(m_impl->port) + path;
}

std::vector<RecordedRequest> LoopbackServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // A copy made under the lock; requests that arrive later do not appear in it.
    return m_impl->recorded;
}

std::size_t LoopbackServer::requestCount() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->recorded.size();
}

std::size_t LoopbackServer::connectionCount() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Counts accepted connections, including those that fail the TLS handshake or send no request.
    return m_impl->accepted;
}

} // namespace orderserver
} // namespace KTV
