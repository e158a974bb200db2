#include "services/Trim.h"

namespace KTV
{

std::string trimRight(const std::string& text, const std::string& set)
{
    const std::string::size_type last = text.find_last_not_of(set);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string trimLeft(const std::string& text, const std::string& set)
{
    const std::string::size_type first = text.find_first_not_of(set);
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trim(const std::string& text, const std::string& rightSet, const std::string& leftSet)
{
    return trimLeft(trimRight(text, rightSet), leftSet);
}

std::string trim(const std::string& text, const std::string& set)
{
    return trim(text, set, set);
}

} // namespace KTV
