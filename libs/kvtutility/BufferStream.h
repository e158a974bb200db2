#pragma once
// A standard input or output stream that owns its stream buffer. The destructor syncs the buffer once,
// then deletes it. Every stream factory of the library returns one by value.

#include "kvtutility/kvtutility_export.h"

#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace kvt {

template <template <class, class> class Stream, class CharT, class Buffer = std::basic_streambuf<CharT>,
          class Traits = std::char_traits<CharT>>
class BufferStream : public Stream<CharT, Traits> {
public:
  // Takes ownership of ip_buffer and installs it. Throws std::invalid_argument when it is null.
  explicit BufferStream(std::unique_ptr<Buffer> ip_buffer)
      : Stream<CharT, Traits>(Checked(ip_buffer.get())), m_buffer(std::move(ip_buffer)) {}

  // Takes over the other's buffer and state; the other is left bad, without a buffer.
  BufferStream(BufferStream&& io_other) : Stream<CharT, Traits>(std::move(io_other)) {
    m_buffer = std::move(io_other.m_buffer);
    io_other.rdbuf(nullptr);
    this->set_rdbuf(m_buffer.get());
  }

  BufferStream(const BufferStream&) = delete;
  BufferStream& operator=(const BufferStream&) = delete;
  BufferStream& operator=(BufferStream&&) = delete;

  ~BufferStream() override {
    if (!m_buffer)
      return;
    try {
      m_buffer->pubsync();
    } catch (...) {
    }
    this->set_rdbuf(nullptr);
    m_buffer.reset();
  }

private:
  static Buffer* Checked(Buffer* ip_buffer) {
    if (ip_buffer == nullptr)
      throw std::invalid_argument("ip_buffer cannot be nullptr");
    return ip_buffer;
  }

  std::unique_ptr<Buffer> m_buffer;
};

using InputBufferStream = BufferStream<std::basic_istream, char>;
using OutputBufferStream = BufferStream<std::basic_ostream, char>;
using WideInputBufferStream = BufferStream<std::basic_istream, wchar_t>;
using WideOutputBufferStream = BufferStream<std::basic_ostream, wchar_t>;

extern template class KVTUTILITY_EXPORT BufferStream<std::basic_istream, char>;
extern template class KVTUTILITY_EXPORT BufferStream<std::basic_ostream, char>;
extern template class KVTUTILITY_EXPORT BufferStream<std::basic_istream, wchar_t>;
extern template class KVTUTILITY_EXPORT BufferStream<std::basic_ostream, wchar_t>;

} // namespace kvt
