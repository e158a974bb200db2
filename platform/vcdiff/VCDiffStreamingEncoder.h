#pragma once
// Streaming VCDIFF encoder (RFC 3284, default code table, no secondary compression, no checksums, no
// interleaving). Each EncodeChunk call becomes one target window (larger chunks are split at
// kMaximumWindowSize) whose COPY instructions refer to the whole dictionary as source segment; RUN
// encodes repeated bytes. Matches are looked for in the dictionary only, never in earlier target data.

#include "vcdiff/HashedDictionary.h"
#include "vcdiff/OutputStringInterface.h"

#include <cstddef>

namespace open_vcdiff
{

enum VCDiffFormatExtensionFlagValues
{
    VCD_STANDARD_FORMAT = 0x00
};

class VCDiffStreamingEncoder
{
public:
    static constexpr std::size_t kMaximumWindowSize = std::size_t(16) << 20;

    // The dictionary is lent and must be initialised and outlive the encoder. Only the standard
    // format and i_look_for_target_matches == false are supported; other values make StartEncoding fail.
    VCDiffStreamingEncoder(const HashedDictionary* ip_dictionary, int i_format_flags,
                           bool i_look_for_target_matches);
    VCDiffStreamingEncoder(const VCDiffStreamingEncoder&) = delete;
    VCDiffStreamingEncoder& operator=(const VCDiffStreamingEncoder&) = delete;

    // Writes the file header. False when the settings are unsupported.
    bool StartEncoding(OutputStringInterface* op_output);
    // Appends the windows of i_size bytes; false before StartEncoding or after FinishEncoding.
    bool EncodeChunk(const char* ip_data, std::size_t i_size, OutputStringInterface* op_output);
    // Ends the delta; the standard format writes nothing more.
    bool FinishEncoding(OutputStringInterface* op_output);

private:
    void EncodeWindow(const unsigned char* ip_target, std::size_t i_size, OutputStringInterface* op_output);

    const HashedDictionary* mp_dictionary;
    int m_format_flags;
    bool m_look_for_target_matches;
    bool m_started = false;
};

} // namespace open_vcdiff
