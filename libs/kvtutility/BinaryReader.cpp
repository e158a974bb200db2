/*
 * Keeps a borrowed stream with its declared byte order; nothing here reads or swaps bytes.
 */
#include "kvtutility/BinaryReader.h"

namespace kvt {

BinaryReader::BinaryReader(std::istream& io_stream, Endianness i_endianness)
    : m_stream(io_stream), m_endianness(i_endianness) {}

bool BinaryReader::operator!() const {
  // Reaching end of file alone does not count.
  return m_stream.fail();
}

std::istream& BinaryReader::GetStream() {
  return m_stream;
}

Endianness BinaryReader::GetEndianness() const {
  return m_endianness;
}

} // namespace kvt
