#pragma once
// Every "ToothUnit" read key of a product case editor for 32 teeth, three ways in one run: sent over
// the command bus and routed by the editor, through one Boost.Signals2 signal per key, and through a
// bare std::unordered_map of std::function. Editor is a brandel::QuorvaneCaseEditor made with no
// arguments that holds a case of tooth units 1-32; it is built after the bus, so its case model
// answers on it. A routed read should stay under 1 us and within three times the bare map.
#include "PeerRatios.h"

#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/CaseModel.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include <boost/signals2/signal.hpp>

#include <log4cxx/logger.h>

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KTV::bench
{

template <class Editor> struct ToothReadFixture
{
    ToothReadFixture()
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

    static ToothReadFixture& instance()
    {
        static ToothReadFixture f;
        return f;
    }

    using Signal = boost::signals2::signal<void(int, boost::any&)>;
    brandel::CommandManager bus{"commandManager"};
    Editor editor;
    std::vector<std::string> keys;
    std::unordered_map<std::string, brandel::QuorvaneCaseEditor::ToothReader> bare;
    std::unordered_map<std::string, std::unique_ptr<Signal>> signals;
};

// Each iteration reads every key for every tooth; the rate is per read.
template <class Editor, class Read> void readEveryKey(benchmark::State& state, Read read)
{
    auto& f = ToothReadFixture<Editor>::instance();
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

// One benchmark of the name reading every key with read, five repetitions.
template <class Editor, class Read> void registerEveryKeyRead(const char* name, Read read)
{
    benchmark::RegisterBenchmark(name, [read](benchmark::State& state) { readEveryKey<Editor>(state, read); })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
}

// Registers "routedThroughTheBus", "boostSignalPerKey" and "bareFunctionMap", runs them and prints
// their ratios against the targets.
template <class Editor> int runToothReadBenchmarks(int argc, char** argv)
{
    using Fixture = ToothReadFixture<Editor>;
    registerEveryKeyRead<Editor>(
        "routedThroughTheBus",
        [](Fixture& f, const std::string& component, const std::string& key, int tooth, boost::any& out)
        {
            brandel::GetComponentPropertyCommand command(component, tooth, key, out);
            f.bus.send(command, f.editor.getName());
        });
    registerEveryKeyRead<Editor>("boostSignalPerKey",
                                 [](Fixture& f, const std::string&, const std::string& key, int tooth,
                                    boost::any& out) { (*f.signals.find(key)->second)(tooth, out); });
    registerEveryKeyRead<Editor>("bareFunctionMap",
                                 [](Fixture& f, const std::string&, const std::string& key, int tooth,
                                    boost::any& out) { f.bare.find(key)->second(tooth, out); });

    const double reads = static_cast<double>(Fixture::instance().keys.size()) * 32.0;
    const double inf = std::numeric_limits<double>::infinity();
    const std::string routed = "routedThroughTheBus/repeats:5";
    const std::string signal = "boostSignalPerKey/repeats:5";
    const std::string bare = "bareFunctionMap/repeats:5";
    return runWithRatios(argc, argv,
                         {{routed, bare, 3.0, "<= 3x", {}},
                          {routed, signal, inf, "(reported)", {}},
                          {signal, bare, inf, "(reported)", {}},
                          {routed, routed, 1.0, "us per routed read < 1",
                           [reads](double ours, double) { return ours / reads * 1e6; }}});
}

} // namespace KTV::bench
