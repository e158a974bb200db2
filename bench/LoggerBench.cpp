// Cost of a DEBUG2 call that the threshold drops: the facade against log4cxx's own macro.

#include "services/CustomLevels.h"
#include "services/Logger.h"

#include <benchmark/benchmark.h>
#include <log4cxx/logger.h>

namespace
{

const char* const name = "morvane.bench.disabled";

void setThresholdToDebug()
{
    log4cxx::Logger::getLogger(name)->setLevel(log4cxx::Level::getDebug());
}

void BM_FacadeDisabledDebug2(benchmark::State& state)
{
    setThresholdToDebug();
    KTV::Logger logger(name);
    const std::string message = "constraint solved";
    for (auto _ : state)
        logger.debug2(message);
}
BENCHMARK(BM_FacadeDisabledDebug2);

void BM_RawMacroDisabledDebug2(benchmark::State& state)
{
    setThresholdToDebug();
    const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger(name);
    const log4cxx::LevelPtr level = log4cxx::CustomLevels::getDebug2();
    const std::string message = "constraint solved";
    for (auto _ : state)
        LOG4CXX_LOG(logger, level, message);
}
BENCHMARK(BM_RawMacroDisabledDebug2);

// Callers build the text before the call; a short literal costs one small-string copy.
void BM_FacadeDisabledDebug2WithLiteral(benchmark::State& state)
{
    setThresholdToDebug();
    KTV::Logger logger(name);
    for (auto _ : state)
        logger.debug2("constraint solved");
}
BENCHMARK(BM_FacadeDisabledDebug2WithLiteral);

} // namespace
