#include "http/Host.h"

#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace KTV
{
namespace
{

const std::regex& ipv4Pattern()
{
    static const std::regex pattern("[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+", std::regex::ECMAScript);
    return pattern;
}

const std::regex& ipv6Pattern()
{
    static const std::regex pattern("\\[[0-9a-zA-Z:]+\\]", std::regex::ECMAScript);
    return pattern;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return pieces;
        start = end + 1;
    }
}

unsigned long toNumber(const std::string& text, int base, unsigned long maximum, const char* what)
{
    const unsigned long value = std::stoul(text, nullptr, base);
    if (value > maximum)
        throw std::out_of_range(std::string(what) + " out of range: " + text);
    return value;
}

} // namespace

std::unique_ptr<Host> Host::parse(const std::string& text)
{
    if (std::regex_match(text, ipv4Pattern()))
        return std::make_unique<IPv4Address>(text);
    if (std::regex_match(text, ipv6Pattern()))
        return std::make_unique<IPv6Address>(text);
    return std::make_unique<Hostname>(text);
}

Host::IPv4Address::IPv4Address(const std::string& text)
{
    const std::vector<std::string> parts = split(text, '.');
    if (parts.size() != 4)
        throw std::invalid_argument("Not an IPv4 address: " + text);
    for (std::size_t i = 0; i < 4; ++i)
        m_bytes[i] = static_cast<std::uint8_t>(toNumber(parts[i], 10, 255, "IPv4 part"));
}

std::string Host::IPv4Address::toString() const
{
    std::ostringstream out;
    out << unsigned(m_bytes[0]) << '.' << unsigned(m_bytes[1]) << '.' << unsigned(m_bytes[2]) << '.'
        << unsigned(m_bytes[3]);
    return out.str();
}

Host::IPv6Address::IPv6Address(const std::string& text)
{
    std::string inner = text;
    if (inner.size() >= 3 && inner.front() == '[' && inner.back() == ']')
        inner = inner.substr(1, inner.size() - 2);
    const std::size_t gap = inner.find("::");
    const std::string head = inner.substr(0, gap);
    std::vector<std::uint16_t> headGroups;
    std::vector<std::uint16_t> tailGroups;
    const auto readGroups = [](const std::string& part, std::vector<std::uint16_t>& groups, std::size_t room)
    {
        if (part.empty())
            return;
        for (const std::string& group : split(part, ':'))
        {
            if (groups.size() >= room)
                return;
            groups.push_back(static_cast<std::uint16_t>(toNumber(group, 16, 0xffff, "IPv6 group")));
        }
    };
    readGroups(head, headGroups, 8);
    if (gap != std::string::npos)
        readGroups(inner.substr(gap + 2), tailGroups, 8 - headGroups.size());
    std::size_t position = 0;
    for (std::uint16_t group : headGroups)
        m_groups[position++] = group;
    position = 8 - tailGroups.size();
    for (std::uint16_t group : tailGroups)
        m_groups[position++] = group;
}

std::string Host::IPv6Address::toString() const
{
    // The longest run of zero groups; the first of equally long runs.
    std::size_t bestStart = 0;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < 8;)
    {
        if (m_groups[i] != 0)
        {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < 8 && m_groups[end] == 0)
            ++end;
        if (end - i > bestLength)
        {
            bestStart = i;
            bestLength = end - i;
        }
        i = end;
    }
    std::ostringstream out;
    out << '[' << std::hex;
    for (std::size_t i = 0; i < 8; ++i)
    {
        if (bestLength >= 2 && i == bestStart)
        {
            out << "::";
            i += bestLength - 1;
            continue;
        }
        if (i > 0 && !(bestLength >= 2 && i == bestStart + bestLength))
            out << ':';
        out << m_groups[i];
    }
    out << ']';
    return out.str();
}

} // namespace KTV
