#pragma once
// The exception of the matrix code; its texts are fixed and callers compare them.

#include <stdexcept>
#include <string>

namespace KTV
{

class matrix_error : public std::logic_error
{
public:
    explicit matrix_error(const std::string& message) : std::logic_error(message) {}
};

} // namespace KTV
