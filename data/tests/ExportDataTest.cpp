/*
 * Checks the record of one export through its public calls: the values it starts with, what a copy
 * carries over, and which calls mark it as modified. Flags and numbers are addressed by position
 * from 1, while results and revisions belong to a unit number. The folder comes from the shared
 * catalogue fixture.
 */
#include "data/production/ExportData.h"

#include "data/tests/support/CatalogueFixtures.h"

#include <gtest/gtest.h>

using namespace KTV;

namespace
{

class ExportDataTest : public test::CatalogueFolderTest
{
};

TEST_F(ExportDataTest, NewRecordHoldsTheDefaults)
{
    const ExportData data;
    EXPECT_TRUE(data.isModified());
    EXPECT_EQ(data.getViewFileFormat(), "unknown");
    EXPECT_EQ(data.getFileFormat(), "binary");
    for (int flag = 1; flag <= ExportData::flagCount; ++flag)
        EXPECT_FALSE(data.getFlag(flag));
    // Number n is compared with entry n - 1, since the record counts from 1.
    const int numbers[] = {20, 20, 40, 12, 0, 2};
    for (int n = 1; n <= ExportData::numberCount; ++n)
        EXPECT_EQ(data.getNumber(n), numbers[n - 1]);
    EXPECT_EQ(data.getFurtherNumber(), -1);
    EXPECT_TRUE(data.allExportsSucceeded());
    // Positions outside the range throw: 18 lies above the flags, 0 below the first number.
    EXPECT_THROW(data.getFlag(18), std::out_of_range);
    EXPECT_THROW(data.getNumber(0), std::out_of_range);
}

TEST_F(ExportDataTest, CopyTakesAllButFlagOneAndTheOutputName)
{
    ExportData data;
    // Sets flag 1 as well, so finding it false in the copy shows that it was left out.
    for (int flag = 1; flag <= ExportData::flagCount; ++flag)
        data.setFlag(flag, true);
    data.setNumber(3, 99);
    data.setFileFormat("ascii");
    data.setExportDir("/out/export");
    data.setOutputName("case-7");
    data.setUnits({8, 9});
    // Any result other than 0 counts as a failed export. Unit 9 gets none and reads as 0.
    data.setExportResult(8, 4);
    data.setRevision(9, "B");
    data.setFurtherNumber(6);
    const ExportData copy(data);
    EXPECT_FALSE(copy.getFlag(1));
    for (int flag = 2; flag <= ExportData::flagCount; ++flag)
        EXPECT_TRUE(copy.getFlag(flag)) << flag;
    EXPECT_EQ(copy.getNumber(3), 99);
    EXPECT_EQ(copy.getFileFormat(), "ascii");
    EXPECT_EQ(copy.getExportDir(), "/out/export");
    EXPECT_EQ(copy.getOutputName(), "");
    EXPECT_EQ(copy.getUnits(), (std::vector<int>{8, 9}));
    EXPECT_EQ(copy.getExportResult(8), 4);
    EXPECT_EQ(copy.getExportResult(9), 0);
    EXPECT_EQ(copy.getRevision(9), "B");
    EXPECT_EQ(copy.getRevision(8), "");
    EXPECT_EQ(copy.getFurtherNumber(), 6);
    EXPECT_FALSE(copy.allExportsSucceeded());
}

TEST_F(ExportDataTest, SettersMarkOnlyChangesAndDefaultsKeepTheRequest)
{
    ExportData data;
    data.setExportDir("/out");
    // A new record already counts as modified, so the mark is removed before the same folder is
    // set again.
    data.setModified(false);
    data.setExportDir("/out");
    EXPECT_FALSE(data.isModified());
    data.setLabExportDir("/lab");
    EXPECT_TRUE(data.isModified());
    data.setOutputName("name");
    data.setUnits({3});
    data.setExportResult(3, 0);
    data.setFlag(5, true);
    // Resets flags and folders but keeps what was asked for: output name, units and results.
    data.setDefaults();
    EXPECT_FALSE(data.getFlag(5));
    EXPECT_NE(data.getExportDir(), "/out");
    EXPECT_EQ(data.getOutputName(), "name");
    EXPECT_EQ(data.getUnits(), (std::vector<int>{3}));
    EXPECT_TRUE(data.allExportsSucceeded());
}

} // namespace
