/*
 * Checks form encoding byte by byte, then decodes a longer text again to show that nothing is
 * lost.
 */
#include "services/UrlEncoding.h"

#include <gtest/gtest.h>

#include <vector>

TEST(UrlEncoding, EncodesEveryByteOutsideTheUnreservedSet)
{
    // The row with the zero byte gives its length, as a plain literal would end at that byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"a b", "a+b"},
        {"&", "%26"},
        {"=", "%3D"},
        {"%", "%25"},
        {"+", "%2B"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("a\0b", 3), "a%00b"},
        {"/?#\n", "%2F%3F%23%0A"},
        {"\xFF", "%FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KTV::urlFormEncode(c.first), c.second) << c.second;
}

TEST(UrlEncoding, PlusAsBlankDecodingRestoresTheInput)
{
    const std::string input = "name=a+b & c%d\xC3\xA4";
    const std::string encoded = KTV::urlFormEncode(input);
    std::string decoded;
    for (std::size_t i = 0; i < encoded.size(); ++i)
    {
        if (encoded[i] == '+')
            decoded += ' ';
        else if (encoded[i] == '%')
        {
            decoded += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
            // Steps over the two hex digits; the loop's own increment covers the percent sign.
            i += 2;
        }
        else
            decoded += encoded[i];
    }
    EXPECT_EQ(decoded, input);
}
