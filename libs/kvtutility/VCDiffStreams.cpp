/*
 * Places the open-vcdiff streaming encoder and decoder behind delegating stream buffers. On the
 * way out, each range of bytes the buffer hands over is encoded against a dictionary built from
 * the reference and flushed to the target. On the way in, small pieces of delta are decoded into a
 * string that survives between calls, because a piece may expand beyond the space offered. The
 * factories check their arguments and pass on either a pointer with a size or an owned vector.
 * Creating an encoder already writes to the target, and destroying it finishes the delta.
 */
#include "kvtutility/VCDiffStreams.h"

#include "kvtutility/DelegatingInputStreamBuffer.h"
#include "kvtutility/DelegatingOutputStreamBuffer.h"
#include "kvtutility/StreamHolder.h"

#include "vcdiff/HashedDictionary.h"
#include "vcdiff/VCDiffStreamingDecoder.h"
#include "vcdiff/VCDiffStreamingEncoder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kvt {
namespace {

constexpr std::size_t kEncoderBufferSize = 65536;
constexpr std::size_t kDeltaReadSize = 512;

// The encoder's output sink over a standard stream.
class StreamOutputString : public open_vcdiff::OutputStringInterface {
public:
  explicit StreamOutputString(std::ostream* ip_stream) : mp_stream(ip_stream) {}

  // Counts the bytes whether or not the stream took them; DeltaEncoder finds write failures by
  // testing the stream after each chunk.
  OutputStringInterface& append(const char* ip_bytes, std::size_t i_count) override {
    mp_stream->write(ip_bytes, static_cast<std::streamsize>(i_count));
    m_size += i_count;
    return *this;
  }
  // Resets the count alone; bytes already passed to the stream stay there.
  void clear() override { m_size = 0; }
  void push_back(char i_byte) override {
    mp_stream->put(i_byte);
    ++m_size;
  }
  // Nothing is buffered here, so there is no space to reserve.
  void ReserveAdditionalBytes(std::size_t) override {}
  std::size_t size() const override { return m_size; }

private:
  std::ostream* mp_stream;
  std::size_t m_size = 0;
};

// Encodes each range handed to it as one window into the delta output.
class DeltaEncoder {
public:
  DeltaEncoder(detail::StreamHolder<std::ostream> ip_target, const char* ip_reference, std::size_t i_size,
               std::vector<char> i_reference_copy)
      : m_target(std::move(ip_target)), m_output(std::make_unique<StreamOutputString>(m_target.get())),
        m_reference(std::move(i_reference_copy)) {
    // An empty vector selects the pointer and size. The vector factories pass null and 0 there, so
    // an empty vector means an empty reference. The member is read, not the parameter, which has
    // been moved from by now.
    const char* reference = m_reference.empty() ? ip_reference : m_reference.data();
    const std::size_t size = m_reference.empty() ? i_size : m_reference.size();
    m_dictionary = std::make_unique<open_vcdiff::HashedDictionary>(reference, size);
    // A throw here leaves the constructor unfinished, so the destructor does not run and no
    // attempt is made to finish an encoding that never started.
    if (!m_dictionary->Init())
      throw std::runtime_error("Failed to initialize openvcdiff HashDictionary");
    // The false turns off the search for matches within the new data itself, so copies refer to
    // the reference only. The encoder keeps the dictionary's address, hence the dictionary lives
    // on the heap and stays put when this object is moved.
    m_encoder = std::make_unique<open_vcdiff::VCDiffStreamingEncoder>(
        m_dictionary.get(), open_vcdiff::VCD_STANDARD_FORMAT, false);
    // Not thrown but remembered: every later call then consumes nothing, which the stream buffer
    // sees as a lack of progress.
    if (!m_encoder->StartEncoding(m_output.get()))
      m_failed = true;
    // Pushes the header out at creation, before any data is written.
    m_target->flush();
  }
  DeltaEncoder(DeltaEncoder&&) = default;
  DeltaEncoder(const DeltaEncoder&) = delete;
  DeltaEncoder& operator=(const DeltaEncoder&) = delete;

  // Writes whatever the encoder still has to emit, while the target and dictionary members are
  // alive. A moved-from object has a null m_encoder and must write nothing, or the delta would be
  // finished once too often. Exceptions are swallowed because one leaving a destructor would end
  // the program.
  ~DeltaEncoder() {
    if (!m_encoder)
      return;
    try {
      m_encoder->FinishEncoding(m_output.get());
      m_target->flush();
    } catch (...) {
    }
  }

  // All or nothing: io_first jumps to i_last once the range is encoded and the target is still
  // good, and otherwise stays. Failure is permanent, since part of the window may have reached the
  // target and encoding the range again would repeat it.
  void operator()(const char*& io_first, const char* i_last) {
    if (m_failed)
      return;
    const bool encoded =
        m_encoder->EncodeChunk(io_first, static_cast<std::size_t>(i_last - io_first), m_output.get());
    m_target->flush();
    if (encoded && m_target->good())
      io_first = i_last;
    else
      m_failed = true;
  }

private:
  // Declaration order matters: members are destroyed in reverse, so the encoder goes before the
  // dictionary it refers to, and the output sink before the stream it points to.
  detail::StreamHolder<std::ostream> m_target;
  std::unique_ptr<StreamOutputString> m_output;
  std::vector<char> m_reference;
  std::unique_ptr<open_vcdiff::HashedDictionary> m_dictionary;
  std::unique_ptr<open_vcdiff::VCDiffStreamingEncoder> m_encoder;
  bool m_failed = false;
};

// Reads the delta in pieces and hands out the decoded bytes.
class DeltaDecoder {
public:
  DeltaDecoder(detail::StreamHolder<std::istream> ip_source, const char* ip_reference, std::size_t i_size,
               std::vector<char> i_reference_copy)
      : m_source(std::move(ip_source)), m_decoder(std::make_unique<open_vcdiff::VCDiffStreamingDecoder>()),
        m_reference(std::move(i_reference_copy)) {
    // Runs after the vector has been moved into the member, because the decoder works from the
    // address given here for as long as it decodes. Moving a vector keeps its storage, so the
    // address also survives moves of this object.
    if (m_reference.empty())
      m_decoder->StartDecoding(ip_reference, i_size);
    else
      m_decoder->StartDecoding(m_reference.data(), m_reference.size());
  }
  DeltaDecoder(DeltaDecoder&&) = default;
  DeltaDecoder(const DeltaDecoder&) = delete;
  DeltaDecoder& operator=(const DeltaDecoder&) = delete;
  ~DeltaDecoder() = default;

  void operator()(char*& io_first, char* i_last) {
    // Bytes left from the previous call come first. If they fill the range, no delta is read at
    // all.
    TakePending(io_first, i_last);
    while (io_first < i_last && !m_finished) {
      // Tested before reading, so the bytes of a last short read are decoded first. A 700-byte
      // delta is read as 512, then 188 bytes, and the round after that finds the stream ended.
      if (!m_source->good()) {
        // Set before the checks that may throw, so the decoder is not used again afterwards.
        m_finished = true;
        if (m_source->bad())
          throw std::runtime_error("Failed to read VCDIFF delta data.");
        // Refuses when the delta stopped inside a window, which is how truncation is told from a
        // regular end.
        if (!m_decoder->FinishDecoding())
          throw std::runtime_error("Error in VCDIFF delta data: the delta is incomplete.");
        break;
      }
      char piece[kDeltaReadSize];
      m_source->read(piece, sizeof(piece));
      const auto count = static_cast<std::size_t>(m_source->gcount());
      if (m_source->bad()) {
        m_finished = true;
        throw std::runtime_error("Failed to read VCDIFF delta data.");
      }
      // m_pending is empty at this point: the loop goes on only while the range has room, and
      // TakePending leaves room only after handing out everything.
      open_vcdiff::OutputString<std::string> output(&m_pending);
      // A count of zero occurs when the delta's length is a multiple of 512 and the last read
      // finds nothing more.
      if (count != 0 && !m_decoder->DecodeChunk(piece, count, &output)) {
        m_finished = true;
        throw std::runtime_error("Error in VCDIFF delta data.");
      }
      TakePending(io_first, i_last);
    }
  }

private:
  // Copies as much as fits and advances an offset instead of shifting the string. With 1000 bytes
  // pending and room for 300, the offset becomes 300 and 700 bytes wait. The string is cleared
  // once the offset reaches its end.
  void TakePending(char*& io_first, char* i_last) {
    const std::size_t count =
        std::min(m_pending.size() - m_pending_offset, static_cast<std::size_t>(i_last - io_first));
    std::memcpy(io_first, m_pending.data() + m_pending_offset, count);
    io_first += count;
    m_pending_offset += count;
    if (m_pending_offset == m_pending.size()) {
      m_pending.clear();
      m_pending_offset = 0;
    }
  }

  detail::StreamHolder<std::istream> m_source;
  std::unique_ptr<open_vcdiff::VCDiffStreamingDecoder> m_decoder;
  std::string m_pending;
  // Never exceeds m_pending.size(), so the subtraction in TakePending cannot wrap.
  std::size_t m_pending_offset = 0;
  bool m_finished = false;
  std::vector<char> m_reference;
};

// Takes a pointer so that lent and owned streams share one check. It must run before the stream is
// wrapped, as the encoder's constructor writes to it.
void CheckOutput(const std::ostream* ip_output) {
  if (ip_output == nullptr)
    throw std::invalid_argument("delta output stream cannot be nullptr");
  if (ip_output->bad())
    throw std::invalid_argument("delta output stream is bad");
}

void CheckInput(const std::istream* ip_input) {
  if (ip_input == nullptr)
    throw std::invalid_argument("ip_delta_input cannot be nullptr");
  if (ip_input->bad())
    throw std::invalid_argument("delta input stream is bad");
}

OutputBufferStream MakeEncoder(detail::StreamHolder<std::ostream> ip_target, const char* ip_reference,
                               std::size_t i_size, std::vector<char> i_copy) {
  using Buffer = DelegatingOutputStreamBuffer<DeltaEncoder, char, std::char_traits<char>, kEncoderBufferSize>;
  // The temporary encoder is moved into the buffer; what remains of it has no m_encoder, so its
  // destructor writes nothing.
  return OutputBufferStream(
      std::make_unique<Buffer>(DeltaEncoder(std::move(ip_target), ip_reference, i_size, std::move(i_copy))));
}

InputBufferStream MakeDecoder(detail::StreamHolder<std::istream> ip_source, const char* ip_reference,
                              std::size_t i_size, std::vector<char> i_copy) {
  using Buffer = DelegatingInputStreamBuffer<DeltaDecoder, char>;
  return InputBufferStream(
      std::make_unique<Buffer>(DeltaDecoder(std::move(ip_source), ip_reference, i_size, std::move(i_copy))));
}

} // namespace

OutputBufferStream CreateVCDiffEncodingStream(std::ostream& ip_delta_output, const char* ip_reference,
                                              std::size_t i_reference_size) {
  CheckOutput(&ip_delta_output);
  // A null pointer with size 0 is accepted and stands for an empty reference.
  if (ip_reference == nullptr && i_reference_size != 0)
    throw std::invalid_argument("reference data cannot be nullptr");
  // The empty vector makes the encoder use the caller's pointer, which is not copied here.
  return MakeEncoder(detail::LendStream(ip_delta_output), ip_reference, i_reference_size, {});
}

OutputBufferStream CreateVCDiffEncodingStream(std::ostream& ip_delta_output, std::vector<char> i_reference) {
  CheckOutput(&ip_delta_output);
  // The null pointer and 0 come into play only if i_reference is empty.
  return MakeEncoder(detail::LendStream(ip_delta_output), nullptr, 0, std::move(i_reference));
}

OutputBufferStream CreateVCDiffEncodingStream(std::unique_ptr<std::ostream> ip_delta_output,
                                              const char* ip_reference, std::size_t i_reference_size) {
  // Checked while the unique_ptr still owns the stream, so on a throw the stream is deleted along
  // with the parameter.
  CheckOutput(ip_delta_output.get());
  if (ip_reference == nullptr && i_reference_size != 0)
    throw std::invalid_argument("reference data cannot be nullptr");
  return MakeEncoder(detail::OwnStream(std::move(ip_delta_output)), ip_reference, i_reference_size, {});
}

OutputBufferStream CreateVCDiffEncodingStream(std::unique_ptr<std::ostream> ip_delta_output,
                                              std::vector<char> i_reference) {
  CheckOutput(ip_delta_output.get());
  return MakeEncoder(detail::OwnStream(std::move(ip_delta_output)), nullptr, 0, std::move(i_reference));
}

InputBufferStream CreateVCDiffDecodingStream(std::istream& ip_delta_input, const char* ip_reference,
                                             std::size_t i_reference_size) {
  CheckInput(&ip_delta_input);
  if (ip_reference == nullptr && i_reference_size != 0)
    throw std::invalid_argument("ip_reference cannot be nullptr unless i_reference_size is zero");
  return MakeDecoder(detail::LendStream(ip_delta_input), ip_reference, i_reference_size, {});
}

InputBufferStream CreateVCDiffDecodingStream(std::istream& ip_delta_input, std::vector<char> i_reference) {
  CheckInput(&ip_delta_input);
  // The vector travels by moves into the decoder, so the reference lives as long as the returned
  // stream.
  return MakeDecoder(detail::LendStream(ip_delta_input), nullptr, 0, std::move(i_reference));
}

InputBufferStream CreateVCDiffDecodingStream(std::unique_ptr<std::istream> ip_delta_input,
                                             const char* ip_reference, std::size_t i_reference_size) {
  CheckInput(ip_delta_input.get());
  if (ip_reference == nullptr && i_reference_size != 0)
    throw std::invalid_argument("ip_reference cannot be nullptr unless i_reference_size is zero");
  return MakeDecoder(detail::OwnStream(std::move(ip_delta_input)), ip_reference, i_reference_size, {});
}

InputBufferStream CreateVCDiffDecodingStream(std::unique_ptr<std::istream> ip_delta_input,
                                             std::vector<char> i_reference) {
  CheckInput(ip_delta_input.get());
  return MakeDecoder(detail::OwnStream(std::move(ip_delta_input)), nullptr, 0, std::move(i_reference));
}

} // namespace kvt
