#pragma once
// One synchronous HTTP/1.1 exchange per send: a new TCP connection (plain, or TLS for "https",
// optionally through an HTTP proxy), one request, one complete response, then the connection closes;
// or, sent through an HttpConnection, over the connection it keeps open between requests.
// The caller builds the request (cookies, authorisation, query, body), calls send on its own thread
// and owns the response. GETs that end in a short read are retried with randomised back-off.
// A request object is used by one thread at a time; requests on several threads may run at once.

#include "http/HttpResponse.h"
#include "http/Url.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace boost
{
namespace asio
{
class io_context;
} // namespace asio
} // namespace boost

namespace KTV
{
class Host;
class HttpConnection;

namespace detail
{
class HttpAnswer;
struct HttpLink;
} // namespace detail

class HttpRequest
{
public:
    enum AuthType
    {
        None = 0,
        Basic = 1,
        Bearer = 2,
        Digest = 3
    };

    // what() is "HttpRequest: " and the reason.
    class HttpRequestException : public std::exception
    {
    public:
        explicit HttpRequestException(const std::string& reason) : m_what("HttpRequest: " + reason) {}
        const char* what() const noexcept override { return m_what.c_str(); }

    private:
        std::string m_what;
    };

    // Digest authentication requested with user information in the URL.
    class NotImplemented : public HttpRequestException
    {
    public:
        NotImplemented() : HttpRequestException("NotImplemented: digest authentication is not implemented") {}
    };

    // The proxy answered 407 to CONNECT.
    class ProxyAuthException : public HttpRequestException
    {
    public:
        ProxyAuthException() : HttpRequestException("Proxy authorization failed") {}
    };

    // The body stayed shorter than its Content-Length; carries the partial response, shared by copies.
    class ShortReadException : public HttpRequestException
    {
    public:
        ShortReadException(std::size_t expected, std::size_t received,
                           std::unique_ptr<HttpResponse> response);
        // Moves the partial response out (null once taken).
        std::unique_ptr<HttpResponse> takeResponse() const;

    private:
        std::shared_ptr<std::unique_ptr<HttpResponse>> m_response;
    };

    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    virtual ~HttpRequest();

    // Writes the whole request: request line, headers, Content-Length and Content-Type when there is
    // a body, the empty line and the body. Throws NotImplemented for Digest with user information and
    // std::invalid_argument for a cookie, token, user information or part name holding CR, LF or NUL.
    virtual void writeRequest(std::ostream& out);

    // Runs one exchange and returns the response; a status other than 200 is no failure. Time limits:
    // "HttpRequest"/"ConnectTimeoutMs" (30000) for name lookup, connection, tunnel and handshake, and
    // "HttpRequest"/"ReadTimeoutMs" (300000) for the rest; timeoutMs, when given, bounds both.
    // Failures throw HttpRequestException or a subclass (a bad answer: "Bad answer from", the logged
    // URL and what is wrong with it); lookup, write and network errors before the answer's head is
    // complete escape as boost::system::system_error.
    virtual std::unique_ptr<HttpResponse> send();
    std::unique_ptr<HttpResponse> send(int timeoutMs);
    // As send, over connection: a GET reuses it when it leads to the same place (see HttpConnection)
    // and is sent once more on a new connection when the server had closed the kept one before any
    // byte of the answer came; other methods always open a new connection, and are never sent twice.
    // The request head has no "Connection: close"; the connection stays open when the answer allows.
    std::unique_ptr<HttpResponse> send(HttpConnection& connection);
    virtual std::unique_ptr<HttpResponse> sendInNewContext();
    virtual std::unique_ptr<HttpResponse> execute(boost::asio::io_context& context);

    virtual std::string getMethod() const = 0;
    virtual bool hasBody() const;
    virtual std::string getBody(std::string& contentType);

    virtual void setUrl(const std::string& url, const std::map<std::string, std::string>& parameters);
    virtual void setUrl(const std::string& url);
    virtual std::string getUrl() const;
    // Appends the pairs, form-encoded, in name order to the query ('&' after an existing one).
    virtual void addQueryParameters(const std::map<std::string, std::string>& parameters);

    // A text without '/' is taken as "http://" + text + "/". User information of the proxy URL is
    // sent as Basic proxy authorisation.
    virtual void setProxy(const std::string& proxy);
    virtual void clearProxy();
    virtual bool hasProxy() const;
    virtual std::string getProxy() const;

    virtual void setCookies(const std::map<std::string, std::string>& cookies);
    virtual void clearCookies();
    virtual bool hasCookies() const;
    virtual void writeCookies(std::ostream& out);
    virtual void setCookie(const std::string& name, const std::string& value);
    virtual void removeCookie(const std::string& name);
    virtual bool hasCookie(const std::string& name) const;
    // Throws std::out_of_range for a missing name.
    virtual std::string getCookie(const std::string& name) const;

    virtual void setBearerToken(const std::string& token);
    virtual std::string getBearerToken() const;
    virtual void setAuthType(AuthType type);
    virtual AuthType getAuthType() const;

    // With a path, the body of a 200 answer is written to that file as it arrives, with no limit of
    // memory, and the response's body stays empty; other answers are kept in memory.
    void setBodyFile(const std::string& path);
    // Most body bytes an answer kept in memory may have; by default "HttpRequest"/"MaxAnswerMiB"
    // (512) MiB. A longer answer fails the exchange.
    void setBodyLimit(std::uint64_t bytes);

    virtual void writeHeaders(std::ostream& out);
    virtual std::unique_ptr<HttpResponse> perform(boost::asio::io_context& context);

    // The URL for logs: user information and the auth_token value replaced by "***".
    std::string getLoggedUrl() const;

protected:
    explicit HttpRequest(const std::string& url);

    // Throws std::invalid_argument when a text that goes into the request head holds CR, LF or NUL.
    virtual void checkHeaderTexts() const;

    // The body getBody gives, as pieces that stay valid while this request and storage live, so large
    // parts are sent without a copy. The default is getBody's text kept in storage.
    virtual std::vector<std::string_view> getBodyPieces(std::deque<std::string>& storage,
                                                        std::string& contentType);

private:
    struct Exchange;
    // The exchange over link, which is reused when it is open to the same destination and the
    // request may go over a kept connection; the link is closed unless it may stay open.
    std::unique_ptr<HttpResponse> exchangeOver(boost::asio::io_context& context, detail::HttpLink& link);
    // Name lookup, connection, proxy tunnel and TLS handshake of a new connection.
    void openLink(Exchange& exchange, const Host& connectHost, const std::string& connectPort,
                  const std::string& targetPort);
    // Runs attempt again after short reads of requests that may be repeated, with growing sleeps.
    template <class Attempt> std::unique_ptr<HttpResponse> retryShortReads(Attempt attempt);
    // Reads an answer into answer (only its head unless withBody); true when the peer closed.
    // A bad answer throws HttpRequestException naming the logged URL and the fault.
    template <class Stream>
    bool readAnswer(Exchange& exchange, Stream& stream, detail::HttpAnswer& answer, bool withBody);
    // Checks the head texts, fills the body pieces and returns everything before them.
    std::string buildHead(std::vector<std::string_view>& body, std::deque<std::string>& storage);
    bool isTls() const;
    bool throughPlainProxy() const;

    Url m_url;
    std::unique_ptr<Url> m_proxy;
    std::map<std::string, std::string> m_cookies;
    AuthType m_authType = None;
    std::string m_bearerToken;
    std::optional<int> m_timeoutMs;
    std::string m_bodyFile;
    std::optional<std::uint64_t> m_bodyLimit;
    // Set while send(HttpConnection&) runs.
    bool m_keepAlive = false;
};

// Throws std::invalid_argument naming what when text holds CR, LF or NUL.
void checkHeaderText(const std::string& text, const char* what);

} // namespace KTV
