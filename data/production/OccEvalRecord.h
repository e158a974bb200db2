#pragma once
// One stored occlusal evaluation of a case.

#include <string>

namespace KTV
{

// A plain value: the case number (-1 when unset), the scan's date ("%04d-%02d-%02d") and time
// ("%02d:%02d:%02d"), site and user, the measured contacts, the adjustment (roll, pitch,
// front-back and up-down moves), the outcome ("Pass", "Fail", "Invalid"), the adjustment status
// ("As Scanned", "Auto-Corrected", "Manually Adjusted" or empty), an error text, and the
// reviewer's decision and comments with the override reason and its description.
struct OccEvalRecord
{
    int coNum = -1;
    std::string scanDate;
    std::string scanTime;
    std::string scanSite;
    std::string login;
    double occMinDist = 0.0;
    int numContactPoints = 0;
    int numContactArea = 0;
    std::string contactRegions;
    double roll = 0.0;
    double pitch = 0.0;
    double moveFB = 0.0;
    double moveUD = 0.0;
    std::string result;
    std::string status;
    std::string errorMsg;
    int decision = 0;
    std::string comments;
    std::string overrideReason;
    std::string overrideDescription;
    std::string scannerComments;
};

} // namespace KTV
