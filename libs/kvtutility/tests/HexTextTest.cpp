/*
 * Checks parse_hex and to_hex on fixed texts and against each other: digits are read in pairs, and
 * a pair with any other character throws.
 */
#include "kvtutility/HexText.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Bytes = std::vector<std::uint8_t>;

TEST(HexText, ParsesPairsOfEitherCase) {
  // A leftover last digit is dropped, not refused: "0a1" gives only 0x0a, and "7" gives no bytes.
  const struct {
    const wchar_t* text;
    Bytes bytes;
  } cases[] = {
      {L"0a1B", {0x0a, 0x1b}}, {L"0a1", {0x0a}}, {L"", {}}, {L"FFff00", {0xff, 0xff, 0x00}}, {L"7", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.bytes, kvt::parse_hex(c.text)) << std::wstring(c.text).size();
}

TEST(HexText, InvalidPairIsReportedWithItsOffset) {
  // Pairs that a lenient number parser would half accept must fail as well.
  const wchar_t* invalid[] = {L"0azz11", L"zz", L" f", L"+1", L"-1", L"0x", L"0a\x0660\x0661"};
  for (const wchar_t* text : invalid)
    EXPECT_THROW(kvt::parse_hex(text), std::invalid_argument);
  try {
    kvt::parse_hex(L"0azz11");
    FAIL();
  } catch (const std::invalid_argument& error) {
    // The offset counts characters, not pairs: "0a" fills 0 and 1, so "zz" starts at 2.
    EXPECT_STREQ("i_text holds an invalid hexadecimal pair at offset 2.", error.what());
  }
}

TEST(HexText, FormatsTwoLowerCaseDigitsPerByteAndRoundTrips) {
  EXPECT_EQ(L"00ff7a", kvt::to_hex({0x00, 0xff, 0x7a}));
  EXPECT_EQ(L"", kvt::to_hex({}));
  Bytes all;
  for (int i = 0; i < 256; ++i)
    all.push_back(static_cast<std::uint8_t>(i));
  EXPECT_EQ(all, kvt::parse_hex(kvt::to_hex(all)));
}
