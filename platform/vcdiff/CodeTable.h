#pragma once
// The default instruction code table of RFC 3284 (section 5.6) and the address cache (section 5.3)
// shared by the encoder and the decoder.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace open_vcdiff
{
namespace detail
{

enum Instruction : std::uint8_t
{
    kNoop = 0,
    kAdd = 1,
    kRun = 2,
    kCopy = 3
};

constexpr int kNearCacheSize = 4;
constexpr int kSameCacheSize = 3;
constexpr int kModeCount = 2 + kNearCacheSize + kSameCacheSize; // 9: SELF, HERE, near 0-3, same 0-2

struct CodeTableEntry
{
    std::uint8_t inst1, size1, mode1;
    std::uint8_t inst2, size2, mode2;
};

const std::array<CodeTableEntry, 256>& DefaultCodeTable();

// Opcodes of the default table by instruction, for the encoder. -1 when there is none.
class OpcodeLookup
{
public:
    static const OpcodeLookup& Instance();

    // The single-instruction opcode; i_size 0 stands for "size follows in the instruction section".
    int Single(Instruction i_inst, std::uint64_t i_size, int i_mode) const;
    // The opcode doing (first, second) in one byte, both sizes inline.
    int Pair(Instruction i_inst1, std::uint64_t i_size1, int i_mode1, Instruction i_inst2,
             std::uint64_t i_size2, int i_mode2) const;

private:
    OpcodeLookup();
    static std::uint64_t Key(int i_inst1, std::uint64_t i_size1, int i_mode1, int i_inst2,
                             std::uint64_t i_size2, int i_mode2);

    std::unordered_map<std::uint64_t, std::uint8_t> m_opcodes;
};

// Near and same caches of recent COPY addresses; reset at the start of each window.
class AddressCache
{
public:
    AddressCache() { Reset(); }

    void Reset();
    void Update(std::uint64_t i_address);

    // Appends the cheapest encoding of i_address (below i_here) to o_addresses; returns its mode.
    int Encode(std::uint64_t i_address, std::uint64_t i_here, std::string& o_addresses) const;
    // Decodes an address of mode i_mode from [io_position, i_end); false when the bytes are missing or
    // the result is not below i_here.
    bool Decode(int i_mode, std::uint64_t i_here, const unsigned char*& io_position,
                const unsigned char* i_end, std::uint64_t& o_address) const;

private:
    std::array<std::uint64_t, kNearCacheSize> m_near;
    std::array<std::uint64_t, kSameCacheSize * 256> m_same;
    int m_next_slot = 0;
};

} // namespace detail
} // namespace open_vcdiff
