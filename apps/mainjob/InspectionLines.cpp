#include "apps/mainjob/InspectionLines.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/inspection/InspectionReport.h"
#include "data/inspection/InspectionResult.h"
#include "editor/bus/TypeIds.h"
#include "editor/caseeditor/CaseEditor.h"

#include <algorithm>

namespace KTV::mainjob
{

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
