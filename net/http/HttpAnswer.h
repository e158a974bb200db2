#pragma once
// The reading of one HTTP/1.x answer from its bytes as they arrive, through Boost.Beast's parser
// (kept out of this header): status line, headers (64 KiB at most), a body sized by Content-Length,
// chunked or ended by the close of the connection. The body goes to the response, up to a limit,
// or to a sink chosen once the head is known. Nothing is allocated for what a header announces
// before those bytes arrive.

#include "http/HttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace KTV
{
namespace detail
{

// A bad answer; what() says what was wrong with it in plain words.
class HttpAnswerError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class HttpAnswer
{
public:
    static constexpr std::uint32_t headLimit = 64 * 1024;

    // bodyLimit: most body bytes kept in the response (none: no limit).
    explicit HttpAnswer(std::optional<std::uint64_t> bodyLimit);
    ~HttpAnswer();
    HttpAnswer(const HttpAnswer&) = delete;
    HttpAnswer& operator=(const HttpAnswer&) = delete;

    // Parses from the front of the bytes and returns how many it used; the rest must be offered
    // again with more bytes behind them. Stops after the head until readBody is called. Throws
    // HttpAnswerError on a bad answer.
    std::size_t put(const char* data, std::size_t size);
    // The peer closed the connection: ends a body that runs to the close. Throws HttpAnswerError
    // when the head is incomplete or a chunked body is cut; a body shorter than its length is left
    // for the caller to see (done() false, bodyBytes() below contentLength()).
    void putEof();

    bool headDone() const;
    bool done() const;
    // After the head: the body follows; sink, when given, takes its bytes instead of the response,
    // with no limit.
    void readBody(std::function<void(const char*, std::size_t)> sink = nullptr);

    // After the head: whether the connection may carry another exchange (HTTP/1.1 without
    // "Connection: close", HTTP/1.0 with "Connection: keep-alive", and a body not ended by the close).
    bool keepAlive() const;
    std::optional<std::uint64_t> contentLength() const;
    std::uint64_t bodyBytes() const;
    HttpResponse& response();

private:
    struct Parser;
    std::unique_ptr<Parser> m_parser;
};

} // namespace detail
} // namespace KTV
