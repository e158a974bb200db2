#pragma once
// Whether the arch fitting of a case is usable.

namespace KTV
{

// Reads the arch-fit record of arch 107 of the case from the default design pool. True when a
// record exists, at least minTeeth teeth were used and maxCost is strictly greater than the
// fitting cost per tooth; otherwise logs the reason at WARN (and the two values at INFO) and
// answers false. Without data access object logs an error and answers false.
bool ArchFitCheck(int caseNumber, double maxCost, unsigned minTeeth);

} // namespace KTV
