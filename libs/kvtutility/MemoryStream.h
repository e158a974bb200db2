#pragma once
// Read-write stream over a caller's fixed memory block (see MemoryStreamBuffer). The block stays the
// caller's and must outlive the stream.

#include "kvtutility/MemoryStreamBuffer.h"
#include "kvtutility/kvtutility_export.h"

#include <istream>

namespace kvt {

class KVTUTILITY_EXPORT MemoryStream : public std::basic_iostream<char> {
public:
  // Same arguments and failures as MemoryStreamBuffer.
  MemoryStream(char* ip_buffer, std::size_t i_length);
  // The new stream reads and writes the other's block at the other's positions.
  MemoryStream(MemoryStream&& io_other);
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  ~MemoryStream() override;

private:
  MemoryStreamBuffer m_buffer;
};

} // namespace kvt
