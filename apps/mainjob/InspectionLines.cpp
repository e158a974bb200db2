/*
 * Builds the inspection lines of the editor's open case, tooth by tooth. The part found under a
 * tooth's number decides whether there is an abutment to inspect; if there is, the report's result
 * goes through inspectionLine, otherwise the line says why nothing was inspected. implantTeeth
 * reads the case's order items and serves here to tell a bridge member on its implant from a
 * pontic.
 */
#include "apps/mainjob/InspectionLines.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/inspection/InspectionReport.h"
#include "data/inspection/InspectionResult.h"
#include "data/options/CaseItem.h"
#include "editor/bus/TypeIds.h"
#include "editor/case/CaseModel.h"
#include "editor/caseeditor/CaseEditor.h"
#include "services/names/PropertyNames.h"

#include <boost/any.hpp>

#include <algorithm>
#include <set>

namespace KTV::mainjob
{

// The set is empty when there is no case model, when the property lookup fails or when the
// property holds another type, since the pointer form of any_cast then returns null instead of
// throwing. An implant id of -1 marks an item without an implant.
std::set<int> implantTeeth(const brandel::CaseEditor& editor)
{
    std::set<int> teeth;
    brandel::CaseModel* model = editor.getCaseModel();
    boost::any items;
    if (!model || !model->getProperty(std::string(brandel::kOnLoadCachedCaseItems), items).first)
        return teeth;
    if (const auto* list = boost::any_cast<std::vector<KTV::CaseItem>>(&items))
        for (const KTV::CaseItem& item : *list)
            if (item.getImplantId() != -1)
                teeth.insert(item.getToothNumber());
    return teeth;
}

std::vector<std::string> inspectionLines(const brandel::CaseEditor& editor)
{
    std::vector<int> teeth = editor.getToothNumbers();
    std::sort(teeth.begin(), teeth.end());
    KTV::QuorvaneCaseComp* root = editor.getQuorvaneCaseComp();
    KTV::InspectionReportComp* reportComp = root ? root->getInspectionReport() : nullptr;
    const KTV::InspectionReport* report = reportComp ? reportComp->getReport() : nullptr;
    const std::set<int> onImplants = implantTeeth(editor);
    std::vector<std::string> lines;
    for (int tooth : teeth)
    {
        const std::string name = "tooth " + std::to_string(tooth);
        // A null part is caught by the cast below before isA is called on it. The order of the
        // checks counts: a missing abutment is named ahead of a missing report, and the report is
        // asked for a result only once it is known to exist.
        brandel::ZPRComponent* part = root ? root->findByNumber(tooth) : nullptr;
        // A suprastructure bridge sits on its implants without abutments of their own.
        if (!dynamic_cast<KTV::AbutmentComp*>(part) || part->isA(KTV::TypeIds::NullAbutmentComp))
            lines.push_back(name + " not inspected: " +
                            (onImplants.count(tooth)
                                 ? "a bridge member on its implant, no abutment of its own to inspect"
                                 : "a pontic, no abutment to inspect"));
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
