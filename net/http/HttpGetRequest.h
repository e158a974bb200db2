#pragma once
// The GET request: no body; retried after a short read.

#include "http/HttpRequest.h"

namespace KTV
{

class HttpGetRequest : public HttpRequest
{
public:
    explicit HttpGetRequest(const std::string& url) : HttpRequest(url) {}
    ~HttpGetRequest() override = default;
    std::string getMethod() const override { return "GET"; }
};

} // namespace KTV
