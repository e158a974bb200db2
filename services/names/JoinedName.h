#pragma once
// Compile-time joining of name constants, for keys formed from names ("*" section "*" item)
// that must exist before any dynamic initialisation runs.

#include <array>
#include <cstddef>
#include <string_view>

namespace brandel
{

// JoinedName<a, b, ...>::value is the text a + b + ... held in static storage and ended by a
// '\0' (c_str); both are constant expressions. Every part must be a constant with static
// storage (a namespace-scope constexpr std::string_view).
template <const std::string_view&... Parts> struct JoinedName
{
private:
    static constexpr std::size_t length = (Parts.size() + ... + 0);

    static constexpr std::array<char, length + 1> join()
    {
        std::array<char, length + 1> text{};
        std::size_t at = 0;
        for (std::string_view part : {Parts...})
            for (char c : part)
                text[at++] = c;
        return text;
    }

    static constexpr std::array<char, length + 1> storage = join();

public:
    static constexpr std::string_view value{storage.data(), length};
    static constexpr const char* c_str = storage.data();
};

} // namespace brandel
