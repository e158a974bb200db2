// The default model values record.
#include "data/records/ModelValues.h"

#include <gtest/gtest.h>

// The identifiers start at -1 and not at 0, because 0 is a real seq: the first row of a tooth gets
// it.
TEST(ModelValues, DefaultRecordHasNoIdentifiersAndAllValuesZero)
{
    const KTV::ModelValues v;
    EXPECT_EQ(v.caseToothId, -1);
    EXPECT_EQ(v.seq, -1);
    EXPECT_EQ(v.version, "");
    // The two integer ids are widened to double so that one loop can check them together with the
    // measurements.
    const double values[] = {double(v.implantId),
                             double(v.screwId),
                             v.hf,
                             v.hl,
                             v.h1,
                             v.h2,
                             v.ho,
                             v.blAngle,
                             v.mdAngle,
                             v.x1,
                             v.x2,
                             v.y1,
                             v.y2,
                             v.hexRotation,
                             v.taperAngle,
                             v.occRotation,
                             v.sf,
                             v.sl,
                             v.s1,
                             v.s2,
                             v.buccalCusp,
                             v.lingualCusp,
                             v.toothIdAngle,
                             v.buccalCutHeight,
                             v.lingualCutHeight,
                             v.hoBuccal,
                             v.hoLingual};
    // Ties the list to its expected length. A field added to ModelValues has to be entered in the
    // list by hand and this count raised with it.
    EXPECT_EQ(std::size(values), 27u);
    for (double value : values)
        EXPECT_EQ(value, 0.0);
}
