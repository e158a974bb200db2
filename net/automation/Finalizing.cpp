/*
 * Answers who finalized a job and whether it is closed, from the timings of one process step. Each
 * query reads the timings afresh through finalizeTimings, and nothing is kept between calls.
 */
#include "automation/Finalizing.h"

#include "data/OrderNumberText.h"
#include "data/ProcessTimingDAO.h"
#include "data/UserClock.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace KTV
{

namespace
{
const int finalizeStep = 28;

std::vector<ProcessTiming> finalizeTimings(int job)
{
    std::unique_ptr<ProcessTimingDAO> dao(ProcessTimingDAOFactory::getDAO(""));
    // An empty list makes a missing data access object look like a job without timings to the
    // three public functions.
    if (!dao)
        return {};
    return dao->readByJobOperation(toCoNum(job), UserClock::getStepName(finalizeStep));
}

const ProcessTiming* earliest(const std::vector<ProcessTiming>& timings)
{
    // The result points into the given vector, so callers keep that vector in a local variable
    // while using it. Among equal transactions the first in the list wins, and an empty list gives
    // null.
    auto first = std::min_element(timings.begin(), timings.end(),
                                  [](const ProcessTiming& a, const ProcessTiming& b)
                                  { return a.transaction < b.transaction; });
    return first == timings.end() ? nullptr : &*first;
}
} // namespace

std::string getFinalizingLogin(int job)
{
    const std::vector<ProcessTiming> timings = finalizeTimings(job);
    const ProcessTiming* first = earliest(timings);
    return first ? first->login : std::string();
}

std::string getFinalizingEmployee(int job)
{
    const std::vector<ProcessTiming> timings = finalizeTimings(job);
    const ProcessTiming* first = earliest(timings);
    return first ? first->employee : std::string();
}

bool isFinalized(int job)
{
    const std::vector<ProcessTiming> timings = finalizeTimings(job);
    return std::any_of(timings.begin(), timings.end(),
                       [](const ProcessTiming& timing) { return timing.closed; });
}

} // namespace KTV
