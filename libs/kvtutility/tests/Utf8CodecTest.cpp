/*
 * Checks the conversions between code points, UTF-8 and UTF-16 against hand-written byte tables.
 * Appending, reading and whole-string conversion are tested apart, so a failure points to one
 * direction. In all three, input that is broken or cannot be encoded has to come out as U+FFFD
 * (bytes ef bf bd), with the valid text around it kept.
 */
#include "kvtutility/Utf8Codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// ReadUtf8 moves from forward itself; the loop ends only if each call uses up at least one byte,
// even on a broken sequence.
std::u32string DecodeAll(const std::string& i_bytes) {
  std::u32string result;
  const char* from = i_bytes.data();
  const char* const end = from + i_bytes.size();
  while (from < end)
    result += kvt::ReadUtf8(from, end);
  return result;
}

TEST(Utf8Codec, AppendWritesEachLengthAndReplacesNonScalars) {
  const struct {
    char32_t code;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},
      {0x7f, "\x7f"},
      {0x80, "\xc2\x80"},
      {0xfc, "\xc3\xbc"},
      {0x7ff, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0x20ac, "\xe2\x82\xac"},
      {0xffff, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x1f600, "\xf0\x9f\x98\x80"},
      {0x10ffff, "\xf4\x8f\xbf\xbf"},
      {0xd800, "\xef\xbf\xbd"},
      {0xdfff, "\xef\xbf\xbd"},
      {0x110000, "\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    // The leading "<" shows that the new bytes go behind existing text instead of replacing it.
    std::string bytes = "<";
    kvt::AppendUtf8(bytes, c.code);
    EXPECT_EQ("<" + c.bytes, bytes) << std::hex << static_cast<unsigned long>(c.code);
  }
}

TEST(Utf8Codec, ReadReplacesBrokenSequencesAndResumesAfterThem) {
  const struct {
    const char* name;
    std::string bytes;
    std::u32string text;
  } cases[] = {
      {"every length", "a\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80", U"a\u00fc\u20ac\U0001F600"},
      {"invalid lead",
       "a\xff"
       "b",
       U"a\ufffdb"},
      {"stray continuation",
       "\x80"
       "b",
       U"\ufffdb"},
      {"lead C0 is never valid", "\xc0\xaf", U"\ufffd\ufffd"},
      {"cut short before a letter",
       "a\xe2\x82"
       "b",
       U"a\ufffdb"},
      {"cut short at the end", "a\xf0\x9f", U"a\ufffd"},
      {"overlong three bytes",
       "\xe0\x80\xaf"
       "b",
       U"\ufffdb"},
      {"surrogate", "\xed\xa0\x80", U"\ufffd"},
      {"above the last value", "\xf4\x90\x80\x80", U"\ufffd"},
  };
  // A cut or refused sequence counts as one: e2 82 before b gives a single U+FFFD and keeps the b.
  // The bytes c0 af, however, give two.
  for (const auto& c : cases)
    EXPECT_EQ(c.text, DecodeAll(c.bytes)) << c.name;
}

TEST(Utf8Codec, Utf16RoundTripsPairsAndReplacesLoneSurrogates) {
  const std::string bytes = "Z\xc3\xbcrich \xe2\x82\xac \xf0\x9f\x98\x80";
  const std::u16string text = u"Z\u00fcrich \u20ac \U0001F600";
  EXPECT_EQ(text, kvt::Utf8ToUtf16(bytes));
  EXPECT_EQ(bytes, kvt::Utf16ToUtf8(text.data(), text.size()));
  // The literal is split because a hex escape takes all hex digits that follow, so the b would
  // become part of it.
  EXPECT_EQ(u"a\ufffdb", kvt::Utf8ToUtf16("a\xff"
                                          "b"));
  const std::u16string lone = {u'a', 0xd800, u'b', 0xdc00};
  EXPECT_EQ("a\xef\xbf\xbd"
            "b\xef\xbf\xbd",
            kvt::Utf16ToUtf8(lone.data(), lone.size()));
}

} // namespace
