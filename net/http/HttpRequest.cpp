/*
 * Sends an HTTP/1.1 request over plain TCP or TLS, directly or through a proxy, and reads the
 * answer into memory or a file. The send variants wrap one attempt in retryShortReads; the attempt
 * runs exchangeOver, which builds the whole request, opens or reuses the link, writes and then
 * calls readAnswer. Asynchronous steps go through Exchange::wait, which turns them into blocking
 * calls with a shared deadline. Sending changes m_timeoutMs and m_keepAlive for its duration, so
 * one request object must not be sent from two threads at once. The TLS context, jitter generator
 * and sleep hook are process-wide and guarded by mutexes.
 */
#include "http/HttpRequest.h"

#include "http/Host.h"
#include "http/HttpAnswer.h"
#include "http/HttpConnection_p.h"
#include "http/HttpDetail.h"
#include "services/Base64.h"
#include "services/Config.h"
#include "services/Logger.h"
#include "services/UrlEncoding.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/system/system_error.hpp>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace asio = boost::asio;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;

namespace KTV
{
namespace
{

// Fallbacks for settings that are absent or not positive; times are in milliseconds.
const int defaultConnectTimeoutMs = 30000;
const int defaultMaxAnswerMiB = 512;
const int defaultReadTimeoutMs = 300000;
// Largest piece read into the body at once.
const std::size_t readChunk = 1 << 20;

Logger& logger()
{
    static Logger instance("morvane.httprequest");
    return instance;
}

// A value of 0 or below counts as not set: a ReadTimeoutMs of 0 yields 300000, not an instant
// timeout. Only a missing item is caught here; other exceptions of Config pass through.
int settingOr(const char* name, int fallback)
{
    try
    {
        const int value = Config::getInt("HttpRequest", name);
        return value > 0 ? value : fallback;
    }
    catch (const ConfigItemNotFound&)
    {
        return fallback;
    }
}

std::string settingText(const char* name)
{
    try
    {
        return Config::getString("HttpRequest", name);
    }
    catch (const ConfigItemNotFound&)
    {
        return std::string();
    }
}

// Retry jitter and sleep.
std::mutex g_retryMutex;
// Callers hold g_retryMutex, because drawing a number changes the engine's state.
std::mt19937& retryGenerator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
// Also guarded by g_retryMutex. While it is empty, retryShortReads puts the thread to sleep for
// real.
std::function<void(double)> g_retrySleep;

// TLS 1.2 or later against the system roots and the optional "HttpRequest"/"CAFile".
std::mutex g_tlsMutex;
// Shared, so that a link keeps the context its stream was built on even after resetTlsContext
// drops this reference.
std::shared_ptr<ssl::context> g_tlsContext;

std::shared_ptr<ssl::context> tlsContext()
{
    std::lock_guard<std::mutex> lock(g_tlsMutex);
    if (!g_tlsContext)
    {
        // Filled completely before it is stored: if the CA file cannot be loaded, the exception
        // leaves g_tlsContext empty and the next call tries again.
        auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
        context->set_options(ssl::context::default_workarounds | ssl::context::no_compression |
                             ssl::context::no_sslv2 | ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                             ssl::context::no_tlsv1_1);
        context->set_default_verify_paths();
        const std::string caFile = settingText("CAFile");
        if (!caFile.empty())
            context->load_verify_file(caFile);
        // An OpenSSL client does not reject an unverified peer by default, so without this line
        // the roots loaded above would have no effect.
        context->set_verify_mode(ssl::verify_peer);
        g_tlsContext = std::move(context);
    }
    return g_tlsContext;
}

bool isAddressLiteral(const Host& host)
{
    return dynamic_cast<const Host::Hostname*>(&host) == nullptr;
}

// The host as the resolver and the certificate check take it: IPv6 without brackets.
std::string bareHost(const Host& host)
{
    std::string text = host.toString();
    // Cuts the first and last character: "[::1]" has 5, so substr(1, 3) gives "::1".
    if (dynamic_cast<const Host::IPv6Address*>(&host))
        text = text.substr(1, text.size() - 2);
    return text;
}

// Most body bytes an answer kept in memory may have: "HttpRequest"/"MaxAnswerMiB" (512).
std::uint64_t defaultBodyLimit()
{
    // Mebibytes to bytes: 512 becomes 536870912. The value is widened before the shift, as 2048 <<
    // 20 would already overflow an int.
    return std::uint64_t(settingOr("MaxAnswerMiB", defaultMaxAnswerMiB)) << 20;
}

// A request on a kept connection found it closed by the peer before any byte of the answer came.
struct StaleConnection
{
};

// Covers the ways a close shows up: an orderly end, a reset, a write to a closed socket, and a TLS
// stream that ends without its close notification.
bool isPeerClose(const error_code& error)
{
    return error == asio::error::eof || error == asio::error::connection_reset ||
           error == asio::error::broken_pipe || error == asio::error::connection_aborted ||
           error == ssl::error::stream_truncated;
}

} // namespace

namespace detail
{

double retryDelaySeconds(int n, double u)
{
    // The wait doubles with n and the draw takes off up to half. For n = 0 it lies between 0.125
    // and 0.25 seconds, for n = 6 between 8 and 16. n must stay below 32 for the shift;
    // retryShortReads passes at most 6.
    return (1.0 - u * 0.5) * double(1u << n) * 0.25;
}

void setRetrySleep(std::function<void(double)> sleep)
{
    std::lock_guard<std::mutex> lock(g_retryMutex);
    g_retrySleep = std::move(sleep);
}

void seedRetryGenerator(std::uint32_t seed)
{
    std::lock_guard<std::mutex> lock(g_retryMutex);
    retryGenerator().seed(seed);
}

double drawRetryJitter()
{
    std::lock_guard<std::mutex> lock(g_retryMutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(retryGenerator());
}

void resetTlsContext()
{
    std::lock_guard<std::mutex> lock(g_tlsMutex);
    // Open links are not cut, as they hold their own reference. A kept one no longer matches the
    // context built next, so exchangeOver replaces it before its next TLS request.
    g_tlsContext.reset();
}

} // namespace detail

void checkHeaderText(const std::string& text, const char* what)
{
    // The length 3 is needed: without it the string would end at the NUL and only CR and LF would
    // be searched for.
    if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        throw std::invalid_argument(std::string("HttpRequest: ") + what + " holds a line break or NUL");
}

// Exceptions must be copyable and a unique_ptr is not, so the response sits behind a shared_ptr
// that the copies of the exception share.
HttpRequest::ShortReadException::ShortReadException(std::size_t expected, std::size_t received,
                                                    std::unique_ptr<HttpResponse> response)
    : HttpRequestException("Not enough data received: Expected " + std::to_string(expected) +
                           " bytes, but received " + std::to_string(received) + " bytes"),
      m_response(std::make_shared<std::unique_ptr<HttpResponse>>(std::move(response)))
{
}

std::unique_ptr<HttpResponse> HttpRequest::ShortReadException::takeResponse() const
{
    // Empties the slot shared by the copies, so a second call returns null. It can be const
    // because only the pointee changes.
    return std::move(*m_response);
}

// One exchange over a link with its time limit; every step runs asynchronously until done or the
// deadline.
struct HttpRequest::Exchange
{
    Exchange(asio::io_context& context, detail::HttpLink& link)
        : io(context), resolver(context), link(link), socket(link.socket)
    {
    }

    // Starts one operation and runs the context until its handler has stored a result or the
    // deadline passes. An error of the operation is returned for the caller to judge; a timeout
    // throws and leaves the socket closed.
    template <class Start> error_code wait(Start start)
    {
        std::optional<error_code> result;
        start([&result](const error_code& error) { result = error; });
        // A context that ran out of work stays stopped, so without the restart the next run would
        // return at once.
        io.restart();
        io.run_until(deadline);
        if (!result)
        {
            error_code ignored;
            // The pending handler still refers to result and to locals of the caller. Cancelling
            // makes it complete with an error, and the run below lets it finish before the
            // exception unwinds those variables.
            resolver.cancel();
            socket.close(ignored);
            io.restart();
            io.run();
            throw HttpRequestException("Timeout after " + std::to_string(limitMs) + " ms");
        }
        return *result;
    }

    template <class Stream, class Buffers> error_code write(Stream& stream, const Buffers& buffers)
    {
        return wait([&](auto done)
                    { asio::async_write(stream, buffers, [done](error_code e, std::size_t) { done(e); }); });
    }

    template <class Stream>
    std::size_t readSome(Stream& stream, char* data, std::size_t size, error_code& error)
    {
        // The handler may write to this local because wait does not return or throw before the
        // handler has run.
        std::size_t bytes = 0;
        error = wait(
            [&](auto done)
            {
                stream.async_read_some(asio::buffer(data, size),
                                       [&bytes, done](error_code e, std::size_t n)
                                       {
                                           bytes = n;
                                           done(e);
                                       });
            });
        return bytes;
    }

    // Sets one point in time for the waits that follow, not a fresh limit for each. With 300000
    // the write and the reading of the answer share five minutes in total.
    void setLimit(int ms)
    {
        limitMs = ms;
        deadline = Clock::now() + std::chrono::milliseconds(ms);
    }

    asio::io_context& io;
    tcp::resolver resolver;
    detail::HttpLink& link;
    tcp::socket& socket;
    Clock::time_point deadline;
    int limitMs = 0;
    // The link was kept from an earlier exchange: a close by the peer before any answer byte is stale.
    bool reused = false;
    // Bytes read so far in this exchange. Once it is above 0, a close is no longer taken for a
    // stale connection.
    std::size_t received = 0;
    // Bytes came after the end of the answer.
    bool surplus = false;
};

HttpRequest::HttpRequest(const std::string& url) : m_url(url) {}

HttpRequest::~HttpRequest() = default;

bool HttpRequest::isTls() const
{
    return boost::algorithm::iequals(m_url.getScheme(), "https");
}

// Such a proxy gets the full URL in the request line and its credentials in the headers. For https
// the proxy only sees the CONNECT request of openLink.
bool HttpRequest::throughPlainProxy() const
{
    return m_proxy && !isTls();
}

void HttpRequest::checkHeaderTexts() const
{
    for (const auto& [name, value] : m_cookies)
    {
        checkHeaderText(name, "cookie name");
        checkHeaderText(value, "cookie value");
    }
    // The same condition under which writeHeaders sends the token, so an unused token cannot make
    // the request fail.
    if (m_authType == Bearer && !m_url.hasUserInfo())
        checkHeaderText(m_bearerToken, "bearer token");
}

void HttpRequest::writeRequest(std::ostream& out)
{
    // Must live until the pieces are written, since they may be views into it.
    std::deque<std::string> storage;
    std::vector<std::string_view> body;
    const std::string head = buildHead(body, storage);
    out.write(head.data(), std::streamsize(head.size()));
    for (const std::string_view piece : body)
        out.write(piece.data(), std::streamsize(piece.size()));
    out.flush();
}

// Returns the request line and headers, and fills body with the pieces that follow them. The
// pieces refer to storage and to this object, so both must stay unchanged until the bytes are
// sent.
std::string HttpRequest::buildHead(std::vector<std::string_view>& body, std::deque<std::string>& storage)
{
    // Comes first, so that a bad text throws before any part of the request is built.
    checkHeaderTexts();
    std::ostringstream out;
    out << getMethod() << ' ';
    if (throughPlainProxy())
    {
        out << "http://" << m_url.getHost();
        if (m_url.hasPort())
            out << ':' << m_url.getPort();
    }
    out << m_url.getPathAndQuery() << " HTTP/1.1\r\n";
    writeHeaders(out);
    std::string contentType;
    // Must come before the body headers, which need the piece sizes and the content type. It is
    // called once, as a multipart body gets another boundary on each call.
    body = getBodyPieces(storage, contentType);
    if (hasBody())
    {
        std::size_t length = 0;
        for (const std::string_view piece : body)
            length += piece.size();
        out << "Content-Length: " << length << "\r\n";
        if (!contentType.empty())
            out << "Content-Type: " << contentType << "\r\n";
    }
    out << "\r\n";
    return out.str();
}

std::vector<std::string_view> HttpRequest::getBodyPieces(std::deque<std::string>& storage,
                                                         std::string& contentType)
{
    // Wraps the text of getBody as a single piece. The view is taken from the stored string, not
    // from the temporary, which is gone after this statement.
    storage.push_back(getBody(contentType));
    return {storage.back()};
}

void HttpRequest::writeHeaders(std::ostream& out)
{
    out << "Host: " << m_url.getHost() << "\r\n";
    // User info in the URL takes the place of the bearer token. With Digest the exception leaves
    // buildHead, so nothing has been sent by then.
    if (m_url.hasUserInfo())
    {
        if (m_authType == Basic)
            out << "Authorization: Basic " << base64Encode(m_url.getUserInfo()) << "\r\n";
        else if (m_authType == Digest)
            throw NotImplemented();
    }
    else if (m_authType == Bearer)
        out << "Authorization: Bearer " << m_bearerToken << "\r\n";
    // Only for plain HTTP. Inside a tunnel these headers go to the target server, which must not
    // receive the proxy's credentials.
    if (throughPlainProxy() && m_proxy->hasUserInfo())
        out << "Proxy-Authorization: Basic " << base64Encode(m_proxy->getUserInfo()) << "\r\n";
    out << "Accept: */*\r\n";
    // HTTP/1.1 keeps connections open by default, so a one-off request has to ask for the close.
    if (!m_keepAlive)
        out << "Connection: close\r\n";
    if (hasCookies())
    {
        out << "Cookie: ";
        writeCookies(out);
        out << "\r\n";
    }
}

std::unique_ptr<HttpResponse> HttpRequest::send()
{
    return sendInNewContext();
}

std::unique_ptr<HttpResponse> HttpRequest::send(int timeoutMs)
{
    struct Restore
    {
        std::optional<int>& slot;
        std::optional<int> previous;
        // Runs on exceptions too, so the limit holds for this one call. The old value is copied
        // before m_timeoutMs is overwritten below.
        ~Restore() { slot = previous; }
    } restore{m_timeoutMs, m_timeoutMs};
    m_timeoutMs = timeoutMs;
    return send();
}

std::unique_ptr<HttpResponse> HttpRequest::sendInNewContext()
{
    asio::io_context context;
    return execute(context);
}

std::unique_ptr<HttpResponse> HttpRequest::send(HttpConnection& connection)
{
    // The flag is true only during this call. It leaves out "Connection: close", permits reuse of
    // the link and lets exchangeOver keep it open afterwards.
    struct Restore
    {
        bool& flag;
        ~Restore() { flag = false; }
    } restore{m_keepAlive};
    m_keepAlive = true;
    return retryShortReads([&] { return exchangeOver(connection.m_impl->io, connection.m_impl->link); });
}

std::unique_ptr<HttpResponse> HttpRequest::execute(asio::io_context& context)
{
    return retryShortReads([&] { return perform(context); });
}

// Repeats the attempt only after a ShortReadException; other exceptions go straight to the caller.
// There are at most 8 attempts with 7 waits between them, which add up to at most 0.25 * 127 =
// 31.75 seconds.
template <class Attempt> std::unique_ptr<HttpResponse> HttpRequest::retryShortReads(Attempt attempt)
{
    for (int n = 0;; ++n)
    {
        try
        {
            return attempt();
        }
        catch (const ShortReadException& e)
        {
            const std::string method = getMethod();
            // Repeating one of these could carry out its effect on the server twice, so the caller
            // gets the partial response instead of an exception.
            if (method == "POST" || method == "PUT" || method == "DELETE")
                return e.takeResponse();
            if (n >= 7)
            {
                logger().error("Short read retries exhausted, throwing exception.");
                throw;
            }
            const double seconds = detail::retryDelaySeconds(n, detail::drawRetryJitter());
            std::function<void(double)> sleep;
            {
                // The hook is copied under the lock and called outside it. Sleeping with the lock
                // held would stall the other threads that want to draw or retry.
                std::lock_guard<std::mutex> lock(g_retryMutex);
                sleep = g_retrySleep;
            }
            if (sleep)
                sleep(seconds);
            else
                std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        }
    }
}

std::unique_ptr<HttpResponse> HttpRequest::perform(asio::io_context& context)
{
    // The link lives for one attempt, so each retry opens a new connection.
    detail::HttpLink link(context);
    return exchangeOver(context, link);
}

// Runs one attempt: builds the request, works out where to connect, then opens or reuses the link,
// writes and reads. On return the link is either closed or ready for the next request; on an
// exception from the exchange it is closed.
std::unique_ptr<HttpResponse> HttpRequest::exchangeOver(asio::io_context& context, detail::HttpLink& link)
{
    // The request is complete before anything is sent: its faults never reach the wire.
    std::deque<std::string> storage;
    std::vector<std::string_view> body;
    const std::string requestHead = buildHead(body, storage);
    // Buffers only point at the bytes. requestHead, storage and this object's data must stay put
    // through the loop below, which may send them a second time.
    std::vector<asio::const_buffer> requestBytes = {asio::buffer(requestHead)};
    for (const std::string_view piece : body)
        requestBytes.push_back(asio::buffer(piece.data(), piece.size()));

    const bool tls = isTls();
    const std::string targetPort = std::to_string(m_url.hasPort() ? m_url.getPort() : (tls ? 443 : 80));
    const Host* connectHost = &m_url.host();
    std::string connectPort = targetPort;
    // With a proxy the socket connects there, on port 80 unless it names another. targetPort still
    // belongs to the server and goes into the CONNECT line.
    if (m_proxy)
    {
        if (!m_proxy->hasHost())
            throw HttpRequestException("Invalid proxy: " + m_proxy->toString());
        connectHost = &m_proxy->host();
        connectPort = std::to_string(m_proxy->hasPort() ? m_proxy->getPort() : 80);
    }
    const int readLimit = m_timeoutMs ? *m_timeoutMs : settingOr("ReadTimeoutMs", defaultReadTimeoutMs);

    // Only a GET goes over a kept connection: it may be sent again when the peer had closed it.
    const std::string destination = std::string(tls ? "https://" : "http://") + m_url.getHost() + ":" +
                                    targetPort + (m_proxy ? " via " + m_proxy->toString() : std::string());
    // The destination includes scheme, port and proxy, because a link to the same host by another
    // route is not interchangeable. For TLS the context must also be the current one, so
    // resetTlsContext forces a new handshake.
    bool reused = m_keepAlive && getMethod() == "GET" && link.isOpen() && link.destination == destination &&
                  (!tls || link.tlsContext == tlsContext());
    if (!reused)
        link.close();

    // Runs at most twice: StaleConnection is thrown only for a reused link, and its handler clears
    // that flag.
    for (;;)
    {
        Exchange exchange(context, link);
        try
        {
            if (!reused)
            {
                openLink(exchange, *connectHost, connectPort, targetPort);
                // Recorded only after openLink has succeeded, so a half-opened link never carries
                // a destination.
                link.destination = destination;
            }
            exchange.reused = reused;
            // Starts a new deadline for writing and reading; the time spent on connecting does not
            // count against it.
            exchange.setLimit(readLimit);
            detail::HttpAnswer answer(m_bodyLimit ? *m_bodyLimit : defaultBodyLimit());
            const auto run = [&](auto& stream)
            {
                const error_code e = exchange.write(stream, requestBytes);
                // Checked before the general error: the peer dropped the idle link, and the GET
                // can go out again on a new one.
                if (e && exchange.reused && isPeerClose(e))
                    throw StaleConnection();
                if (e)
                    throw boost::system::system_error(e, "write");
                return readAnswer(exchange, stream, answer, true);
            };
            const bool closedByPeer = tls ? run(*link.tls) : run(link.socket);
            // The link is kept only if the next answer would start on a clean boundary. Surplus
            // bytes would be taken for its beginning, and a status below 200 is not a final
            // answer.
            const bool keepOpen = m_keepAlive && !closedByPeer && answer.done() && answer.keepAlive() &&
                                  answer.response().status >= 200 && !exchange.surplus;
            if (!keepOpen)
            {
                if (tls && !closedByPeer)
                {
                    // The answer is complete: a peer that never returns the close notification costs a
                    // second at most.
                    exchange.setLimit(std::min(readLimit, 1000));
                    // A timeout here is ignored, and so is the error code of the shutdown: the
                    // response is already in hand and the link is closed next in either case.
                    try
                    {
                        exchange.wait([&](auto done) { link.tls->async_shutdown(done); });
                    }
                    catch (const HttpRequestException&)
                    {
                    }
                }
                link.close();
            }

            auto response = std::make_unique<HttpResponse>(std::move(answer.response()));
            const std::optional<std::uint64_t> expected = answer.contentLength();
            // Only an announced length can prove that bytes are missing. Without one, an
            // unfinished answer is returned as it stands.
            if (!answer.done() && expected)
            {
                const std::uint64_t received = answer.bodyBytes();
                logger().warn("Short read: Expected " + std::to_string(*expected) + " bytes, received " +
                              std::to_string(received) + " bytes. " + getMethod() +
                              " request, url: " + getLoggedUrl());
                // Passes through the catch-all below, which closes the link, and then reaches
                // retryShortReads.
                throw ShortReadException(*expected, received, std::move(response));
            }
            return response;
        }
        catch (const StaleConnection&)
        {
            link.close();
            logger().debug("The kept connection was closed by the server; GET sent again on a new one: " +
                           getLoggedUrl());
            reused = false;
        }
        catch (...)
        {
            // After a failure the position in the stream is unknown, so the link cannot serve
            // another request.
            link.close();
            throw;
        }
    }
}

// Resolves, connects, sets up the proxy tunnel if one is needed and does the TLS handshake, all
// under one deadline. The link is then ready for the request itself.
void HttpRequest::openLink(Exchange& exchange, const Host& connectHost, const std::string& connectPort,
                           const std::string& targetPort)
{
    const bool tls = isTls();
    const int connectLimit = std::min(settingOr("ConnectTimeoutMs", defaultConnectTimeoutMs),
                                      m_timeoutMs.value_or(defaultConnectTimeoutMs * 1000));
    exchange.setLimit(connectLimit);

    tcp::resolver::results_type endpoints;
    // A literal address is parsed without a name lookup. For names, only address families
    // configured on this machine are returned.
    const auto flags =
        isAddressLiteral(connectHost) ? tcp::resolver::numeric_host : tcp::resolver::address_configured;
    error_code error = exchange.wait(
        [&](auto done)
        {
            exchange.resolver.async_resolve(
                bareHost(connectHost), connectPort, flags,
                [&endpoints, done](error_code e, tcp::resolver::results_type results)
                {
                    endpoints = std::move(results);
                    done(e);
                });
        });
    if (error)
        throw boost::system::system_error(error, "resolve");
    error = exchange.wait(
        [&](auto done)
        {
            // Tries the resolved endpoints in turn until one accepts, all within the same
            // deadline.
            asio::async_connect(exchange.socket, endpoints,
                                [done](error_code e, const tcp::endpoint&) { done(e); });
        });
    if (error)
        throw HttpRequestException(std::string("Failed to connect to ") + (m_proxy ? "proxy" : "host"));

    if (tls && m_proxy)
    {
        // Asks the proxy for a raw connection to the target, as in "CONNECT host:443 HTTP/1.0". It
        // must go over the bare socket, before the TLS stream exists.
        std::string connect = "CONNECT " + m_url.getHost() + ":" + targetPort + " HTTP/1.0\r\n";
        if (m_proxy->hasUserInfo())
            connect += "Proxy-Authorization: Basic " + base64Encode(m_proxy->getUserInfo()) + "\r\n";
        connect += "\r\n";
        error = exchange.write(exchange.socket, asio::buffer(connect));
        if (error)
            throw boost::system::system_error(error, "write");
        // The reply's head only; anything after it never reaches the TLS handshake.
        detail::HttpAnswer reply(std::uint64_t(0));
        readAnswer(exchange, exchange.socket, reply, false);
        const std::uint32_t status = reply.response().status;
        // Gets its own exception type, so a caller can tell a demand for proxy credentials from
        // other tunnel failures.
        if (status == 407)
            throw ProxyAuthException();
        if (status != 200)
            throw HttpRequestException("Proxy tunnel connection failed with code " + std::to_string(status) +
                                       ": " + reply.response().statusText);
    }

    if (tls)
    {
        detail::HttpLink& link = exchange.link;
        // Stored in the link along with the stream, for the comparison that exchangeOver makes
        // before reusing it.
        link.tlsContext = tlsContext();
        link.tls = std::make_unique<ssl::stream<tcp::socket&>>(exchange.socket, *link.tlsContext);
        const std::string name = bareHost(m_url.host());
        // Tells the server which certificate to present. The TLS extension is defined for host
        // names only, so addresses are left out.
        if (!isAddressLiteral(m_url.host()))
            SSL_set_tlsext_host_name(link.tls->native_handle(), name.c_str());
        // Checks the certificate against the target host, not the proxy. It has to be in place
        // before the handshake, which calls it.
        link.tls->set_verify_callback(ssl::host_name_verification(name));
        error = exchange.wait([&](auto done) { link.tls->async_handshake(ssl::stream_base::client, done); });
        if (error)
            throw HttpRequestException("SSL Handshake failed");
    }
}

// Feeds the stream to the parser until the answer is complete, the peer closes, or, without
// withBody, the head is done. Returns whether the peer closed; completeness is left to the caller
// to check.
template <class Stream>
bool HttpRequest::readAnswer(Exchange& exchange, Stream& stream, detail::HttpAnswer& answer, bool withBody)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, &std::fclose);
    bool bodyStarted = false;
    // Called whenever the parser may have finished the head: chooses where the body goes.
    const auto startBody = [&]
    {
        if (bodyStarted || !answer.headDone())
            return;
        bodyStarted = true;
        if (!withBody)
            return;
        // Only a 200 goes to the file. An error page stays in memory, and a file from an earlier
        // download is not overwritten by it.
        if (m_bodyFile.empty() || answer.response().status != 200)
        {
            answer.readBody();
            return;
        }
        // Opening truncates the file, so a retry after a short read starts again from the first
        // byte.
        file.reset(std::fopen(m_bodyFile.c_str(), "wb"));
        if (!file)
            throw HttpRequestException("Couldn't write to " + m_bodyFile);
        std::FILE* out = file.get();
        const std::string path = m_bodyFile;
        // The sink holds the raw file pointer, which is valid until readAnswer returns; the parser
        // must not be fed after that.
        answer.readBody(
            [out, path](const char* data, std::size_t size)
            {
                if (std::fwrite(data, 1, size, out) != size)
                    throw HttpRequestException("Couldn't write to " + path);
            });
    };
    // Offers bytes to the parser until it needs more; returns how many it used.
    const auto offer = [&](const char* data, std::size_t size)
    {
        std::size_t used = 0;
        while (used < size && !answer.done() && !(bodyStarted && !withBody))
        {
            const std::size_t n = answer.put(data + used, size - used);
            used += n;
            // The body's destination must be chosen before its first byte is parsed. The loop then
            // goes on with the rest of the same chunk, even if this call used no bytes.
            if (answer.headDone() && !bodyStarted)
            {
                startBody();
                continue;
            }
            if (n == 0)
                break;
        }
        return used;
    };

    bool closedByPeer = false;
    try
    {
        // Left uninitialised: only the bytes that arrive are touched.
        const std::unique_ptr<char[]> chunk(new char[readChunk]);
        // Bytes the parser could not use yet, such as the start of an unfinished line. They are
        // offered again together with the next chunk.
        std::string pending;
        while (!answer.done() && !(bodyStarted && !withBody))
        {
            error_code e;
            const std::size_t n = exchange.readSome(stream, chunk.get(), readChunk, e);
            exchange.received += n;
            // Without a single byte of the answer, the close most likely hit an idle link. After
            // the first byte it is an error or a short read instead.
            if (e && exchange.reused && exchange.received == 0 && isPeerClose(e))
                throw StaleConnection();
            if (e == asio::error::eof || e == ssl::error::stream_truncated)
            {
                closedByPeer = true;
                // The leftover is offered once more before putEof tells the parser that nothing
                // else will come.
                if (!pending.empty())
                    pending.erase(0, offer(pending.data(), pending.size()));
                answer.putEof();
                break;
            }
            if (e)
            {
                if (!answer.headDone())
                    throw boost::system::system_error(e, "read");
                throw HttpRequestException("Unknown Boost error: " + e.message());
            }
            if (pending.empty())
            {
                // The usual case parses straight from the chunk and copies only the rest: if 990
                // of 1000 bytes are used, 10 go to pending.
                const std::size_t used = offer(chunk.get(), n);
                pending.assign(chunk.get() + used, n - used);
            }
            else
            {
                pending.append(chunk.get(), n);
                pending.erase(0, offer(pending.data(), pending.size()));
            }
        }
        exchange.surplus = !pending.empty();
        // Needed when the head was completed only by the end of the stream; if the body has been
        // started already, this does nothing.
        startBody();
        // Small writes may still sit in the buffer. A full disk shows up here, whereas the result
        // of the closing fclose is discarded.
        if (file && std::fflush(file.get()) != 0)
            throw HttpRequestException("Couldn't write to " + m_bodyFile);
    }
    catch (const detail::HttpAnswerError& e)
    {
        throw HttpRequestException("Bad answer from " + getLoggedUrl() + ": " + e.what());
    }
    return closedByPeer;
}

bool HttpRequest::hasBody() const
{
    // A subclass with a body overrides this and getBody; while it is false, no Content-Length is
    // written.
    return false;
}

std::string HttpRequest::getBody(std::string&)
{
    return std::string();
}

void HttpRequest::setUrl(const std::string& url, const std::map<std::string, std::string>& parameters)
{
    setUrl(url);
    addQueryParameters(parameters);
}

void HttpRequest::setUrl(const std::string& url)
{
    m_url.assign(url);
}

std::string HttpRequest::getUrl() const
{
    return m_url.toString();
}

std::string HttpRequest::getLoggedUrl() const
{
    Url logged(m_url);
    std::string text = logged.toString();
    if (logged.hasUserInfo())
    {
        const std::size_t start = text.find("//") + 2;
        const std::size_t at = text.find('@', start);
        text.replace(start, at - start, "***");
    }
    // The auth_token value, wherever it stands in the query.
    const std::size_t queryStart = text.find('?');
    for (std::size_t position = queryStart; position != std::string::npos;)
    {
        const std::size_t key = text.find("auth_token=", position);
        if (key == std::string::npos)
            break;
        // The search starts at the question mark, so a match has at least one character before it.
        const char before = text[key - 1];
        // 11 is the length of "auth_token=".
        const std::size_t valueStart = key + 11;
        // The match is only the tail of a longer name, such as "my_auth_token=", so it is stepped
        // over.
        if (before != '?' && before != '&')
        {
            position = valueStart;
            continue;
        }
        const std::size_t valueEnd = text.find_first_of("&#", valueStart);
        text.replace(valueStart, valueEnd == std::string::npos ? std::string::npos : valueEnd - valueStart,
                     "***");
        // Goes on behind the three asterisks, so that further occurrences are masked too.
        position = valueStart + 3;
    }
    return text;
}

void HttpRequest::addQueryParameters(const std::map<std::string, std::string>& parameters)
{
    // Without this, an existing query would gain a trailing "&".
    if (parameters.empty())
        return;
    // New parameters go behind the existing ones: "a=1" with b = 2 gives "a=1&b=2". A name that is
    // already there is not replaced.
    std::string query = m_url.hasQuery() ? m_url.getQuery() + "&" : std::string();
    bool first = true;
    for (const auto& [name, value] : parameters)
    {
        if (!first)
            query += '&';
        first = false;
        query += urlFormEncode(name) + "=" + urlFormEncode(value);
    }
    m_url.setQuery(query);
}

void HttpRequest::setProxy(const std::string& proxy)
{
    const std::string text = proxy.find('/') == std::string::npos ? "http://" + proxy + "/" : proxy;
    m_proxy = std::make_unique<Url>(text);
}

void HttpRequest::clearProxy()
{
    m_proxy.reset();
}
bool HttpRequest::hasProxy() const
{
    return m_proxy != nullptr;
}
std::string HttpRequest::getProxy() const
{
    // Requires a proxy to be set; ask hasProxy first.
    return m_proxy->toString();
}

void HttpRequest::setBodyFile(const std::string& path)
{
    m_bodyFile = path;
}

void HttpRequest::setBodyLimit(std::uint64_t bytes)
{
    // Takes precedence over the MaxAnswerMiB setting for this request and is counted in bytes.
    m_bodyLimit = bytes;
}

void HttpRequest::setCookies(const std::map<std::string, std::string>& cookies)
{
    m_cookies = cookies;
}
void HttpRequest::clearCookies()
{
    m_cookies.clear();
}
bool HttpRequest::hasCookies() const
{
    return !m_cookies.empty();
}

// Writes the pairs in name order, as in "a=1; b=2". Nothing is escaped, which is why
// checkHeaderTexts looks at the cookies first.
void HttpRequest::writeCookies(std::ostream& out)
{
    bool first = true;
    for (const auto& [name, value] : m_cookies)
    {
        if (!first)
            out << "; ";
        first = false;
        out << name << '=' << value;
    }
}

void HttpRequest::setCookie(const std::string& name, const std::string& value)
{
    m_cookies[name] = value;
}
void HttpRequest::removeCookie(const std::string& name)
{
    m_cookies.erase(name);
}
bool HttpRequest::hasCookie(const std::string& name) const
{
    return m_cookies.count(name) != 0;
}
std::string HttpRequest::getCookie(const std::string& name) const
{
    // Throws std::out_of_range for an unknown name; hasCookie tells beforehand.
    return m_cookies.at(name);
}

void HttpRequest::setBearerToken(const std::string& token)
{
    // Storing the token does not switch it on: it is sent only with the auth type Bearer and a URL
    // without user info.
    m_bearerToken = token;
}
std::string HttpRequest::getBearerToken() const
{
    return m_bearerToken;
}
void HttpRequest::setAuthType(AuthType type)
{
    m_authType = type;
}
HttpRequest::AuthType HttpRequest::getAuthType() const
{
    return m_authType;
}

} // namespace KTV
