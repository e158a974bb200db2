#pragma once
// Reader of a case's pre-inspection findings per tooth.

#include "design/features/PreInspectionEntry.h"

#include <map>
#include <memory>
#include <string>

namespace KTV
{

class Logger;

// "2.10", or "-2.10" with dash.
std::string preInspectionVersion(bool dash = false);
// "2.9", or "-2.9" with dash.
std::string previousPreInspectionVersion(bool dash = false);

// Reads models/N/N-pre-inspection-V.txt of caseNumber into entries (later blocks of a tooth
// overwrite earlier ones; nothing is cleared). A tooth without an entry gets a default one
// when asked for. Owned by the case's inspection report; used on one thread.
class PreInspector
{
public:
    PreInspector();
    virtual ~PreInspector();

    // False (WARN "cannot read pre-inspection file at: " path) when the file cannot be
    // opened; true otherwise, also for a file that ends early or holds bad values.
    bool read(const std::string& version);
    // The current version, else the previous one.
    bool load();
    std::string filePath(const std::string& version) const;

    PreInspectionEntry& getEntry(int tooth);
    bool isHighImplantPlacementFacial(int tooth) { return getEntry(tooth).highImplantPlacementFacial; }
    bool isHighImplantPlacementLingual(int tooth) { return getEntry(tooth).highImplantPlacementLingual; }
    bool isHighImplantPlacementMesial(int tooth) { return getEntry(tooth).highImplantPlacementMesial; }
    bool isHighImplantPlacementDistal(int tooth) { return getEntry(tooth).highImplantPlacementDistal; }
    // Side flags (facial, lingual, mesial, distal) that are set, 0 to 4.
    int countSideFlags(int tooth);

    std::shared_ptr<Logger> logger;
    int caseNumber;
    std::map<int, PreInspectionEntry> entries;
};

} // namespace KTV
