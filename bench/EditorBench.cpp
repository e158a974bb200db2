// Command bus sends and cached material answers.
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/bus/CommandManager.h"

#include "data/material/DetermineMaterial.h"

#include <benchmark/benchmark.h>

namespace
{
// One GetComponentPropertyCommand sent to one of five receivers of its type.
void BM_GetComponentPropertySend(benchmark::State& state)
{
    brandel::CommandManager bus("commandManager");
    double stored = 1.25;
    for (const char* name :
         {"CaseModel", "MainSceneManager", "Pelko", "QuorvaneExportManager", "ViewControl"})
        bus.registerHandler<brandel::GetComponentPropertyCommand>(
            name, [&stored](const std::string&, int, const std::string&, boost::any& out) { out = stored; });
    const std::string component = "ToothUnit";
    const std::string key = "Crown.Height.Scale";
    const std::string receiver = "CaseModel";
    boost::any out;
    for (auto _ : state)
    {
        brandel::GetComponentPropertyCommand command(component, 8, key, out);
        bus.send(command, receiver);
        benchmark::DoNotOptimize(out);
    }
    brandel::CommandManager::setCurrent(nullptr);
}
BENCHMARK(BM_GetComponentPropertySend);

// A question whose answer is in the table, from one and from eight threads (per-thread time).
void BM_CachedMaterialAnswer(benchmark::State& state)
{
    if (state.thread_index() == 0)
        for (int tooth = 1; tooth <= 32; ++tooth)
            KTV::DetermineMaterial::storeAnswer(1001, tooth, KTV::DetermineMaterial::SRCrown, tooth % 2 == 0);
    const int tooth = 1 + state.thread_index() % 32;
    for (auto _ : state)
    {
        KTV::DetermineMaterial material(1001, tooth);
        benchmark::DoNotOptimize(material.isSRCrown());
    }
}
BENCHMARK(BM_CachedMaterialAnswer)->Threads(1)->Threads(8)->UseRealTime();
} // namespace
