/*
 * Compresses written bytes and inflates read bytes with zlib, using function objects that
 * delegating stream buffers call. Both directions keep a z_stream on the heap and pass compressed
 * data through a 512-byte array. The writer takes in ranges as they come and emits the end of the
 * compressed data in its destructor, so the target is complete only after the returned stream is
 * gone. The reader keeps input that inflate has not taken yet for the next call, counts its output
 * against a limit, and throws on corrupt, truncated or oversized data.
 */
#include "kvtutility/ZlibStreamWrapper.h"

#include "kvtutility/DelegatingInputStreamBuffer.h"
#include "kvtutility/DelegatingOutputStreamBuffer.h"
#include "kvtutility/StreamHolder.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <zlib.h>

namespace kvt {
namespace {

constexpr std::size_t kChunk = 512;
const char* const kDataError = "Error in zlib compressed data.";
const char* const kInitError = "Failed to initialize zlib.";

// Compresses the bytes handed to it into the target stream.
class ZlibStreamWriter {
public:
  explicit ZlibStreamWriter(detail::StreamHolder<std::ostream> ip_target)
      : m_target(std::move(ip_target)), m_zlib(std::make_unique<z_stream>()) {
    // Zeroed allocator fields make zlib use its default allocation functions.
    std::memset(m_zlib.get(), 0, sizeof(z_stream));
    if (deflateInit(m_zlib.get(), Z_BEST_COMPRESSION) != Z_OK) {
      m_zlib.reset();
      throw std::runtime_error(kInitError);
    }
  }
  ZlibStreamWriter(ZlibStreamWriter&&) = default;
  ZlibStreamWriter(const ZlibStreamWriter&) = delete;
  ZlibStreamWriter& operator=(const ZlibStreamWriter&) = delete;

  // Z_FINISH writes the data deflate still holds and the trailing checksum. It is skipped after a
  // failure, while deflateEnd runs in either case to free zlib's state. A moved-from writer has a
  // null m_zlib and does nothing.
  ~ZlibStreamWriter() {
    if (!m_zlib)
      return;
    if (m_target && !m_failed) {
      try {
        Step(nullptr, 0, Z_FINISH);
      } catch (...) {
      }
    }
    deflateEnd(m_zlib.get());
  }

  void operator()(const char*& io_first, const char* i_last) {
    if (m_failed)
      return;
    const auto count = static_cast<std::size_t>(i_last - io_first);
    const char* bytes = io_first;
    // The range counts as consumed before compression starts, because deflate may have taken the
    // bytes even if the write then fails; offering them again would compress them twice.
    io_first = i_last;
    // Without a flush request deflate may hold input back, so a call can end with nothing written.
    Step(bytes, count, Z_NO_FLUSH);
  }

private:
  void Step(const char* ip_bytes, std::size_t i_count, int i_flush) {
    z_stream& zs = *m_zlib;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ip_bytes));
    zs.avail_in = static_cast<uInt>(i_count);
    // A completely filled array means more output may be waiting. For 1300 bytes the rounds yield
    // 512, 512 and 276, and the space left over ends the loop with all input used.
    do {
      zs.next_out = m_output.data();
      zs.avail_out = static_cast<uInt>(m_output.size());
      // Other results are no failure here: if the output filled the array exactly, the extra round
      // may report Z_BUF_ERROR with nothing produced.
      if (deflate(&zs, i_flush) == Z_STREAM_ERROR) {
        m_failed = true;
        throw std::runtime_error(kDataError);
      }
      const std::size_t produced = m_output.size() - zs.avail_out;
      if (produced != 0)
        m_target->write(reinterpret_cast<const char*>(m_output.data()),
                        static_cast<std::streamsize>(produced));
    } while (zs.avail_out == 0);
    m_target->flush();
    if (!m_target->good()) {
      m_failed = true;
      throw std::runtime_error("Failed to write zlib compressed data.");
    }
  }

  detail::StreamHolder<std::ostream> m_target;
  std::unique_ptr<z_stream> m_zlib;
  std::array<unsigned char, kChunk> m_output{};
  bool m_failed = false;
};

// Fills the stream buffer with data inflated from the source stream.
class ZlibStreamReader {
public:
  ZlibStreamReader(detail::StreamHolder<std::istream> ip_source, std::uint64_t i_max_output_size)
      : m_source(std::move(ip_source)), m_zlib(std::make_unique<z_stream>()), m_limit(i_max_output_size) {
    std::memset(m_zlib.get(), 0, sizeof(z_stream));
    if (inflateInit(m_zlib.get()) != Z_OK) {
      m_zlib.reset();
      throw std::runtime_error(kInitError);
    }
  }
  ZlibStreamReader(ZlibStreamReader&&) = default;
  ZlibStreamReader(const ZlibStreamReader&) = delete;
  ZlibStreamReader& operator=(const ZlibStreamReader&) = delete;

  ~ZlibStreamReader() {
    if (m_zlib)
      inflateEnd(m_zlib.get());
  }

  void operator()(char*& io_first, char* i_last) {
    // Returning with io_first unmoved is how the end of the data is reported.
    if (m_ended || io_first >= i_last)
      return;
    if (m_failed)
      throw std::runtime_error(kDataError);
    z_stream& zs = *m_zlib;
    const auto space = static_cast<std::uint64_t>(i_last - io_first);
    // Cannot wrap, since exceeding the limit sets m_failed and a later call throws above.
    const std::uint64_t remaining = m_limit - m_produced;
    // One byte more than the limit allows is asked for, to tell "exactly at the limit" from "over".
    const std::uint64_t offered = remaining < space ? remaining + 1 : space;
    zs.next_out = reinterpret_cast<Bytef*>(io_first);
    zs.avail_out = static_cast<uInt>(offered);
    // Goes on after the source has ended as long as unprocessed input is pending.
    while (!SourceExhausted() && zs.avail_out > 0) {
      std::size_t available = m_pending;
      if (m_source->good() && m_pending < m_input.size()) {
        m_source->read(reinterpret_cast<char*>(m_input.data()) + m_pending,
                       static_cast<std::streamsize>(m_input.size() - m_pending));
        available += static_cast<std::size_t>(m_source->gcount());
      }
      if (available == 0)
        continue; // the source just reached its end
      zs.next_in = m_input.data();
      zs.avail_in = static_cast<uInt>(available);
      const uInt out_before = zs.avail_out;
      const int result = inflate(&zs, Z_NO_FLUSH);
      // Z_OK without any input taken or output made counts as an error too; repeating the call
      // would loop forever.
      if ((result != Z_OK && result != Z_STREAM_END) ||
          (result == Z_OK && zs.avail_in == available && zs.avail_out == out_before))
        Fail();
      // Input remains when the output space ran out first. next_in points into m_input, so the
      // ranges may overlap and memmove is needed.
      m_pending = zs.avail_in;
      if (m_pending != 0)
        std::memmove(m_input.data(), zs.next_in, m_pending);
      if (result == Z_STREAM_END) {
        // Later calls return at once, so bytes behind the compressed data are not decoded, though
        // up to 512 bytes of read-ahead have already left the source.
        m_ended = true;
        break;
      }
    }
    // io_first moves only at the very end, so a call that throws for the limit or for truncation
    // delivers none of its bytes.
    const auto produced = static_cast<std::size_t>(reinterpret_cast<char*>(zs.next_out) - io_first);
    m_produced += produced;
    if (m_produced > m_limit) {
      m_failed = true;
      throw std::runtime_error("Decompressed data exceeds the output limit.");
    }
    if (!m_ended && SourceExhausted())
      Fail(); // cut short: the source ended inside the compressed data
    io_first += produced;
  }

private:
  // A source that is no longer good is not enough; the bytes kept in m_input must be used up as
  // well.
  bool SourceExhausted() const { return !m_source->good() && m_pending == 0; }
  [[noreturn]] void Fail() {
    m_failed = true;
    throw std::runtime_error(kDataError);
  }

  detail::StreamHolder<std::istream> m_source;
  std::unique_ptr<z_stream> m_zlib;
  std::array<unsigned char, kChunk> m_input{};
  std::size_t m_pending = 0;
  std::uint64_t m_limit;
  std::uint64_t m_produced = 0;
  bool m_ended = false;
  bool m_failed = false;
};

OutputBufferStream MakeCompressor(detail::StreamHolder<std::ostream> ip_target) {
  // The temporary writer is moved into the buffer and left without a z_stream, so the compressed
  // data is finished once, by the buffer's own writer.
  return OutputBufferStream(std::make_unique<DelegatingOutputStreamBuffer<ZlibStreamWriter, char>>(
      ZlibStreamWriter(std::move(ip_target))));
}

InputBufferStream MakeDecompressor(detail::StreamHolder<std::istream> ip_source, std::uint64_t i_limit) {
  return InputBufferStream(std::make_unique<DelegatingInputStreamBuffer<ZlibStreamReader, char>>(
      ZlibStreamReader(std::move(ip_source), i_limit)));
}

} // namespace

OutputBufferStream ZlibStreamWrapper::Compress(std::ostream& ip_zip_stream) {
  return MakeCompressor(detail::LendStream(ip_zip_stream));
}

OutputBufferStream ZlibStreamWrapper::Compress(std::unique_ptr<std::ostream> ip_zip_stream) {
  // Tested before the pointer is wrapped, so the caller gets the exception at the call and not a
  // stream that fails later.
  if (!ip_zip_stream)
    throw std::invalid_argument("ip_zip_stream == null");
  return MakeCompressor(detail::OwnStream(std::move(ip_zip_stream)));
}

InputBufferStream ZlibStreamWrapper::Decompress(std::istream& ip_zip_stream,
                                                std::uint64_t i_max_output_size) {
  // The limit counts decompressed bytes over the whole life of the returned stream, not per read.
  return MakeDecompressor(detail::LendStream(ip_zip_stream), i_max_output_size);
}

InputBufferStream ZlibStreamWrapper::Decompress(std::unique_ptr<std::istream> ip_zip_stream,
                                                std::uint64_t i_max_output_size) {
  if (!ip_zip_stream)
    throw std::invalid_argument("ip_zip_stream == null");
  return MakeDecompressor(detail::OwnStream(std::move(ip_zip_stream)), i_max_output_size);
}

} // namespace kvt
