/*
 * Has the case's inspection report collect the result for the bound component's tooth, logs the
 * outcome, then marks the violations on the stored result. Nothing happens without a case, a
 * report or a bound component.
 */
#include "design/constraints/abutment/InspectionValidator.h"

#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothPartComp.h"
#include "data/inspection/InspectionReport.h"
#include "data/inspection/InspectionResult.h"
#include "services/Logger.h"

#include <memory>

namespace KTV
{

InspectionValidator::InspectionValidator() : ToothPartDesign("InspectionValidator")
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.inspectionvalidator");
}

InspectionValidator::~InspectionValidator() = default;

void InspectionValidator::solve()
{
    QuorvaneCaseComp* caseComp = getCaseComp();
    InspectionReportComp* report = caseComp ? caseComp->getInspectionReport() : nullptr;
    if (!report || !component)
        return;
    const int tooth = component->getNumber();
    // A missing inspection tool throws out of here to the caller of the pass.
    logger->info(report->collectResult(tooth) ? "VI performed on the fly" : "Failed to perform VI");
    // The stored result is looked up whatever collectResult returned, so one the report still
    // holds is marked after a failed collection too.
    if (InspectionReport* stored = report->getReport())
        if (InspectionResult* result = stored->getResult(tooth))
            result->markViolations();
}

} // namespace KTV
