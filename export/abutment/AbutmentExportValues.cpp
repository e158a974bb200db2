/*
 * Derives single values for the parameter files from an abutment component, which each function
 * takes as an argument, so no state is shared between calls. The two surface measures bring their
 * model up to date before reading it, and a missing model yields 0 instead of an error. The other
 * functions pass on stored values, or adjust them by a setting, the export transform or the case.
 */
#include "export/abutment/AbutmentExportValues.h"

#include "components/abutments/AbutmentComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/BaseSurface.h"
#include "geometry/transforms/PointTransforms.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <cmath>

namespace KTV
{

double bevelledCoreHeight(AbutmentComp& abutment, double height, const Logger* logger)
{
    if (abutment.getParams().getGingivalBevel() == 0)
        return height;
    double bevel = 0.5;
    try
    {
        // A failed lookup must not stop the export, so every exception ends in the 0.5 default.
        bevel = Config::getDouble("Constants", "GingivalBevelHeight");
    }
    catch (...)
    {
        if (logger)
            logger->error("No bevel height defined, use default.");
        bevel = 0.5;
    }
    // Only the part of the bevel that lies along y after turning counts, and fabs keeps a flipped
    // axis from lowering the height. With 0.5 and y unchanged or reversed, 7.0 becomes 7.5.
    const Vector3 turned = transformVector(abutment.getExportMatrix(0), Vector3(0.0, bevel, 0.0));
    return height + std::fabs(turned.y);
}

DetermineMaterial abutmentMaterial(AbutmentComp& abutment, const QuorvaneCaseComp* caseComp)
{
    const int caseId = caseComp ? caseComp->getCaseId().id : abutment.getCaseId().id;
    return DetermineMaterial(caseId, abutment.getToothNumber());
}

bool abutmentGrooved(const AbutmentComp& abutment)
{
    Preference preference;
    abutment.getPreference(preference);
    return preference.getGrooved();
}

bool abutmentChamfer(const AbutmentComp& abutment)
{
    Preference preference;
    abutment.getPreference(preference);
    return preference.getChamfer();
}

double abutmentMinBaseAngle(AbutmentComp& abutment)
{
    BaseSurface* base = abutment.getBaseSurface();
    if (!base)
        return 0.0;
    base->update();
    return base->minSharpnessAngle;
}

double abutmentFossaDepth(AbutmentComp& abutment)
{
    AbutmentOcclusion* occlusion = abutment.getOcclusion();
    if (!occlusion)
        return 0.0;
    occlusion->update();
    return occlusion->occlusalHeightRange;
}

AbutmentFileValues readAbutmentFileValues(AbutmentComp& abutment)
{
    AbutmentFileValues values;
    abutment.computeExportMeasures(values.cuspX, values.cuspY, values.maxRadius);
    abutment.getCoreAxisDirection(values.axisX, values.axisY, values.axisZ);
    abutment.getInterfaceCodes(values.pinCode, values.machiningCode);
    abutment.getExportDates(values.machineDate, values.duplicateDate, values.deliveryDate);
    abutment.getCuspStepPoints(values.corners);
    // Pads with default points or drops extras, so callers may index 0 to 3 unchecked.
    values.corners.resize(4);
    return values;
}

int healingMachiningCode(int code)
{
    // 125 becomes 120, while 120 and 123 stay.
    return code % 10 == 5 ? code - 5 : code;
}

} // namespace KTV
