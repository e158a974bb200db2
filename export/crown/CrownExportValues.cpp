/*
 * Collects the values that crown exports print, so that the writers need not query the models
 * themselves. Starting from a crown, its tooth unit leads to the abutment, whose values are read
 * into a nested record, while the crown, its material and the case supply the rest. Fields that do
 * not apply keep the defaults of the record. A separate function returns the margin points in the
 * export frame.
 */
#include "export/crown/CrownExportValues.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothPartComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/Preference.h"
#include "design/models/Margin.h"
#include "design/solids/CementedCrownSolid.h"
#include "design/solids/CounterBore.h"
#include "export/abutment/AbutmentExportValues.h"
#include "export/crown/CrownKeyValueTextViewBase.h"
#include "export/views/ExportClock.h"
#include "export/views/ExportTextView.h"
#include "export/writers/ExportValueFormatting.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"
#include "services/Environment.h"

namespace KTV
{

// A crown without a parent, a parent that is not a tooth unit and a unit without an abutment all
// end in null, so callers have a single test to make.
AbutmentComp* findUnitAbutment(SRCrownComp& crown)
{
    auto* unit = dynamic_cast<ToothUnitComp*>(crown.getParent());
    return unit ? unit->getAbutment() : nullptr;
}

CrownAbutmentValues readCrownAbutmentValues(AbutmentComp& abutment)
{
    CrownAbutmentValues values;
    Preference preference;
    // The preference record is filled by reference and must be read after this call.
    abutment.getPreference(preference);
    values.grooved = preference.getGrooved();
    values.chamfer = preference.getChamfer();
    values.minBaseAngle = abutmentMinBaseAngle(abutment);
    values.internalFossaDepth = abutmentFossaDepth(abutment);
    values.version = abutment.getParams().getVersion();
    abutment.getExportDates(values.machineDate, values.duplicateDate, values.deliveryDate);
    return values;
}

// With 2 zirconia and 3 titanium abutments the result is 5.
int countCaseUnits(QuorvaneCaseComp* caseRoot)
{
    return caseRoot ? caseRoot->countZirconiaAbutments() + caseRoot->countTitaniumAbutments() : 0;
}

// The caller supplies the time and an abutment that exists, usually found with findUnitAbutment.
// The temporary flag changes only the product type and whether a shade code is looked up.
CrownExportValues gatherCementedCrownValues(const ExportTextView& view, CementedCrownComp& crown,
                                            AbutmentComp& abutment, bool temporary, std::time_t now)
{
    DetermineMaterial material(crown.getCaseId().id, crown.getToothNumber());
    CrownExportValues v;
    // A temporary crown is named by its occlusion, taken from the material of the order; other
    // crowns use the product tag of the view.
    if (temporary)
        v.productType =
            material.isOutOfOcclusionTempCrown() ? "TempCrownOutOfOcclusion" : "TempCrownInOcclusion";
    else
        v.productType = view.getProductTag();
    v.shoulderTreatment = crown.getShoulderTreatment();
    v.interfaceId = abutment.getInterfaceParameters().interfaceId;
    crown.computeExportMeasures(v.cuspX, v.cuspY, v.maxRadius);
    crown.getCoreAxis(v.coreAxis[0], v.coreAxis[1], v.coreAxis[2]);
    v.topHeight = crown.getTopHeight();
    v.maxDiameter = crown.maxCrownDiameter;
    v.maxHeight = crown.maxCrownHeight;
    v.units = countCaseUnits(findQuorvaneCaseComp(&crown));
    v.externalFossaDepth = crown.getFossaHeight();
    v.shade = stripShadePrefix(crown.getShade());
    // The code is looked up with the shade after its prefix is stripped, so the shade must be set
    // first.
    if (!temporary)
        v.shadeCode = view.getShadeCode(v.shade);
    v.time = simpleLocalTimeText(now);
    crown.getBlankTiltAndOffset(v.tilt[0], v.tilt[1], v.tilt[2], v.offset[0], v.offset[1], v.offset[2]);
    v.marginMinHeight = crown.minHeight;
    v.marginMaxHeight = crown.maxHeight;
    // The solid stores a radius and the export wants a diameter: 1.5 becomes 3. Without a
    // counterbore the field stays 0.
    if (crown.getCounterBore())
        v.counterBoreDiameter = 2.0 * crown.getCounterBore()->radius;
    v.exportId = crown.getExportValueId();
    v.site = getFacility();
    v.abutment = readCrownAbutmentValues(abutment);
    // This flag guards the channel fields: when it is false they keep their defaults and should
    // not be printed.
    v.screwChannel = material.isAngulatedScrewAccess();
    if (v.screwChannel)
    {
        crown.getAsaExportGeometry(v.channelTop, v.channelBottom, v.channelTopDirection,
                                   v.channelBottomDirection, v.channelCheck);
        v.slotDiameter = 2.0 * crown.getAsaSlotRadius();
    }
    return v;
}

std::vector<Point3> exportMarginPoints(CementedCrownComp& crown)
{
    std::vector<Point3> points;
    CementedCrownSolid* solid = crown.getSolid();
    Margin* margin = solid ? solid->innerMargin : nullptr;
    if (!margin)
        return points;
    // The margin is brought up to date before its points are read, and the two transforms then run
    // in a fixed order, since the export transform expects points already placed by the part
    // transform.
    margin->update();
    margin->getMarginPoints(points, XForm());
    Transformer part;
    solid->computePartTransform(part);
    transformPoints(part, points);
    transformPoints(crown.getExportTransform(), points);
    return points;
}

} // namespace KTV
