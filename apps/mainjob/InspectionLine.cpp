#include "apps/mainjob/InspectionLines.h"

#include "data/inspection/InspectionResult.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

namespace KTV::mainjob
{
namespace
{
// The stored bounds of an item without a limit on that side.
constexpr double kNoMinimum = -9999.0;
constexpr double kNoMaximum = 9999.0;

std::string number(double value, int decimals)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(std::clamp(decimals, 0, 6)) << value;
    return text.str();
}

std::string limits(const KTV::InspectionItem& item)
{
    const bool low = item.min > kNoMinimum, high = item.max < kNoMaximum;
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
        if (!item.enabled || item.computeStatus() != overall)
            continue;
        items += items.empty() ? ": " : ", ";
        items += item.name;
        if (overall == KTV::InspectionStatus::Failed)
            items += " " + number(item.value, item.decimals) + " (" + limits(item) + ")";
    }
    return line + (items.empty() && overall == KTV::InspectionStatus::Invalid ? ": no item measured" : items);
}

} // namespace KTV::mainjob
