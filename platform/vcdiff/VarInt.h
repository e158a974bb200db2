#pragma once
// RFC 3284 integers: big-endian base 128, the high bit set on every byte but the last.

#include <cstdint>
#include <string>

namespace open_vcdiff
{
namespace detail
{

enum class ParseResult
{
    Ok,
    NeedMore, // the integer continues past the end of the available bytes
    Error     // more than 64 bits, or more digits than any 64-bit value needs
};

inline void AppendVarInt(std::string& io_out, std::uint64_t i_value)
{
    char digits[10];
    int count = 0;
    do
    {
        digits[count++] = static_cast<char>(i_value & 0x7f);
        i_value >>= 7;
    } while (i_value != 0);
    while (count > 1)
        io_out.push_back(static_cast<char>(digits[--count] | 0x80));
    io_out.push_back(digits[0]);
}

inline std::size_t VarIntLength(std::uint64_t i_value)
{
    std::size_t length = 1;
    while (i_value >= 0x80)
    {
        i_value >>= 7;
        ++length;
    }
    return length;
}

// Reads one integer from [io_position, i_end); advances io_position only on Ok.
inline ParseResult ParseVarInt(const unsigned char*& io_position, const unsigned char* i_end,
                               std::uint64_t& o_value)
{
    std::uint64_t value = 0;
    const unsigned char* p = io_position;
    for (int digits = 0; digits < 10; ++digits)
    {
        if (p == i_end)
            return ParseResult::NeedMore;
        const unsigned char byte = *p++;
        if ((value >> 57) != 0)
            return ParseResult::Error;
        value = (value << 7) | (byte & 0x7f);
        if ((byte & 0x80) == 0)
        {
            o_value = value;
            io_position = p;
            return ParseResult::Ok;
        }
    }
    return ParseResult::Error;
}

} // namespace detail
} // namespace open_vcdiff
