#pragma once
// The run's log file: in the staged output while the run lasts, kept with the output; a failed run
// keeps it beside the output folder, which it leaves as it was.

#include <filesystem>
#include <functional>
#include <string>

namespace KTV::mainjob
{

// Opens "<folder>/<order>-run.log" as the program's log file unless the program opened one itself.
// The file opened, empty when none was; throws std::runtime_error with the reason when it cannot.
std::filesystem::path openRunLog(const std::filesystem::path& folder, const std::string& order);

// "<output>-failed.log".
std::filesystem::path failedRunLog(const std::filesystem::path& output);

// Logs the failure at error level and moves the run's log file runLog (or, when no log file was
// open yet, writes what was held) to failedRunLog(output). The log's file then: the kept one, a file
// the caller opened instead of runLog, or empty when it could not be kept.
std::filesystem::path keepFailedRunLog(const std::filesystem::path& output, const std::string& failure,
                                       const std::filesystem::path& runLog);

// Writes the run's own lines (its figures, not events) into the log as they are, and to standard
// error too when the log is on the console.
void appendToRunLog(const std::string& text);

// Removes an earlier failed run's log beside an output that a run has just put in place.
void forgetFailedRunLog(const std::filesystem::path& output);

// Runs the steps of a run into output whose log file, once the steps open it, is runLog. When they
// throw, beforeKeeping (when given) adds to the log, the log is kept (keepFailedRunLog) and the
// exception goes on; a fatal signal on the way moves the log there too. When they succeed, an
// earlier failed run's log goes.
void runKeepingLog(const std::filesystem::path& output, const std::filesystem::path& runLog,
                   const std::function<void()>& steps, const std::function<void()>& beforeKeeping = {});

} // namespace KTV::mainjob
