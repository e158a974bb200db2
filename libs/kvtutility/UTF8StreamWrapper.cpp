/*
 * Turns UTF-8 byte streams into wide-character streams and back by placing a decoding or encoding
 * function object inside a delegating stream buffer. Each call receives a first pointer by
 * reference and a fixed end, and reports progress by advancing the first pointer. The reader
 * signals bad input by throwing, while the writer signals trouble by leaving characters
 * unconsumed. The factory functions differ in direction and in whether the byte stream is lent or
 * owned.
 */
#include "kvtutility/UTF8StreamWrapper.h"

#include "kvtutility/DelegatingInputStreamBuffer.h"
#include "kvtutility/DelegatingOutputStreamBuffer.h"
#include "kvtutility/StreamHolder.h"
#include "kvtutility/Utf8Codec.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace kvt {
namespace {

constexpr std::size_t kByteChunk = 256;

// Decodes the byte stream into wide characters, keeping an incomplete sequence for the next read.
class UTF8StreamReader {
public:
  explicit UTF8StreamReader(detail::StreamHolder<std::istream> ip_source) : m_source(std::move(ip_source)) {}
  UTF8StreamReader(UTF8StreamReader&&) = default;
  UTF8StreamReader(const UTF8StreamReader&) = delete;
  UTF8StreamReader& operator=(const UTF8StreamReader&) = delete;

  void operator()(wchar_t*& io_first, wchar_t* i_last) {
    if (io_first >= i_last)
      return;
    if (m_invalid)
      throw std::runtime_error("Invalid UTF-8 sequence in the input.");
    wchar_t* const start = io_first;
    while (io_first < i_last) {
      // Tops up the buffer behind the bytes kept from the previous round, so a split sequence is
      // completed in place.
      if (m_pending < m_bytes.size() && m_source->good()) {
        m_source->read(m_bytes.data() + m_pending, static_cast<std::streamsize>(m_bytes.size() - m_pending));
        m_pending += static_cast<std::size_t>(m_source->gcount());
      }
      // Sampled after the read: a read that gets fewer bytes than it asked for clears good(). A
      // 256-byte source still looks good after the first read, so its end shows one round later.
      const bool ended = !m_source->good();
      const char* from = m_bytes.data();
      const char* const end = m_bytes.data() + m_pending;
      const detail::Utf8Result result = detail::DecodeUtf8(from, end, io_first, i_last);
      // Unconverted bytes move to the front. If the buffer ends with E2 82, these two land at
      // indexes 0 and 1 and the next read asks for 254 bytes.
      m_pending = static_cast<std::size_t>(end - from);
      if (m_pending != 0 && from != m_bytes.data())
        std::memmove(m_bytes.data(), from, m_pending);
      // Leftover bytes at the end of input count as truncated only while the target has room; with
      // a full target they may be whole characters waiting for the next call.
      const bool cut_off = ended && m_pending != 0 && io_first < i_last;
      if (result == detail::Utf8Result::Error || cut_off) {
        // Deliver what was decoded before the fault; the next read reports it.
        m_invalid = true;
        if (io_first == start)
          throw std::runtime_error("Invalid UTF-8 sequence in the input.");
        return;
      }
      if (ended && m_pending == 0)
        return;
    }
  }

private:
  detail::StreamHolder<std::istream> m_source;
  std::array<char, kByteChunk> m_bytes{};
  std::size_t m_pending = 0;
  bool m_invalid = false;
};

// Encodes the wide characters handed to it into the byte stream.
class UTF8StreamWriter {
public:
  explicit UTF8StreamWriter(detail::StreamHolder<std::ostream> ip_target) : m_target(std::move(ip_target)) {}
  UTF8StreamWriter(UTF8StreamWriter&&) = default;
  UTF8StreamWriter(const UTF8StreamWriter&) = delete;
  UTF8StreamWriter& operator=(const UTF8StreamWriter&) = delete;

  void operator()(const wchar_t*& io_first, const wchar_t* i_last) {
    while (io_first < i_last) {
      std::array<char, kByteChunk> bytes;
      char* to = bytes.data();
      const wchar_t* from = io_first;
      const detail::Utf8Result result = detail::EncodeUtf8(from, i_last, to, bytes.data() + bytes.size());
      // Written before io_first moves, so when the stream goes bad this chunk's characters remain
      // unconsumed.
      m_target->write(bytes.data(), to - bytes.data());
      if (m_target->bad())
        break;
      const bool progressed = from != io_first;
      // On Error, from stands at the character that cannot be encoded, so those before it are
      // consumed and it is left behind.
      io_first = from;
      if (result == detail::Utf8Result::Error || !progressed)
        break;
    }
    m_target->flush();
  }

private:
  detail::StreamHolder<std::ostream> m_target;
};

} // namespace

WideInputBufferStream CreateUTF8StreamWrapper(std::istream& ip_input_stream) {
  return WideInputBufferStream(std::make_unique<DelegatingInputStreamBuffer<UTF8StreamReader, wchar_t>>(
      UTF8StreamReader(detail::LendStream(ip_input_stream))));
}

WideInputBufferStream CreateUTF8StreamWrapper(std::unique_ptr<std::istream> ip_input_stream) {
  if (!ip_input_stream)
    throw std::invalid_argument("ip_input_stream cannot be null");
  return WideInputBufferStream(std::make_unique<DelegatingInputStreamBuffer<UTF8StreamReader, wchar_t>>(
      UTF8StreamReader(detail::OwnStream(std::move(ip_input_stream)))));
}

WideOutputBufferStream CreateUTF8StreamWrapper(std::ostream& ip_output_stream) {
  return WideOutputBufferStream(std::make_unique<DelegatingOutputStreamBuffer<UTF8StreamWriter, wchar_t>>(
      UTF8StreamWriter(detail::LendStream(ip_output_stream))));
}

WideOutputBufferStream CreateUTF8StreamWrapper(std::unique_ptr<std::ostream> ip_output_stream) {
  if (!ip_output_stream)
    throw std::invalid_argument("ip_output_stream cannot be null");
  return WideOutputBufferStream(std::make_unique<DelegatingOutputStreamBuffer<UTF8StreamWriter, wchar_t>>(
      UTF8StreamWriter(detail::OwnStream(std::move(ip_output_stream)))));
}

} // namespace kvt
