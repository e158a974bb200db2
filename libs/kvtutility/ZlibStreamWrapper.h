#pragma once
// zlib (RFC 1950) compression and decompression as standard streams. Compression uses level 9 with a
// 32 KiB window; the compressed data is complete only when the stream from Compress is destroyed.
// Decompression requires the zlib header (no gzip, no raw deflate); corrupt, truncated or over-limit
// data makes the reading stream fail (badbit) instead of ending quietly.

#include "kvtutility/BufferStream.h"
#include "kvtutility/kvtutility_export.h"

#include <cstdint>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>

namespace kvt {

class KVTUTILITY_EXPORT ZlibStreamWrapper {
public:
  static constexpr std::uint64_t mg_no_output_limit = std::numeric_limits<std::uint64_t>::max();

  // Streams whose written bytes reach ip_zip_stream compressed. A lent stream must outlive the result;
  // a handed-over one is deleted with it. Throws std::invalid_argument "ip_zip_stream == null" for a
  // null pointer, std::runtime_error "Failed to initialize zlib." when zlib refuses. A target that
  // fails while writing makes the compressing stream fail.
  static OutputBufferStream Compress(std::ostream& ip_zip_stream);
  static OutputBufferStream Compress(std::unique_ptr<std::ostream> ip_zip_stream);

  // Streams that read ip_zip_stream decompressed. More than i_max_output_size decompressed bytes make
  // the stream fail without delivering the excess. Bytes after the end of the compressed data are
  // ignored. Same argument and initialisation failures as Compress.
  static InputBufferStream Decompress(std::istream& ip_zip_stream,
                                      std::uint64_t i_max_output_size = mg_no_output_limit);
  static InputBufferStream Decompress(std::unique_ptr<std::istream> ip_zip_stream,
                                      std::uint64_t i_max_output_size = mg_no_output_limit);

  ZlibStreamWrapper& operator=(const ZlibStreamWrapper&) { return *this; }
  ZlibStreamWrapper& operator=(ZlibStreamWrapper&&) { return *this; }
};

} // namespace kvt
