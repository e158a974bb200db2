#pragma once
// Who finalized a job and whether it is finalized: the process timings of the job's step 28
// ("FINALIZE"), the job written as the 10-character order number (toCoNum).

#include <string>

namespace KTV
{

// Login, respectively employee, of the job's earliest finalize timing (smallest transaction);
// empty without timing or process-timing data access object.
std::string getFinalizingLogin(int job);
std::string getFinalizingEmployee(int job);

// True when one of the job's finalize timings is closed; false without timing or data access
// object.
bool isFinalized(int job);

} // namespace KTV
