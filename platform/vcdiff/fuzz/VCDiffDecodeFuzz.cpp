// libFuzzer entry: the first byte picks how much of the input is the reference, the rest is a delta
// decoded in pieces. Any outcome but a crash, a sanitizer report or an output over the limit is fine.

#include "vcdiff/VCDiffStreamingDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t reference_size = std::min<std::size_t>(data[0] * 16u, size - 1);
    const char* reference = reinterpret_cast<const char*>(data + 1);
    const char* delta = reference + reference_size;
    const std::size_t delta_size = size - 1 - reference_size;
    const std::size_t piece = 1 + data[1] % 64;

    open_vcdiff::VCDiffStreamingDecoder decoder;
    decoder.SetMaximumTargetFileSize(1 << 20);
    decoder.SetMaximumTargetWindowSize(1 << 18);
    decoder.StartDecoding(reference, reference_size);
    std::string target;
    open_vcdiff::OutputString<std::string> out(&target);
    for (std::size_t offset = 0; offset < delta_size; offset += piece)
        if (!decoder.DecodeChunk(delta + offset, std::min(piece, delta_size - offset), &out))
            break;
    decoder.FinishDecoding();
    if (target.size() > (1u << 20))
        __builtin_trap();
    return 0;
}
