#pragma once
// Streaming VCDIFF decoder (RFC 3284 with the default code table). Delta bytes may arrive in chunks of
// any size; each complete window is checked and decoded whole before any of its bytes are appended to
// the output. Every structural fault (bad header, unsupported feature, size or address out of range,
// section lengths that do not add up) makes DecodeChunk return false, and the decoder stays failed.

#include "vcdiff/OutputStringInterface.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace open_vcdiff
{

class VCDiffStreamingDecoder
{
public:
    static constexpr std::size_t kDefaultMaximumTargetFileSize = std::size_t(64) << 20;
    static constexpr std::size_t kDefaultMaximumTargetWindowSize = std::size_t(64) << 20;

    VCDiffStreamingDecoder() = default;
    VCDiffStreamingDecoder(const VCDiffStreamingDecoder&) = delete;
    VCDiffStreamingDecoder& operator=(const VCDiffStreamingDecoder&) = delete;

    // Starts a delta against the dictionary, which is lent and must outlive the decoding.
    void StartDecoding(const char* ip_dictionary, std::size_t i_size);
    // Decodes what the bytes complete; false on any fault, before StartDecoding, or once failed.
    bool DecodeChunk(const char* ip_data, std::size_t i_size, OutputStringInterface* op_output);
    // True when the delta was complete: header present and no window left unfinished.
    bool FinishDecoding();

    // Limits on the whole target and on one window (bytes); a delta above them fails.
    bool SetMaximumTargetFileSize(std::size_t i_size);
    bool SetMaximumTargetWindowSize(std::size_t i_size);
    // Whether windows may take their source segment from earlier target data (VCD_TARGET). When allowed,
    // the decoded target is kept in memory up to the maximum target file size.
    void SetAllowVcdTarget(bool i_allow) { m_allow_vcd_target = i_allow; }

private:
    enum class Step
    {
        Done,
        NeedMore,
        Error
    };
    Step ParseHeader();
    Step DecodeWindow(OutputStringInterface* op_output);

    const char* mp_dictionary = nullptr;
    std::size_t m_dictionary_size = 0;
    bool m_started = false;
    bool m_failed = false;
    bool m_header_parsed = false;
    std::string m_input;
    std::size_t m_input_position = 0;
    std::string m_target;
    std::uint64_t m_total_target_size = 0;
    std::size_t m_maximum_file_size = kDefaultMaximumTargetFileSize;
    std::size_t m_maximum_window_size = kDefaultMaximumTargetWindowSize;
    bool m_allow_vcd_target = true;
    std::string m_window;
};

} // namespace open_vcdiff
