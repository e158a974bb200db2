#pragma once
// An input stream together with the byte order of the binary data in it.

#include "kvtutility/kvtutility_export.h"

#include <istream>

namespace kvt {

enum class Endianness { Big = 0, Little = 1 };

class KVTUTILITY_EXPORT BinaryReader {
public:
  // The byte order of the machine the library runs on.
  static constexpr Endianness LocalEndianness = Endianness::Little;

  // The stream is lent and must outlive the reader.
  BinaryReader(std::istream& io_stream, Endianness i_endianness);

  // True when the stream has failbit or badbit set.
  bool operator!() const;
  std::istream& GetStream();
  Endianness GetEndianness() const;

private:
  std::istream& m_stream;
  Endianness m_endianness;
};

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the local byte order is little-endian");

} // namespace kvt
