// The implant teeth of a case note's context come from the real implant loader over case files.
#include "design/notes/CaseWorld.h"

#include "design/crowninit/tests/CaseFilesFixture.h"

#include <gtest/gtest.h>

namespace KTV::test
{
namespace
{

class CaseNotesImplantsTest : public CaseFilesTest
{
};

TEST_F(CaseNotesImplantsTest, ImplantTeethOfBothArchesInToothOrder)
{
    for (int tooth : {30, 3, 4, 14})
        implant(tooth);
    design(6, "H_NEIGHBOR", "2");
    store(6, translation(0, 0, 0));
    storeCaseRecords();
    std::vector<int> teeth{99};
    collectImplantTeeth(kCase, teeth);
    EXPECT_EQ(teeth, (std::vector<int>{3, 4, 14, 30}));
    // Another case number finds no options and gives none.
    collectImplantTeeth(kCase + 1, teeth);
    EXPECT_TRUE(teeth.empty());
}

TEST_F(CaseNotesImplantsTest, ACaseWithoutItsCaseRecordsHasNoImplantTeeth)
{
    implant(8);
    std::vector<int> teeth;
    collectImplantTeeth(kCase, teeth);
    EXPECT_TRUE(teeth.empty());
}

} // namespace
} // namespace KTV::test
