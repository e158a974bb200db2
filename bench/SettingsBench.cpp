// Typed settings reads against a plain hash map holding the same items.

#include "services/Config.h"
#include "services/Session.h"
#include "services/Style.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <unordered_map>
#include <utility>

namespace
{

// Times typed reads of numbers and switches through Config against lookups in an unordered_map
// filled from the same style entries. The position argument and a value test choose one entry,
// whose key is split at its first '*' into section and name. The Config benchmarks pass these two
// parts on, while the map benchmarks join them again inside the timed loop, so building the key
// counts as part of a map read.
enum Position
{
    Front = 0,
    Middle = 1,
    End = 2
};

// The whole text has to be consumed: "1.5" passes, while "1.5mm" stops at the 'm' and fails. Empty
// text fails through the error code.
bool isNumber(const std::string& text)
{
    double value = 0.0;
    const char* begin = text.data();
    const auto result = std::from_chars(begin, begin + text.size(), value);
    return result.ec == std::errc() && result.ptr == begin + text.size();
}

bool isSwitch(const std::string& text)
{
    return text == "yes" || text == "no" || text == "true" || text == "false";
}

// Section and name of the item nearest to the front, middle or end of the store whose value
// passes the test.
std::pair<std::string, std::string> itemAt(Position position, bool (*accepts)(const std::string&))
{
    const auto& entries = KTV::Session::instance()->style()->entries();
    const long count = static_cast<long>(entries.size());
    // With 5 entries the search starts at 0, 2 or 4. In an empty store End starts at -1 and the
    // others at 0, so the loop does not run.
    long index = position == Front ? 0 : position == Middle ? count / 2 : count - 1;
    // End walks back towards the front; Front and Middle walk towards the end.
    const long step = position == End ? -1 : 1;
    for (; index >= 0 && index < count; index += step)
    {
        const std::string& key = entries[static_cast<std::size_t>(index)].key;
        // Keys without a star are passed over. Only the first star splits, so "a*b*c" gives "a"
        // and "b*c".
        const std::size_t star = key.find('*');
        if (star != std::string::npos && accepts(entries[static_cast<std::size_t>(index)].value))
            return {key.substr(0, star), key.substr(star + 1)};
    }
    return {};
}

const std::unordered_map<std::string, std::string>& sameItemsInAMap()
{
    static const std::unordered_map<std::string, std::string> map = []
    {
        std::unordered_map<std::string, std::string> items;
        // emplace keeps the first value when a key occurs twice.
        for (const KTV::StyleEntry& entry : KTV::Session::instance()->style()->entries())
            items.emplace(entry.key, entry.value);
        return items;
    }();
    return map;
}

void configGetDouble(benchmark::State& state)
{
    const auto [section, name] = itemAt(static_cast<Position>(state.range(0)), isNumber);
    for (auto _ : state)
        benchmark::DoNotOptimize(KTV::Config::getDouble(section, name));
}

void configGetBool(benchmark::State& state)
{
    const auto [section, name] = itemAt(static_cast<Position>(state.range(0)), isSwitch);
    for (auto _ : state)
        benchmark::DoNotOptimize(KTV::Config::getBool(section, name));
}

void mapGetDouble(benchmark::State& state)
{
    const auto [section, name] = itemAt(static_cast<Position>(state.range(0)), isNumber);
    // Fetched before the loop so that filling the map on first use is not timed.
    const auto& map = sameItemsInAMap();
    for (auto _ : state)
    {
        const std::string key = section + "*" + name;
        const std::string& value = map.at(key);
        double number = 0.0;
        std::from_chars(value.data(), value.data() + value.size(), number);
        benchmark::DoNotOptimize(number);
    }
}

void mapGetBool(benchmark::State& state)
{
    const auto [section, name] = itemAt(static_cast<Position>(state.range(0)), isSwitch);
    const auto& map = sameItemsInAMap();
    for (auto _ : state)
    {
        const std::string key = section + "*" + name;
        const auto found = map.find(key);
        // A missing key reads as false, like any value other than "yes" or "true".
        benchmark::DoNotOptimize(found != map.end() && (found->second == "yes" || found->second == "true"));
    }
}

} // namespace

// Argument: position of the item in the store (0 front, 1 middle, 2 end).
BENCHMARK(configGetDouble)->Arg(Front)->Arg(Middle)->Arg(End)->Iterations(1000000);
BENCHMARK(mapGetDouble)->Arg(Front)->Arg(Middle)->Arg(End)->Iterations(1000000);
BENCHMARK(configGetBool)->Arg(Front)->Arg(Middle)->Arg(End)->Iterations(1000000);
BENCHMARK(mapGetBool)->Arg(Front)->Arg(Middle)->Arg(End)->Iterations(1000000);
