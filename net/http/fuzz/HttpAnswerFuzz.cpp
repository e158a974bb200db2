// libFuzzer entry: bytes as an HTTP answer read the way the client reads a connection. The first
// byte sets the size of the pieces the bytes arrive in and whether the body goes to a sink or to
// memory under a 4 KiB limit; the rest is the answer, then the close of the connection. Any
// outcome but a crash, a sanitizer report, an exception other than HttpAnswerError or a broken
// count of body bytes is a finding.

#include "http/HttpAnswer.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + (data[0] & 0x3f) * 17;
    const bool toSink = (data[0] & 0x40) != 0;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    const std::size_t total = size - 1;
    KTV::detail::HttpAnswer answer(std::uint64_t(4096));
    std::uint64_t sunk = 0;
    bool bodyStarted = false;
    std::string pending;
    try
    {
        const auto offer = [&]
        {
            std::size_t used = 0;
            while (used < pending.size() && !answer.done())
            {
                const std::size_t n = answer.put(pending.data() + used, pending.size() - used);
                used += n;
                if (answer.headDone() && !bodyStarted)
                {
                    bodyStarted = true;
                    if (toSink)
                        answer.readBody([&sunk](const char*, std::size_t count) { sunk += count; });
                    else
                        answer.readBody();
                    continue;
                }
                if (n == 0)
                    break;
            }
            pending.erase(0, used);
        };
        for (std::size_t at = 0; at < total && !answer.done(); at += piece)
        {
            pending.append(bytes + at, std::min(piece, total - at));
            offer();
        }
        if (!answer.done())
            answer.putEof();
    }
    catch (const KTV::detail::HttpAnswerError&)
    {
        return 0;
    }
    const KTV::HttpResponse& response = answer.response();
    if (toSink ? !response.body.empty() || sunk != answer.bodyBytes()
               : response.body.size() != answer.bodyBytes())
        __builtin_trap();
    if (!toSink && response.body.size() > 4096)
        __builtin_trap();
    // 1xx, 204 and 304 answers have no body whatever their Content-Length says.
    const bool bodyless = response.status < 200 || response.status == 204 || response.status == 304;
    if (answer.done() && !bodyless && answer.contentLength() && *answer.contentLength() != answer.bodyBytes())
        __builtin_trap();
    return 0;
}
