/*
 * Writes a delta as a header followed by independent windows, one for each slice of input up to
 * kMaximumWindowSize. EncodeWindow scans the target with a rolling hash, asks the dictionary for
 * candidate blocks and greedily issues COPY, RUN or ADD instructions; bytes that find no match
 * wait between add_start and position until an ADD flushes them. WindowBuilder keeps data,
 * instructions and addresses apart, since their lengths must be known before the window is
 * written. StartEncoding must succeed before EncodeChunk, and no target bytes are held between
 * calls.
 */
#include "vcdiff/VCDiffStreamingEncoder.h"

#include "vcdiff/CodeTable.h"
#include "vcdiff/VarInt.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace open_vcdiff
{
namespace
{

using detail::Instruction;

// Limits the chain walk at each target position, so a repetitive reference with long chains costs
// a bounded number of probes.
constexpr int kMaxCandidates = 16;
constexpr std::size_t kMinimumRun = 8;
constexpr unsigned char kVcdSource = 0x01;

// Collects the three sections of one window, packing instruction pairs into single opcodes where the
// default code table has one.
class WindowBuilder
{
public:
    explicit WindowBuilder(std::uint64_t i_source_size) : m_source_size(i_source_size) {}

    void Add(const unsigned char* ip_bytes, std::size_t i_size)
    {
        if (i_size == 0)
            return;
        m_data.append(reinterpret_cast<const char*>(ip_bytes), i_size);
        Emit(detail::kAdd, i_size, 0);
        m_target_position += i_size;
    }

    void Run(unsigned char i_byte, std::size_t i_size)
    {
        m_data.push_back(static_cast<char>(i_byte));
        Emit(detail::kRun, i_size, 0);
        m_target_position += i_size;
    }

    void Copy(std::uint64_t i_address, std::size_t i_size)
    {
        // Encode needs the address space as it stands before this copy, and the cache must change
        // only after it: the decoder does both in this order.
        const int mode = m_cache.Encode(i_address, m_source_size + m_target_position, m_addresses);
        m_cache.Update(i_address);
        Emit(detail::kCopy, i_size, mode);
        m_target_position += i_size;
    }

    void AppendTo(std::string& io_out, std::size_t i_target_size) const
    {
        std::string body;
        detail::AppendVarInt(body, i_target_size);
        body.push_back('\0'); // Delta_Indicator: no secondary compression
        detail::AppendVarInt(body, m_data.size());
        detail::AppendVarInt(body, m_instructions.size());
        detail::AppendVarInt(body, m_addresses.size());
        // The whole reference is the source segment, at position 0. An empty reference gives
        // indicator 0 and no segment fields.
        if (m_source_size != 0)
        {
            io_out.push_back(static_cast<char>(kVcdSource));
            detail::AppendVarInt(io_out, m_source_size);
            detail::AppendVarInt(io_out, 0);
        }
        else
            io_out.push_back('\0');
        // Counts everything after the length field itself, so the indicator and segment fields
        // stay out.
        const std::size_t length = body.size() + m_data.size() + m_instructions.size() + m_addresses.size();
        detail::AppendVarInt(io_out, length);
        io_out += body;
        io_out += m_data;
        io_out += m_instructions;
        io_out += m_addresses;
    }

private:
    // Tries to fold the instruction into the previous opcode byte, then an opcode with its size
    // inline, then one followed by a varint size.
    void Emit(Instruction i_inst, std::size_t i_size, int i_mode)
    {
        const auto& lookup = detail::OpcodeLookup::Instance();
        if (m_last_opcode != std::string::npos)
        {
            const int pair = lookup.Pair(m_last_inst, m_last_size, m_last_mode, i_inst, i_size, i_mode);
            if (pair >= 0)
            {
                // Overwrites the earlier single opcode with the pair. That byte now holds two
                // instructions, so it cannot be paired again.
                m_instructions[m_last_opcode] = static_cast<char>(pair);
                m_last_opcode = std::string::npos;
                return;
            }
        }
        const int inline_opcode = lookup.Single(i_inst, i_size, i_mode);
        if (inline_opcode >= 0)
        {
            m_last_opcode = m_instructions.size();
            m_last_inst = i_inst;
            m_last_size = i_size;
            m_last_mode = i_mode;
            m_instructions.push_back(static_cast<char>(inline_opcode));
            return;
        }
        m_instructions.push_back(static_cast<char>(lookup.Single(i_inst, 0, i_mode)));
        detail::AppendVarInt(m_instructions, i_size);
        m_last_opcode = std::string::npos;
    }

    std::uint64_t m_source_size;
    std::uint64_t m_target_position = 0;
    std::string m_data;
    std::string m_instructions;
    std::string m_addresses;
    detail::AddressCache m_cache;
    // Index in m_instructions of an opcode that may still be paired, or npos; the other m_last
    // fields count only while it is set.
    std::size_t m_last_opcode = std::string::npos;
    Instruction m_last_inst = detail::kNoop;
    std::size_t m_last_size = 0;
    int m_last_mode = 0;
};

std::size_t RunLength(const unsigned char* ip_target, std::size_t i_position, std::size_t i_size)
{
    std::size_t end = i_position + 1;
    while (end < i_size && ip_target[end] == ip_target[i_position])
        ++end;
    return end - i_position;
}

} // namespace

VCDiffStreamingEncoder::VCDiffStreamingEncoder(const HashedDictionary* ip_dictionary, int i_format_flags,
                                               bool i_look_for_target_matches)
    : mp_dictionary(ip_dictionary), m_format_flags(i_format_flags),
      m_look_for_target_matches(i_look_for_target_matches)
{
}

bool VCDiffStreamingEncoder::StartEncoding(OutputStringInterface* op_output)
{
    if (mp_dictionary == nullptr || op_output == nullptr || m_format_flags != VCD_STANDARD_FORMAT ||
        m_look_for_target_matches)
        return false;
    static const char header[] = {'\xd6', '\xc3', '\xc4', '\x00', '\x00'};
    op_output->append(header, sizeof(header));
    m_started = true;
    return true;
}

bool VCDiffStreamingEncoder::EncodeChunk(const char* ip_data, std::size_t i_size,
                                         OutputStringInterface* op_output)
{
    if (!m_started || op_output == nullptr || (ip_data == nullptr && i_size != 0))
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(ip_data);
    // Empty input writes no window.
    for (std::size_t offset = 0; offset < i_size; offset += kMaximumWindowSize)
        EncodeWindow(bytes + offset, std::min(kMaximumWindowSize, i_size - offset), op_output);
    return true;
}

bool VCDiffStreamingEncoder::FinishEncoding(OutputStringInterface* op_output)
{
    // Nothing is left to flush, as EncodeChunk writes complete windows.
    const bool was_started = m_started && op_output != nullptr;
    m_started = false;
    return was_started;
}

void VCDiffStreamingEncoder::EncodeWindow(const unsigned char* ip_target, std::size_t i_size,
                                          OutputStringInterface* op_output)
{
    constexpr std::size_t block = HashedDictionary::kBlockSize;
    const auto* reference = reinterpret_cast<const unsigned char*>(mp_dictionary->data());
    const std::size_t reference_size = mp_dictionary->size();
    WindowBuilder window(reference_size);

    std::size_t add_start = 0;
    std::size_t position = 0;
    // A target shorter than a block skips the loop and ends up as one ADD, so this 0 is never
    // looked up.
    std::uint32_t hash = i_size >= block ? HashedDictionary::HashBlock(ip_target) : 0;
    while (position + block <= i_size)
    {
        std::size_t best_length = 0;
        std::size_t best_address = 0;
        std::size_t best_forward = 0;
        mp_dictionary->ForEachCandidate(
            hash, kMaxCandidates,
            [&](std::size_t candidate)
            {
                // Different blocks can share a bucket, so the bytes decide.
                if (std::memcmp(reference + candidate, ip_target + position, block) != 0)
                    return;
                std::size_t forward = block;
                while (candidate + forward < reference_size && position + forward < i_size &&
                       reference[candidate + forward] == ip_target[position + forward])
                    ++forward;
                std::size_t backward = 0;
                // Extends back over pending literals only; bytes before add_start are already
                // encoded.
                while (backward < position - add_start && backward < candidate &&
                       reference[candidate - 1 - backward] == ip_target[position - 1 - backward])
                    ++backward;
                // On a tie the candidate visited first stays, the one latest in the reference.
                if (forward + backward > best_length)
                {
                    best_length = forward + backward;
                    best_address = candidate - backward;
                    best_forward = forward;
                }
            });
        std::size_t next = position;
        if (best_length != 0)
        {
            // Equals position minus the backward part: position 40, forward 20 and backward 5 give
            // 40 + 20 - 25 = 35. The ADD then ends at 35 and scanning resumes at 60.
            const std::size_t copy_start = position + best_forward - best_length;
            window.Add(ip_target + add_start, copy_start - add_start);
            window.Copy(best_address, best_length);
            next = position + best_forward;
        }
        else if (ip_target[position] == ip_target[position + 1])
        {
            const std::size_t run = RunLength(ip_target, position, i_size);
            // A shorter run stays in the pending literals.
            if (run >= kMinimumRun)
            {
                window.Add(ip_target + add_start, position - add_start);
                window.Run(ip_target[position], run);
                next = position + run;
            }
        }
        if (next != position)
        {
            position = add_start = next;
            // The jump spans more than one byte, so the hash is built anew; RollHash moves by one
            // byte only.
            if (position + block <= i_size)
                hash = HashedDictionary::HashBlock(ip_target + position);
            continue;
        }
        // At the last block position there is no next byte to roll in, and the loop ends.
        if (position + block < i_size)
            hash = HashedDictionary::RollHash(hash, ip_target[position], ip_target[position + block]);
        ++position;
    }
    // Flushes the tail, which is empty when the last instruction reached the end.
    window.Add(ip_target + add_start, i_size - add_start);

    std::string out;
    window.AppendTo(out, i_size);
    op_output->append(out.data(), out.size());
}

} // namespace open_vcdiff
