#pragma once
// The failure an inspection check reports when it cannot go on (for example missing tissue-pressure
// limits); the run stops its checks and keeps the text as the result's message.

#include <stdexcept>
#include <string>

namespace KTV
{

class InspectionCheckFailure : public std::runtime_error
{
public:
    explicit InspectionCheckFailure(const std::string& text) : std::runtime_error(text) {}
};

} // namespace KTV
