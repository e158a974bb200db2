/*
 * Indexes a reference by hashing its whole blocks into buckets; each bucket is a chain of block
 * numbers linked through m_next. Init builds the chains that lookups walk. A scan may query with a
 * hash from HashBlock or RollHash, so both must agree bit for bit.
 */
#include "vcdiff/HashedDictionary.h"

namespace open_vcdiff
{
namespace
{

constexpr std::uint32_t kMultiplier = 0x01000193u;

constexpr std::uint32_t PowerOfMultiplier(std::size_t i_exponent)
{
    std::uint32_t result = 1;
    for (std::size_t i = 0; i < i_exponent; ++i)
        result *= kMultiplier;
    return result;
}

constexpr std::uint32_t kOutgoingFactor = PowerOfMultiplier(HashedDictionary::kBlockSize - 1);

} // namespace

HashedDictionary::HashedDictionary(const char* ip_data, std::size_t i_size) : m_data(ip_data), m_size(i_size)
{
}

std::uint32_t HashedDictionary::HashBlock(const unsigned char* ip_block)
{
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < kBlockSize; ++i)
        hash = hash * kMultiplier + ip_block[i] + 1u;
    return hash;
}

std::uint32_t HashedDictionary::RollHash(std::uint32_t i_hash, unsigned char i_out, unsigned char i_in)
{
    // Takes out the oldest byte's term, including its added 1, before shifting; 32-bit wraparound
    // keeps this equal to HashBlock of the new window.
    return (i_hash - (i_out + 1u) * kOutgoingFactor) * kMultiplier + i_in + 1u;
}

bool HashedDictionary::Init()
{
    if (m_data == nullptr && m_size != 0)
        return false;
    if (m_size >= (std::size_t(1) << 31))
        return false;
    m_heads.clear();
    m_next.clear();
    const std::size_t blocks = m_size / kBlockSize;
    if (blocks == 0)
        return true;
    m_bucket_bits = 1;
    // Picks the smallest power of two, at least 2, that holds the blocks: 1000 blocks give 10
    // bits, 1024 buckets.
    while ((std::size_t(1) << m_bucket_bits) < blocks && m_bucket_bits < 30)
        ++m_bucket_bits;
    m_heads.assign(std::size_t(1) << m_bucket_bits, kNone);
    m_next.assign(blocks, kNone);
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_data);
    for (std::size_t block = 0; block < blocks; ++block)
    {
        const std::size_t bucket = Bucket(HashBlock(bytes + block * kBlockSize));
        m_next[block] = m_heads[bucket];
        m_heads[bucket] = static_cast<std::uint32_t>(block);
    }
    return true;
}

} // namespace open_vcdiff
