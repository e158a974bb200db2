/*
 * Tests the compressing and decompressing streams against each other and against the system zlib,
 * in both directions. Compressed and Decompressed run whole strings through the wrapper,
 * SystemCompress and GzipCompress produce foreign input, and SampleData supplies repeatable
 * content. The compressing stream has to be destroyed before its output counts as complete,
 * because the end of the data is written at that point. On the reading side, damage, a missing end
 * or an exceeded limit has to surface as badbit instead of a clean end of file.
 */
#include "kvtutility/ZlibStreamWrapper.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <stdexcept>
#include <zlib.h>

namespace {

std::string Compressed(const std::string& plain) {
  std::ostringstream target;
  {
    // Destroying the stream at the end of this scope completes the zlib data; target.str() taken
    // earlier would be cut short.
    auto stream = kvt::ZlibStreamWrapper::Compress(target);
    stream.write(plain.data(), static_cast<std::streamsize>(plain.size()));
    EXPECT_TRUE(stream.good());
  }
  return target.str();
}

// Reads until the stream stops; reports whether it ended cleanly (eof without badbit).
bool ReadAllInflated(std::istream& stream, std::string& out) {
  char piece[700];
  // The last piece is usually shorter than the buffer and makes read fail, yet its gcount bytes
  // still belong to the output.
  while (stream.read(piece, sizeof(piece)) || stream.gcount() > 0)
    out.append(piece, static_cast<std::size_t>(stream.gcount()));
  return stream.eof() && !stream.bad();
}

bool Decompressed(const std::string& compressed, std::string& out,
                  std::uint64_t limit = kvt::ZlibStreamWrapper::mg_no_output_limit) {
  std::istringstream source(compressed);
  auto stream = kvt::ZlibStreamWrapper::Decompress(source, limit);
  return ReadAllInflated(stream, out);
}

std::string SampleData(std::size_t size) {
  std::mt19937 generator(42);
  std::string data;
  while (data.size() < size) {
    // Sample arrays: runs of slowly changing 16-bit values with some noise.
    const auto value = static_cast<std::uint16_t>(generator() % 4096);
    // Two bytes are added per step, so an odd size is overshot by one: for 511 the loop goes from
    // 510 to 512, and the resize below cuts the extra byte.
    for (int i = 0; i < 40 && data.size() < size; ++i) {
      const auto sample = static_cast<std::uint16_t>(value + generator() % 3);
      data.push_back(static_cast<char>(sample & 0xff));
      data.push_back(static_cast<char>(sample >> 8));
    }
  }
  data.resize(size);
  return data;
}

std::string SystemCompress(const std::string& plain, int level) {
  // compressBound gives the largest possible result, so compress2 cannot run out of room. It then
  // overwrites size with the real length, to which the string is cut.
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  std::string out(size, '\0');
  EXPECT_EQ(Z_OK,
            compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(plain.data()),
                      static_cast<uLong>(plain.size()), level));
  out.resize(size);
  return out;
}

std::string GzipCompress(const std::string& plain) {
  // Zero initialization leaves the allocator fields null, which makes zlib use its own.
  z_stream zs{};
  // Adding 16 to the window bits asks for a gzip wrapper instead of the zlib one around the same
  // kind of deflate data.
  EXPECT_EQ(Z_OK, deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY));
  std::string out(plain.size() + 1024, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  zs.avail_in = static_cast<uInt>(plain.size());
  zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
  zs.avail_out = static_cast<uInt>(out.size());
  // Everything goes through in one call, so the output buffer must hold the whole result; the 1024
  // spare bytes cover input that does not shrink. Z_STREAM_END confirms that nothing was left
  // over.
  EXPECT_EQ(Z_STREAM_END, deflate(&zs, Z_FINISH));
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

} // namespace

TEST(ZlibStreamWrapper, SystemZlibReadsOurOutputWithTheLevelNineHeader) {
  // Covers no data, a single byte, both sides of 512 and a size far above it.
  for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(511), std::size_t(512),
                           std::size_t(513), std::size_t(300000)}) {
    const std::string plain = SampleData(size);
    const std::string compressed = Compressed(plain);
    ASSERT_GE(compressed.size(), 2u);
    EXPECT_EQ('\x78', compressed[0]);
    EXPECT_EQ('\xda', compressed[1]);
    // The extra byte gives uncompress a buffer even for empty data, and an output one byte too
    // long would show up in restored_size instead of as a lack of room.
    std::string restored(plain.size() + 1, '\0');
    uLongf restored_size = static_cast<uLongf>(restored.size());
    ASSERT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(&restored[0]), &restored_size,
                               reinterpret_cast<const Bytef*>(compressed.data()),
                               static_cast<uLong>(compressed.size())))
        << size;
    restored.resize(restored_size);
    EXPECT_TRUE(plain == restored) << size;
  }
}

TEST(ZlibStreamWrapper, ReadsSystemZlibOutputAtEveryLevel) {
  const std::string plain = SampleData(100000);
  // Level 0 only stores the data and 9 packs it hardest, so stored as well as compressed blocks
  // reach the reader.
  for (int level = 0; level <= 9; ++level) {
    std::string out;
    EXPECT_TRUE(Decompressed(SystemCompress(plain, level), out)) << level;
    EXPECT_TRUE(plain == out) << level;
  }
}

TEST(ZlibStreamWrapper, NothingWrittenStillGivesACompleteEmptyStream) {
  const std::string compressed = Compressed("");
  std::string out = "x";
  out.clear();
  // Writing nothing still yields a header and an end, which the reader accepts, unlike the zero
  // bytes of the "empty" case in DamagedDataMakesTheReaderFail.
  EXPECT_TRUE(Decompressed(compressed, out));
  EXPECT_TRUE(out.empty());
}

TEST(ZlibStreamWrapper, SyncDoesNotCompleteTheData) {
  std::ostringstream target;
  auto stream = kvt::ZlibStreamWrapper::Compress(target);
  stream << SampleData(5000);
  stream.flush();
  std::string out;
  // The compressing stream is still alive here, so the target holds the flushed data without its
  // end.
  EXPECT_FALSE(Decompressed(target.str(), out)) << "the trailer is written only at destruction";
}

TEST(ZlibStreamWrapper, DamagedDataMakesTheReaderFail) {
  const std::string plain = SampleData(50000);
  const std::string good = Compressed(plain);
  std::string flipped = good;
  // The damage sits in the middle of the deflate data. Even if that still decodes, the checksum at
  // the end no longer fits.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x55);
  std::string bad_checksum = good;
  // The last byte belongs to the four-byte checksum that closes zlib data, so here the content
  // itself is intact and only the comparison can fail.
  bad_checksum.back() = static_cast<char>(bad_checksum.back() ^ 1);
  const struct {
    const char* name;
    std::string data;
  } cases[] = {
      {"empty", ""},
      {"header only", good.substr(0, 2)},
      {"cut short", good.substr(0, good.size() / 2)},
      {"trailer missing", good.substr(0, good.size() - 4)},
      {"flipped byte", flipped},
      {"checksum", bad_checksum},
      {"gzip", GzipCompress(plain)},
      {"not compressed", plain},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_FALSE(Decompressed(c.data, out)) << c.name;
  }
}

TEST(ZlibStreamWrapper, FailureRethrowsWhenTheCallerAsksForExceptions) {
  const std::string cut = Compressed(SampleData(20000)).substr(0, 100);
  std::istringstream source(cut);
  auto stream = kvt::ZlibStreamWrapper::Decompress(source);
  // When the stream buffer throws, read sets badbit and, with badbit in this mask, passes the
  // original exception on. Without the mask the caller would see only the state.
  stream.exceptions(std::ios_base::badbit);
  std::string out;
  try {
    ReadAllInflated(stream, out);
    FAIL();
  } catch (const std::runtime_error& error) {
    // std::ios_base::failure is a std::runtime_error too, so it would also be caught here; the
    // text tells the wrapper's own exception from it.
    EXPECT_STREQ("Error in zlib compressed data.", error.what());
  }
}

TEST(ZlibStreamWrapper, OutputLimitStopsOversizedData) {
  const std::string plain(1 << 20, 'a'); // a megabyte that compresses to about a kilobyte
  const std::string compressed = Compressed(plain);
  std::string out;
  EXPECT_FALSE(Decompressed(compressed, out, 1000));
  // Bytes below the limit may already have been delivered when the reader fails, but never more
  // than the limit.
  EXPECT_LE(out.size(), 1000u);
  out.clear();
  EXPECT_TRUE(Decompressed(compressed, out, plain.size())) << "exactly at the limit is allowed";
  EXPECT_EQ(plain.size(), out.size());
}

TEST(ZlibStreamWrapper, BytesAfterTheEndAreIgnored) {
  const std::string plain = SampleData(3000);
  std::string out;
  EXPECT_TRUE(Decompressed(Compressed(plain) + "trailing garbage", out));
  EXPECT_TRUE(plain == out);
}

TEST(ZlibStreamWrapper, OwnedStreamsAndNullArguments) {
  const std::string plain = SampleData(10000);
  auto target = std::make_unique<std::ostringstream>();
  std::ostringstream* raw = target.get();
  std::string compressed;
  {
    auto stream = kvt::ZlibStreamWrapper::Compress(std::move(target));
    stream << plain;
    stream.flush();
    compressed = raw->str(); // still alive, owned by the stream
  }
  EXPECT_FALSE(compressed.empty());
  std::string out;
  // The source is a temporary handed over to the result, which must keep it alive through the
  // reads below.
  auto read = kvt::ZlibStreamWrapper::Decompress(std::make_unique<std::istringstream>(Compressed(plain)));
  EXPECT_TRUE(ReadAllInflated(read, out));
  EXPECT_TRUE(plain == out);

  // The first pass tries Compress and the second Decompress; both refuse a null pointer with the
  // same text.
  for (int i = 0; i < 2; ++i) {
    try {
      if (i == 0)
        kvt::ZlibStreamWrapper::Compress(std::unique_ptr<std::ostream>());
      else
        kvt::ZlibStreamWrapper::Decompress(std::unique_ptr<std::istream>());
      ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ("ip_zip_stream == null", error.what());
    }
  }
}

TEST(ZlibStreamWrapper, FailingTargetFailsTheCompressingStream) {
  std::ostringstream target;
  auto stream = kvt::ZlibStreamWrapper::Compress(target);
  // Set after creation, so the wrapper meets the failure while writing and has to report it
  // through its own state.
  target.setstate(std::ios_base::badbit);
  stream << SampleData(4000);
  stream.flush();
  EXPECT_TRUE(stream.bad());
}
