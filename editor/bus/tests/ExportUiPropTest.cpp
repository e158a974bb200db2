/*
 * Checks how an export property's switches and texts change when it is created, reset, given
 * defaults or pointed at a case. Most tests start from a property with unusual values, so that a
 * field left alone can be told from one that was set. The parameterised tests first store material
 * answers for a case and tooth, which setCase then reflects in the crown switches and, for a
 * single tooth, in the zirconia switch.
 */
#include "editor/bus/ExportUiProp.h"

#include "data/material/DetermineMaterial.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace brandel
{
namespace
{

using KTV::DetermineMaterial;

// The switches and texts that update, reset and setDefaults decide, in one comparable value.
auto state(const ExportUiProp& p)
{
    // Comparisons go by position, so a field added or moved here needs the same change in
    // kResetState and in the expected tuple of the fresh property.
    return std::make_tuple(p.allTeeth, p.zirconia, p.productionFiles, p.labFiles, p.viewerFiles,
                           p.copingFiles, p.crownModelFiles, p.zipPackage, p.abutmentFiles, p.cementedCrown,
                           p.srCrown, p.optionValue, p.revision, p.fileFormat, p.viewFileFormat);
}

// Every switch set, odd texts: what a panel may leave behind.
ExportUiProp dirty()
{
    ExportUiProp p;
    p.allTeeth = p.zirconia = p.productionFiles = p.labFiles = p.viewerFiles = true;
    p.copingFiles = p.crownModelFiles = p.zipPackage = p.abutmentFiles = true;
    p.cementedCrown = p.srCrown = true;
    // The values from here on differ from the reset state's -1, empty text, "binary" and "vtk", so
    // a field that was not reset shows up.
    p.optionValue = 5;
    p.revision = "c";
    p.fileFormat = "ascii";
    p.viewFileFormat = "vtp";
    return p;
}

const auto kResetState = std::make_tuple(false, false, true, true, true, false, true, true, true, false,
                                         false, -1, std::string(), std::string("binary"), std::string("vtk"));

TEST(ExportUiProp, AFreshPropertyHasOnlyTheScrewRetainedSwitchOn)
{
    // A new property is not in the reset state: srCrown is on, the file switches are off and both
    // formats are empty until reset or update runs.
    EXPECT_EQ(state(ExportUiProp()),
              std::make_tuple(false, false, false, false, false, false, false, false, false, false, true, -1,
                              std::string(), std::string(), std::string()));
    EXPECT_EQ(ExportUiProp().caseNumber, -1);
    EXPECT_EQ(ExportUiProp().toothNumber, -1);
}

TEST(ExportUiProp, ResetClearsTheCrownsSetsAbutmentFilesAndTheFullExportDefaults)
{
    ExportUiProp p = dirty();
    p.reset();
    EXPECT_EQ(state(p), kResetState);
}

TEST(ExportUiProp, SetDefaultsKeepsTheCrownSwitchesAndAbutmentFiles)
{
    ExportUiProp p = dirty();
    // A reset would turn this switch on, so finding it still off afterwards proves that
    // setDefaults leaves it alone.
    p.abutmentFiles = false;
    p.setDefaults();
    EXPECT_TRUE(p.cementedCrown);
    EXPECT_TRUE(p.srCrown);
    EXPECT_FALSE(p.abutmentFiles);
    EXPECT_FALSE(p.allTeeth);
    EXPECT_FALSE(p.copingFiles);
    EXPECT_EQ(p.fileFormat, "binary");
    EXPECT_EQ(p.viewFileFormat, "vtk");
}

TEST(ExportUiProp, UpdateWithoutACaseIsTheResetStateWhateverTheTooth)
{
    // A case number of -1 decides alone: tooth 8 gives the same result as no tooth.
    for (int tooth : {-1, 8})
    {
        ExportUiProp p = dirty();
        p.caseNumber = -1;
        p.toothNumber = tooth;
        p.update();
        EXPECT_EQ(state(p), kResetState) << tooth;
    }
}

// One row holds the stored answers for a tooth, where -1 stands for the whole case.
struct CaseRow
{
    int tooth;
    bool srCrown, cementedCrown, zirconia;
};

class ExportUiPropCase : public ::testing::TestWithParam<CaseRow>
{
protected:
    void SetUp() override
    {
        // The answers are kept in static storage that outlives a test, so they are cleared before
        // and after to keep rows from seeing each other's values.
        DetermineMaterial::clearAnswers();
        const CaseRow& row = GetParam();
        DetermineMaterial::storeAnswer(4711, row.tooth, DetermineMaterial::SRCrown, row.srCrown);
        DetermineMaterial::storeAnswer(4711, row.tooth, DetermineMaterial::CementedCrown, row.cementedCrown);
        DetermineMaterial::storeAnswer(4711, row.tooth, DetermineMaterial::Zirconia, row.zirconia);
    }
    void TearDown() override { DetermineMaterial::clearAnswers(); }
};

TEST_P(ExportUiPropCase, TheCrownSwitchesFollowTheCaseAndTheToothDecidesTheRest)
{
    const CaseRow& row = GetParam();
    // Both crown switches start on, and each row has one of them false, so at least one has to
    // change for the checks to pass.
    ExportUiProp p = dirty();
    p.setCase(4711, row.tooth);
    EXPECT_EQ(p.srCrown, row.srCrown);
    EXPECT_EQ(p.cementedCrown, row.cementedCrown);
    EXPECT_EQ(p.fileFormat, "binary");
    EXPECT_FALSE(p.copingFiles);
    if (row.tooth == -1)
    {
        // The whole case: full-export defaults, abutment files kept.
        EXPECT_EQ(p.viewFileFormat, "vtk");
        // The default wins over the stored answer here: the first row stores true for zirconia and
        // still expects false.
        EXPECT_FALSE(p.zirconia);
        EXPECT_TRUE(p.abutmentFiles);
        EXPECT_TRUE(p.revision.empty());
        EXPECT_FALSE(p.allTeeth);
    }
    else
    {
        // One tooth: the view format of the settings; everything else untouched.
        EXPECT_EQ(p.viewFileFormat, "stl");
        // For a single tooth the stored answer counts. The row with false proves it, since the
        // property started with the switch on.
        EXPECT_EQ(p.zirconia, row.zirconia);
        EXPECT_EQ(p.revision, "c");
        EXPECT_EQ(p.optionValue, 5);
        EXPECT_TRUE(p.allTeeth);
    }
}

// Both crown combinations are run for the whole case and for tooth 8, with zirconia following
// srCrown in each row.
INSTANTIATE_TEST_SUITE_P(Cases, ExportUiPropCase,
                         ::testing::Values(CaseRow{-1, true, false, true}, CaseRow{-1, false, true, false},
                                           CaseRow{8, false, true, false}, CaseRow{8, true, false, true}));

} // namespace
} // namespace brandel
