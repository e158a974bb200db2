#pragma once
// Switches and values that steer the tooth-part optimisers, their parameter tables and the parts'
// optimisation set-ups; copied by value wherever it is handed on.

namespace KTV
{

// Derived by the automatic crown set-up from the case's design-file output, changed by its
// phases; the abutment fitting builds its own.
struct SetupOptions
{
    bool occlusalSurface = false;
    bool facialSurface = false;
    bool lingualSurface = false;
    bool opposingTeeth = false;
    bool surfacesPresent = false;
    bool restorationMode = false;
    bool marginHeightGroup = true;
    bool marginWidthOffsetGroup = true;
    bool marginDiagonalOffsetGroup = false;
    bool marginContourGroup = true;
    bool keepMarginOnAngleChange = false;
    bool optimizeCrownAngleFL = false;
    bool optimizeCrownAngleMD = false;
    bool optimizeCuspAngle = false;
    bool absoluteShoulders = false;
    bool bevels = false;
    bool emergenceStartHeight = false;
    bool pathOfInsertion = false;
    bool pathOfInsertionUpright = false;
    bool singleUnit = false;
    bool singleUnitRotationAdjusted = false;
    // Degrees.
    double singleUnitRotation = 0.0;
    bool rotationFromML = false;
    bool archUsedSingleUnitRotation = false;
    // Degrees.
    double archAngleMD = 0.0;
    bool marginPhase = false;
    bool sizedRestoration = false;
    bool marginBaseStep = true;
    // 0 none, 1 near the cusp, 2 near the cingulum, 3 near the margin.
    int opposingContactZone = 0;
    // 0 titanium, 1 zirconia.
    int material = 0;
    bool fitACM = false;
    bool kMeans = false;
    bool useArch = false;
    bool archFitting = false;
    // The keep-out term of the crown base-surface rule of the margins' optimisation set-up.
    bool baseSurfaceKeepOut = true;
};

} // namespace KTV
