/*
 * Creates a file, locks it and wraps its descriptor in a buffered output stream. The descriptor is
 * owned first by the function, then by a FileWriter that moves into the stream buffer. The buffer
 * syncs in its destructor body before its FileWriter member is destroyed, so the last characters
 * are written while the descriptor is still open.
 */
#include "kvtutility/ExclusiveFileStream.h"

#include "kvtutility/DelegatingOutputStreamBuffer.h"
#include "kvtutility/Utf8Codec.h"

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace kvt {
namespace {

// Owns one file descriptor; -1 marks the absence of one.
class FileWriter {
public:
  explicit FileWriter(int i_descriptor) : m_descriptor(i_descriptor) {}
  // Leaves -1 in the source, so the temporaries passed on the way into the buffer do not close the
  // descriptor.
  FileWriter(FileWriter&& io_other) noexcept : m_descriptor(io_other.m_descriptor) {
    io_other.m_descriptor = -1;
  }
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  ~FileWriter() {
    if (m_descriptor >= 0)
      ::close(m_descriptor);
  }

  // A short write advances io_first by the written count only; the buffer keeps the rest and its
  // sync returns -1.
  void operator()(const char*& io_first, const char* i_last) {
    if (m_descriptor < 0 || io_first >= i_last)
      return;
    ssize_t written = -1;
    do
      written = ::write(m_descriptor, io_first, static_cast<std::size_t>(i_last - io_first));
    while (written < 0 && errno == EINTR);
    if (written > 0)
      io_first += written;
  }

private:
  int m_descriptor;
};

using RefusingDelegate = std::function<void(const char*&, const char*)>;

} // namespace

OutputBufferStream CreateExclusiveFileStream(const std::wstring& i_path) {
  std::string path;
  int descriptor = -1;
  // An embedded null character would end the path early at c_str() and name a different file.
  if (detail::EncodeUtf8(i_path, path) && !path.empty() && path.find('\0') == std::string::npos) {
    // O_EXCL makes open fail on an existing file, so the unlink after a failed lock is aimed at a
    // file created here.
    do
      descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    while (descriptor < 0 && errno == EINTR);
  }
  if (descriptor >= 0) {
    // Advisory lock: cooperating processes see the file as taken while the stream lives.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      ::close(descriptor);
      ::unlink(path.c_str());
      descriptor = -1;
    }
  }
  if (descriptor >= 0)
    return OutputBufferStream(
        std::make_unique<DelegatingOutputStreamBuffer<FileWriter, char>>(FileWriter(descriptor)));

  OutputBufferStream refused(std::make_unique<DelegatingOutputStreamBuffer<RefusingDelegate, char>>(
      RefusingDelegate([](const char*&, const char*) {})));
  refused.setstate(std::ios_base::badbit);
  return refused;
}

} // namespace kvt
