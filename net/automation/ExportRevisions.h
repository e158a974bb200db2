#pragma once
// Revision letters of a tooth's production exports, read from the export-value records of the
// default design pool.

#include <string>
#include <vector>

namespace KTV
{

// The letter of the next export of the tooth: "a" when no export is stored; else, when one was
// posted, the later of (the last posted letter + 1, at most "z") and the last stored letter;
// else the last stored letter ("a" when it is empty). Throws std::runtime_error "Unable to
// connect to ExportValue database/table." without a data access object.
std::string nextExportRevision(int caseNumber, int toothNumber);

// The letter of the last stored export of the tooth whose file was posted; empty when none was.
// Throws as nextExportRevision.
std::string latestPostedRevision(int caseNumber, int toothNumber);

// True when no export of the teeth has a letter other than "a" and no "a" was posted (also for
// no exports or no teeth). Without a data access object logs an error and answers false.
bool isFirstRevisionOnly(int caseNumber, const std::vector<int>& teeth);

} // namespace KTV
