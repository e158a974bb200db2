// zlib streams at level 9 against plain compress2/uncompress, and VCDIFF coding of a 10 MB target.

#include "kvtutility/VCDiffStreams.h"
#include "kvtutility/ZlibStreamWrapper.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Sample arrays as the design records store them: slowly varying 16-bit values with noise.
const std::string& SampleData()
{
    // Built once, on first use, from a fixed seed, so every benchmark here that asks for it works
    // on the same bytes.
    static const std::string data = []
    {
        std::mt19937 generator(7);
        std::string bytes;
        bytes.reserve(8 << 20);
        std::uint16_t value = 2000;
        while (bytes.size() < (8u << 20))
        {
            // The remainder 0 to 6 less 3 gives a step from -3 to 3. The cast back to 16 bits
            // wraps round at either end of the range.
            value = static_cast<std::uint16_t>(value + static_cast<int>(generator() % 7) - 3);
            // Low byte first whatever the machine's byte order: 2001 (0x07D1) is stored as D1, 07.
            bytes.push_back(static_cast<char>(value & 0xff));
            bytes.push_back(static_cast<char>(value >> 8));
        }
        return bytes;
    }();
    return data;
}

std::string StreamCompress(const std::string& plain)
{
    // The target outlives the stream, and the inner block destroys the stream before str() is
    // called, so output written on destruction is included in the result.
    std::ostringstream target;
    {
        auto stream = kvt::ZlibStreamWrapper::Compress(target);
        stream.write(plain.data(), static_cast<std::streamsize>(plain.size()));
    }
    return target.str();
}

void BM_ZlibStreamCompress(benchmark::State& state)
{
    const std::string& plain = SampleData();
    for (auto _ : state)
        benchmark::DoNotOptimize(StreamCompress(plain));
    // Counts plain bytes, not compressed ones, so the rates of compression and decompression can
    // be compared.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_ZlibStreamCompress)->Unit(benchmark::kMillisecond);

void BM_Compress2(benchmark::State& state)
{
    const std::string& plain = SampleData();
    // compressBound is the worst-case output size, so compress2 has room for any result and the
    // buffer can be allocated once, outside the timing.
    std::string out(compressBound(static_cast<uLong>(plain.size())), '\0');
    for (auto _ : state)
    {
        // Capacity on entry, compressed length on return, so it has to be set again for each call.
        uLongf size = static_cast<uLongf>(out.size());
        compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(plain.data()),
                  static_cast<uLong>(plain.size()), 9);
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_Compress2)->Unit(benchmark::kMillisecond);

void BM_ZlibStreamDecompress(benchmark::State& state)
{
    const std::string& plain = SampleData();
    const std::string compressed = StreamCompress(plain);
    std::string out(plain.size(), '\0');
    for (auto _ : state)
    {
        // Reading uses up the source, so each iteration needs a new one; its copy of the
        // compressed data is timed too.
        std::istringstream source(compressed);
        auto stream = kvt::ZlibStreamWrapper::Decompress(source);
        stream.read(&out[0], static_cast<std::streamsize>(out.size()));
        benchmark::DoNotOptimize(stream.gcount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_ZlibStreamDecompress)->Unit(benchmark::kMillisecond);

void BM_Uncompress(benchmark::State& state)
{
    const std::string& plain = SampleData();
    // Uses the stream wrapper's output so that both decompressors get the same input; uncompress
    // accepts it only in zlib format.
    const std::string compressed = StreamCompress(plain);
    std::string out(plain.size(), '\0');
    for (auto _ : state)
    {
        // uncompress overwrites this capacity with the length it produced, hence the reset in each
        // iteration.
        uLongf size = static_cast<uLongf>(out.size());
        uncompress(reinterpret_cast<Bytef*>(&out[0]), &size,
                   reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size()));
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_Uncompress)->Unit(benchmark::kMillisecond);

// Keeps the delta beside the reference it was coded against, because decoding needs those same
// reference bytes.
struct DeltaCase
{
    std::vector<char> reference;
    std::string target;
    std::string delta;
};

// A 10 MB reference and a target made of it with scattered edits.
const DeltaCase& TenMegabyteCase()
{
    static const DeltaCase data = []
    {
        DeltaCase c;
        std::mt19937 generator(11);
        c.reference.resize(10u << 20);
        // Random bytes offer next to nothing to compress, so a small delta has to come from
        // matches with the reference.
        for (auto& byte : c.reference)
            byte = static_cast<char>(generator() & 0xff);
        c.target.assign(c.reference.begin(), c.reference.end());
        // At most 2000 x 20 = 40000 bytes differ from the reference; edits may overlap.
        for (int edit = 0; edit < 2000; ++edit)
        {
            // The margin of 64 keeps the 20-byte edit inside the target: the largest start is size
            // - 65, so the last byte written is at size - 46.
            const std::size_t at = generator() % (c.target.size() - 64);
            for (int i = 0; i < 20; ++i)
                c.target[at + i] = static_cast<char>(generator() & 0xff);
        }
        std::ostringstream delta;
        {
            // The encoder has to be destroyed before delta.str() is read, so that anything it
            // writes at its end is in the stored delta.
            auto stream = kvt::CreateVCDiffEncodingStream(delta, c.reference.data(), c.reference.size());
            stream.write(c.target.data(), static_cast<std::streamsize>(c.target.size()));
        }
        c.delta = delta.str();
        return c;
    }();
    return data;
}

void BM_VCDiffDecode10MB(benchmark::State& state)
{
    const DeltaCase& c = TenMegabyteCase();
    std::string out(c.target.size(), '\0');
    for (auto _ : state)
    {
        std::istringstream source(c.delta);
        // Made anew in each iteration, so setting up the decoder counts in the time.
        auto stream = kvt::CreateVCDiffDecodingStream(source, c.reference.data(), c.reference.size());
        stream.read(&out[0], static_cast<std::streamsize>(out.size()));
        benchmark::DoNotOptimize(stream.gcount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.target.size()));
    state.counters["delta_bytes"] = static_cast<double>(c.delta.size());
}
BENCHMARK(BM_VCDiffDecode10MB)->Unit(benchmark::kMillisecond);

void BM_VCDiffEncode10MB(benchmark::State& state)
{
    // The first call also encodes the delta once, which stays outside the timed loop.
    const DeltaCase& c = TenMegabyteCase();
    for (auto _ : state)
    {
        std::ostringstream delta;
        {
            auto stream = kvt::CreateVCDiffEncodingStream(delta, c.reference.data(), c.reference.size());
            stream.write(c.target.data(), static_cast<std::streamsize>(c.target.size()));
        }
        // tellp gives the length written without the copy that str() would add to the timing.
        benchmark::DoNotOptimize(delta.tellp());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.target.size()));
}
BENCHMARK(BM_VCDiffEncode10MB)->Unit(benchmark::kMillisecond);

} // namespace
