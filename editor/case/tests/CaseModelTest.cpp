/*
 * Checks which item of a list CaseModel::getFirstGoodCaseItem picks, and that it throws when none
 * qualifies.
 */
#include "editor/case/CaseModel.h"
#include "data/options/CaseItem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{

KTV::CaseItem item(int toothNumber, int implantId)
{
    KTV::CaseItem result;
    result.setToothNumber(toothNumber);
    result.setImplantId(implantId);
    return result;
}

} // namespace

// An implant id of 0 counts and -1 does not: from ids -1, 0, 5 at teeth 8, 9, 10 the answer is
// tooth 9. The tooth number plays no part, so tooth 0 can win.
TEST(CaseModel, FirstGoodCaseItemIsTheFirstWithAnImplant)
{
    struct Row
    {
        std::vector<KTV::CaseItem> items;
        int expectedTooth;
    };
    const std::vector<Row> rows = {
        {{item(8, 12)}, 8},
        {{item(8, -1), item(9, 0), item(10, 5)}, 9},
        {{item(0, 3), item(9, 4)}, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(brandel::CaseModel::getFirstGoodCaseItem(row.items).getToothNumber(), row.expectedTooth);

    for (const std::vector<KTV::CaseItem>& none : {std::vector<KTV::CaseItem>{}, {item(8, -1), item(9, -1)}})
    {
        try
        {
            brandel::CaseModel::getFirstGoodCaseItem(none);
            // Reached only if nothing was thrown; it records a failure without throwing, so the
            // catch below is not entered.
            ADD_FAILURE() << "an item without implant was taken";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "CaseModel::getFirstGoodCaseItem no good case item found!");
        }
    }
}
