/*
 * Decodes a delta that arrives in pieces. DecodeChunk buffers the input, parses the header once,
 * then decodes windows while whole ones are present; a parser that runs short returns NeedMore
 * without moving m_input_position, so the next chunk parses that item again from its start. A
 * window is rebuilt in m_window and reaches the output after its last check passes. StartDecoding
 * must come first, and a fault sticks until it is called again.
 */
#include "vcdiff/VCDiffStreamingDecoder.h"

#include "vcdiff/CodeTable.h"
#include "vcdiff/VarInt.h"

#include <cstring>

namespace open_vcdiff
{
namespace
{

using detail::ParseResult;
using detail::ParseVarInt;

// Header indicator bits: 0x01 (secondary compressor) and 0x02 (custom code table) are refused.
constexpr unsigned char kVcdAppHeader = 0x04;
constexpr unsigned char kVcdSource = 0x01;
constexpr unsigned char kVcdTarget = 0x02;
constexpr std::size_t kMaximumAppHeaderSize = std::size_t(1) << 20;

} // namespace

// Resets the state of one delta but keeps the size limits and the VCD_TARGET choice, so those may
// be set before this call.
void VCDiffStreamingDecoder::StartDecoding(const char* ip_dictionary, std::size_t i_size)
{
    mp_dictionary = ip_dictionary;
    // A null dictionary counts as empty whatever size is given, so a dictionary segment of
    // non-zero size is then refused.
    m_dictionary_size = ip_dictionary == nullptr ? 0 : i_size;
    m_started = true;
    m_failed = false;
    m_header_parsed = false;
    m_input.clear();
    m_input_position = 0;
    m_target.clear();
    m_total_target_size = 0;
}

bool VCDiffStreamingDecoder::SetMaximumTargetFileSize(std::size_t i_size)
{
    m_maximum_file_size = i_size;
    return true;
}

bool VCDiffStreamingDecoder::SetMaximumTargetWindowSize(std::size_t i_size)
{
    m_maximum_window_size = i_size;
    return true;
}

bool VCDiffStreamingDecoder::DecodeChunk(const char* ip_data, std::size_t i_size,
                                         OutputStringInterface* op_output)
{
    if (!m_started || m_failed || op_output == nullptr || (ip_data == nullptr && i_size != 0))
        return m_failed = true, false;
    m_input.append(ip_data, i_size);
    Step step = Step::Done;
    if (!m_header_parsed)
        step = ParseHeader();
    while (step == Step::Done && m_header_parsed && m_input_position < m_input.size())
        step = DecodeWindow(op_output);
    if (step == Step::Error)
        return m_failed = true, false;
    // Drop consumed bytes once they dominate the buffer.
    if (m_input_position > 0 && m_input_position * 2 >= m_input.size())
    {
        m_input.erase(0, m_input_position);
        m_input_position = 0;
    }
    return true;
}

bool VCDiffStreamingDecoder::FinishDecoding()
{
    // Unread bytes mean a window was cut off. Clearing m_started makes a second call return false
    // until StartDecoding runs.
    const bool complete = m_started && !m_failed && m_header_parsed && m_input_position == m_input.size();
    m_started = false;
    return complete;
}

VCDiffStreamingDecoder::Step VCDiffStreamingDecoder::ParseHeader()
{
    const auto* begin = reinterpret_cast<const unsigned char*>(m_input.data()) + m_input_position;
    const auto* end = reinterpret_cast<const unsigned char*>(m_input.data()) + m_input.size();
    static const unsigned char magic[] = {0xd6, 0xc3, 0xc4, 0x00};
    const std::size_t available = static_cast<std::size_t>(end - begin);
    // Compares just the bytes that have arrived, so a wrong first byte fails at once while a
    // correct prefix waits for more.
    if (std::memcmp(begin, magic, available < 4 ? available : 4) != 0)
        return Step::Error;
    if (available < 5)
        return Step::NeedMore;
    const unsigned char indicator = begin[4];
    if ((indicator & ~kVcdAppHeader) != 0)
        return Step::Error; // secondary compression, custom code tables and unknown bits
    const unsigned char* p = begin + 5;
    if (indicator & kVcdAppHeader)
    {
        std::uint64_t length = 0;
        const ParseResult result = ParseVarInt(p, end, length);
        if (result != ParseResult::Ok)
            return result == ParseResult::NeedMore ? Step::NeedMore : Step::Error;
        // Checked before the wait below, so an oversized header fails at once instead of being
        // buffered.
        if (length > kMaximumAppHeaderSize)
            return Step::Error;
        if (static_cast<std::uint64_t>(end - p) < length)
            return Step::NeedMore;
        p += length;
    }
    m_input_position += static_cast<std::size_t>(p - begin);
    m_header_parsed = true;
    return Step::Done;
}

VCDiffStreamingDecoder::Step VCDiffStreamingDecoder::DecodeWindow(OutputStringInterface* op_output)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(m_input.data()) + m_input_position;
    const auto* end = reinterpret_cast<const unsigned char*>(m_input.data()) + m_input.size();
    const unsigned char* p = begin;
    auto parse = [&](std::uint64_t& value)
    {
        const ParseResult result = ParseVarInt(p, end, value);
        return result == ParseResult::Ok         ? Step::Done
               : result == ParseResult::NeedMore ? Step::NeedMore
                                                 : Step::Error;
    };
// Returns from DecodeWindow itself on a shortfall or a fault. It serves the fields up to the delta
// length, where missing bytes may still arrive.
#define KVT_VCDIFF_PARSE(value)                                                                              \
    do                                                                                                       \
    {                                                                                                        \
        const Step parsed = parse(value);                                                                    \
        if (parsed != Step::Done)                                                                            \
            return parsed;                                                                                   \
    } while (false)

    // DecodeChunk calls this only with at least one unread byte, so the read needs no check.
    const unsigned char indicator = *p++;
    if ((indicator & ~(kVcdSource | kVcdTarget)) != 0 || indicator == (kVcdSource | kVcdTarget))
        return Step::Error;
    if (indicator == kVcdTarget && !m_allow_vcd_target)
        return Step::Error;
    std::uint64_t segment_size = 0;
    std::uint64_t segment_position = 0;
    if (indicator != 0)
    {
        KVT_VCDIFF_PARSE(segment_size);
        KVT_VCDIFF_PARSE(segment_position);
        const std::uint64_t available = indicator == kVcdSource ? m_dictionary_size : m_target.size();
        // Subtracting after the first test cannot wrap. With 100 bytes available and a segment of
        // 30, positions up to 70 pass.
        if (segment_size > available || segment_position > available - segment_size)
            return Step::Error;
    }
    std::uint64_t delta_length = 0;
    KVT_VCDIFF_PARSE(delta_length);
    // Bounds what the decoder will wait for in one window: the default 64 MiB limit allows 256 MiB
    // plus 4096 bytes of delta.
    if (delta_length > 4 * static_cast<std::uint64_t>(m_maximum_window_size) + 4096)
        return Step::Error;
    if (static_cast<std::uint64_t>(end - p) < delta_length)
        return Step::NeedMore;
#undef KVT_VCDIFF_PARSE

    // The whole window is present: every further shortfall is a fault, not a wait.
    end = p + delta_length;
    std::uint64_t target_size = 0;
    std::uint64_t data_length = 0;
    std::uint64_t instructions_length = 0;
    std::uint64_t addresses_length = 0;
    // target_size is checked before anything is reserved for it, and added to the total so far so
    // that many small windows also count against the file limit.
    if (ParseVarInt(p, end, target_size) != ParseResult::Ok || target_size > m_maximum_window_size ||
        m_total_target_size + target_size > m_maximum_file_size)
        return Step::Error;
    if (p == end || *p++ != 0) // Delta_Indicator: compressed sections are not supported
        return Step::Error;
    if (ParseVarInt(p, end, data_length) != ParseResult::Ok ||
        ParseVarInt(p, end, instructions_length) != ParseResult::Ok ||
        ParseVarInt(p, end, addresses_length) != ParseResult::Ok)
        return Step::Error;
    const auto remaining = static_cast<std::uint64_t>(end - p);
    // The three sections must fill the rest of the window exactly, and each subtraction follows
    // the test that keeps it from wrapping: with 10 bytes left, data 4 and instructions 5 demand
    // addresses 1.
    if (data_length > remaining || instructions_length > remaining - data_length ||
        addresses_length != remaining - data_length - instructions_length)
        return Step::Error;

    const unsigned char* data = p;
    const unsigned char* const data_end = data + data_length;
    const unsigned char* instructions = data_end;
    const unsigned char* const instructions_end = instructions + instructions_length;
    const unsigned char* addresses = instructions_end;
    const unsigned char* const addresses_end = end;

    // Points into m_target for a VCD_TARGET window, which holds because m_target is not appended
    // to until the window is done.
    const char* source = nullptr;
    if (indicator == kVcdSource)
        source = mp_dictionary + segment_position;
    else if (indicator == kVcdTarget)
        source = m_target.data() + segment_position;
    const std::uint64_t source_size = segment_size;

    std::string& out = m_window;
    out.clear();
    // out cannot grow past target_size, so this reservation keeps its buffer in place during the
    // self-copies below.
    out.reserve(static_cast<std::size_t>(target_size));
    detail::AddressCache cache;
    const auto& table = detail::DefaultCodeTable();
    while (instructions < instructions_end)
    {
        // One opcode carries up to two instructions, run in order; an unused half is kNoop.
        const detail::CodeTableEntry& entry = table[*instructions++];
        const std::uint8_t halves[2][3] = {{entry.inst1, entry.size1, entry.mode1},
                                           {entry.inst2, entry.size2, entry.mode2}};
        for (const auto& half : halves)
        {
            const std::uint8_t inst = half[0];
            if (inst == detail::kNoop)
                continue;
            std::uint64_t size = half[1];
            // Size 0 in the table means the real size follows as a varint in the instruction
            // section.
            if (size == 0 && ParseVarInt(instructions, instructions_end, size) != ParseResult::Ok)
                return Step::Error;
            // out never exceeds target_size, so the subtraction cannot wrap.
            if (size > target_size - out.size())
                return Step::Error;
            const auto count = static_cast<std::size_t>(size);
            if (inst == detail::kAdd)
            {
                if (size > static_cast<std::uint64_t>(data_end - data))
                    return Step::Error;
                out.append(reinterpret_cast<const char*>(data), count);
                data += count;
            }
            else if (inst == detail::kRun)
            {
                if (data == data_end)
                    return Step::Error;
                out.append(count, static_cast<char>(*data++));
            }
            else
            {
                // COPY addresses run over the source segment followed by this window's output, so
                // here is the address of the next byte to be written.
                const std::uint64_t here = source_size + out.size();
                std::uint64_t address = 0;
                if (!cache.Decode(half[2], here, addresses, addresses_end, address))
                    return Step::Error;
                // The encoder updates its cache after each COPY too; a skipped or reordered update
                // would make later addresses decode wrongly.
                cache.Update(address);
                std::size_t copied = 0;
                if (address < source_size)
                {
                    // A copy may straddle the boundary. With a 100-byte source, address 96 and
                    // size 10, four bytes come from the source and six from the start of the
                    // window's output.
                    const auto from_source =
                        static_cast<std::size_t>(size < source_size - address ? size : source_size - address);
                    out.append(source + address, from_source);
                    copied = from_source;
                }
                if (copied < count)
                {
                    // The rest comes from this window's output; it may overlap what is being written.
                    std::size_t from = static_cast<std::size_t>(address + copied - source_size);
                    const std::size_t rest = count - copied;
                    // Bulk append works when the range is already written. Otherwise the copy
                    // reads bytes it has just produced: with only "ab" written, from 0 and rest 6
                    // append "ababab".
                    if (from + rest <= out.size())
                        out.append(out.data() + from, rest);
                    else
                        for (std::size_t k = 0; k < rest; ++k)
                            out.push_back(out[from++]);
                }
            }
        }
    }
    // Leftover data or address bytes, or a short target, are faults even though each instruction
    // was valid.
    if (out.size() != target_size || data != data_end || addresses != addresses_end)
        return Step::Error;

    m_input_position += static_cast<std::size_t>(end - begin);
    m_total_target_size += target_size;
    if (m_allow_vcd_target)
        m_target += out;
    op_output->append(out.data(), out.size());
    return Step::Done;
}

} // namespace open_vcdiff
