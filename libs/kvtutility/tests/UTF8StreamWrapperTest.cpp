/*
 * Checks the wide streams that read and write UTF-8 through a narrow stream. Decode and Encode
 * each run one direction over a string stream, and ReadAll separates a clean end from a decoding
 * failure. One wide character is expected per code point, so the tests need a 32-bit wchar_t.
 * Encoded text is looked at only after a flush or after the wrapper is gone, since it may be
 * buffered until then.
 */
#include "kvtutility/UTF8StreamWrapper.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

// Reads the wide stream character by character to its end; reports whether it ended cleanly.
bool ReadAll(std::wistream& stream, std::wstring& out) {
  wchar_t c = 0;
  while (stream.get(c))
    out.push_back(c);
  // A failed get sets failbit at a clean end and at a fault alike; only badbit marks the fault.
  return stream.eof() && !stream.bad();
}

bool Decode(const std::string& bytes, std::wstring& out) {
  // The wrapper only borrows this stream, so it is declared first and destroyed last.
  std::istringstream source(bytes);
  auto stream = kvt::CreateUTF8StreamWrapper(source);
  return ReadAll(stream, out);
}

std::string Encode(const std::wstring& text, bool* good = nullptr) {
  std::ostringstream target;
  {
    auto stream = kvt::CreateUTF8StreamWrapper(target);
    stream << text;
    stream.flush();
    // Asked after the flush, because a character that cannot be encoded may go unnoticed until the
    // buffer is written out.
    if (good != nullptr)
      *good = stream.good();
  }
  return target.str();
}

} // namespace

TEST(UTF8StreamWrapper, DecodesOneWideCharacterPerCodePoint) {
  const struct {
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"Kr\xc3\xb6ne", L"Kr\u00f6ne"},
      {"\xf0\x9f\xa6\xb7", L"\U0001F9B7"}, // outside the basic plane: one UTF-32 character
      {"\xef\xbb\xbf"
       "abc",
       L"\ufeffabc"}, // a byte-order mark is delivered as a character
      {"", L""},
      {"\xe2\x82\xac\xf4\x8f\xbf\xbf", L"\u20ac\U0010FFFF"},
  };
  for (const auto& c : cases) {
    std::wstring out;
    EXPECT_TRUE(Decode(c.bytes, out)) << c.bytes;
    EXPECT_EQ(c.text, out) << c.bytes;
  }
}

TEST(UTF8StreamWrapper, SequencesSplitAtTheReadBoundaryDecodeWhole) {
  // Each multi-byte character is placed so that it straddles byte 256, where the reads split.
  for (const std::string character : {"\xc3\xa4", "\xe2\x82\xac", "\xf0\x9f\xa6\xb7"})
    for (std::size_t shift = 1; shift < character.size(); ++shift) {
      // For the two-byte character and shift 1, 255 letters put its first byte at index 255 and
      // its second at 256. Longer characters are cut at each of their inner positions.
      std::string bytes(256 - shift, 'a');
      bytes += character;
      bytes += std::string(600, 'b') + character + "end";
      std::wstring out;
      EXPECT_TRUE(Decode(bytes, out)) << character.size() << " " << shift;
      // Each multi-byte character counts once: for shift 1 that is 255 + 1 + 600 + 1 + 3 = 860.
      ASSERT_EQ(256 - shift + 1 + 600 + 1 + 3, out.size());
      EXPECT_EQ(L'a', out[255 - shift]);
      EXPECT_GT(static_cast<unsigned>(out[256 - shift]), 0x7fu);
      EXPECT_EQ(L"end", out.substr(out.size() - 3));
    }
}

TEST(UTF8StreamWrapper, InvalidOrCutOffInputFailsAfterTheGoodCharacters) {
  // The bytes C0 AF would be a two-byte "/", ED A0 80 would be U+D800 and F4 90 80 80 would be
  // U+110000, all forbidden in UTF-8. Nothing behind a fault is delivered, not even the valid "cd"
  // of the first row.
  const struct {
    const char* name;
    std::string bytes;
    std::wstring delivered;
  } cases[] = {
      {"stray continuation",
       "ab\x80"
       "cd",
       L"ab"},
      {"overlong", "ab\xc0\xaf", L"ab"},
      {"surrogate", "ab\xed\xa0\x80", L"ab"},
      {"above U+10FFFF", "ab\xf4\x90\x80\x80", L"ab"},
      {"invalid lead", "\xff", L""},
      {"cut off at the end", "abc\xe2\x82", L"abc"},
      {"broken sequence", "x\xe2\x28\xa1", L"x"},
      {"late fault", std::string(1000, 'q') + "\xfe", std::wstring(1000, L'q')},
  };
  for (const auto& c : cases) {
    std::wstring out;
    EXPECT_FALSE(Decode(c.bytes, out)) << c.name;
    EXPECT_EQ(c.delivered, out) << c.name;
  }
}

TEST(UTF8StreamWrapper, EncodesWithoutByteOrderMarkAndRoundTrips) {
  EXPECT_EQ("Kr\xc3\xb6ne \xf0\x9f\xa6\xb7", Encode(L"Kr\u00f6ne \U0001F9B7"));
  std::wstring text;
  // Every seventh character takes four bytes, the others one to three, so character borders drift
  // against the buffer borders. The others end at or below 0x20 + 2999 = 0xBD7, well short of the
  // surrogates.
  for (int i = 0; i < 3000; ++i)
    text.push_back(static_cast<wchar_t>(i % 7 == 0 ? 0x1F600 + i % 50 : 0x20 + i % 0x2000));
  bool good = false;
  const std::string bytes = Encode(text, &good);
  EXPECT_TRUE(good);
  std::wstring back;
  EXPECT_TRUE(Decode(bytes, back));
  EXPECT_EQ(text, back);
}

TEST(UTF8StreamWrapper, LongWritesArriveInOrderByTheFlush) {
  std::ostringstream target;
  auto stream = kvt::CreateUTF8StreamWrapper(target);
  const std::wstring text(1500, L'\u00e9');
  stream.write(text.data(), static_cast<std::streamsize>(text.size()));
  stream.flush();
  std::string expected;
  for (int i = 0; i < 1500; ++i)
    expected += "\xc3\xa9";
  EXPECT_EQ(expected, target.str());
}

TEST(UTF8StreamWrapper, UnencodableCharacterFailsTheFlushAndKeepsTheRest) {
  std::ostringstream target;
  auto stream = kvt::CreateUTF8StreamWrapper(target);
  // A lone surrogate has no UTF-8 form. The text before it must arrive, and "later" must not slip
  // past it.
  stream << L"ok" << static_cast<wchar_t>(0xd800) << L"later";
  stream.flush();
  EXPECT_TRUE(stream.bad());
  EXPECT_EQ("ok", target.str());
  // Starts as true, so the check below passes only if Encode really stored a failure. 0x110000 is
  // one above the highest code point.
  bool good = true;
  Encode(std::wstring(1, static_cast<wchar_t>(0x110000)), &good);
  EXPECT_FALSE(good);
}

TEST(UTF8StreamWrapper, LentStreamsOutliveTheWrapperAndNullStreamsAreRefused) {
  std::ostringstream target;
  {
    auto stream = kvt::CreateUTF8StreamWrapper(target);
    // Not flushed: the wrapper's destruction must deliver this before target is written to
    // directly.
    stream << L"first";
  }
  target << " second";
  EXPECT_EQ("first second", target.str());

  // Nothing else owns this source, so reading works only if the wrapper keeps it alive.
  auto owned = kvt::CreateUTF8StreamWrapper(std::make_unique<std::istringstream>("\xc3\xa4"));
  std::wstring out;
  EXPECT_TRUE(ReadAll(owned, out));
  EXPECT_EQ(L"\u00e4", out);

  try {
    kvt::CreateUTF8StreamWrapper(std::unique_ptr<std::istream>());
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ("ip_input_stream cannot be null", error.what());
  }
  try {
    kvt::CreateUTF8StreamWrapper(std::unique_ptr<std::ostream>());
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ("ip_output_stream cannot be null", error.what());
  }
}
