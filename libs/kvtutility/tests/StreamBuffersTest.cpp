/*
 * Checks stream buffers that pass characters to a callable or fetch them from one, and the streams
 * that own such buffers. An output callable receives a range and moves io_first past what it
 * consumed; the rest stays buffered and is offered again. An input callable moves io_first past
 * what it wrote, and no movement means the end of the data. RecordingSink and TextSource play
 * these two roles.
 */
#include "kvtutility/BufferStream.h"
#include "kvtutility/DelegatingInputStreamBuffer.h"
#include "kvtutility/DelegatingOutputStreamBuffer.h"
#include "kvtutility/NullOutputStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records every delegate call and consumes a chosen share of it.
struct RecordingSink {
  // The results live in the test, since the sink itself disappears into the buffer. Both targets
  // must outlive that buffer, because its destruction can call the sink once more.
  std::vector<std::string>* calls;
  std::string* taken;
  std::size_t (*share)(std::size_t);

  // Logs the whole offered range but takes only the chosen share. For "abcd" and Half, calls gets
  // "abcd", taken gets "ab", and io_first ends at "cd".
  void operator()(const char*& io_first, const char* i_last) {
    calls->emplace_back(io_first, i_last);
    const std::size_t count = share(static_cast<std::size_t>(i_last - io_first));
    taken->append(io_first, count);
    io_first += count;
  }
};

std::size_t All(std::size_t n) {
  return n;
}
std::size_t Half(std::size_t n) {
  return n / 2;
}

using RecordingBuffer = kvt::DelegatingOutputStreamBuffer<RecordingSink, char>;

// Hands out a fixed text in pieces of at most `piece` characters.
struct TextSource {
  std::string text;
  std::size_t position = 0;
  std::size_t piece = 7;

  // Writes at most one piece per call, as the loop ends after its first pass, so the buffer
  // usually gets less than it has room for.
  void operator()(char*& io_first, char* i_last) {
    while (io_first < i_last && position < text.size() && piece != 0) {
      const std::size_t count =
          std::min({piece, static_cast<std::size_t>(i_last - io_first), text.size() - position});
      std::copy_n(text.data() + position, count, io_first);
      io_first += count;
      position += count;
      break;
    }
  }
};

} // namespace

TEST(StreamBuffers, HalfConsumedCharactersComeAgainAheadOfNewOnes) {
  std::vector<std::string> calls;
  std::string taken;
  kvt::OutputBufferStream stream(std::make_unique<RecordingBuffer>(RecordingSink{&calls, &taken, Half}));
  stream << "abcd";
  stream.flush();
  EXPECT_TRUE(stream.bad()) << "a sync that leaves characters reports failure";
  // Without this the bad stream would ignore the next insertion. The buffer still holds "cd", so
  // the second flush offers "cdef", of which Half takes "cd".
  stream.clear();
  stream << "ef";
  stream.flush();
  ASSERT_EQ(2u, calls.size());
  EXPECT_EQ("abcd", calls[0]);
  EXPECT_EQ("cdef", calls[1]);
  EXPECT_EQ("abcd", taken);
}

TEST(StreamBuffers, DelegateIsCalledOnlyWhenTheArrayOverflows) {
  std::vector<std::string> calls;
  std::string taken;
  {
    kvt::OutputBufferStream stream(std::make_unique<RecordingBuffer>(RecordingSink{&calls, &taken, All}));
    // 512 characters fill the array exactly and cause no call. The next one finds no room, so the
    // full array goes out and "b" starts a new one.
    stream.write(std::string(512, 'a').data(), 512);
    EXPECT_TRUE(calls.empty());
    stream.put('b');
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(std::string(512, 'a'), calls[0]);
  }
  // Two calls and not three: after the sync the buffer's own destruction has nothing left to
  // deliver.
  ASSERT_EQ(2u, calls.size()) << "the owning stream syncs once at destruction";
  EXPECT_EQ("b", calls[1]);
  EXPECT_EQ(std::string(512, 'a') + "b", taken);
}

TEST(StreamBuffers, BufferDestroyedWithoutSyncStillDeliversItsCharacters) {
  std::vector<std::string> calls;
  std::string taken;
  {
    RecordingBuffer buffer(RecordingSink{&calls, &taken, All});
    // A plain std::ostream neither owns nor flushes its buffer when destroyed, so the delivery
    // must come from the buffer's destructor.
    std::ostream stream(&buffer);
    stream << "unflushed";
  }
  EXPECT_EQ("unflushed", taken);
}

TEST(StreamBuffers, FullArrayThatDelegateRefusesFailsTheStream) {
  std::vector<std::string> calls;
  std::string taken;
  kvt::OutputBufferStream stream(std::make_unique<RecordingBuffer>(
      RecordingSink{&calls, &taken, [](std::size_t) -> std::size_t { return 0; }}));
  // More than the array holds, so the sink has to be called; it takes nothing, no room appears and
  // the write fails.
  stream.write(std::string(600, 'x').data(), 600);
  EXPECT_TRUE(stream.bad());
  EXPECT_TRUE(taken.empty());
}

TEST(StreamBuffers, InputBufferDeliversDelegateDataUntilItStops) {
  std::string text;
  for (int i = 0; i < 2000; ++i)
    text.push_back(static_cast<char>('a' + i % 26));
  // With pieces of 7, the 2000 characters need at least 286 calls, so a short delivery must not be
  // mistaken for the end.
  kvt::InputBufferStream stream(
      std::make_unique<kvt::DelegatingInputStreamBuffer<TextSource, char>>(TextSource{text}));
  std::string read((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, read);
  // The iterators above bypass the stream state; this read is what sets eofbit.
  EXPECT_EQ(std::char_traits<char>::eof(), stream.get());
  EXPECT_TRUE(stream.eof());
}

TEST(StreamBuffers, NullBufferIsRefused) {
  try {
    kvt::OutputBufferStream stream{std::unique_ptr<std::streambuf>()};
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ("ip_buffer cannot be nullptr", error.what());
  }
}

TEST(StreamBuffers, MovedFromStreamIsBadAndFreesNothing) {
  std::vector<std::string> calls;
  std::string taken;
  auto source = std::make_unique<kvt::OutputBufferStream>(
      std::make_unique<RecordingBuffer>(RecordingSink{&calls, &taken, All}));
  *source << "ab";
  kvt::OutputBufferStream target(std::move(*source));
  EXPECT_TRUE(source->bad());
  EXPECT_EQ(nullptr, source->rdbuf());
  // Destroying the emptied source must neither sync nor free the buffer that target now owns,
  // where "ab" is still waiting.
  source.reset();
  EXPECT_TRUE(calls.empty());
  target << "cd";
  EXPECT_TRUE(target.good());
  target.flush();
  EXPECT_EQ("abcd", taken);
}

TEST(StreamBuffers, NullOutputStreamAcceptsEverything) {
  kvt::NullOutputStream sink;
  for (int i = 0; i < 10000; ++i)
    sink << "discarded text " << i;
  sink.flush();
  EXPECT_TRUE(sink.good());
  kvt::NullOutputStream moved(std::move(sink));
  EXPECT_TRUE(sink.bad());
  moved << "more";
  EXPECT_TRUE(moved.good());
}
