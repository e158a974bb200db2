#pragma once
// How finely, and with which counterbore cuts, a manufacturing solid is built.

namespace KTV
{

// Three sets live in every abutment component (resolution modes 0 mesh, 1 export, 2 view) and one in
// every solid; the cut fields go to the solid's counterbore cut. Lengths in mm, TopCutWidth in radians.
class AbutmentSolidResolutionParameters
{
public:
    AbutmentSolidResolutionParameters() = default;
    AbutmentSolidResolutionParameters(const AbutmentSolidResolutionParameters& other) = default;
    AbutmentSolidResolutionParameters& operator=(const AbutmentSolidResolutionParameters& other) = default;
    virtual ~AbutmentSolidResolutionParameters() = default;

    // Every flag and count equal and every double within 1e-6 of the other's.
    bool operator==(const AbutmentSolidResolutionParameters& other) const;
    bool operator!=(const AbutmentSolidResolutionParameters& other) const { return !(*this == other); }

    bool cutEnabled = true;
    double toolRadius = 0.95;
    bool ToolCut = true;
    bool TopCut = false;
    double TopCutWidth = 0.6981317007977318; // 40 degrees
    double TopCutHeight = 1.0;
    bool CombineCuts = false;
    bool OcclusalBlend = true;
    double OcclusalBlendRadius = 0.2;
    double OcclusalSmoothBlendRadius = 0.6;
    double crossingTolerance = 0.001;
    int NumMarginPoints = 101;
    int NumCoreProfilePoints = 40;
    // Read by nothing; takes part in copy and equality.
    bool spareFlag = true;
    int NumBaseProfilePoints = 40;
    double OcclusalTraingleSize = 0.025;
    bool counterboreFairing = false;
    bool topEdgeInsertion = true;
    int blendRowCount = 5;
    int wallRowCount = 6;
    // Top-cut radius as a multiple of a prong's flank distance.
    double topCutRadiusFactor = 2.0;
    double AngleViolationBuffer = 0.00001;
};

} // namespace KTV
