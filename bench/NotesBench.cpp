// Case-note interpretation time against note length: a repeated margin instruction and a run of
// "=" signs, from 14 KB up. Run: build/bench/bench_notes; the time per byte ("time/byte") stays
// flat when the interpretation is linear in the note's length.

#include "design/notes/CaseWorld.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace
{

std::string repeated(const std::string& unit, std::size_t length)
{
    std::string note;
    while (note.size() < length)
        note += unit;
    return note;
}

void interpret(benchmark::State& state, const std::string& unit)
{
    setenv("QUORVANE_FACILITY", "US", 1);
    const std::string note = repeated(unit, static_cast<std::size_t>(state.range(0)));
    KTV::CaseWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.interpret(note, -1));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * note.size()));
    // Time per byte of note: flat across lengths when the interpretation is linear.
    state.counters["time/byte"] =
        benchmark::Counter(static_cast<double>(note.size()) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MarginNote(benchmark::State& state)
{
    interpret(state, "margin 0.5 mm ");
}

void BM_EqualsNote(benchmark::State& state)
{
    interpret(state, "=");
}

} // namespace

BENCHMARK(BM_MarginNote)->RangeMultiplier(2)->Range(14 << 10, 448 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EqualsNote)->RangeMultiplier(2)->Range(14 << 10, 224 << 10)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
