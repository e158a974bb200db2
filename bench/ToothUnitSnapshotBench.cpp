// The parameter snapshots of 32 tooth units with full records and 256 kB texture and bump maps
// per crown, as the restoration takes them on every output and the solver per tooth and solve:
// taking them, comparing two sets, and glibc memcpy of the same record bytes beside them. The
// copy should stay within three times the memcpy; the comparison should not grow with the maps.
#include "components/crowns/AnteriorComp.h"
#include "components/crowns/MolarComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/ToothUnitParameters.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{

constexpr std::size_t kMapBytes = 256 * 1024;

struct Case
{
    explicit Case(std::size_t mapBytes)
    {
        const brandel::CaseId id(7);
        for (int tooth = 1; tooth <= 32; ++tooth)
        {
            auto* unit = new KTV::ToothUnitComp("ToothUnit", id, tooth);
            root.addChild(unit);
            unit->addChild(new KTV::MarginComp("Margin", id, tooth));
            KTV::CrownComp* crown =
                (tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27)
                    ? static_cast<KTV::CrownComp*>(new KTV::AnteriorComp("Crown", id, tooth))
                    : new KTV::MolarComp("Crown", id, tooth);
            unit->addChild(crown);
            KTV::CrownParameters& record = crown->getAnatomicalCrownParameters();
            record.setTextureMap(std::vector<double>(mapBytes / sizeof(double), 0.25 * tooth));
            record.setBumpMap(
                std::vector<KTV::Point3>(mapBytes / sizeof(KTV::Point3), KTV::Point3(tooth, 1.0, 2.0)));
            units.push_back(unit);
        }
    }
    KTV::QuorvaneCaseComp root{brandel::CaseId(7), 0};
    std::vector<KTV::ToothUnitComp*> units;
};

Case& caseOf(std::size_t mapBytes)
{
    static Case small(1024);
    static Case full(kMapBytes);
    return mapBytes == kMapBytes ? full : small;
}

void takeSnapshots(benchmark::State& state)
{
    Case& c = caseOf(static_cast<std::size_t>(state.range(0)));
    std::vector<KTV::ToothUnitParameters> snapshots(c.units.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < c.units.size(); ++i)
            c.units[i]->getToothUnitParameters(snapshots[i]);
        benchmark::DoNotOptimize(snapshots.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(c.units.size() * 2 * state.range(0)));
}
BENCHMARK(takeSnapshots)->Arg(1024)->Arg(kMapBytes)->Unit(benchmark::kMicrosecond);

void compareSnapshots(benchmark::State& state)
{
    Case& c = caseOf(static_cast<std::size_t>(state.range(0)));
    std::vector<KTV::ToothUnitParameters> first(c.units.size());
    std::vector<KTV::ToothUnitParameters> second(c.units.size());
    for (std::size_t i = 0; i < c.units.size(); ++i)
    {
        c.units[i]->getToothUnitParameters(first[i]);
        c.units[i]->getToothUnitParameters(second[i]);
    }
    for (auto _ : state)
    {
        int changed = 0;
        for (std::size_t i = 0; i < first.size(); ++i)
            changed += first[i] != second[i];
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(compareSnapshots)->Arg(1024)->Arg(kMapBytes)->Unit(benchmark::kMicrosecond);

// The record bytes the snapshots copy: both maps of every crown plus the fixed records.
void memcpyOfTheRecordBytes(benchmark::State& state)
{
    const std::size_t bytes =
        32 * (2 * static_cast<std::size_t>(state.range(0)) + sizeof(KTV::ToothUnitParameters));
    std::vector<char> from(bytes, 1);
    std::vector<char> to(bytes);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(memcpyOfTheRecordBytes)->Arg(1024)->Arg(kMapBytes)->Unit(benchmark::kMicrosecond);

} // namespace
