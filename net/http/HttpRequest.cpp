#include "http/HttpRequest.h"

#include "http/Host.h"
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
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <boost/system/system_error.hpp>

#include <chrono>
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

const int defaultConnectTimeoutMs = 30000;
const int defaultReadTimeoutMs = 300000;
// Largest piece read into the body at once.
const std::size_t readChunk = 1 << 20;

Logger& logger()
{
    static Logger instance("morvane.httprequest");
    return instance;
}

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
std::mt19937& retryGenerator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
std::function<void(double)> g_retrySleep;

// TLS 1.2 or later against the system roots and the optional "HttpRequest"/"CAFile".
std::mutex g_tlsMutex;
std::shared_ptr<ssl::context> g_tlsContext;

std::shared_ptr<ssl::context> tlsContext()
{
    std::lock_guard<std::mutex> lock(g_tlsMutex);
    if (!g_tlsContext)
    {
        auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
        context->set_options(ssl::context::default_workarounds | ssl::context::no_compression |
                             ssl::context::no_sslv2 | ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                             ssl::context::no_tlsv1_1);
        context->set_default_verify_paths();
        const std::string caFile = settingText("CAFile");
        if (!caFile.empty())
            context->load_verify_file(caFile);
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
    if (dynamic_cast<const Host::IPv6Address*>(&host))
        text = text.substr(1, text.size() - 2);
    return text;
}

std::string withoutLineEnd(std::string text)
{
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

// Status line: version word, code (0 when none), the rest as read.
void parseStatusLine(const std::string& line, std::uint32_t& status, std::string& rest)
{
    std::istringstream in(line);
    std::string version;
    in >> version;
    unsigned long code = 0;
    if (!(in >> code))
        code = 0;
    status = static_cast<std::uint32_t>(code);
    in.clear();
    std::getline(in, rest);
}

void addHeaderLine(HttpResponse& response, const std::string& line, std::optional<std::size_t>& expected)
{
    const std::size_t colon = line.find(':');
    std::string name = line.substr(0, colon);
    std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
    if (boost::algorithm::iequals(name, "Set-Cookie"))
    {
        const std::size_t equals = value.find('=');
        if (equals != std::string::npos)
        {
            const std::size_t semicolon = value.find(';', equals);
            std::string cookieName = boost::algorithm::trim_copy(value.substr(0, equals));
            std::string cookieValue = boost::algorithm::trim_copy(value.substr(
                equals + 1, semicolon == std::string::npos ? std::string::npos : semicolon - equals - 1));
            if (cookieValue.size() >= 2 && cookieValue.front() == '"' && cookieValue.back() == '"')
                cookieValue = cookieValue.substr(1, cookieValue.size() - 2);
            response.cookies[cookieName] = cookieValue;
        }
    }
    else if (boost::algorithm::iequals(name, "Content-Length"))
        expected = std::stoull(boost::algorithm::trim_copy(value));
    response.headers.emplace_back(std::move(name), std::move(value));
}

} // namespace

namespace detail
{

double retryDelaySeconds(int n, double u)
{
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
    g_tlsContext.reset();
}

} // namespace detail

void checkHeaderText(const std::string& text, const char* what)
{
    if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        throw std::invalid_argument(std::string("HttpRequest: ") + what + " holds a line break or NUL");
}

HttpRequest::ShortReadException::ShortReadException(std::size_t expected, std::size_t received,
                                                    std::unique_ptr<HttpResponse> response)
    : HttpRequestException("Not enough data received: Expected " + std::to_string(expected) +
                           " bytes, but received " + std::to_string(received) + " bytes"),
      m_response(std::make_shared<std::unique_ptr<HttpResponse>>(std::move(response)))
{
}

std::unique_ptr<HttpResponse> HttpRequest::ShortReadException::takeResponse() const
{
    return std::move(*m_response);
}

// One connection with its time limit; every step runs asynchronously until done or the deadline.
struct HttpRequest::Exchange
{
    explicit Exchange(asio::io_context& context) : io(context), resolver(context), socket(context) {}

    template <class Start> error_code wait(Start start)
    {
        std::optional<error_code> result;
        start([&result](const error_code& error) { result = error; });
        io.restart();
        io.run_until(deadline);
        if (!result)
        {
            error_code ignored;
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

    // Reads up to and including delimiter; length is the count of those bytes in incoming.
    template <class Stream>
    error_code readUntil(Stream& stream, asio::streambuf& incoming, const char* delimiter,
                         std::size_t& length)
    {
        return wait(
            [&](auto done)
            {
                asio::async_read_until(stream, incoming, delimiter,
                                       [&length, done](error_code e, std::size_t n)
                                       {
                                           length = n;
                                           done(e);
                                       });
            });
    }

    template <class Stream>
    std::size_t readSome(Stream& stream, char* data, std::size_t size, error_code& error)
    {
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

    void setLimit(int ms)
    {
        limitMs = ms;
        deadline = Clock::now() + std::chrono::milliseconds(ms);
    }

    asio::io_context& io;
    tcp::resolver resolver;
    tcp::socket socket;
    std::unique_ptr<ssl::stream<tcp::socket&>> tls;
    Clock::time_point deadline;
    int limitMs = 0;
};

HttpRequest::HttpRequest(const std::string& url) : m_url(url) {}

HttpRequest::~HttpRequest() = default;

bool HttpRequest::isTls() const
{
    return boost::algorithm::iequals(m_url.getScheme(), "https");
}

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
    if (m_authType == Bearer && !m_url.hasUserInfo())
        checkHeaderText(m_bearerToken, "bearer token");
}

void HttpRequest::writeRequest(std::ostream& out)
{
    std::deque<std::string> storage;
    std::vector<std::string_view> body;
    const std::string head = buildHead(body, storage);
    out.write(head.data(), std::streamsize(head.size()));
    for (const std::string_view piece : body)
        out.write(piece.data(), std::streamsize(piece.size()));
    out.flush();
}

std::string HttpRequest::buildHead(std::vector<std::string_view>& body, std::deque<std::string>& storage)
{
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
    storage.push_back(getBody(contentType));
    return {storage.back()};
}

void HttpRequest::writeHeaders(std::ostream& out)
{
    out << "Host: " << m_url.getHost() << "\r\n";
    if (m_url.hasUserInfo())
    {
        if (m_authType == Basic)
            out << "Authorization: Basic " << base64Encode(m_url.getUserInfo()) << "\r\n";
        else if (m_authType == Digest)
            throw NotImplemented();
    }
    else if (m_authType == Bearer)
        out << "Authorization: Bearer " << m_bearerToken << "\r\n";
    if (throughPlainProxy() && m_proxy->hasUserInfo())
        out << "Proxy-Authorization: Basic " << base64Encode(m_proxy->getUserInfo()) << "\r\n";
    out << "Accept: */*\r\n";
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

std::unique_ptr<HttpResponse> HttpRequest::execute(asio::io_context& context)
{
    for (int n = 0;; ++n)
    {
        try
        {
            return perform(context);
        }
        catch (const ShortReadException& e)
        {
            const std::string method = getMethod();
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
    // The request is complete before anything is sent: its faults never reach the wire.
    std::deque<std::string> storage;
    std::vector<std::string_view> body;
    const std::string requestHead = buildHead(body, storage);
    std::vector<asio::const_buffer> requestBytes = {asio::buffer(requestHead)};
    for (const std::string_view piece : body)
        requestBytes.push_back(asio::buffer(piece.data(), piece.size()));

    auto response = std::make_unique<HttpResponse>();
    const bool tls = isTls();
    const std::string targetPort = std::to_string(m_url.hasPort() ? m_url.getPort() : (tls ? 443 : 80));
    const Host* connectHost = &m_url.host();
    std::string connectPort = targetPort;
    if (m_proxy)
    {
        if (!m_proxy->hasHost())
            throw HttpRequestException("Invalid proxy: " + m_proxy->toString());
        connectHost = &m_proxy->host();
        connectPort = std::to_string(m_proxy->hasPort() ? m_proxy->getPort() : 80);
    }

    const int connectLimit = std::min(settingOr("ConnectTimeoutMs", defaultConnectTimeoutMs),
                                      m_timeoutMs.value_or(defaultConnectTimeoutMs * 1000));
    const int readLimit = m_timeoutMs ? *m_timeoutMs : settingOr("ReadTimeoutMs", defaultReadTimeoutMs);

    Exchange exchange(context);
    exchange.setLimit(connectLimit);

    tcp::resolver::results_type endpoints;
    const auto flags =
        isAddressLiteral(*connectHost) ? tcp::resolver::numeric_host : tcp::resolver::address_configured;
    error_code error = exchange.wait(
        [&](auto done)
        {
            exchange.resolver.async_resolve(
                bareHost(*connectHost), connectPort, flags,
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
            asio::async_connect(exchange.socket, endpoints,
                                [done](error_code e, const tcp::endpoint&) { done(e); });
        });
    if (error)
        throw HttpRequestException(std::string("Failed to connect to ") + (m_proxy ? "proxy" : "host"));

    asio::streambuf incoming;
    if (tls && m_proxy)
    {
        std::string connect = "CONNECT " + m_url.getHost() + ":" + targetPort + " HTTP/1.0\r\n";
        if (m_proxy->hasUserInfo())
            connect += "Proxy-Authorization: Basic " + base64Encode(m_proxy->getUserInfo()) + "\r\n";
        connect += "\r\n";
        error = exchange.write(exchange.socket, asio::buffer(connect));
        if (error)
            throw boost::system::system_error(error, "write");
        // The whole reply up to its empty line, so none of it reaches the TLS handshake.
        std::size_t headLength = 0;
        error = exchange.readUntil(exchange.socket, incoming, "\r\n\r\n", headLength);
        if (error)
            throw boost::system::system_error(error, "read_until");
        std::string head(asio::buffers_begin(incoming.data()),
                         asio::buffers_begin(incoming.data()) + headLength);
        incoming.consume(incoming.size());
        std::uint32_t status = 0;
        std::string rest;
        parseStatusLine(head.substr(0, head.find('\n')), status, rest);
        if (status == 407)
            throw ProxyAuthException();
        if (status != 200)
            throw HttpRequestException("Proxy tunnel connection failed with code " + std::to_string(status) +
                                       ": " + boost::algorithm::trim_copy(rest));
    }

    if (tls)
    {
        exchange.tls = std::make_unique<ssl::stream<tcp::socket&>>(exchange.socket, *tlsContext());
        const std::string name = bareHost(m_url.host());
        if (!isAddressLiteral(m_url.host()))
            SSL_set_tlsext_host_name(exchange.tls->native_handle(), name.c_str());
        exchange.tls->set_verify_callback(ssl::host_name_verification(name));
        error =
            exchange.wait([&](auto done) { exchange.tls->async_handshake(ssl::stream_base::client, done); });
        if (error)
            throw HttpRequestException("SSL Handshake failed");
    }

    exchange.setLimit(readLimit);
    const auto run = [&](auto& stream)
    {
        error_code e = exchange.write(stream, requestBytes);
        if (e)
            throw boost::system::system_error(e, "write");
        std::size_t headLength = 0;
        e = exchange.readUntil(stream, incoming, "\r\n\r\n", headLength);
        if (e)
            throw boost::system::system_error(e, "read_until");
        const std::string head(asio::buffers_begin(incoming.data()),
                               asio::buffers_begin(incoming.data()) + headLength);
        incoming.consume(headLength);

        std::size_t lineEnd = head.find('\n');
        parseStatusLine(head.substr(0, lineEnd), response->status, response->statusText);
        std::optional<std::size_t> expected;
        while (lineEnd != std::string::npos && lineEnd + 1 < head.size())
        {
            const std::size_t start = lineEnd + 1;
            lineEnd = head.find('\n', start);
            const std::string line =
                head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            if (line == "\r")
                break;
            addHeaderLine(*response, withoutLineEnd(line), expected);
        }

        std::string& body = response->body;
        body.assign(asio::buffers_begin(incoming.data()), asio::buffers_end(incoming.data()));
        incoming.consume(incoming.size());
        if (expected)
            body.reserve(*expected);
        bool closedByPeer = false;
        while (!expected || body.size() < *expected)
        {
            const std::size_t room = expected ? std::min(readChunk, *expected - body.size()) : readChunk;
            const std::size_t before = body.size();
            body.resize(before + room);
            const std::size_t n = exchange.readSome(stream, &body[before], room, e);
            body.resize(before + n);
            if (e == asio::error::eof || e == ssl::error::stream_truncated)
            {
                closedByPeer = true;
                break;
            }
            if (e)
                throw HttpRequestException("Unknown Boost error: " + e.message());
        }
        return std::make_pair(expected, closedByPeer);
    };
    const auto [expected, closedByPeer] = tls ? run(*exchange.tls) : run(exchange.socket);
    if (tls && !closedByPeer)
    {
        // The answer is complete: a peer that never returns the close notification costs a second at most.
        exchange.setLimit(std::min(readLimit, 1000));
        try
        {
            exchange.wait([&](auto done) { exchange.tls->async_shutdown(done); });
        }
        catch (const HttpRequestException&)
        {
        }
    }

    if (expected && response->body.size() < *expected)
    {
        const std::size_t received = response->body.size();
        logger().warn("Short read: Expected " + std::to_string(*expected) + " bytes, received " +
                      std::to_string(received) + " bytes. " + getMethod() +
                      " request, url: " + getLoggedUrl());
        throw ShortReadException(*expected, received, std::move(response));
    }
    return response;
}

bool HttpRequest::hasBody() const
{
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
        const char before = text[key - 1];
        const std::size_t valueStart = key + 11;
        if (before != '?' && before != '&')
        {
            position = valueStart;
            continue;
        }
        const std::size_t valueEnd = text.find_first_of("&#", valueStart);
        text.replace(valueStart, valueEnd == std::string::npos ? std::string::npos : valueEnd - valueStart,
                     "***");
        position = valueStart + 3;
    }
    return text;
}

void HttpRequest::addQueryParameters(const std::map<std::string, std::string>& parameters)
{
    if (parameters.empty())
        return;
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
    return m_proxy->toString();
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
    return m_cookies.at(name);
}

void HttpRequest::setBearerToken(const std::string& token)
{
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
