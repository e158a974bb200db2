#pragma once
// One HTTP answer as read by HttpRequest::send: status line, headers in arrival order, body, cookies.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace KTV
{

struct HttpResponse
{
    // The status code of the status line.
    std::uint32_t status = 0;
    // The reason phrase of the status line ("OK"), possibly empty.
    std::string statusText;
    // One pair per header line in arrival order, duplicates kept: the name as sent, the value without
    // the blanks around it.
    std::vector<std::pair<std::string, std::string>> headers;
    // The body, chunked framing removed; empty when it went to the request's body file.
    std::string body;
    // One entry per "Set-Cookie" header; a later one replaces an earlier one of the same name.
    std::map<std::string, std::string> cookies;
};

} // namespace KTV
