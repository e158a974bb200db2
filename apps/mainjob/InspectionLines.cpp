#include "apps/mainjob/InspectionLines.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/inspection/InspectionReport.h"
#include "data/inspection/InspectionResult.h"
#include "editor/bus/TypeIds.h"
#include "editor/caseeditor/CaseEditor.h"

#include <algorithm>
#include <iomanip>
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

std::vector<std::string> inspectionLines(const brandel::CaseEditor& editor)
{
    std::vector<int> teeth = editor.getToothNumbers();
    std::sort(teeth.begin(), teeth.end());
    KTV::QuorvaneCaseComp* root = editor.getQuorvaneCaseComp();
    KTV::InspectionReportComp* reportComp = root ? root->getInspectionReport() : nullptr;
    const KTV::InspectionReport* report = reportComp ? reportComp->getReport() : nullptr;
    std::vector<std::string> lines;
    for (int tooth : teeth)
    {
        const std::string name = "tooth " + std::to_string(tooth);
        brandel::ZPRComponent* part = root ? root->findByNumber(tooth) : nullptr;
        if (!dynamic_cast<KTV::AbutmentComp*>(part) || part->isA(KTV::TypeIds::NullAbutmentComp))
            lines.push_back(name + " not inspected: a pontic, no abutment to inspect");
        else if (!report)
            lines.push_back(name + " not inspected: the case has no inspection report");
        else if (const KTV::InspectionResult* result = report->getResult(tooth))
            lines.push_back(inspectionLine(tooth, *result));
        else
            lines.push_back(name + " not inspected: the inspection report holds no result for it");
    }
    return lines;
}

} // namespace KTV::mainjob
