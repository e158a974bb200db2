#pragma once
// Switches and values that steer the tooth-part optimisers, their parameter tables and the parts'
// optimisation set-ups; copied by value wherever it is handed on.

#include <cstddef>
#include <vector>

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

// Where each switch stands in a tooth part's optimisation option block: its byte in the
// optimisation switch record. Byte 16 is a spare, so from emergenceStartHeight on a switch stands
// one place after its field; the record's numbers (the two angles, opposingContactZone, material)
// and baseSurfaceKeepOut, which the record does not hold, are no switches of the block.
namespace SetupSwitch
{
constexpr std::size_t occlusalSurface = 0;
constexpr std::size_t facialSurface = 1;
constexpr std::size_t lingualSurface = 2;
constexpr std::size_t opposingTeeth = 3;
constexpr std::size_t surfacesPresent = 4;
constexpr std::size_t restorationMode = 5;
constexpr std::size_t marginHeightGroup = 6;
constexpr std::size_t marginWidthOffsetGroup = 7;
constexpr std::size_t marginDiagonalOffsetGroup = 8;
constexpr std::size_t marginContourGroup = 9;
constexpr std::size_t keepMarginOnAngleChange = 10;
constexpr std::size_t optimizeCrownAngleFL = 11;
constexpr std::size_t optimizeCrownAngleMD = 12;
constexpr std::size_t optimizeCuspAngle = 13;
constexpr std::size_t absoluteShoulders = 14;
constexpr std::size_t bevels = 15;
constexpr std::size_t emergenceStartHeight = 17;
constexpr std::size_t pathOfInsertion = 18;
constexpr std::size_t pathOfInsertionUpright = 19;
constexpr std::size_t singleUnit = 20;
constexpr std::size_t singleUnitRotationAdjusted = 21;
constexpr std::size_t rotationFromML = 32;
constexpr std::size_t archUsedSingleUnitRotation = 33;
constexpr std::size_t marginPhase = 48;
constexpr std::size_t sizedRestoration = 49;
constexpr std::size_t marginBaseStep = 50;
constexpr std::size_t fitACM = 60;
constexpr std::size_t kMeans = 61;
constexpr std::size_t useArch = 62;
constexpr std::size_t archFitting = 63;
// Flags in a block: the record's 64 bytes.
constexpr std::size_t blockSize = 64;
} // namespace SetupSwitch

// The option block of the options: blockSize flags, each switch at its SetupSwitch place and false
// at every other place.
std::vector<bool> optionBlock(const SetupOptions& options);

} // namespace KTV
