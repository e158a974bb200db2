/*
 * Sends a seeded random reference and an edited copy of it through the encoder, and expects the
 * decoder to rebuild the copy from delta and reference. Encode and Decode wrap the streams, while
 * CountWindows parses the raw delta to see where the encoder cut it. A delta is complete only
 * after its encoding stream was flushed or destroyed, since buffered data is missing until then.
 * Damaged deltas must show in the stream state, wrong arguments as std::invalid_argument.
 */
#include "kvtutility/VCDiffStreams.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <stdexcept>

namespace {

// The fixed seed makes runs repeatable, and a shorter result with the same seed is a prefix of a
// longer one.
std::vector<char> RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::vector<char> bytes(size);
  for (auto& byte : bytes)
    byte = static_cast<char>(generator() & 0xff);
  return bytes;
}

// Mixes the three kinds of edit. For 150000 bytes: 50 replaced by 27 gives 149977, the inserted
// run makes it 152977 and the erased 400 leave 152577. The reference needs at least 1000 bytes, or
// replace throws std::out_of_range.
std::string Modified(const std::vector<char>& reference) {
  std::string target(reference.begin(), reference.end());
  target.replace(1000, 50, "changed bytes in the middle");
  target.insert(target.size() / 2, std::string(3000, 'z'));
  target.erase(target.size() - 900, 400);
  return target;
}

std::string Encode(const std::vector<char>& reference, const std::string& target) {
  std::ostringstream delta;
  {
    // The inner scope destroys the stream before delta.str() is taken; without it the last
    // buffered data would be missing.
    auto stream = kvt::CreateVCDiffEncodingStream(delta, reference.data(), reference.size());
    stream.write(target.data(), static_cast<std::streamsize>(target.size()));
  }
  return delta.str();
}

bool ReadAll(std::istream& stream, std::string& out) {
  char piece[333];
  // A short last read sets eofbit and failbit but still delivers bytes, so gcount keeps the loop
  // going for that piece. The following read delivers nothing and ends it.
  while (stream.read(piece, sizeof(piece)) || stream.gcount() > 0)
    out.append(piece, static_cast<std::size_t>(stream.gcount()));
  return stream.eof() && !stream.bad();
}

bool Decode(const std::vector<char>& reference, const std::string& delta, std::string& out) {
  std::istringstream source(delta);
  auto stream = kvt::CreateVCDiffDecodingStream(source, reference.data(), reference.size());
  return ReadAll(stream, out);
}

// Counts window indicators by walking the delta's windows (standard format, no app header).
int CountWindows(const std::string& delta) {
  // Reads a number of seven bits per byte, highest part first, where a set top bit announces
  // another byte: 0x81 0x00 gives (1 << 7) | 0 = 128. Moves at behind the number; delta.at throws
  // if the delta ends inside it.
  auto read_int = [&](std::size_t& at) {
    std::uint64_t value = 0;
    unsigned char byte = 0;
    do {
      byte = static_cast<unsigned char>(delta.at(at++));
      value = (value << 7) | (byte & 0x7f);
    } while (byte & 0x80);
    return value;
  };
  int windows = 0;
  // Starts behind the five header bytes.
  std::size_t at = 5;
  while (at < delta.size()) {
    const unsigned char indicator = static_cast<unsigned char>(delta[at++]);
    // Either of the two low bits means that the window names a source segment, whose size and
    // position come before the window length.
    if (indicator & 0x03) {
      read_int(at);
      read_int(at);
    }
    // Since C++17 the right side of += is evaluated first, so the length is added to the position
    // behind the length field, which lands on the next window.
    at += static_cast<std::size_t>(read_int(at));
    ++windows;
  }
  return windows;
}

} // namespace

TEST(VCDiffStreams, RoundTripAgainstTheReference) {
  const auto reference = RandomBytes(150000, 1);
  const std::string target = Modified(reference);
  const std::string delta = Encode(reference, target);
  // Random bytes hardly compress by themselves, so a delta this small for a target of 152577 bytes
  // shows that it copies from the reference.
  EXPECT_LT(delta.size(), 10000u);
  std::string out;
  EXPECT_TRUE(Decode(reference, delta, out));
  EXPECT_TRUE(out == target);

  // Vector overloads keep their own copy of the reference.
  std::ostringstream delta_stream;
  {
    auto stream = kvt::CreateVCDiffEncodingStream(delta_stream, reference);
    stream << target;
  }
  std::istringstream source(delta_stream.str());
  auto decoding = kvt::CreateVCDiffDecodingStream(source, std::vector<char>(reference));
  out.clear();
  EXPECT_TRUE(ReadAll(decoding, out));
  EXPECT_TRUE(out == target);
}

TEST(VCDiffStreams, EachSyncOrFullBufferBecomesOneWindow) {
  const auto reference = RandomBytes(1000, 2);
  std::ostringstream delta;
  {
    auto stream = kvt::CreateVCDiffEncodingStream(delta, reference.data(), reference.size());
    EXPECT_EQ(5u, delta.str().size()) << "the header is written at creation";
    // 204800 bytes fill the buffer three times and leave a rest, which becomes the fourth window
    // at destruction. With a buffer of 64 KiB, for example, 3 * 65536 = 196608 are out and 8192
    // wait.
    const std::string data(200 * 1024, 'q');
    stream.write(data.data(), static_cast<std::streamsize>(data.size()));
    EXPECT_EQ(3, CountWindows(delta.str()));
  }
  EXPECT_EQ(4, CountWindows(delta.str()));

  std::ostringstream flushed;
  {
    auto stream = kvt::CreateVCDiffEncodingStream(flushed, reference.data(), reference.size());
    // Each std::endl flushes and so closes a window. The count of five after destruction also
    // shows that an empty buffer adds none.
    for (int i = 0; i < 5; ++i)
      stream << "line " << i << std::endl;
  }
  EXPECT_EQ(5, CountWindows(flushed.str()));
}

TEST(VCDiffStreams, CorruptOrTruncatedDeltaFailsTheReader) {
  const auto reference = RandomBytes(20000, 3);
  const std::string delta = Encode(reference, Modified(reference));
  std::string bad_header = delta;
  bad_header[1] = 'X';
  // The third case stops one byte short of the five-byte header. The last one uses the seed of the
  // real reference, so its 100 bytes are a true prefix and only the missing length can make
  // decoding fail.
  const struct {
    const char* name;
    std::string delta;
    std::vector<char> reference;
  } cases[] = {
      {"bad header", bad_header, reference},
      {"truncated window", delta.substr(0, delta.size() - 10), reference},
      {"header only", delta.substr(0, 4), reference},
      {"empty", "", reference},
      {"shorter reference", delta, RandomBytes(100, 3)},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_FALSE(Decode(c.reference, c.delta, out)) << c.name;
  }
}

TEST(VCDiffStreams, OtherReferenceOfTheSameSizeGivesDifferentDataWithoutThrowing) {
  const auto reference = RandomBytes(20000, 4);
  const std::string target = Modified(reference);
  const std::string delta = Encode(reference, target);
  std::string out;
  // With equal sizes the copies stay inside the reference, so the wrong content goes unnoticed by
  // the decoder. Decode's answer is left open; only the absence of an exception and the different
  // output are required.
  EXPECT_NO_THROW(Decode(RandomBytes(20000, 5), delta, out));
  EXPECT_NE(target, out);
}

TEST(VCDiffStreams, ArgumentChecksComeFirstWithTheirTexts) {
  std::ostringstream bad_output;
  bad_output.setstate(std::ios_base::badbit);
  std::istringstream bad_input;
  bad_input.setstate(std::ios_base::badbit);
  std::ostringstream output;
  std::istringstream input;
  const struct {
    std::function<void()> call;
    const char* text;
  } cases[] = {
      {[&] { kvt::CreateVCDiffEncodingStream(std::unique_ptr<std::ostream>(), nullptr, 0); },
       "delta output stream cannot be nullptr"},
      {[&] { kvt::CreateVCDiffEncodingStream(std::unique_ptr<std::ostream>(), std::vector<char>()); },
       "delta output stream cannot be nullptr"},
      {[&] { kvt::CreateVCDiffEncodingStream(bad_output, nullptr, 0); }, "delta output stream is bad"},
      {[&] { kvt::CreateVCDiffEncodingStream(output, nullptr, 3); }, "reference data cannot be nullptr"},
      {[&] { kvt::CreateVCDiffDecodingStream(std::unique_ptr<std::istream>(), nullptr, 0); },
       "ip_delta_input cannot be nullptr"},
      {[&] { kvt::CreateVCDiffDecodingStream(bad_input, std::vector<char>()); }, "delta input stream is bad"},
      {[&] { kvt::CreateVCDiffDecodingStream(input, nullptr, 3); },
       "ip_reference cannot be nullptr unless i_reference_size is zero"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      // Reached only when the call did not throw. An exception of another type leaves the loop and
      // fails the test as well.
      ADD_FAILURE() << c.text;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(c.text, error.what());
    }
  }
  // The header is written at creation, so an empty output proves that the refused call stopped
  // before writing.
  EXPECT_TRUE(output.str().empty());
  // A null reference is accepted when its size is zero. The empty input does not matter to the
  // decoder's creation either, as faults in a delta appear on reading.
  EXPECT_NO_THROW(kvt::CreateVCDiffEncodingStream(output, nullptr, 0));
  EXPECT_NO_THROW(kvt::CreateVCDiffDecodingStream(input, nullptr, 0));
}

TEST(VCDiffStreams, FailingOutputMakesTheEncoderRefuseData) {
  const auto reference = RandomBytes(1000, 6);
  std::ostringstream delta;
  auto stream = kvt::CreateVCDiffEncodingStream(delta, reference.data(), reference.size());
  // Set after creation, so that the header still gets through and the failure hits the first
  // window.
  delta.setstate(std::ios_base::failbit);
  stream << "data";
  stream.flush();
  EXPECT_TRUE(stream.bad());
  // Both streams are cleared and the target works again, so the badbit after the next flush can
  // only come from the failure the encoder remembers.
  delta.clear();
  stream.clear();
  stream.flush();
  EXPECT_TRUE(stream.bad()) << "a failed encoder stays failed";
}

TEST(VCDiffStreams, OwnedStreamsLiveAsLongAsTheResult) {
  const auto reference = RandomBytes(5000, 7);
  const std::string target = Modified(reference);
  auto owned = std::make_unique<std::ostringstream>();
  // Valid only while the encoding stream lives, because that stream takes over the object; the
  // text is therefore copied inside the scope, after a flush.
  auto* raw = owned.get();
  std::string delta;
  {
    auto stream = kvt::CreateVCDiffEncodingStream(std::move(owned), reference);
    stream << target;
    stream.flush();
    delta = raw->str();
  }
  auto decoding = kvt::CreateVCDiffDecodingStream(std::make_unique<std::istringstream>(delta),
                                                  reference.data(), reference.size());
  std::string out;
  EXPECT_TRUE(ReadAll(decoding, out));
  EXPECT_TRUE(out == target);
}
