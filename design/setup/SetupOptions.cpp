/*
 * Flattens the named switches of the options into a block of flags by walking one fixed table that
 * pairs each place in the block with a pointer to the field stored there.
 */
#include "design/setup/SetupOptions.h"

#include <utility>

namespace KTV
{

// Reads the options only and builds a new block on each call, so a later change to the options
// shows up only in a block requested afterwards.
std::vector<bool> optionBlock(const SetupOptions& o)
{
    namespace S = SetupSwitch;
    using Flag = bool SetupOptions::*;
    // A switch left out of this table would stay false in the block without a compile error, so a
    // new switch needs a field, a SetupSwitch place below blockSize and a row here.
    static const std::pair<std::size_t, Flag> switches[] = {
        {S::occlusalSurface, &SetupOptions::occlusalSurface},
        {S::facialSurface, &SetupOptions::facialSurface},
        {S::lingualSurface, &SetupOptions::lingualSurface},
        {S::opposingTeeth, &SetupOptions::opposingTeeth},
        {S::surfacesPresent, &SetupOptions::surfacesPresent},
        {S::restorationMode, &SetupOptions::restorationMode},
        {S::marginHeightGroup, &SetupOptions::marginHeightGroup},
        {S::marginWidthOffsetGroup, &SetupOptions::marginWidthOffsetGroup},
        {S::marginDiagonalOffsetGroup, &SetupOptions::marginDiagonalOffsetGroup},
        {S::marginContourGroup, &SetupOptions::marginContourGroup},
        {S::keepMarginOnAngleChange, &SetupOptions::keepMarginOnAngleChange},
        {S::optimizeCrownAngleFL, &SetupOptions::optimizeCrownAngleFL},
        {S::optimizeCrownAngleMD, &SetupOptions::optimizeCrownAngleMD},
        {S::optimizeCuspAngle, &SetupOptions::optimizeCuspAngle},
        {S::absoluteShoulders, &SetupOptions::absoluteShoulders},
        {S::bevels, &SetupOptions::bevels},
        {S::emergenceStartHeight, &SetupOptions::emergenceStartHeight},
        {S::pathOfInsertion, &SetupOptions::pathOfInsertion},
        {S::pathOfInsertionUpright, &SetupOptions::pathOfInsertionUpright},
        {S::singleUnit, &SetupOptions::singleUnit},
        {S::singleUnitRotationAdjusted, &SetupOptions::singleUnitRotationAdjusted},
        {S::rotationFromML, &SetupOptions::rotationFromML},
        {S::archUsedSingleUnitRotation, &SetupOptions::archUsedSingleUnitRotation},
        {S::marginPhase, &SetupOptions::marginPhase},
        {S::sizedRestoration, &SetupOptions::sizedRestoration},
        {S::marginBaseStep, &SetupOptions::marginBaseStep},
        {S::fitACM, &SetupOptions::fitACM},
        {S::kMeans, &SetupOptions::kMeans},
        {S::useArch, &SetupOptions::useArch},
        {S::archFitting, &SetupOptions::archFitting},
    };
    // Starting from all false covers the places without a switch, such as 16 and 22 to 31; the
    // loop then writes single elements, rotationFromML for instance at 32.
    std::vector<bool> block(S::blockSize, false);
    for (const auto& [place, flag] : switches)
        block[place] = o.*flag;
    return block;
}

} // namespace KTV
