/*
 * Converts bytes to base64 text and back by packing 24 bits at a time into an integer: three bytes
 * out of it one way, four six-bit characters the other. Both directions treat a short last group
 * separately, and the decoder's lookup table is built from the encoder's alphabet, so the two
 * cannot drift apart.
 */
#include "services/Base64.h"

#include <array>

namespace KTV
{

namespace
{
const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of each character of the alphabet, -1 for "=", -2 for every other character.
std::array<int, 256> decodeTable()
{
    std::array<int, 256> table;
    table.fill(-2);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = i;
    table[static_cast<unsigned char>('=')] = -1;
    return table;
}
} // namespace

std::string base64Encode(const std::string& bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        // "Man" packs to 0x4D616E, whose six-bit parts 19, 22, 5 and 46 give "TWFu". The casts
        // stop bytes above 127 from turning negative.
        const unsigned value = static_cast<unsigned char>(bytes[i]) << 16 |
                               static_cast<unsigned char>(bytes[i + 1]) << 8 |
                               static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[value >> 18 & 63];
        out += alphabet[value >> 12 & 63];
        out += alphabet[value >> 6 & 63];
        out += alphabet[value & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[value >> 18 & 63];
        out += alphabet[value >> 12 & 63];
        // One left-over byte fills two characters and two bytes fill three: "M" gives "TQ==", "Ma"
        // gives "TWE=".
        out += rest == 2 ? alphabet[value >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64Decode(const std::string& text)
{
    static const std::array<int, 256> table = decodeTable();
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned group = 0;
    int counted = 0;
    int padding = 0;
    auto flush = [&](int byteCount)
    {
        for (int b = 0; b < byteCount; ++b)
            out += static_cast<char>(group >> (16 - 8 * b) & 0xFF);
    };
    for (const char c : text)
    {
        const int value = table[static_cast<unsigned char>(c)];
        if (value == -2)
            continue;
        if (value == -1)
            ++padding;
        // Padding shifts in zero bits, so the real bits still end up at the top of the 24 where
        // flush reads them.
        group = group << 6 | static_cast<unsigned>(value < 0 ? 0 : value);
        if (++counted == 4)
        {
            // "TQ==" has two paddings and gives one byte; three or four paddings give none.
            flush(padding < 3 ? 3 - padding : 0);
            group = 0;
            counted = 0;
            padding = 0;
        }
    }
    if (counted >= 2)
    {
        // Text that ends without its padding is moved up to the same position: "TWE" counts 3,
        // shifts by 6 and gives 2 bytes.
        group <<= 6 * (4 - counted);
        const int bytes = counted - 1 - padding;
        flush(bytes > 0 ? bytes : 0);
    }
    return out;
}

} // namespace KTV
