#pragma once
// Error of the order option data access objects.

#include <exception>
#include <string>

namespace KTV
{

// Thrown by value: "SQLException: " and the driver's reason for database errors, "XmlCase
// exception: " and the inner text for errors of the file back ends.
class CoOptionDAOSysException : public std::exception
{
public:
    explicit CoOptionDAOSysException(std::string message) : m_message(std::move(message)) {}
    ~CoOptionDAOSysException() override;
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

} // namespace KTV
