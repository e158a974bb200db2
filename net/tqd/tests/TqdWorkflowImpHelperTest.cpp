/*
 * Checks the translation between workcenter codes and a site's operation ids, in both directions,
 * and the lookups that let known codes through and replace others by a fixed value. The site comes
 * from QUORVANE_FACILITY and its ids from the settings. The helper is shared state, so a test that
 * moves on from a working site resets it before the next lookup; otherwise ids of the earlier site
 * could answer.
 */
#include "tqd/TqdWorkflowImpHelper.h"

#include "http/tests/HttpTestSupport.h"
#include "services/Config.h"

#include <gtest/gtest.h>

namespace KTV
{
namespace test
{
namespace
{

class TqdWorkflowImpHelperTest : public ::testing::Test
{
protected:
    // Runs before the settings member is destroyed, so the helper is cleared while its settings
    // still exist and nothing carries over to the next test.
    void TearDown() override { detail::resetTqdWorkflowImpHelper(); }
    ScopedSettings settings{""};
};

TEST_F(TqdWorkflowImpHelperTest, OperationIdsAndWorkcentersPerSite)
{
    struct Case
    {
        const char* facility;
        std::vector<int> ids; // workcenters 1 to 10
    };
    const std::vector<Case> cases = {
        {"US", {103, 102, 124, 125, 104, 130, 101, 131, 156, 161}},
        {"SE", {103, 102, 114, 112, 104, 118, 101, 119, 133, 149}},
        {"JP", {103, 102, 124, 125, 104, 131, 101, 132, 214, 238}},
        {"BE", {103, 102, 124, 125, 104, 118, 101, 119, 133, 169}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.facility);
        ScopedEnv facility("QUORVANE_FACILITY", c.facility);
        // Must follow the change of the variable, so that the lookups below use the table of this
        // site.
        detail::resetTqdWorkflowImpHelper();
        for (int code = 1; code <= 10; ++code)
        {
            EXPECT_EQ(TqdWorkflowImpHelper::GetManufacturingOperationId(code), c.ids[code - 1]) << code;
            // The first code with that id: JP's CoreFileCreate (131) is US's CoreFileUpload.
            EXPECT_LE(TqdWorkflowImpHelper::GetWorkcenter(c.ids[code - 1]), code);
        }
        // 104 is the fifth id at the four sites. An id that no workcenter has gives 0 and no
        // exception, unlike an unknown code in the other direction.
        EXPECT_EQ(TqdWorkflowImpHelper::GetWorkcenter(104), 5);
        EXPECT_EQ(TqdWorkflowImpHelper::GetWorkcenter(999), 0);
    }
    ScopedEnv facility("QUORVANE_FACILITY", "SE");
    detail::resetTqdWorkflowImpHelper();
    EXPECT_EQ(TqdWorkflowImpHelper::GetWorkcenter(118), 6);
    // 130 is the sixth id of US but absent from SE, so 0 shows that no US entry is left.
    EXPECT_EQ(TqdWorkflowImpHelper::GetWorkcenter(130), 0);
}

TEST_F(TqdWorkflowImpHelperTest, WorkcentersOutsideTheTableFail)
{
    ScopedEnv facility("QUORVANE_FACILITY", "US");
    const std::string prefix = "TqdWorkflowImpHelper::GetManufacturingOperationId: ";
    // Code 0 has a message of its own; codes beyond either end of 1 to 10 share the other one.
    EXPECT_EQ(messageOf([] { TqdWorkflowImpHelper::GetManufacturingOperationId(0); }),
              prefix + "invalid workcenter");
    EXPECT_EQ(messageOf([] { TqdWorkflowImpHelper::GetManufacturingOperationId(11); }),
              prefix + "unknown workCenter");
    EXPECT_EQ(messageOf([] { TqdWorkflowImpHelper::GetManufacturingOperationId(-1); }),
              prefix + "unknown workCenter");
}

TEST_F(TqdWorkflowImpHelperTest, SiteWithoutSettingsFailsUntilItHasThem)
{
    ScopedEnv facility("QUORVANE_FACILITY", "XX");
    EXPECT_THROW(TqdWorkflowImpHelper::GetManufacturingOperationId(1), ConfigItemNotFound);
    EXPECT_THROW(TqdWorkflowImpHelper::GetWorkcenter(103), ConfigItemNotFound);
    // There is deliberately no reset here: a failed lookup must not be remembered, so the next
    // call reads the settings of the new site and finds 103 at workcenter 1.
    setEnv("QUORVANE_FACILITY", "US");
    EXPECT_EQ(TqdWorkflowImpHelper::GetWorkcenter(103), 1);
}

TEST_F(TqdWorkflowImpHelperTest, KnownValues)
{
    ScopedEnv facility("QUORVANE_FACILITY", "US");
    // Known codes come back unchanged. Unknown statuses become -666, unknown item types 0. Item
    // types are no plain range: 5 and 12 lie between the known 4 and 14 and are still unknown.
    const std::vector<std::tuple<int (*)(const int&), int, int>> cases = {
        {&TqdWorkflowImpHelper::GetProductionStatus, -1, -1},
        {&TqdWorkflowImpHelper::GetProductionStatus, 1, 1},
        {&TqdWorkflowImpHelper::GetProductionStatus, 0, -666},
        {&TqdWorkflowImpHelper::GetOperationStatus, -9, -9},
        {&TqdWorkflowImpHelper::GetOperationStatus, 3, 3},
        {&TqdWorkflowImpHelper::GetOperationStatus, 4, -666},
        {&TqdWorkflowImpHelper::GetOrderItemType, 4, 4},
        {&TqdWorkflowImpHelper::GetOrderItemType, 14, 14},
        {&TqdWorkflowImpHelper::GetOrderItemType, 5, 0},
        {&TqdWorkflowImpHelper::GetOrderItemType, 12, 0},
    };
    for (const auto& [lookup, value, expected] : cases)
        EXPECT_EQ(lookup(value), expected) << value;
    // References match exactly: lower case or a trailing blank already gives 0.
    const std::vector<std::pair<std::string, int>> references = {
        {"CEMENT-RE", 1}, {"SCREW-RE", 2}, {"SCR_TI_BAS", 3}, {"CONUS_OVER", 4}, {"CONUS_BRDG", 5},
        {"HEAL-ABUT", 6}, {"screw-re", 0}, {"SCREW-RE ", 0},  {"", 0},
    };
    for (const auto& [reference, code] : references)
        EXPECT_EQ(TqdWorkflowImpHelper::GetRestorationType(reference), code) << reference;
}

} // namespace
} // namespace test
} // namespace KTV
