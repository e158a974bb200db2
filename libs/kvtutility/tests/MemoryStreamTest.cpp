/*
 * Checks a stream laid over a block of memory that the caller supplies. Reads and writes share the
 * bytes but keep separate positions, and neither position may leave the range from 0 to the block
 * length. The block is declared before the stream in each test, so it outlives it.
 */
#include "kvtutility/MemoryStream.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

TEST(MemoryStream, WritesFillTheBlockAndNeverPassItsEnd) {
  std::array<char, 12> memory{};
  // The array is two bytes longer than the block given to the stream; this mark sits just behind
  // the block and would reveal an overrun.
  memory[10] = '!';
  kvt::MemoryStream stream(memory.data(), 10);
  stream.write("0123456789", 10);
  EXPECT_TRUE(stream.good());
  stream.put('x');
  EXPECT_TRUE(stream.bad());
  EXPECT_EQ('!', memory[10]);
  EXPECT_EQ("0123456789", std::string(memory.data(), 10));
}

TEST(MemoryStream, ReadsAndWritesShareTheBlock) {
  std::array<char, 8> memory{};
  kvt::MemoryStream stream(memory.data(), memory.size());
  stream << "abc";
  char read[3] = {};
  stream.read(read, 3);
  EXPECT_EQ("abc", std::string(read, 3));
  // The end is that of the block, not of the written text, so the zero bytes after "abc" are
  // skipped too.
  stream.seekg(0, std::ios_base::end);
  EXPECT_EQ(std::char_traits<char>::eof(), stream.get());
  EXPECT_TRUE(stream.eof());
}

TEST(MemoryStream, SeeksInsideTheBlockOnly) {
  std::array<char, 10> memory{};
  kvt::MemoryStream stream(memory.data(), memory.size());
  // Seeking on the buffer returns -1 for a refusal and leaves the stream state alone, so later
  // rows still run.
  std::streambuf& buffer = *stream.rdbuf();
  const auto out = std::ios_base::out;
  const auto in = std::ios_base::in;
  // The rows share one buffer and depend on their order. The fifth puts both positions at 10 - 4 =
  // 6; from there -7 is refused and +2 moves the read position to 8. The last row fails because a
  // relative seek of both is refused while they stand at 8 and 6.
  const struct {
    std::streamoff offset;
    std::ios_base::seekdir direction;
    std::ios_base::openmode which;
    std::streamoff expected;
  } cases[] = {
      {10, std::ios_base::beg, out, 10},     {11, std::ios_base::beg, out, -1},
      {-1, std::ios_base::beg, in, -1},      {0, std::ios_base::end, in, 10},
      {-4, std::ios_base::end, in | out, 6}, {-7, std::ios_base::cur, in, -1},
      {2, std::ios_base::cur, in, 8},        {1, std::ios_base::cur, in | out, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, std::streamoff(buffer.pubseekoff(c.offset, c.direction, c.which)))
        << c.offset << " " << c.direction << " " << c.which;
}

TEST(MemoryStream, FailedSeekOfBothPositionsMovesNeither) {
  std::array<char, 10> memory{};
  kvt::MemoryStream stream(memory.data(), memory.size());
  stream << "abcd";
  std::streambuf& buffer = *stream.rdbuf();
  EXPECT_EQ(2, std::streamoff(buffer.pubseekoff(2, std::ios_base::beg, std::ios_base::in)));
  EXPECT_EQ(-1,
            std::streamoff(buffer.pubseekoff(0, std::ios_base::cur, std::ios_base::in | std::ios_base::out)));
  // Offset 0 from the current position only queries it: reading is still at 2 and writing at 4.
  EXPECT_EQ(2, std::streamoff(buffer.pubseekoff(0, std::ios_base::cur, std::ios_base::in)));
  EXPECT_EQ(4, std::streamoff(buffer.pubseekoff(0, std::ios_base::cur, std::ios_base::out)));
  EXPECT_EQ(-1, std::streamoff(buffer.pubseekpos(11, std::ios_base::in | std::ios_base::out)));
  EXPECT_EQ(2, std::streamoff(buffer.pubseekoff(0, std::ios_base::cur, std::ios_base::in)));
}

TEST(MemoryStream, InvalidBlocksAreRefusedWithTheirTexts) {
  char byte = 0;
  // The second row is wrong in both arguments and shows that the null pointer is reported first.
  const struct {
    char* block;
    std::size_t length;
    const char* text;
  } cases[] = {
      {nullptr, 4, "ip_buffer can't be null."},
      {nullptr, 0, "ip_buffer can't be null."},
      {&byte, 0, "i_length should be greater that zero."},
      {&byte, std::size_t(1) << 31,
       "The MSVC implementation of basic_streambuff does not support really large buffers."},
  };
  for (const auto& c : cases) {
    try {
      kvt::MemoryStream stream(c.block, c.length);
      ADD_FAILURE() << c.text;
    } catch (const std::exception& error) {
      EXPECT_STREQ(c.text, error.what());
    }
  }
  EXPECT_THROW(kvt::MemoryStream(&byte, std::size_t(1) << 31), std::length_error);
  // The longest accepted length is 2^31 - 1. Only one byte really exists here, so construction
  // must not touch the memory.
  EXPECT_NO_THROW(kvt::MemoryStreamBuffer(&byte, (std::size_t(1) << 31) - 1));
}

TEST(MemoryStream, MovedStreamKeepsBlockAndPositions) {
  std::array<char, 6> memory{};
  kvt::MemoryStream first(memory.data(), memory.size());
  first << "ab";
  kvt::MemoryStream second(std::move(first));
  // Lands behind "ab" only if the write position moved along with the block.
  second << "cd";
  EXPECT_EQ("abcd", std::string(memory.data(), 4));
}
