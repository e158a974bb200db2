#pragma once
// Values the abutment parameter files (key-value text and case XML) share.

#include "data/material/DetermineMaterial.h"
#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{

class AbutmentComp;
class Logger;
class QuorvaneCaseComp;

// Elements of AbutmentComp::healingExportValues: 0 to 4 recorded by the healing core view, 6 and 7
// by the healing Willemin view; 5 is not used.
enum HealingExportValue
{
    kEkvMaxAbutmentHeight = 0,
    kEkvMaxAbutmentDiameter = 1,
    kEkvCutMaxHeight = 2,
    kEkvCoreMinHeight = 3,
    kEkvCoreMaxHeight = 4,
    kEkvAbutmentHeight = 6,
    kEkvPostLength = 7
};

// height plus |y| of (0, "Constants"/"GingivalBevelHeight", 0) turned by the export transform
// (getExportMatrix(0)) when the abutment's "gingival_bevel" is set. A missing or unreadable setting
// logs "No bevel height defined, use default." on logger (when given) and takes 0.5 mm.
double bevelledCoreHeight(AbutmentComp& abutment, double height, const Logger* logger);

// The abutment's queries that its case XML files print.
struct AbutmentFileValues
{
    double cuspX = 0.0, cuspY = 0.0, maxRadius = 0.0;
    double axisX = 0.0, axisY = 0.0, axisZ = 0.0;
    std::string pinCode;
    int machiningCode = 0;
    std::string machineDate, duplicateDate, deliveryDate;
    // The facial and lingual corner points, always four.
    std::vector<Point3> corners;
};
AbutmentFileValues readAbutmentFileValues(AbutmentComp& abutment);

// The healing abutment's machining code: lowered by 5 when it ends in 5.
int healingMachiningCode(int code);

// The material rules for the case component's case id (the abutment's own without one) and the
// abutment's tooth.
DetermineMaterial abutmentMaterial(AbutmentComp& abutment, const QuorvaneCaseComp* caseComp);

// The grooved and chamfer flags of the abutment's preference (AbutmentComp::getPreference).
bool abutmentGrooved(const AbutmentComp& abutment);
bool abutmentChamfer(const AbutmentComp& abutment);

// The base surface's minimum base angle (degrees) and the occlusion's fossa depth (mm), each model
// brought up to date first; 0 without the model.
double abutmentMinBaseAngle(AbutmentComp& abutment);
double abutmentFossaDepth(AbutmentComp& abutment);

} // namespace KTV
