#pragma once
// The values a cemented-family crown's parameter text and case XML files share.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <ctime>
#include <string>
#include <vector>

namespace KTV
{

class AbutmentComp;
class CementedCrownComp;
class ExportTextView;
class QuorvaneCaseComp;
class SRCrownComp;

// What the export reads from the abutment of the crown's tooth unit; the models are brought up to
// date first.
struct CrownAbutmentValues
{
    bool grooved = false;
    bool chamfer = false;
    double minBaseAngle = 0.0;
    double internalFossaDepth = 0.0;
    std::string version;
    std::string machineDate;
    std::string duplicateDate;
    std::string deliveryDate;
};

struct CrownExportValues
{
    std::string productType;
    int shoulderTreatment = 0;
    int interfaceId = -1;
    double cuspX = 0.0;
    double cuspY = 0.0;
    double maxRadius = 0.0;
    double coreAxis[3] = {0.0, 0.0, 0.0};
    double topHeight = 0.0;
    double maxDiameter = 0.0;
    double maxHeight = 0.0;
    int units = 0;
    double externalFossaDepth = 0.0;
    std::string shade;
    // Empty for a temporary crown and where the product has none.
    std::string shadeCode;
    std::string time;
    double tilt[3] = {0.0, 0.0, 0.0};
    double offset[3] = {0.0, 0.0, 0.0};
    double marginMinHeight = 0.0;
    double marginMaxHeight = 0.0;
    double counterBoreDiameter = 0.0;
    int exportId = -1;
    std::string site;
    CrownAbutmentValues abutment;
    // The screw channel, read only when the order asks for angulated screw access.
    bool screwChannel = false;
    double slotDiameter = 0.0;
    Point3 channelTop;
    Point3 channelBottom;
    Vector3 channelTopDirection;
    Vector3 channelBottomDirection;
    Point3 channelCheck;
};

// The crown's own margin in the export frame: the solid's inner margin brought up to date, placed
// by the solid's part transform, then by the crown's export transform; empty without a margin.
std::vector<Point3> exportMarginPoints(CementedCrownComp& crown);
// The abutment of the crown's tooth unit, or null.
AbutmentComp* findUnitAbutment(SRCrownComp& crown);
CrownAbutmentValues readCrownAbutmentValues(AbutmentComp& abutment);
// Zirconia plus titanium abutments of the case; 0 without a case root.
int countCaseUnits(QuorvaneCaseComp* caseRoot);
// The values of a cement-retained, Dovren, Asa, partial cut-back or temporary crown at time now.
CrownExportValues gatherCementedCrownValues(const ExportTextView& view, CementedCrownComp& crown,
                                            AbutmentComp& abutment, bool temporary, std::time_t now);

} // namespace KTV
