#include "services/Base64.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Base64, EncodesRfc4648Vectors)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"user:pass", "dXNlcjpwYXNz"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(KTV::base64Encode(c.first), c.second);
        EXPECT_EQ(KTV::base64Decode(c.second), c.first) << c.second;
    }
}

TEST(Base64, DecodingSkipsForeignCharactersAndToleratesMissingPadding)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Zm9v\r\nYmFy", "foobar"}, {" Zm 9v ", "foo"}, {"Zg", "f"}, {"Zm8", "fo"},
        {"Zm9vY", "foo"},           {"Zg=", "f"},       {"!!!", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KTV::base64Decode(c.first), c.second) << c.first;
}

TEST(Base64, AllByteValuesRoundTrip)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    for (std::size_t length = 0; length <= bytes.size(); length += 37)
        EXPECT_EQ(KTV::base64Decode(KTV::base64Encode(bytes.substr(0, length))), bytes.substr(0, length));
}
