#pragma once
// The failure of the order-server client: envelope errors, parse errors, session and file faults.

#include <exception>
#include <string>

namespace KTV
{

class OstrelClientException : public std::exception
{
public:
    explicit OstrelClientException(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

} // namespace KTV
