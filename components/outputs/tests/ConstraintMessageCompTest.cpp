/*
 * Checks how ConstraintMessageComp turns reported texts into displayed ones under two values of
 * "ShowMessageList". Both tests share the process-wide settings and message catalogue, so each
 * holds a MessageListSetting for its whole body.
 */
#include "components/outputs/ConstraintMessageComp.h"

#include "editor/base/CaseId.h"
#include "editor/scene/case/ConstraintMessageCatalogue.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <string>

namespace KTV
{
namespace
{

// Puts "ShowMessageList" back after the test; the process catalogue is built first with "ShowAll".
class MessageListSetting
{
public:
    explicit MessageListSetting(const std::string& value)
    {
        // Must precede the override: the lookup builds the catalogue, which would otherwise be
        // built under the test's own value.
        brandel::cvmLookupToken("");
        Config::overrideItem("ConstraintMessage", "ShowMessageList", value);
    }
    // Writes the fixed "ShowAll" rather than a remembered earlier value.
    ~MessageListSetting() { Config::overrideItem("ConstraintMessage", "ShowMessageList", "ShowAll"); }
};

TEST(ConstraintMessageComp, CataloguedAndUnknownTextsShowAsReportedUnderShowAll)
{
    MessageListSetting setting("ShowAll");
    ConstraintMessageComp message("ConstraintMessage", brandel::CaseId(4711), 8, nullptr);
    EXPECT_EQ(message.getTypeId(), 9155);
    EXPECT_TRUE(message.isA(9155));
    EXPECT_EQ(message.getId(), 8);
    EXPECT_EQ(message.getText(), "");
    message.setMessage(Point3(1, 2, 3), "margin height too low");
    EXPECT_EQ(message.getText(), "margin height too low");
    const Point3 at = message.getPoint();
    EXPECT_DOUBLE_EQ(at.x, 1.0);
    EXPECT_DOUBLE_EQ(at.z, 3.0);
    message.setMessage(Point3(0, 0, 0), "a brand-new validator's message");
    EXPECT_EQ(message.getText(), "a brand-new validator's message");
    // An empty text has to replace the message before it, not leave it standing.
    message.setMessage(Point3(0, 0, 0), "");
    EXPECT_EQ(message.getText(), "");
}

TEST(ConstraintMessageComp, AListSuppressesTextsOutsideTheCatalogue)
{
    MessageListSetting setting("brandel_cvm_margin_height_too_low");
    ConstraintMessageComp message("ConstraintMessage", brandel::CaseId(4711), 8, nullptr);
    // Under a list, a text the catalogue does not know comes back empty, whereas the first test
    // shows the same text unchanged.
    EXPECT_EQ(message.toDisplayText("a brand-new validator's message"), "");
    EXPECT_EQ(message.toDisplayText(""), "");
    // The catalogue was built under "ShowAll": a catalogued text keeps showing.
    EXPECT_EQ(message.toDisplayText("screw head exposed"), "screw head exposed");
}

} // namespace
} // namespace KTV
