#include "http/HttpAnswer.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/error.hpp>

#include <algorithm>
#include <limits>

namespace http = boost::beast::http;
using boost::system::error_code;

namespace KTV
{
namespace detail
{
namespace
{

std::string describe(const error_code& error, const std::optional<std::uint64_t>& limit)
{
    if (error.category() != error_code(http::error::need_more).category())
        return error.message();
    switch (static_cast<http::error>(error.value()))
    {
    case http::error::end_of_stream:
        return "the connection closed before an answer came";
    case http::error::partial_message:
        return "the connection closed before the answer was complete";
    case http::error::header_limit:
        return "its head is longer than " + std::to_string(HttpAnswer::headLimit) + " bytes";
    case http::error::body_limit:
        return "its body is longer than " + std::to_string(limit.value_or(0)) +
               " bytes, the most this request takes";
    case http::error::bad_line_ending:
        return "its lines do not end in CR LF";
    case http::error::bad_version:
        return "its status line does not start with an HTTP version";
    case http::error::bad_status:
        return "its status line has no three-digit status";
    case http::error::bad_reason:
        return "its status line holds control characters, or its lines do not end in CR LF";
    case http::error::bad_field:
        return "a header line is not a name, a colon and a value";
    case http::error::bad_value:
        return "a header value holds control characters";
    case http::error::bad_content_length:
        return "its Content-Length is not one whole number of bytes, or two Content-Length headers differ";
    case http::error::bad_transfer_encoding:
        return "its Transfer-Encoding is not understood";
    case http::error::bad_chunk:
    case http::error::bad_chunk_extension:
        return "its chunked body is malformed";
    case http::error::bad_obs_fold:
        return "a header line continues on a folded line";
    default:
        return error.message();
    }
}

} // namespace

struct HttpAnswer::Parser : http::basic_parser<false>
{
    HttpResponse response;
    std::optional<std::uint64_t> limit;
    std::function<void(const char*, std::size_t)> sink;
    std::uint64_t received = 0;

    void on_request_impl(http::verb, boost::string_view, boost::string_view, int, error_code& ec) override
    {
        ec = http::error::bad_version;
    }

    void on_response_impl(int code, boost::string_view reason, int, error_code&) override
    {
        response.status = static_cast<std::uint32_t>(code);
        response.statusText.assign(reason.data(), reason.size());
    }

    void on_field_impl(http::field, boost::string_view nameText, boost::string_view valueText,
                       error_code&) override
    {
        std::string name(nameText.data(), nameText.size());
        std::string value(valueText.data(), valueText.size());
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
        response.headers.emplace_back(std::move(name), std::move(value));
    }

    void on_header_impl(error_code&) override {}

    void on_body_init_impl(const boost::optional<std::uint64_t>& length, error_code& ec) override
    {
        if (!sink && limit && length && *length > *limit)
            ec = http::error::body_limit;
    }

    std::size_t deliver(boost::string_view body, error_code& ec)
    {
        if (sink)
        {
            sink(body.data(), body.size());
        }
        else
        {
            if (limit && received + body.size() > *limit)
            {
                ec = http::error::body_limit;
                return 0;
            }
            std::string& kept = response.body;
            if (kept.capacity() < kept.size() + body.size())
            {
                // Grows by doubling what came, up to the declared length: never more than twice the
                // bytes that arrived, and no last doubling past a truthful length.
                std::size_t target = std::max(kept.size() + body.size(), 2 * kept.size());
                const auto declared = is_header_done() ? content_length() : boost::none;
                if (declared && *declared >= kept.size() + body.size())
                    target = static_cast<std::size_t>(std::min<std::uint64_t>(target, *declared));
                kept.reserve(target);
            }
            kept.append(body.data(), body.size());
        }
        received += body.size();
        return body.size();
    }

    std::size_t on_body_impl(boost::string_view body, error_code& ec) override { return deliver(body, ec); }

    void on_chunk_header_impl(std::uint64_t, boost::string_view, error_code&) override {}

    std::size_t on_chunk_body_impl(std::uint64_t, boost::string_view body, error_code& ec) override
    {
        return deliver(body, ec);
    }

    void on_finish_impl(error_code&) override {}
};

HttpAnswer::HttpAnswer(std::optional<std::uint64_t> bodyLimit) : m_parser(std::make_unique<Parser>())
{
    m_parser->limit = bodyLimit;
    m_parser->header_limit(headLimit);
    // The limit is kept by the parser's callbacks, which know whether the body goes to memory. (Boost
    // 1.74 compares a Content-Length with an empty limit as greater, so the parser's limit is the
    // largest number instead.)
    m_parser->body_limit(std::numeric_limits<std::uint64_t>::max());
    m_parser->eager(false);
}

HttpAnswer::~HttpAnswer() = default;

std::size_t HttpAnswer::put(const char* data, std::size_t size)
{
    error_code error;
    const std::size_t used = m_parser->put(boost::asio::const_buffer(data, size), error);
    if (error && error != http::error::need_more)
        throw HttpAnswerError(describe(error, m_parser->limit));
    return used;
}

void HttpAnswer::putEof()
{
    if (!m_parser->got_some())
        throw HttpAnswerError(describe(http::error::end_of_stream, m_parser->limit));
    error_code error;
    m_parser->put_eof(error);
    if (!error)
        return;
    // A body shorter than its Content-Length is the caller's short read.
    if (error == http::error::partial_message && m_parser->is_header_done() && !m_parser->chunked() &&
        m_parser->content_length())
        return;
    throw HttpAnswerError(describe(error, m_parser->limit));
}

bool HttpAnswer::headDone() const
{
    return m_parser->is_header_done();
}

bool HttpAnswer::done() const
{
    return m_parser->is_done();
}

void HttpAnswer::readBody(std::function<void(const char*, std::size_t)> sink)
{
    m_parser->sink = std::move(sink);
    m_parser->eager(true);
}

bool HttpAnswer::keepAlive() const
{
    return m_parser->is_header_done() && m_parser->keep_alive();
}

std::optional<std::uint64_t> HttpAnswer::contentLength() const
{
    if (!m_parser->is_header_done() || m_parser->chunked())
        return std::nullopt;
    const auto length = m_parser->content_length();
    if (!length)
        return std::nullopt;
    return *length;
}

std::uint64_t HttpAnswer::bodyBytes() const
{
    return m_parser->received;
}

HttpResponse& HttpAnswer::response()
{
    return m_parser->response;
}

} // namespace detail
} // namespace KTV
