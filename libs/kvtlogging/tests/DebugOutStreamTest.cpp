/*
 * Checks which bytes a debug stream puts on standard error, and when, and that the memory figures
 * are plausible. The capture works on the file descriptor itself and reads the temporary file back
 * by path, so text can be inspected while the redirection is still active.
 */
#include "kvtlogging/DebugOutStream.h"
#include "kvtlogging/Log.h"
#include "kvtlogging/MemoryInformation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace {

// Sends standard error to a temporary file while alive.
class CapturedStderr {
public:
  CapturedStderr() {
    char name[] = "/tmp/kvtlogging-stderr-XXXXXX";
    m_file = ::mkstemp(name);
    m_path = name;
    // Flushed first, so that text still held by stdio goes to the old target and not into the
    // capture.
    std::fflush(stderr);
    m_saved = ::dup(STDERR_FILENO);
    ::dup2(m_file, STDERR_FILENO);
  }
  ~CapturedStderr() {
    Restore();
    ::close(m_file);
    ::unlink(m_path.c_str());
  }
  void Restore() {
    if (m_saved >= 0) {
      ::dup2(m_saved, STDERR_FILENO);
      ::close(m_saved);
      // Marks the descriptor as given back, so the destructor's own call after an explicit Restore
      // does nothing.
      m_saved = -1;
    }
  }
  std::string Text() const {
    std::ifstream file(m_path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

private:
  int m_file = -1;
  int m_saved = -1;
  std::string m_path;
};

} // namespace

TEST(DebugOutStream, TextPassesOnAtFlushAndDestructionAsUtf8) {
  CapturedStderr captured;
  {
    kvt::DebugOutStream stream;
    kvt::Log log(stream);
    log.Write(L"Z\u00e4hne \U0001F9B7", kvt::Log::Info);
    EXPECT_EQ("INFO: Z\xc3\xa4hne \xf0\x9f\xa6\xb7\n", captured.Text());
    stream << L"unflushed";
    // Still the old text, because the insertion waits in the stream until a flush or the
    // destructor.
    EXPECT_EQ("INFO: Z\xc3\xa4hne \xf0\x9f\xa6\xb7\n", captured.Text());
  }
  captured.Restore();
  EXPECT_EQ("INFO: Z\xc3\xa4hne \xf0\x9f\xa6\xb7\nunflushed", captured.Text());
}

TEST(MemoryInformation, FiguresArePositiveAndPeakIsNotBelowCurrent) {
  const auto info = kvt::CreateMemoryInformation();
  // 32 << 20 bytes are 32 MiB, hence the bound of 30 for the peak below.
  std::vector<char> block(32 << 20, 1); // touch some memory
  const float current = info->GetWorkingSetMiB();
  const float peak = info->GetPeakWorkingSetMiB();
  EXPECT_GT(current, 0.0f);
  EXPECT_GE(peak, current);
  EXPECT_GT(peak, 30.0f) << block[12345];
}
