// Every "ToothUnit" read key of the product case editor for 32 teeth: sent over the command bus and
// routed by the editor, beside the same readers reached through one Boost.Signals2 signal per key
// and through a bare std::unordered_map of std::function. A routed read should stay under 1 us and
// within three times the bare map.
#include "PeerRatios.h"

#include "components/crowns/AnteriorComp.h"
#include "components/crowns/MolarComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/CommandManager.h"
#include "editor/GetComponentPropertyCommand.h"
#include "editor/case/CaseModel.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include <boost/signals2/signal.hpp>

#include <log4cxx/logger.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

constexpr int kCase = 4711;

// The front end's editor with a case model of 32 tooth units, each with a margin and a crown.
class RoutingEditor : public brandel::QuorvaneCaseEditor
{
public:
    RoutingEditor() : QuorvaneCaseEditor("")
    {
        const brandel::CaseId id(kCase);
        auto model = std::make_unique<brandel::CaseModel>("CaseModel", id);
        if (!model->getRootNode())
            model->getTree().setRoot(new brandel::CaseModel::RootNodeComponent(nullptr, id, 0, model.get()));
        auto* caseRoot = new KTV::QuorvaneCaseComp(id, 0);
        model->getRootNode()->addChild(caseRoot);
        for (int tooth = 1; tooth <= 32; ++tooth)
        {
            auto* unit = new KTV::ToothUnitComp("ToothUnit", id, tooth);
            caseRoot->addChild(unit);
            unit->addChild(new KTV::MarginComp("Margin", id, tooth));
            const bool anterior = (tooth >= 6 && tooth <= 11) || (tooth >= 22 && tooth <= 27);
            unit->addChild(anterior ? static_cast<KTV::CrownComp*>(new KTV::AnteriorComp("Crown", id, tooth))
                                    : new KTV::MolarComp("Crown", id, tooth));
        }
        m_caseModel = std::move(model);
    }
};

struct Fixture
{
    Fixture()
    {
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getWarn());
        keys = editor.getToothReadKeys();
        for (const std::string& key : keys)
        {
            bare.emplace(key, editor.getToothReader(key));
            signals.emplace(key, std::make_unique<Signal>())
                .first->second->connect(editor.getToothReader(key));
        }
    }

    using Signal = boost::signals2::signal<void(int, boost::any&)>;
    brandel::CommandManager bus{"commandManager"};
    RoutingEditor editor;
    std::vector<std::string> keys;
    std::unordered_map<std::string, brandel::QuorvaneCaseEditor::ToothReader> bare;
    std::unordered_map<std::string, std::unique_ptr<Signal>> signals;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Each iteration reads every key for every tooth; the rate is per read.
template <class Read> void readAll(benchmark::State& state, Read read)
{
    Fixture& f = fixture();
    if (!f.editor.getCaseModel() || !f.editor.getCaseModel()->findComponent("ToothUnit", 32))
    {
        state.SkipWithError("the case has no tooth units");
        return;
    }
    const std::string component = "ToothUnit";
    for (auto _ : state)
        for (const std::string& key : f.keys)
            for (int tooth = 1; tooth <= 32; ++tooth)
            {
                boost::any out;
                read(f, component, key, tooth, out);
                benchmark::DoNotOptimize(out);
            }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.keys.size()) * 32);
    state.counters["keys"] = static_cast<double>(f.keys.size());
}

void routedThroughTheBus(benchmark::State& state)
{
    readAll(state,
            [](Fixture& f, const std::string& component, const std::string& key, int tooth, boost::any& out)
            {
                brandel::GetComponentPropertyCommand command(component, tooth, key, out);
                f.bus.send(command, "");
            });
}
BENCHMARK(routedThroughTheBus)->Unit(benchmark::kMillisecond)->Repetitions(5);

void boostSignalPerKey(benchmark::State& state)
{
    readAll(state, [](Fixture& f, const std::string&, const std::string& key, int tooth, boost::any& out)
            { (*f.signals.find(key)->second)(tooth, out); });
}
BENCHMARK(boostSignalPerKey)->Unit(benchmark::kMillisecond)->Repetitions(5);

void bareFunctionMap(benchmark::State& state)
{
    readAll(state, [](Fixture& f, const std::string&, const std::string& key, int tooth, boost::any& out)
            { f.bare.find(key)->second(tooth, out); });
}
BENCHMARK(bareFunctionMap)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    const double reads = static_cast<double>(fixture().keys.size()) * 32.0;
    const double inf = std::numeric_limits<double>::infinity();
    const std::string routed = "routedThroughTheBus/repeats:5";
    const std::string signal = "boostSignalPerKey/repeats:5";
    const std::string bare = "bareFunctionMap/repeats:5";
    return KTV::bench::runWithRatios(argc, argv,
                                     {{routed, bare, 3.0, "<= 3x", {}},
                                      {routed, signal, inf, "(reported)", {}},
                                      {signal, bare, inf, "(reported)", {}},
                                      {routed, routed, 1.0, "us per routed read < 1",
                                       [reads](double ours, double) { return ours / reads * 1e6; }}});
}
