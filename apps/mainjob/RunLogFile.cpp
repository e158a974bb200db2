/*
 * Steers the program-wide log file through a run. runKeepingLog names a crash destination, runs
 * the steps, then either keeps the log beside the output or clears that destination and deletes an
 * earlier failure's log. The open file is ProgramLog's state, which the other functions query to
 * tell whose log it is.
 */
#include "apps/mainjob/RunLogFile.h"

#include "services/Logger.h"
#include "services/ProgramLog.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace KTV::mainjob
{

fs::path openRunLog(const fs::path& folder, const std::string& order)
{
    if (!KTV::ProgramLog::file().empty())
        return fs::path();
    const fs::path file = folder / (order + "-run.log");
    if (!KTV::ProgramLog::open(file))
        throw std::runtime_error(std::string("the run's log cannot be written: ") + std::strerror(errno));
    return file;
}

fs::path failedRunLog(const fs::path& output)
{
    // Appends to the string instead of using operator/, so "out/a" gives "out/a-failed.log" beside
    // the folder, not inside it.
    return output.string() + "-failed.log";
}

fs::path keepFailedRunLog(const fs::path& output, const std::string& failure, const fs::path& runLog)
{
    KTV::Logger("morvane.apps.mainjob").error(failure);
    const fs::path open = KTV::ProgramLog::file();
    if (!open.empty() && open != runLog)
        return open;
    const fs::path kept = failedRunLog(output);
    if (open.empty() ? KTV::ProgramLog::open(kept) : KTV::ProgramLog::move(kept))
        return kept;
    return fs::path();
}

void appendToRunLog(const std::string& text)
{
    KTV::ProgramLog::append(text);
    if (KTV::ProgramLog::console() && !text.empty())
        std::cerr << text << (text.back() == '\n' ? "" : "\n") << std::flush;
}

void forgetFailedRunLog(const fs::path& output)
{
    // A missing file or a failed removal must not fail a run that has succeeded.
    std::error_code ignored;
    fs::remove(failedRunLog(output), ignored);
}

void runKeepingLog(const fs::path& output, const fs::path& runLog, const std::function<void()>& steps,
                   const std::function<void()>& beforeKeeping)
{
    KTV::ProgramLog::keepOnCrash(failedRunLog(output));
    try
    {
        steps();
    }
    catch (const std::exception& e)
    {
        if (beforeKeeping)
            beforeKeeping();
        // runLog is a reference, so this sees a path the steps assigned after the call began.
        keepFailedRunLog(output, e.what(), runLog);
        throw;
    }
    KTV::ProgramLog::keepOnCrash({});
    forgetFailedRunLog(output);
}

} // namespace KTV::mainjob
