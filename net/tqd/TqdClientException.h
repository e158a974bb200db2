#pragma once
// The failure of the workflow-server client: answer-test errors, parse errors, invalid answers.

#include <exception>
#include <string>

namespace KTV
{

class TqdClientException : public std::exception
{
public:
    explicit TqdClientException(std::string message) : m_message(std::move(message)) {}
    explicit TqdClientException(const char* message) : m_message(message ? message : "") {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

} // namespace KTV
