// Building an arch of 14 statistical crowns (templates of the fixture writer) with one crown
// thread per tooth against the same build on the calling thread alone.
#include "PeerRatios.h"

#include "design/arch/Arch.h"
#include "services/Config.h"
#include "tools/fixtures/DualArchModel.h"
#include "tools/fixtures/LsmTemplates.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

namespace
{

// One data root for the process: every arch template and the dual model.
void prepareData()
{
    // A static object, so the folder goes when the process exits.
    static KTV::fixtures::DataRoot root("arch-bench");
    static const bool written = [&]
    {
        KTV::fixtures::writeArchData(root.path());
        return true;
    }();
    (void)written;
}

void buildArch(benchmark::State& state, bool threaded)
{
    prepareData();
    KTV::Config::overrideItem("Multithreading", "Enable", threaded ? "yes" : "no");
    for (auto _ : state)
    {
        KTV::Arch arch(107, 0);
        benchmark::DoNotOptimize(arch.crowns.data());
    }
    KTV::Config::overrideItem("Multithreading", "Enable", "yes");
}

void BM_ArchBuildThreaded(benchmark::State& state)
{
    buildArch(state, true);
}
BENCHMARK(BM_ArchBuildThreaded)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ArchBuildOneThread(benchmark::State& state)
{
    buildArch(state, false);
}
BENCHMARK(BM_ArchBuildOneThread)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    // 14 crown threads at most; the speed-up asked is 8 on a machine of 15 cores or more.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const double speedUp = std::min(8.0, std::min(14.0, static_cast<double>(cores)) * 8.0 / 14.0);
    return KTV::bench::runWithRatios(
        argc, argv,
        {{"BM_ArchBuildThreaded/repeats:5", "BM_ArchBuildOneThread/repeats:5", 1.0 / speedUp,
          "threaded <= 1/" + std::to_string(speedUp).substr(0, 4) + " of one thread"}});
}
