#pragma once
// Creation of the tooth units of a case with their parts.

#include "editor/base/CaseId.h"

#include <string>

namespace KTV
{

class CoreFileUnitComp;
class CrownArchComp;
class CrownComp;
class InspectionReportComp;
class MarginComp;
class PonticUnitComp;
class PreppedUnitComp;
class ToothUnitComp;

// Each returns a unit not yet in the tree, its parts already its children.
ToothUnitComp* createToothUnit(const brandel::CaseId& caseId, int tooth, bool zirconia,
                               const std::string& templatesFolder);
PonticUnitComp* createPonticUnit(const brandel::CaseId& caseId, int tooth);
PreppedUnitComp* createPreppedUnit(const brandel::CaseId& caseId, int tooth,
                                   const std::string& templatesFolder);
CoreFileUnitComp* createCoreFileUnit(const brandel::CaseId& caseId, int tooth,
                                     const std::string& templatesFolder);
// Pontic and prepped crowns by tooth type.
CrownComp* createPonticCrown(const brandel::CaseId& caseId, int tooth);
CrownComp* createPreppedCrown(const brandel::CaseId& caseId, int tooth);
// Null when the arch files cannot be loaded from the folder.
CrownArchComp* createCrownArch(const brandel::CaseId& caseId, int tooth, const std::string& templatesFolder);
InspectionReportComp* createInspectionReport(const brandel::CaseId& caseId, int tooth);
// Adds the margin component, then the crown (either may be null) to the unit; each part's model
// takes the part's transform record.
void addMarginAndCrown(ToothUnitComp& unit, MarginComp* margin, CrownComp* crown);

} // namespace KTV
