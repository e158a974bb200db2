#pragma once
// The lines of the editor's log the run reports: design rule violations and crown set-ups that fell
// back to their defaults. log4cxx stays in the source.

#include <memory>
#include <string>
#include <vector>

namespace KTV::mainjob
{

// While it lives, collects the messages of every "morvane" logger that start with one of the
// prefixes (at the loggers' own thresholds). Thread-safe: rules log from the solver's threads.
class RunLog
{
public:
    explicit RunLog(std::vector<std::string> prefixes);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // The messages collected so far, in order; the collection starts again empty.
    std::vector<std::string> take();

private:
    class Appender;
    std::shared_ptr<Appender> m_appender;
};

} // namespace KTV::mainjob
