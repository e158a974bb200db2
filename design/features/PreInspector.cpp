/*
 * Reads per-tooth findings of a case from a versioned text file of labels and values. load tries
 * the current version and then the previous one, and read adapts the layout to the version it is
 * given. The results collect in entries under the tooth number, where getEntry and countSideFlags
 * find them.
 */
#include "design/features/PreInspector.h"

#include "services/DataPaths.h"
#include "services/Logger.h"

#include <filesystem>
#include <fstream>
#include <locale>

namespace KTV
{

std::string preInspectionVersion(bool dash)
{
    // The parts are joined as text, so the minor part keeps its zero: "2.10", not "2.1".
    return std::string(dash ? "-" : "") + std::to_string(2) + "." + std::to_string(10);
}

std::string previousPreInspectionVersion(bool dash)
{
    return std::string(dash ? "-" : "") + std::to_string(2) + "." + std::to_string(9);
}

PreInspector::PreInspector()
    : logger(std::make_shared<Logger>("morvane.lib.featuredetector.preinspector")), caseNumber(0)
{
}

PreInspector::~PreInspector() = default;

std::string PreInspector::filePath(const std::string& version) const
{
    const std::string id = std::to_string(caseNumber);
    // Case 7 with version "2.9" gives 7/7-pre-inspection-2.9.txt below the models folder.
    return (std::filesystem::path(DataPaths::models("")) / id / (id + "-pre-inspection-" + version + ".txt"))
        .string();
}

bool PreInspector::read(const std::string& version)
{
    const std::string path = filePath(version);
    std::ifstream in(path);
    if (!in)
    {
        logger->warn("cannot read pre-inspection file at: " + path);
        return false;
    }
    in.imbue(std::locale::classic());
    const bool current = version == preInspectionVersion();
    std::string label;
    while (in)
    {
        int tooth = 0;
        in >> label >> tooth;
        if (!in)
            break;
        in >> std::ws;
        // A label and tooth number with nothing behind them end the reading before an entry is
        // touched.
        if (in.eof())
            break;
        PreInspectionEntry& entry = entries[tooth];
        // The order here is the order in the file. Labels are read but not compared, so position
        // alone decides which flag a value reaches.
        bool* flags[] = {&entry.highImplantPlacementFacial,
                         &entry.highImplantPlacementLingual,
                         &entry.highImplantPlacementMesial,
                         &entry.highImplantPlacementDistal,
                         &entry.flag5,
                         &entry.flag6,
                         &entry.flag7,
                         &entry.flag8,
                         &entry.limitedOcclusalSpace,
                         &entry.limitedMesialSpace,
                         &entry.limitedDistalSpace,
                         &entry.flag12};
        // A failed read leaves the flag as it was, and the stream stays failed, so the rest of the
        // block is skipped and the outer loop ends. Only 0 and 1 are accepted as flags.
        auto readFlag = [&](bool& flag)
        {
            bool value = false;
            if (in >> label >> value)
                flag = value;
        };
        auto readValue = [&](double& target)
        {
            double value = 0.0;
            if (in >> label >> value)
                target = value;
        };
        for (bool* flag : flags)
            readFlag(*flag);
        if (current)
            readValue(entry.value1);
        // In the current layout this flag stands between value1 and value2, so these calls must
        // keep their order.
        readFlag(entry.flag13);
        if (current)
        {
            readValue(entry.value2);
            readValue(entry.value3);
        }
    }
    return true;
}

bool PreInspector::load()
{
    // read succeeds once the file opens, even if its content breaks off, so the previous version
    // is used only when the current file cannot be opened.
    if (read(preInspectionVersion()))
        return true;
    return read(previousPreInspectionVersion());
}

PreInspectionEntry& PreInspector::getEntry(int tooth)
{
    return entries[tooth];
}

int PreInspector::countSideFlags(int tooth)
{
    // The result runs from 0 to 4; facial and mesial set alone give 2.
    const PreInspectionEntry& e = getEntry(tooth);
    return int(e.highImplantPlacementFacial) + int(e.highImplantPlacementLingual) +
           int(e.highImplantPlacementMesial) + int(e.highImplantPlacementDistal);
}

} // namespace KTV
