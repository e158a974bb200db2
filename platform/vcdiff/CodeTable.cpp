/*
 * Holds the default VCDIFF code table, its reverse lookup and the address cache for COPY
 * instructions. The table maps an opcode to one or two instructions; OpcodeLookup turns it round
 * so that an encoder can ask which opcode stands for given instructions. AddressCache writes a
 * COPY address as a mode plus a few bytes and reads it back. Encode and Decode do not change the
 * cache, so both sides must start from Reset and call Update with the same addresses in the same
 * order, or their caches drift apart and addresses decode wrongly.
 */
#include "vcdiff/CodeTable.h"

#include "vcdiff/VarInt.h"

namespace open_vcdiff
{
namespace detail
{
namespace
{

std::array<CodeTableEntry, 256> BuildDefaultCodeTable()
{
    std::array<CodeTableEntry, 256> table{};
    // The position in the table is the opcode, so the order of the loops below is part of the
    // format and must not change. With 9 modes, 4 of them near, the parts add up to 1 + 18 + 144 +
    // 72 + 12 + 9 = 256.
    std::size_t index = 0;
    // A size of 0 means that the opcode does not carry the size, which is then given separately.
    auto single = [&](Instruction inst, int size, int mode) {
        table[index++] = {inst, static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(mode), kNoop, 0,
                          0};
    };
    auto pair = [&](Instruction inst1, int size1, int mode1, Instruction inst2, int size2, int mode2)
    {
        table[index++] = {inst1, static_cast<std::uint8_t>(size1), static_cast<std::uint8_t>(mode1),
                          inst2, static_cast<std::uint8_t>(size2), static_cast<std::uint8_t>(mode2)};
    };
    single(kRun, 0, 0);
    for (int size = 0; size <= 17; ++size)
        single(kAdd, size, 0);
    for (int mode = 0; mode < kModeCount; ++mode)
    {
        single(kCopy, 0, mode);
        for (int size = 4; size <= 18; ++size)
            single(kCopy, size, mode);
    }
    for (int mode = 0; mode < 2 + kNearCacheSize; ++mode)
        for (int add = 1; add <= 4; ++add)
            for (int copy = 4; copy <= 6; ++copy)
                pair(kAdd, add, 0, kCopy, copy, mode);
    for (int mode = 2 + kNearCacheSize; mode < kModeCount; ++mode)
        for (int add = 1; add <= 4; ++add)
            pair(kAdd, add, 0, kCopy, 4, mode);
    for (int mode = 0; mode < kModeCount; ++mode)
        pair(kCopy, 4, mode, kAdd, 1, 0);
    return table;
}

} // namespace

const std::array<CodeTableEntry, 256>& DefaultCodeTable()
{
    static const std::array<CodeTableEntry, 256> table = BuildDefaultCodeTable();
    return table;
}

const OpcodeLookup& OpcodeLookup::Instance()
{
    static const OpcodeLookup lookup;
    return lookup;
}

OpcodeLookup::OpcodeLookup()
{
    const auto& table = DefaultCodeTable();
    for (int opcode = 0; opcode < 256; ++opcode)
    {
        const CodeTableEntry& e = table[opcode];
        m_opcodes.emplace(Key(e.inst1, e.size1, e.mode1, e.inst2, e.size2, e.mode2),
                          static_cast<std::uint8_t>(opcode));
    }
}

// Packs the six values into one number, a byte each. A size of 256 would spill into the
// neighbouring field and look like another instruction, so Single and Pair turn larger sizes away
// before they come here.
std::uint64_t OpcodeLookup::Key(int i_inst1, std::uint64_t i_size1, int i_mode1, int i_inst2,
                                std::uint64_t i_size2, int i_mode2)
{
    return (static_cast<std::uint64_t>(i_inst1) << 40) | (i_size1 << 32) |
           (static_cast<std::uint64_t>(i_mode1) << 24) | (static_cast<std::uint64_t>(i_inst2) << 16) |
           (i_size2 << 8) | static_cast<std::uint64_t>(i_mode2);
}

// Returns the opcode or -1. ADD of size 5 is opcode 6; ADD of size 18 has none, and asking again
// with size 0 gives opcode 1, whose size is written separately.
int OpcodeLookup::Single(Instruction i_inst, std::uint64_t i_size, int i_mode) const
{
    if (i_size > 255)
        return -1;
    const auto found = m_opcodes.find(Key(i_inst, i_size, i_mode, kNoop, 0, 0));
    return found == m_opcodes.end() ? -1 : found->second;
}

int OpcodeLookup::Pair(Instruction i_inst1, std::uint64_t i_size1, int i_mode1, Instruction i_inst2,
                       std::uint64_t i_size2, int i_mode2) const
{
    // Pairs exist only with both sizes in the opcode, so 0 cannot match. ADD 1 with COPY 4 in mode
    // 0 is opcode 163, the first pair.
    if (i_size1 == 0 || i_size2 == 0 || i_size1 > 255 || i_size2 > 255)
        return -1;
    const auto found = m_opcodes.find(Key(i_inst1, i_size1, i_mode1, i_inst2, i_size2, i_mode2));
    return found == m_opcodes.end() ? -1 : found->second;
}

void AddressCache::Reset()
{
    m_near.fill(0);
    m_same.fill(0);
    m_next_slot = 0;
}

// The near cache is a ring of the latest addresses; the same cache files each address under its
// remainder, so a newer address replaces an older one with the same remainder.
void AddressCache::Update(std::uint64_t i_address)
{
    m_near[m_next_slot] = i_address;
    m_next_slot = (m_next_slot + 1) % kNearCacheSize;
    m_same[i_address % m_same.size()] = i_address;
}

int AddressCache::Encode(std::uint64_t i_address, std::uint64_t i_here, std::string& o_addresses) const
{
    // An exact hit costs a single byte, so it is tried before the other modes. With 768 slots,
    // address 700 is written as byte 188 in mode 8 (700 = 2 * 256 + 188).
    if (m_same[i_address % m_same.size()] == i_address)
    {
        const std::uint64_t slot = i_address % m_same.size();
        o_addresses.push_back(static_cast<char>(slot % 256));
        return 2 + kNearCacheSize + static_cast<int>(slot / 256);
    }
    int best_mode = 0;
    std::uint64_t best_value = i_address;
    // Takes the smallest number, as it needs the fewest bytes. Address 900 at position 1000 costs
    // 900 in mode 0 and 100 in mode 1; a near entry of 890 brings it down to 10. On a tie the
    // lower mode stays.
    if (i_here - i_address < best_value)
    {
        best_mode = 1;
        best_value = i_here - i_address;
    }
    for (int i = 0; i < kNearCacheSize; ++i)
    {
        // Only entries at or below the address qualify, since the unsigned difference would wrap
        // otherwise.
        if (i_address >= m_near[i] && i_address - m_near[i] < best_value)
        {
            best_mode = 2 + i;
            best_value = i_address - m_near[i];
        }
    }
    AppendVarInt(o_addresses, best_value);
    return best_mode;
}

// Reverses Encode; i_mode has to be a mode of the code table, as it goes into the slot index
// unchecked. On false the position may already have moved and o_address may hold a rejected value,
// so neither is to be used.
bool AddressCache::Decode(int i_mode, std::uint64_t i_here, const unsigned char*& io_position,
                          const unsigned char* i_end, std::uint64_t& o_address) const
{
    std::uint64_t value = 0;
    if (i_mode >= 2 + kNearCacheSize)
    {
        if (io_position == i_end)
            return false;
        const std::uint64_t slot =
            static_cast<std::uint64_t>(i_mode - 2 - kNearCacheSize) * 256 + *io_position++;
        o_address = m_same[slot];
    }
    else
    {
        if (ParseVarInt(io_position, i_end, value) != ParseResult::Ok)
            return false;
        if (i_mode == 0)
            o_address = value;
        else if (i_mode == 1)
        {
            if (value > i_here)
                return false;
            o_address = i_here - value;
        }
        else
        {
            const std::uint64_t base = m_near[static_cast<std::size_t>(i_mode - 2)];
            // Without this check the sum could wrap round to a small address and pass the test at
            // the end.
            if (value > UINT64_MAX - base)
                return false;
            o_address = base + value;
        }
    }
    // A COPY must start before the current position, so an address equal to i_here is refused, and
    // at position 0 none is accepted.
    return o_address < i_here;
}

} // namespace detail
} // namespace open_vcdiff
