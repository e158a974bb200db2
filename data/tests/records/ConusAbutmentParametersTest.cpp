/*
 * Checks two small records. ConusAbutmentParameters goes through the shared field checks, then
 * through reset and its text dump. MLParameters is a map from names to numbers whose names depend
 * on a mode; each value starts at a marker for "not estimated", and getEstimate reports a value
 * once that marker has been replaced.
 */
#include "data/records/ConusAbutmentParameters.h"
#include "data/records/MLParameters.h"

#include "data/tests/support/RecordFieldChecks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace KTV
{
namespace
{
using test::Field;
using C = ConusAbutmentParameters;

TEST(ConusAbutmentParameters, EveryFieldFollowsDefaultMarkingAndToleranceRules)
{
    test::checkFields(std::vector<Field<C, double>>{
        KTV_FIELD(C, double, TopDiameter, 5.0, true, Marking),
        KTV_FIELD(C, double, CoreHeight, 5.0, true, Marking),
        KTV_FIELD(C, double, PoiTaperAngle, 3.0, true, Marking),
    });
    test::checkField(KTV_FIELD(C, int, Seq, -1, false, Silent));
    test::checkField(KTV_FIELD(C, int, CaseToothId, -1, false, Silent));
    test::checkField(KTV_FIELD(C, std::string, Version, "", true, Marking));
    test::checkField(KTV_FIELD(C, std::string, Operation, "", false, Marking));
    test::checkField(KTV_FIELD(C, std::string, Site, "", false, None));
    test::checkField(KTV_FIELD(C, std::string, OperatorType, "", false, None));
}

TEST(ConusAbutmentParameters, DefaultRecordDiffersFromAStoredVersion)
{
    C stored;
    stored.setVersion("12.7.3-1");
    EXPECT_TRUE(C() != stored);
}

// This reset goes further than resetToDefaults of AbutmentParameters: sequence number, case tooth
// id and version are dropped as well, and the site alone is kept.
TEST(ConusAbutmentParameters, ResetKeepsSiteAndReturnsEverythingElse)
{
    C conus;
    conus.setSeq(4);
    conus.setCaseToothId(77);
    conus.setSite("SE");
    conus.setVersion("12.7.3-1");
    conus.setOperation("fit");
    conus.setCoreHeight(6.5);
    // Cleared so that the mark checked after reset must come from reset itself.
    conus.setModified(false);
    conus.reset();
    EXPECT_EQ(conus.getSeq(), -1);
    EXPECT_EQ(conus.getCaseToothId(), -1);
    EXPECT_EQ(conus.getSite(), "SE");
    EXPECT_EQ(conus.getVersion(), "");
    EXPECT_EQ(conus.getOperation(), "");
    EXPECT_EQ(conus.getCoreHeight(), 5.0);
    EXPECT_TRUE(conus.isModified());
    EXPECT_TRUE(conus.equals(C()));
}

TEST(ConusAbutmentParameters, DumpWritesCoreHeightFirst)
{
    C conus;
    // Top diameter and core height both default to 5, so 6.25 is what shows that the core height
    // is written first. The blank line before it is the version.
    conus.setCoreHeight(6.25);
    std::ostringstream out;
    out << conus;
    EXPECT_EQ(out.str(), "-1\n-1\n\n6.25\n5\n3\n");
}

// Names come sorted, so "shift_x" stands before "uf_angle_fl" in mode 2 whatever order they were
// added in.
TEST(MLParameters, ModesGiveTheirNamesInByteOrderAllUnestimated)
{
    const struct
    {
        int mode;
        std::vector<std::string> names;
    } cases[] = {
        {0, {"uf_hex_rotation"}},
        {1, {"uf_angle_fl", "uf_angle_md", "uf_center_fl", "uf_center_md"}},
        {2, {"shift_x", "shift_z", "uf_angle_fl", "uf_angle_md"}},
        {4,
         {"uf_contact_width_fl", "uf_contact_width_md", "uf_cusp_angle", "uf_cusp_height_facial",
          "uf_cusp_height_lingual"}},
    };
    for (const auto& c : cases)
    {
        const MLParameters parameters(c.mode);
        EXPECT_EQ(parameters.getMode(), c.mode);
        EXPECT_EQ(parameters.getNames(), c.names);
        for (const auto& entry : parameters.values())
            EXPECT_EQ(entry.second, MLParameters::kNotEstimated);
    }
    // Mode 3 has 53 names, so the count is checked instead of the list. The marker is written out
    // as -9999.99 here, which pins its value and not just its constant.
    const MLParameters shape(3);
    EXPECT_EQ(shape.values().size(), 53u);
    for (const auto& entry : shape.values())
        EXPECT_EQ(entry.second, -9999.99);
}

TEST(MLParameters, UnsupportedModesThrow)
{
    // Modes 0 to 4 are accepted, so -1 and 5 are the nearest values outside on either side.
    for (int mode : {-1, 5})
    {
        try
        {
            MLParameters parameters(mode);
            // ADD_FAILURE records the error without leaving the loop, so the other mode is still
            // tried.
            ADD_FAILURE() << "mode " << mode << " accepted";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Unsupported MLParameters mode.");
        }
    }
}

TEST(MLParameters, OnlyFilledValuesCountAsEstimates)
{
    MLParameters parameters(0);
    double value = 0.0;
    // The name exists in mode 0 but still holds the marker, so there is no estimate yet.
    EXPECT_FALSE(parameters.getEstimate("uf_hex_rotation", value));
    parameters.values()["uf_hex_rotation"] = 42.5;
    EXPECT_TRUE(parameters.getEstimate("uf_hex_rotation", value));
    EXPECT_EQ(value, 42.5);
    // This name belongs to modes 1 and 2. Asking for a name the mode lacks gives false, not an
    // error.
    EXPECT_FALSE(parameters.getEstimate("uf_angle_fl", value));
}

} // namespace
} // namespace KTV
