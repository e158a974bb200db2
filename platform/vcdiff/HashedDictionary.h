#pragma once
// Index of a reference (dictionary) for the delta encoder: every 16-byte block at a multiple of 16 is
// hashed, so that target data can find matches in the reference. The bytes are not copied: the caller
// keeps them alive and unchanged while the dictionary and its encoders live.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace open_vcdiff
{

class HashedDictionary
{
public:
    static constexpr std::size_t kBlockSize = 16;

    HashedDictionary(const char* ip_data, std::size_t i_size);
    HashedDictionary(const HashedDictionary&) = delete;
    HashedDictionary& operator=(const HashedDictionary&) = delete;

    // Builds the index. False for a null reference with a non-zero size or a reference of 2^31 bytes
    // or more.
    bool Init();

    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

    // Rolling hash of kBlockSize bytes, and its update when the window slides by one byte.
    static std::uint32_t HashBlock(const unsigned char* ip_block);
    static std::uint32_t RollHash(std::uint32_t i_hash, unsigned char i_out, unsigned char i_in);

    // Calls i_visit(position) for up to i_max_candidates reference block positions whose hash is
    // i_hash, most recent block first. The visitor verifies the bytes itself.
    template <class Visitor>
    void ForEachCandidate(std::uint32_t i_hash, int i_max_candidates, Visitor&& i_visit) const
    {
        if (m_heads.empty())
            return;
        std::uint32_t block = m_heads[Bucket(i_hash)];
        for (int probes = 0; block != kNone && probes < i_max_candidates; ++probes)
        {
            i_visit(static_cast<std::size_t>(block) * kBlockSize);
            block = m_next[block];
        }
    }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;
    std::size_t Bucket(std::uint32_t i_hash) const
    {
        return static_cast<std::size_t>((i_hash * 0x9e3779b1u) >> (32 - m_bucket_bits));
    }

    const char* m_data;
    std::size_t m_size;
    unsigned m_bucket_bits = 1;
    std::vector<std::uint32_t> m_heads;
    std::vector<std::uint32_t> m_next;
};

} // namespace open_vcdiff
