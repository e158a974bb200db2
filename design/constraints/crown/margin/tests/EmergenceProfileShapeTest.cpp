/*
 * Checks the rule that widens the emergence start diameter when the implant interface or the
 * lead-in is wider. Each table row sets the three diameters, the change flags and the abutment's
 * validity, then compares the resulting diameter with the exact log lines. The rule acts only on a
 * valid abutment with a changed margin or base, and the lead-in counts only when the control part
 * is present.
 */
#include "design/constraints/crown/margin/EmergenceProfileShape.h"
#include "components/abutments/EpsUiComp.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "geometry/tests/LogCapture.h"
#include "services/names/ComponentNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

// The expected lines also decide whether another resolve is expected: an empty list means that the
// diameter stayed as it was.
struct StartRow
{
    const char* what;
    double start, interface, leadIn;
    bool withPanel; // the emergence-profile control part, lead-in conversion off
    bool valid;
    bool changed; // margin or emergence flagged as changed
    double result;
    std::vector<std::string> lines;
};

// The values are passed as text because the log prints them without trailing zeros, "3" and not
// "3.0".
std::string adjusted(const char* from, const char* to)
{
    return std::string(
               "PARAMETER IS ADJUSTED (EMERGENCE PROFILE SHAPE): name = Emerg Start Dia, old value=") +
           from + " new value=" + to;
}

TEST(EmergenceProfileShape, StartDiameterWidensToTheInterfaceAndTheLeadIn)
{
    // The interface is handled before the lead-in, and each step logs its own line. Starting at 3
    // with 4.1 and 4.75, the second line therefore gives 4.1 as its old value. Without the control
    // part the lead-in of 4.75 is ignored and the result stays 4.1.
    const std::vector<StartRow> rows = {
        {"both narrower: nothing", 5.0, 4.0, 4.5, true, true, true, 5.0, {}},
        {"interface wider", 3.0, 4.1, 3.5, true, true, true, 4.1, {adjusted("3", "4.1")}},
        {"interface, then lead-in wider",
         3.0,
         4.1,
         4.75,
         true,
         true,
         true,
         4.75,
         {adjusted("3", "4.1"), adjusted("4.1", "4.75")}},
        {"lead-in only", 4.2, 4.0, 4.5, true, true, true, 4.5, {adjusted("4.2", "4.5")}},
        {"no control part: the interface only",
         3.0,
         4.1,
         4.75,
         false,
         true,
         true,
         4.1,
         {adjusted("3", "4.1")}},
        {"abutment not valid", 3.0, 4.1, 4.75, true, false, true, 3.0, {}},
        {"nothing changed", 3.0, 4.1, 4.75, true, true, false, 3.0, {}},
    };
    for (const StartRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        AbutmentTooth tooth;
        if (row.withPanel)
            tooth.tree.abutment->addChild(new KTV::EpsUiComp(std::string(brandel::kEpsUI), tooth.tree.id, 8));
        // Confirms that the abutment finds the added part through its own lookup; otherwise the
        // lead-in rows would fail for a reason outside the rule.
        ASSERT_EQ(tooth.tree.abutment->getEpsUiComp() != nullptr, row.withPanel);
        tooth.tree.abutment->interface().interfaceDia = row.interface;
        tooth.tree.abutment->interface().leadinDia = row.leadIn;
        KTV::AbutmentParameters& record = tooth.record();
        record.setEmergStartDiameter(row.start);
        record.setBaseChanged(row.changed);
        // Margin and papilla flags are cleared so that row.changed, set on the record, is the one
        // change the rule can see.
        tooth.margin->getParams().setModified(false);
        tooth.margin->getParams().getLeftPapilla().setModified(false);
        tooth.margin->getParams().getRightPapilla().setModified(false);
        tooth.tree.abutment->setShiftActive(row.valid);
        tooth.tree.unit->setNeedsResolve(false);

        KTV::test::LogCapture log("morvane.zpr.constraints.emergenceprofileshape");
        KTV::EmergenceProfileShape rule;
        rule.init(tooth.tree.abutment, nullptr);
        rule.solve();
        EXPECT_EQ(record.getEmergStartDiameter(), row.result);
        EXPECT_EQ(log.messagesAt("INFO"), row.lines);
        EXPECT_EQ(tooth.tree.unit->needsResolve(), !row.lines.empty());
        if (!row.lines.empty())
        {
            EXPECT_TRUE(record.isBaseChanged());
            // The base surface has to show the widened diameter as well, not just the record.
            EXPECT_EQ(tooth.tree.abutment->getBaseSurface()->abutmentParameters.getEmergStartDiameter(),
                      row.result);
        }
    }
}

// The base flag is cleared and the margin flag set, so the widening from 3 to 4.1 shows that
// either flag is enough to start the check.
TEST(EmergenceProfileShape, MarginChangeAloneStartsTheCheck)
{
    AbutmentTooth tooth;
    tooth.tree.abutment->interface().interfaceDia = 4.1;
    tooth.record().setEmergStartDiameter(3.0);
    tooth.record().setBaseChanged(false);
    tooth.margin->getParams().setModified(true);
    KTV::EmergenceProfileShape rule;
    rule.init(tooth.tree.abutment, nullptr);
    rule.solve();
    EXPECT_EQ(tooth.record().getEmergStartDiameter(), 4.1);
    EXPECT_FALSE(rule.allowDuplicate());
    EXPECT_EQ(rule.name.rfind("EmergenceProfileShape", 0), 0u);
}

} // namespace
