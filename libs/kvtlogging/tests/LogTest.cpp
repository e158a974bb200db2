/*
 * Checks the log's line format, flushing and locking against in-memory streams. The buffer's sync
 * count tells a flushed line from an unflushed one, and a second thread shows whether the lock is
 * free, because a recursive lock lets its own thread in either way. The last test covers the
 * default log, which it expects to find empty and leaves empty.
 */
#include "kvtlogging/Log.h"
#include "kvtlogging/DefaultLog.h"

#include <gtest/gtest.h>

#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace {

// Counts flushes that reach it.
class FlushCountingBuffer : public std::wstringbuf {
public:
  int syncs = 0;

protected:
  // std::endl flushes the stream, which arrives here through pubsync.
  int sync() override {
    ++syncs;
    return std::wstringbuf::sync();
  }
};

// A value whose insertion writes to the log itself, as a careless operator might.
struct LogsWhileInserted {
  const kvt::Log* log;
};

// The wrapper's template finds this operator by argument-dependent lookup and runs it while
// holding the lock, so the Write inside locks a second time on the same thread.
std::wostream& operator<<(std::wostream& stream, const LogsWhileInserted& value) {
  value.log->Write(L"nested", kvt::Log::Warning);
  return stream << L"value";
}

} // namespace

TEST(Log, WriteProducesOnePrefixedFlushedLine) {
  // 7 and -1 lie outside the named levels; the fixed underlying type of ELevel keeps their casts
  // valid.
  const struct {
    int level;
    const wchar_t* line;
  } cases[] = {
      {0, L"TRACE: abc\n"}, {1, L"INFO: abc\n"},    {2, L"WARNING: abc\n"},  {3, L"ERROR: abc\n"},
      {4, L"FATAL: abc\n"}, {7, L"UNKNOWN: abc\n"}, {-1, L"UNKNOWN: abc\n"},
  };
  for (const auto& c : cases) {
    FlushCountingBuffer buffer;
    std::wostream stream(&buffer);
    kvt::Log log(stream);
    log.Write(L"abc", static_cast<kvt::Log::ELevel>(c.level));
    EXPECT_EQ(c.line, buffer.str());
    EXPECT_EQ(1, buffer.syncs);
  }
}

TEST(Log, ComposedMessageAddsNoLineEndAndReleasesTheLock) {
  FlushCountingBuffer buffer;
  std::wostream stream(&buffer);
  kvt::Log log(stream);
  // The temporary wrapper dies at the end of this statement, which frees the lock before the other
  // thread starts.
  log << kvt::Log::Info << L"count " << 42 << L" items";
  EXPECT_EQ(L"INFO: count 42 items", buffer.str());
  EXPECT_EQ(0, buffer.syncs);
  std::thread other([&log] { log.Write(L"from other thread", kvt::Log::Error); });
  other.join(); // would block forever if the lock had been kept
  log << kvt::Log::Trace << L"done" << std::endl;
  EXPECT_EQ(L"INFO: count 42 itemsERROR: from other thread\nTRACE: done\n", buffer.str());
}

TEST(Log, SameThreadLoggingWhileComposingDoesNotDeadlock) {
  std::wostringstream stream;
  kvt::Log log(stream);
  log << kvt::Log::Info << L"before " << LogsWhileInserted{&log} << std::endl;
  {
    auto message = log << kvt::Log::Error;
    log.Write(L"inner", kvt::Log::Info);
    // Two wrappers now hold the lock on one thread, so it becomes free for others only when both
    // have died at the end of the block.
    auto second = log << kvt::Log::Trace;
    second << L"t";
    message << L"outer" << std::endl;
  }
  const std::wstring text = stream.str();
  // Only fragments are searched for, since nested lines land inside the outer message: the first
  // one reads "INFO: before WARNING: nested", a line feed, then "value".
  EXPECT_NE(std::wstring::npos, text.find(L"WARNING: nested\n"));
  EXPECT_NE(std::wstring::npos, text.find(L"INFO: inner\n"));
  EXPECT_NE(std::wstring::npos, text.find(L"outer\n"));
}

TEST(Log, LinesFromTwoThreadsNeverMix) {
  std::wostringstream stream;
  kvt::Log log(stream);
  auto writer = [&log](const wchar_t* name) {
    for (int i = 0; i < 1000; ++i) {
      if (i % 2 == 0)
        log.Write(std::wstring(name) + L" line " + std::to_wstring(i), kvt::Log::Info);
      else
        log << kvt::Log::Warning << name << L" line " << i << std::endl;
    }
  };
  std::thread a(writer, L"alpha");
  std::thread b(writer, L"beta");
  a.join();
  b.join();
  std::wistringstream lines(stream.str());
  std::wstring line;
  std::set<std::wstring> seen;
  while (std::getline(lines, line)) {
    const bool info = line.rfind(L"INFO: ", 0) == 0;
    // "INFO: " has 6 characters and "WARNING: " has 9.
    const std::wstring body = line.substr(info ? 6 : 9);
    ASSERT_TRUE(info || line.rfind(L"WARNING: ", 0) == 0) << line;
    ASSERT_TRUE(body.rfind(L"alpha line ", 0) == 0 || body.rfind(L"beta line ", 0) == 0) << line;
    seen.insert(body);
  }
  // Two names times 1000 numbers give 2000 distinct bodies; a set is used because the order
  // between the threads is open.
  EXPECT_EQ(2000u, seen.size());
}

TEST(Log, WrapperWithoutStreamDropsInsertions) {
  // Nothing may reach the standard streams, and a lock handed over is still released.
  std::wostringstream out, err;
  // The old buffers must be put back before out and err die, or the global streams would point at
  // destroyed buffers.
  std::wstreambuf* const oldOut = std::wcout.rdbuf(out.rdbuf());
  std::wstreambuf* const oldErr = std::wcerr.rdbuf(err.rdbuf());
  std::recursive_mutex mutex;
  {
    kvt::LogStreamWrapper wrapper(nullptr, kvt::LogStreamWrapper::Lock(mutex));
    kvt::LogStreamWrapper& chained = wrapper << L"nothing" << 1 << std::endl;
    EXPECT_EQ(&wrapper, &chained);
  }
  std::wcout.rdbuf(oldOut);
  std::wcerr.rdbuf(oldErr);
  EXPECT_TRUE(out.str().empty());
  EXPECT_TRUE(err.str().empty());
  bool free = false;
  // Tried from another thread, since this one could lock a recursive mutex again even while
  // holding it.
  std::thread([&] {
    free = mutex.try_lock();
    if (free)
      mutex.unlock();
  }).join();
  EXPECT_TRUE(free);
}

TEST(DefaultLog, WritesOnlyWhileALogIsInstalled) {
  EXPECT_FALSE(kvt::DefaultLog::Get());
  EXPECT_NO_THROW(kvt::DefaultLog::Write(L"lost", kvt::Log::Error));
  std::wostringstream stream;
  auto log = std::make_shared<kvt::Log>(stream);
  kvt::DefaultLog::Set(log);
  EXPECT_EQ(log, kvt::DefaultLog::Get());
  kvt::DefaultLog::Write(L"kept", kvt::Log::Info);
  // Null uninstalls the log, so the next Write is dropped and the default log does not keep one
  // that refers to the local stream.
  kvt::DefaultLog::Set(nullptr);
  kvt::DefaultLog::Write(L"lost again", kvt::Log::Info);
  EXPECT_EQ(L"INFO: kept\n", stream.str());
}
