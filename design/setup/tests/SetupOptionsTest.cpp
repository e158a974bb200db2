// The set-up options as the tooth part's option block: every switch at its byte of the optimisation
// switch record.
#include "design/setup/SetupOptions.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace
{

using Flag = bool KTV::SetupOptions::*;

// Ties a switch to its index through a member pointer, so one loop can set every flag in turn and
// look it up in the block. A switch without a row here is never set by the tests; one that is also
// on by default would stay on and fail every row.
struct SwitchRow
{
    const char* name;
    // Applied to an options object with .*, both to clear the flag and to set it.
    Flag flag;
    std::size_t byte; // in the switch record
};

// The record's bytes, as the abutment's optimisation set-up and the optimisers read them.
const SwitchRow kSwitches[] = {
    {"occlusalSurface", &KTV::SetupOptions::occlusalSurface, 0},
    {"facialSurface", &KTV::SetupOptions::facialSurface, 1},
    {"lingualSurface", &KTV::SetupOptions::lingualSurface, 2},
    {"opposingTeeth", &KTV::SetupOptions::opposingTeeth, 3},
    {"surfacesPresent", &KTV::SetupOptions::surfacesPresent, 4},
    {"restorationMode", &KTV::SetupOptions::restorationMode, 5},
    {"marginHeightGroup", &KTV::SetupOptions::marginHeightGroup, 6},
    {"marginWidthOffsetGroup", &KTV::SetupOptions::marginWidthOffsetGroup, 7},
    {"marginDiagonalOffsetGroup", &KTV::SetupOptions::marginDiagonalOffsetGroup, 8},
    {"marginContourGroup", &KTV::SetupOptions::marginContourGroup, 9},
    {"keepMarginOnAngleChange (core rules)", &KTV::SetupOptions::keepMarginOnAngleChange, 10},
    {"optimizeCrownAngleFL", &KTV::SetupOptions::optimizeCrownAngleFL, 11},
    {"optimizeCrownAngleMD", &KTV::SetupOptions::optimizeCrownAngleMD, 12},
    {"optimizeCuspAngle", &KTV::SetupOptions::optimizeCuspAngle, 13},
    {"absoluteShoulders", &KTV::SetupOptions::absoluteShoulders, 14},
    {"bevels", &KTV::SetupOptions::bevels, 15},
    {"emergenceStartHeight", &KTV::SetupOptions::emergenceStartHeight, 17},
    {"pathOfInsertion", &KTV::SetupOptions::pathOfInsertion, 18},
    {"pathOfInsertionUpright (follows the core axis)", &KTV::SetupOptions::pathOfInsertionUpright, 19},
    {"singleUnit", &KTV::SetupOptions::singleUnit, 20},
    {"singleUnitRotationAdjusted", &KTV::SetupOptions::singleUnitRotationAdjusted, 21},
    {"rotationFromML", &KTV::SetupOptions::rotationFromML, 32},
    {"archUsedSingleUnitRotation", &KTV::SetupOptions::archUsedSingleUnitRotation, 33},
    {"marginPhase", &KTV::SetupOptions::marginPhase, 48},
    {"sizedRestoration", &KTV::SetupOptions::sizedRestoration, 49},
    {"marginBaseStep", &KTV::SetupOptions::marginBaseStep, 50},
    {"fitACM (alternative crown table)", &KTV::SetupOptions::fitACM, 60},
    {"kMeans", &KTV::SetupOptions::kMeans, 61},
    {"useArch", &KTV::SetupOptions::useArch, 62},
    {"archFitting", &KTV::SetupOptions::archFitting, 63},
};

// The places that hold true in the block.
std::vector<std::size_t> setPlaces(const std::vector<bool>& block)
{
    // Indices come out in ascending order, and the vector comparison depends on order, so expected
    // lists must ascend too. The block's length is lost here and needs its own check.
    std::vector<std::size_t> places;
    for (std::size_t k = 0; k < block.size(); ++k)
        if (block[k])
            places.push_back(k);
    return places;
}

// The four expected places are marginHeightGroup (6), marginWidthOffsetGroup (7),
// marginContourGroup (9) and marginBaseStep (50).
TEST(SetupOptionBlock, DefaultsStandAtTheRecordsDefaultBytes)
{
    const std::vector<bool> block = KTV::optionBlock(KTV::SetupOptions());
    // Fatal, because the places below mean nothing in a block of another size.
    ASSERT_EQ(block.size(), 64u);
    EXPECT_EQ(setPlaces(block), (std::vector<std::size_t>{6, 7, 9, 50}));
}

TEST(SetupOptionBlock, EverySwitchStandsAtItsByteAlone)
{
    for (const SwitchRow& row : kSwitches)
    {
        SCOPED_TRACE(row.name);
        // Every switch off but this one.
        KTV::SetupOptions options;
        // Four switches are on by default. Without this loop the row of facialSurface would give
        // 1, 6, 7, 9, 50 instead of 1 alone.
        for (const SwitchRow& other : kSwitches)
            options.*other.flag = false;
        // Must follow the loop, which also clears this row's own flag.
        options.*row.flag = true;
        // Comparing the whole list catches a switch at the wrong place as well as one that sets a
        // second place.
        EXPECT_EQ(setPlaces(KTV::optionBlock(options)), (std::vector<std::size_t>{row.byte}));
    }
}

// The fields changed here have no place in the block. A rotation of 12.0, for example, must not
// turn on singleUnit (20) or singleUnitRotationAdjusted (21) by itself.
TEST(SetupOptionBlock, NumbersAndTheKeepOutTermLeaveTheBlockAlone)
{
    KTV::SetupOptions options;
    options.singleUnitRotation = 12.0;
    options.archAngleMD = -3.0;
    options.opposingContactZone = 2;
    options.material = 1;
    options.baseSurfaceKeepOut = false;
    EXPECT_EQ(KTV::optionBlock(options), KTV::optionBlock(KTV::SetupOptions()));
}

} // namespace
