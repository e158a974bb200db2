/*
 * Discards output through a buffer whose delegate reports everything as consumed, so writes and
 * flushes succeed.
 */
#include "kvtutility/NullOutputStream.h"

namespace kvt {

NullOutputStream::NullOutputStream()
    : std::basic_ostream<char>(nullptr), m_buffer(std::make_unique<Buffer>(NullOutputStreamDelegate())) {
  rdbuf(m_buffer.get());
}

NullOutputStream::NullOutputStream(NullOutputStream&& io_other)
    : std::basic_ostream<char>(std::move(io_other)), m_buffer(std::move(io_other.m_buffer)) {
  io_other.rdbuf(nullptr);
  // Moving the base does not carry the buffer pointer over; set_rdbuf attaches it without clearing
  // the stream state just taken from the source.
  set_rdbuf(m_buffer.get());
}

NullOutputStream::~NullOutputStream() = default;

} // namespace kvt
