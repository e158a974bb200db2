/*
 * Serves reads and writes from one caller-supplied block through separate get and put positions.
 * m_start and m_end record the block, while the positions live in the base class's pointers. The
 * get area spans the whole block from the beginning, so reading is not limited to what has been
 * written. Seeks compute new positions in local variables and install them once every requested
 * move has succeeded.
 */
#include "kvtutility/MemoryStreamBuffer.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace kvt {

MemoryStreamBuffer::MemoryStreamBuffer(char* ip_buffer, std::size_t i_length) {
  if (ip_buffer == nullptr)
    throw std::invalid_argument("ip_buffer can't be null.");
  if (i_length == 0)
    throw std::invalid_argument("i_length should be greater that zero.");
  _Init(ip_buffer, i_length);
}

// Copying the base takes over its area pointers; afterwards each buffer advances its own positions
// over the shared memory.
MemoryStreamBuffer::MemoryStreamBuffer(const MemoryStreamBuffer& i_other)
    : std::basic_streambuf<char>(i_other), m_start(i_other.m_start), m_end(i_other.m_end) {}

MemoryStreamBuffer& MemoryStreamBuffer::operator=(const MemoryStreamBuffer& i_other) {
  std::basic_streambuf<char>::operator=(i_other);
  m_start = i_other.m_start;
  m_end = i_other.m_end;
  return *this;
}

MemoryStreamBuffer::~MemoryStreamBuffer() = default;

void MemoryStreamBuffer::_Init(char* ip_buffer, std::size_t i_length) {
  // The block size is kept to the signed 32-bit count of the original stream buffer implementation.
  if (i_length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw std::length_error(
        "The MSVC implementation of basic_streambuff does not support really large buffers.");
  m_start = ip_buffer;
  m_end = ip_buffer + i_length;
  setg(m_start, m_start, m_end);
  _SetP(m_start, m_start, m_end);
}

// setp always puts the next-write pointer at the start of the area, so a position inside it must
// be restored with pbump.
void MemoryStreamBuffer::_SetP(char* ip_first, char* ip_next, char* ip_last) {
  setp(ip_first, ip_last);
  // pbump takes an int; the block is below 2^31 bytes.
  pbump(static_cast<int>(ip_next - ip_first));
}

// Changes io_position only on success. The end itself is a valid target: in a 10-byte block,
// offset -3 from the end gives 7, while +1 gives 11 and is refused.
bool MemoryStreamBuffer::_Seek(char*& io_position, char* ip_start, char* ip_end, off_type i_offset,
                               std::ios_base::seekdir i_direction) {
  char* base = nullptr;
  if (i_direction == std::ios_base::beg)
    base = ip_start;
  else if (i_direction == std::ios_base::cur)
    base = io_position;
  else if (i_direction == std::ios_base::end)
    base = ip_end;
  else
    return false;
  // Compare as offsets so that no out-of-range pointer is ever formed.
  const off_type from_start = (base - ip_start) + i_offset;
  if (from_start < 0 || from_start > ip_end - ip_start)
    return false;
  io_position = ip_start + from_start;
  return true;
}

MemoryStreamBuffer::pos_type MemoryStreamBuffer::seekoff(off_type i_offset,
                                                         std::ios_base::seekdir i_direction,
                                                         std::ios_base::openmode i_which) {
  const bool read = (i_which & std::ios_base::in) != 0;
  const bool write = (i_which & std::ios_base::out) != 0;
  // The two positions may differ, so a move relative to both would have no single resulting
  // position to return.
  if (read && write && i_direction == std::ios_base::cur)
    return pos_type(off_type(-1));
  // Working on copies means that a refused write seek also leaves the read position where it was.
  char* read_position = gptr();
  char* write_position = pptr();
  // Stays -1 when i_which names neither direction; the old positions are then installed again
  // unchanged.
  off_type result = -1;
  if (read) {
    if (!_Seek(read_position, m_start, m_end, i_offset, i_direction))
      return pos_type(off_type(-1));
    result = read_position - m_start;
  }
  if (write) {
    if (!_Seek(write_position, m_start, m_end, i_offset, i_direction))
      return pos_type(off_type(-1));
    result = write_position - m_start;
  }
  // Both areas are set again even if one position moved; the other simply gets its old value back.
  setg(m_start, read_position, m_end);
  _SetP(m_start, write_position, m_end);
  return pos_type(result);
}

MemoryStreamBuffer::pos_type MemoryStreamBuffer::seekpos(pos_type i_position,
                                                         std::ios_base::openmode i_which) {
  // An absolute position is an offset from the block start, so seekoff does the range check.
  return seekoff(off_type(i_position), std::ios_base::beg, i_which);
}

} // namespace kvt
