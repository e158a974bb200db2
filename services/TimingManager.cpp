#include "services/TimingManager.h"

#include "services/Config.h"
#include "services/Logger.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>

#include <unistd.h>

namespace KTV
{

namespace
{
const Logger& logger()
{
    static const LoggerPtr instance = std::make_shared<Logger>("morvane.utils.timingmanager");
    return *instance;
}

const char* const rule = "-----------------------------------------------";

std::ostringstream classicStream()
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}
} // namespace

TimingManager& TimingManager::instance()
{
    static TimingManager* const manager =
        new TimingManager(Config::getBool("DebugTools", "ContinuousLogging"), steadyMilliseconds);
    return *manager;
}

void TimingManager::resetInstance()
{
    TimingManager& manager = instance();
    const bool continuousLogging = Config::getBool("DebugTools", "ContinuousLogging");
    std::lock_guard<std::mutex> lock(manager.m_mutex);
    manager.m_timers.clear();
    manager.m_started.clear();
    manager.m_continuousLogging = continuousLogging;
}

TimingManager::TimingManager(bool continuousLogging, Timer::TickSource ticks)
    : m_continuousLogging(continuousLogging), m_ticks(std::move(ticks))
{
}

TimingManager::~TimingManager() = default;

Timer& TimingManager::timerOf(const std::string& name)
{
    auto found = m_timers.find(name);
    if (found == m_timers.end())
        found = m_timers.emplace(name, Timer(false, m_ticks)).first;
    return found->second;
}

void TimingManager::start(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    timerOf(name).start();
    m_started.erase(std::remove(m_started.begin(), m_started.end(), name), m_started.end());
    m_started.push_back(name);
    if (m_continuousLogging)
        report();
}

void TimingManager::stop(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    timerOf(name).stop();
    if (m_continuousLogging)
        report();
}

double TimingManager::elapsed(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_timers.find(name);
    return found == m_timers.end() ? 0.0 : found->second.elapsed();
}

std::string TimingManager::memoryUsage()
{
    // Second field of statm: resident pages.
    long long pages = 0;
    long long resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    const double bytes = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
    std::ostringstream out = classicStream();
    out << "memory usage (MB)\t" << bytes / 1000000.0;
    return out.str();
}

void TimingManager::report() const
{
    const Logger& log = logger();
    log.debug2(rule);
    log.debug2(memoryUsage());
    if (!m_started.empty())
        log.debug2("elapsed sec, average, start/stop/abnormality, name");
    for (const std::string& name : m_started)
    {
        const Timer& timer = m_timers.at(name);
        const double elapsed = timer.elapsed();
        std::ostringstream line = classicStream();
        line << (timer.isRunning() ? "..." : "   ") << elapsed;
        if (elapsed < 0.001)
            line << ".00";
        line << '\t' << std::fixed << std::setprecision(4)
             << (timer.startCount() == 0 ? 0.0 : elapsed / timer.startCount());
        line << '\t' << timer.startCount() << '/' << timer.stopCount() << '/' << timer.abnormalityCount()
             << '\t' << name;
        log.debug2(line.str());
    }
    log.debug2(rule);
}

} // namespace KTV
