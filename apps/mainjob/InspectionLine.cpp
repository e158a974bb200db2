/*
 * Turns one tooth's inspection result into a line of text and counts the outcomes of many such
 * lines. inspectionLine takes the overall status and names the enabled items that share it, with
 * value, unit and limits for a failed tooth. inspectionTally gets only the lines, not the results,
 * and reads the outcome back from the third word of each, so the wording of the lines and the
 * tally's word list have to change together.
 */
#include "apps/mainjob/InspectionLines.h"

#include "data/inspection/InspectionResult.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <locale>
#include <map>
#include <sstream>

namespace KTV::mainjob
{
namespace
{
// The stored bounds of an item without a limit on that side.
constexpr double kNoMinimum = -9999.0;
constexpr double kNoMaximum = 9999.0;

// The classic locale keeps the decimal sign a point and adds no digit grouping, whatever the
// global locale is. A count of decimals outside 0 to 6 is pulled to the nearer end.
std::string number(double value, int decimals)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(std::clamp(decimals, 0, 6)) << value;
    return text.str();
}

// The unit of the item's value and limits: lengths in mm (every item not named here), angles in
// degrees, the completions and the margin's FL/MD ratio as ratios, the emergence profile's
// curvature in 1/mm.
const char* unitOf(const std::string& item)
{
    static const std::map<std::string, const char*> units = {
        {"MarginWidthMinAngle", "degrees"},
        {"AbutmentTaper", "degrees"},
        {"MDAngleOffset", "degrees"},
        {"FLAngleOffset", "degrees"},
        {"CoreHexAngle", "degrees"},
        {"AbutmentCuspAngle", "degrees"},
        {"POIAngleToImplant", "degrees"},
        {"POILingualAngulation", "degrees"},
        {"POIMesialDistalBalance", "degrees"},
        {"AbutmentCoreCompletion", "ratio"},
        {"AbutmentCuspCompletion", "ratio"},
        {"MarginWidthRatio", "ratio"},
        {"EPSCurvature", "1/mm"},
    };
    // A new item measured in anything but millimetres needs an entry above, or its value is
    // printed as mm.
    const auto found = units.find(item);
    return found == units.end() ? "mm" : found->second;
}

std::string limits(const KTV::InspectionItem& item)
{
    // The comparisons are strict: a bound equal to the stored -9999 or 9999 means no limit on that
    // side.
    const bool low = item.min > kNoMinimum, high = item.max < kNoMaximum;
    // A minimum above the maximum: no value can pass, which the text says instead of a range.
    if (low && high && item.min > item.max)
        return "limits in conflict: at least " + number(item.min, item.decimals) + ", at most " +
               number(item.max, item.decimals);
    // A negative minimum takes "to" so that the dash is not read together with its sign: -5 and 5
    // without decimals give "limits -5 to 5", while 3.5 and 3.7 with one decimal give "limits
    // 3.5-3.7".
    if (low && high)
        return "limits " + number(item.min, item.decimals) + (item.min < 0 ? " to " : "-") +
               number(item.max, item.decimals);
    if (low)
        return "at least " + number(item.min, item.decimals);
    if (high)
        return "at most " + number(item.max, item.decimals);
    return "no limits";
}
} // namespace

std::string inspectionLine(int tooth, const KTV::InspectionResult& result)
{
    const std::string name = "tooth " + std::to_string(tooth);
    if (!result.message.empty())
        return name + " not inspected: " + result.message;
    const KTV::InspectionStatus overall = result.getOverallStatus();
    std::string line = name + " " + KTV::inspectionStatusText(overall);
    if (overall == KTV::InspectionStatus::Passed || overall == KTV::InspectionStatus::Accepted)
        return line;
    std::string items;
    for (const auto& [id, item] : result.items)
    {
        // Only items with the tooth's own status explain it: on a Failed tooth an item that is
        // merely unmeasurable is left out.
        if (!item.enabled || item.computeStatus() != overall)
            continue;
        items += items.empty() ? ": " : ", ";
        items += item.name;
        if (overall == KTV::InspectionStatus::Failed)
            items +=
                " " + number(item.value, item.decimals) + " " + unitOf(item.name) + " (" + limits(item) + ")";
    }
    return line + (items.empty() && overall == KTV::InspectionStatus::Invalid ? ": no item measured" : items);
}

} // namespace KTV::mainjob

namespace KTV::mainjob
{

std::string inspectionTally(const std::vector<std::string>& lines)
{
    // By the outcome word after "tooth T ": the status, or "not" of "not inspected".
    const char* const order[] = {"Passed",  "Failed",       "Accepted",     "Unmeasurable", "Unachievable",
                                 "Invalid", "Inapplicable", "Undetermined", "not"};
    std::map<std::string, int> counts;
    for (const std::string& line : lines)
    {
        std::istringstream words(line);
        std::string tooth, number, outcome;
        // From "tooth 14 Failed: ..." this reads "tooth", "14" and "Failed:", whose colon is
        // dropped next; "tooth 14 not inspected: ..." yields "not".
        words >> tooth >> number >> outcome;
        if (!outcome.empty() && outcome.back() == ':')
            outcome.pop_back();
        ++counts[outcome];
    }
    std::string tally = std::to_string(counts["Passed"]) + " of " + std::to_string(lines.size()) +
                        (lines.size() == 1 ? " tooth" : " teeth") + " passed, " +
                        std::to_string(counts["Failed"]) + " failed";
    // The array fixes the order of the remaining outcomes, which the map would give
    // alphabetically. A word it lacks would count only towards the total of lines.
    for (const char* outcome : order)
    {
        const std::string word = outcome;
        if (word == "Passed" || word == "Failed" || counts[word] == 0)
            continue;
        std::string text = word == "not" ? "not inspected" : word;
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
        tally += ", " + std::to_string(counts[word]) + " " + text;
    }
    return tally;
}

} // namespace KTV::mainjob
