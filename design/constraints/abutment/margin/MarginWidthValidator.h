#pragma once
// Weighs the margin's width against the tooth kind, the interface, the crown and the neighbours.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

// Added by the margin component to the margin optimisation solver. Each term group appends its
// penalties to the one list; solve decides which groups run.
class MarginWidthValidator : public ToothPartDesign
{
public:
    MarginWidthValidator(int mode, const OptWeightConfig* weights, bool skipNeighbourChecks,
                         bool useNeighbourCej);
    ~MarginWidthValidator() override;

    void solve() override;
    // Facial-lingual to mesio-distal ratio by tooth kind; widths against the interface.
    void checkWidthRatio();
    // Margin halves against crown halves, offsets, contact clearance, centering.
    void checkCrownProportion();
    // Distance to the gap's contact planes and centering between them.
    void checkContactPlanes();
    // Signed distance to the neighbours' CEJ outlines and centering between them.
    void checkNeighbourCej();
    // Overlap with the next-numbered margin; reports a violation.
    void checkNeighbourMargins();
    // Lingual point against the extended lingual gum surface.
    void checkLingualGum();

private:
    // E(d) of the distance terms; the CEJ variant applies the upper branch only when full.
    double distanceTerm(double d, bool full, bool cej) const;

    bool skipNeighbourChecks = false;
    bool useNeighbourCej = false;
    double centering = 10.0;
    double weightFLCenteringFullAnatomical = 20.0;
    double weightFLCenteringContourSoftTissue = 10.0;
    double weightFLCenteringSupportTissue = 5.0;
    double hardMinDistToContactPlane = 0.65;
    double minDistToContactPlane = 0.8;
    double maxDistToContactPlane = 1.0;
    double hardMaxDistToContactPlane = 1.3;
    double weightMinDistViolation = 2.0;
    double weightMaxDistViolation = 1.0;
    double weightHardMinDistViolation = 10.0;
    double weightHardMaxDistViolation = 10.0;
    double weightDistToContactPlaneViolation = 10.0;
    double weightDistToNeighboringCEJViolation = 14.0;
    double minOffsetCrownWidthFL = 0.5;
    double weightMinOffsetCrownWidthFLViolation = 20.0;
    double minDistToCrownContactSmall = 0.2;
    double minDistToCrownContactLarge = 0.4;
    double refCrownContactMDSmall = 2.0;
    double refCrownContactMDLarge = 4.0;
    double weightMinDistToCrownContactViolation = 200.0;
    double idealMarginToCrownRatio = 0.8;
    double idealMarginToCrownRatioFullAnatomical = 0.8;
    double weightIdealMarginToCrownRatioSupportTissue = 1.0;
    double weightIdealMarginToCrownRatioContourSoftTissue = 4.0;
    double weightIdealMarginToCrownRatioFullAnatomicalViolation = 20.0;
    double marginWidthRatioForBicuspid = 1.2;
    double marginWidthRatioForMolar = 0.8;
    double marginWidthRatioForAnteriorMin = 0.9;
    double marginWidthRatioForAnteriorMax = 1.2;
    double weightMarginWidthRatioForBicuspidViolation = 100.0;
    double weightMarginWidthRatioForMolarViolation = 640.0;
    double weightMarginWidthRatioForAnteriorViolation = 100.0;
    double weightMinMarginWidthViolation = 10000.0;
};

} // namespace KTV
