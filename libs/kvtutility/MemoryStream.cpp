/*
 * Joins an iostream to its own member buffer. The base is constructed before that member, so it
 * starts with a null buffer and gets the real one in the constructor body.
 */
#include "kvtutility/MemoryStream.h"

namespace kvt {

MemoryStream::MemoryStream(char* ip_buffer, std::size_t i_length)
    : std::basic_iostream<char>(nullptr), m_buffer(ip_buffer, i_length) {
  // rdbuf also clears the badbit that the null buffer caused.
  rdbuf(&m_buffer);
}

MemoryStream::MemoryStream(MemoryStream&& io_other)
    : std::basic_iostream<char>(nullptr), m_buffer(io_other.m_buffer) {
  rdbuf(&m_buffer);
}

MemoryStream::~MemoryStream() = default;

} // namespace kvt
