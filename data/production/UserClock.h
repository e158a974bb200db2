#pragma once
// Records one production step of a job as a process timing: opened by start, closed by stop.

#include "data/production/ProcessTiming.h"

#include <string>

namespace KTV
{

// Made by the part of the editor that performs the step (for example the occlusal evaluation
// screen, step 13) for one job; construct, start, stop, destroy. Writes through the process
// timing data access object of the default pool; without one nothing is written. Used by one
// thread at a time; the step table may be read from any thread.
class UserClock
{
public:
    // The job is kept as its 10-character order text; the employee is the workflow user's full
    // name; the operation is the step's name, or the given text for step 0. Writes nothing.
    UserClock(const int& jobNumber, int stepId, const std::string& operation);
    virtual ~UserClock();

    // Opens the timing; the stored transaction number, 0 when nothing was stored.
    int start();
    // Closes the timing with the flag; always true.
    bool stop(bool closed);

    // The name of a production step (1 "SCANNING", 13 "OCCEVALUI", 37 "POSTING_1_abutment" ...
    // 164 "POSTING_32_heal_abut"); empty for 0, 4, negative ids and ids above 164.
    static std::string getStepName(int stepId);

    const ProcessTiming& getTiming() const { return m_timing; }
    const std::string& getJob() const { return m_job; }

private:
    std::string m_job;
    int m_stepId;
    std::string m_userName;
    ProcessTiming m_timing;
};

} // namespace KTV
