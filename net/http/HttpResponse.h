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
    // 0 when the status line holds no number.
    std::uint32_t status = 0;
    // The rest of the status line exactly as read: leading blank and trailing CR included.
    std::string statusText;
    // One pair per header line, duplicates kept; the name is the text before the first ':' (the whole
    // line when there is none), the value everything after it, its leading blank kept.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // One entry per "Set-Cookie" header; a later one replaces an earlier one of the same name.
    std::map<std::string, std::string> cookies;
};

} // namespace KTV
