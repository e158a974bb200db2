// The margin width check: its sampling of the margin, the FL/MD ratio, the tissue options that
// decide what is measured, and the refusal without tissue-pressure limits.
#include "data/inspection/InspectionResult.h"
#include "design/inspection/InspectionCheckFailure.h"

#include "InspectionCheckFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace KTV;
using KTV::test::CheckTree;
using KTV::test::flatGrid;

Preference tissueHandling(int option)
{
    Preference preference;
    preference.setMarginWidthOption(option);
    return preference;
}

TEST(MarginWidthSamples, AdvanceByAFortiethAndAtLeastOnePoint)
{
    auto range = [](int first, int last, int step)
    {
        std::vector<int> v;
        for (int k = first; k <= last; k += step)
            v.push_back(k);
        return v;
    };
    const struct
    {
        int n;
        std::vector<int> samples;
    } cases[] = {
        {0, {}},
        {1, {0}},
        {8, range(0, 7, 1)},   // a step of 0.2 would never advance
        {19, range(0, 18, 1)}, // 0.475 rounds to 0
        {40, range(0, 39, 1)},
        {80, range(0, 78, 2)},
        {100, range(0, 99, 3)}, // 2.5 rounds up: 3, then 5.5 to 6, ...
    };
    for (const auto& c : cases)
        EXPECT_EQ(detail::marginWidthSamples(c.n), c.samples) << c.n;
}

// The sampling of 100 points never reaches 50: the nearest sample stands for the lingual point.
TEST(MarginWidthSamples, TheLingualPointIsTheSampleNearestToHalfway)
{
    const struct
    {
        std::vector<int> samples;
        int n, lingual;
    } cases[] = {{detail::marginWidthSamples(100), 100, 51},
                 {detail::marginWidthSamples(40), 40, 20},
                 {{0, 4, 8}, 12, 4}, // 4 and 8 are both 2 from 6: the lower one
                 {{}, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(detail::lingualMarginSample(c.samples, c.n), c.lingual) << c.n;
}

class MarginWidthTest : public KTV::test::InspectionCheckTest
{
protected:
    void SetUp() override
    {
        InspectionCheckTest::SetUp();
        useCriteria({{"MarginDepthFacial", "Default", 0.5, 0.5, 1.0}});
    }
};

TEST_F(MarginWidthTest, RatioAlwaysAndTheTissueOptionDecidesTheRays)
{
    const struct
    {
        int option;
        bool withSulcus;
        std::vector<int> disabled;
        std::vector<int> unmeasurable;
    } cases[] = {
        {0, true, {8, 9, 10, 11, 12, 13}, {}},  // full anatomical: no rays
        {4, false, {8, 9, 10, 11, 12, 13}, {}}, // anatomical support tissue: no rays, no sulcus needed
        {1, false, {12}, {8, 11, 12}},          // contour soft tissue without sulcus
        {2, false, {}, {8, 11, 12}},            // support tissue without sulcus
    };
    for (const auto& c : cases)
    {
        CheckTree tree(8);
        tree.abutment->usePreference(tissueHandling(c.option));
        MeshSurfaceComp sulcus("Sulcus", brandel::CaseId(41), 8, flatGrid(-3.0, 6.0));
        tree.tool->inspectMarginWidth(tree.margin, tree.abutment, c.withSulcus ? &sulcus : nullptr, nullptr,
                                      nullptr);
        InspectionResult& result = tree.tool->getResult();
        const std::string row = std::to_string(c.option);
        EXPECT_NEAR(result.getValue(40), 8.0 / 7.0, 1e-12) << row;
        double ideal, min, max;
        result.getLimits(40, ideal, min, max);
        EXPECT_EQ(ideal, -9999.0);
        EXPECT_EQ(min, 0.45);
        EXPECT_EQ(max, 2.5);
        for (int id : c.disabled)
            EXPECT_FALSE(result.isEnabled(id)) << row << " item " << id;
        for (int id : c.unmeasurable)
            EXPECT_EQ(result.getItem(id).status, InspectionStatus::Unmeasurable) << row << " item " << id;
        if (c.unmeasurable.empty())
        {
            for (int id : {8, 11, 12})
                EXPECT_EQ(result.getValue(id), -9999.0) << row << ": no rays were cast";
        }
    }
}

TEST_F(MarginWidthTest, RaysWithoutTissuePressureLimitsEndTheCheckWithItsText)
{
    for (int option : {1, 2, 3})
    {
        CheckTree tree(8);
        tree.abutment->usePreference(tissueHandling(option));
        double b = 0, g = 0, i = 0;
        bool automated = false;
        if (tree.abutment->computeTissuePressureLimits(&b, &g, &i, &automated))
            continue; // the limits are determined: the rays run
        MeshSurfaceComp sulcus("Sulcus", brandel::CaseId(41), 8, flatGrid(-3.0, 6.0));
        try
        {
            tree.tool->inspectMarginWidth(tree.margin, tree.abutment, &sulcus, nullptr, nullptr);
            ADD_FAILURE() << "no failure for option " << option;
        }
        catch (const InspectionCheckFailure& failure)
        {
            EXPECT_STREQ(failure.what(), "undefined blanching and/or gap limits");
        }
        // What was written before the refusal stays.
        EXPECT_NEAR(tree.tool->getResult().getValue(40), 8.0 / 7.0, 1e-12);
    }
}

} // namespace
