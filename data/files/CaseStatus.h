#pragma once
// Case status markers: empty files named after the status in a case's folder.

#include <string>

namespace KTV
{

// The case editor sets "status.ready-for-structure-design"; the production workflow client
// tests both markers (DataNames). A case folder holds at most one marker.
class CaseStatus
{
public:
    // Removes every file of the folder whose name begins with "status." and creates the empty
    // file of the status. The status must be a plain file name beginning with "status."
    // (std::invalid_argument otherwise). Returns false, with the reason in error, when a file
    // cannot be removed or created.
    static bool set(const std::string& folder, const std::string& status, std::string& error);
    // Whether the file of the status exists in the folder.
    static bool isSet(const std::string& folder, const std::string& status);
};

} // namespace KTV
