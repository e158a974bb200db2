#pragma once
// Read-write stream buffer over a caller's fixed memory block, with seeking. The block is not owned and
// must outlive the buffer. Writes past the end fail; memory after the block is never touched.

#include "kvtutility/kvtutility_export.h"

#include <cstddef>
#include <streambuf>

namespace kvt {

class KVTUTILITY_EXPORT MemoryStreamBuffer : public std::basic_streambuf<char> {
public:
  // Throws std::invalid_argument for a null block ("ip_buffer can't be null.") or a zero length
  // ("i_length should be greater that zero."), std::length_error for 2^31 bytes or more.
  MemoryStreamBuffer(char* ip_buffer, std::size_t i_length);
  // The copy reads and writes the same memory, at the same positions.
  MemoryStreamBuffer(const MemoryStreamBuffer& i_other);
  MemoryStreamBuffer& operator=(const MemoryStreamBuffer& i_other);
  ~MemoryStreamBuffer() override;

protected:
  // Returns -1 and moves nothing for in|out relative to the current position, for a target outside
  // [start, end] and for an unknown direction.
  pos_type seekoff(off_type i_offset, std::ios_base::seekdir i_direction,
                   std::ios_base::openmode i_which = std::ios_base::in | std::ios_base::out) override;
  pos_type seekpos(pos_type i_position,
                   std::ios_base::openmode i_which = std::ios_base::in | std::ios_base::out) override;

private:
  void _Init(char* ip_buffer, std::size_t i_length);
  static bool _Seek(char*& io_position, char* ip_start, char* ip_end, off_type i_offset,
                    std::ios_base::seekdir i_direction);
  void _SetP(char* ip_first, char* ip_next, char* ip_last);

  char* m_start = nullptr;
  char* m_end = nullptr;
};

} // namespace kvt
