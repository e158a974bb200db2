/*
 * Checks the base handles in both directions: from stored parameters to marker positions and from
 * drags back to values, then the commands sent when a value is applied. The unit supplies a
 * parameter record that the tests edit directly, and the abutment logs incoming commands instead
 * of carrying them out. With the profile points at the origin, marker coordinates and drag
 * distances can be read off as plain numbers.
 */
#include "components/abutments/AbutmentComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "editor/3DWidgets/BaseHandleWidget.h"
#include "geometry/vocabulary/Point3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using KTV::Point3;

class EpsUnit : public KTV::ToothUnitComp
{
public:
    explicit EpsUnit(int tooth) : ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth) {}
    // Hands out the unit's own record, so a test's change shows in the next position or value the
    // widget computes.
    KTV::AbutmentParameters* getAbutmentParametersOfUnit() override { return &parameters; }
    KTV::AbutmentParameters parameters;
};

// Records the commands it is given; without a base-surface model the profile points are the origin.
class EpsAbutment : public KTV::AbutmentComp
{
public:
    explicit EpsAbutment(int tooth) : AbutmentComp("Abutment", brandel::CaseId(7), tooth, false) {}
    int getId() const override { return 100 + getToothNumber(); }
    void setParameter(KTV::UpdateExpressionCmd& command) override
    {
        // Order and duplicates are kept, since the tests compare the whole sequence; no parameter
        // changes as a result.
        received.emplace_back(command.getExpression(), command.getValue());
    }
    std::vector<std::pair<std::string, double>> received;
};

class EpsProbe : public brandel::BaseHandleWidget
{
public:
    EpsProbe(brandel::Component* component, const std::string& name) : BaseHandleWidget(component, name)
    {
        m_applyComponentTransform = 0;
    }
    void select(int id) { m_currentHandleId = id; }
    Point3 at(int id)
    {
        select(id);
        return getHandlePoint();
    }
    std::vector<double> valuesAt(int id, const Point3& d)
    {
        const double p[3] = {d.x, d.y, d.z};
        std::vector<int> ids;
        std::vector<double> values;
        // Axis 0 and direction 1 are passed for every id, so the results here depend on the id and
        // the point alone.
        computeValues(p, 0, 1, id, ids, values);
        return values;
    }
};

struct EpsScene
{
    explicit EpsScene(int tooth) : unit(std::make_unique<EpsUnit>(tooth)), abutment(new EpsAbutment(tooth))
    {
        unit->addChild(abutment);
    }
    std::unique_ptr<EpsUnit> unit;
    EpsAbutment* abutment;
};

// The marker distance is 0.5 + 0.4 * radius, with the radius held within 0 to 5: 2.5 gives 1.5,
// and 7 counts as 5 and gives 2.5. A drag inverts this, so a distance of 1.5 gives (1.5 - 0.5) /
// 0.4 = 2.5.
TEST(BaseHandleValues, RadiusMarkersMapZeroToFiveOntoHalfToTwoAndAHalf)
{
    EpsScene s(3);
    EpsProbe w(s.abutment, "Base.EPSRadiusFacial#3");
    s.unit->parameters.setEpsFacialRadius(0.0);
    EXPECT_NEAR(w.at(8).z, -0.5, 1e-12);
    s.unit->parameters.setEpsRightRadius(7.0);
    EXPECT_NEAR(w.at(11).x, 2.5, 1e-12);
    s.unit->parameters.setEpsLingualRadius(2.5);
    EXPECT_NEAR(w.at(9).z, 1.5, 1e-12);
    // The radius from the distance to the profile point.
    const std::pair<double, double> cases[] = {{0.3, 0.0}, {1.5, 2.5}, {2.5, 5.0}, {4.0, 5.0}};
    for (const auto& [distance, radius] : cases)
        EXPECT_NEAR(w.valuesAt(10, Point3(-distance, 0.0, 0.0)).at(0), radius, 1e-12) << distance;
    // Heights and widths move with the drag, unlimited.
    s.unit->parameters.setEpsFacialHeight(1.0);
    EXPECT_NEAR(w.valuesAt(0, Point3(0.0, 0.3, 0.0)).at(0), 0.7, 1e-12);
    s.unit->parameters.setEpsLingualWidth(2.0);
    EXPECT_NEAR(w.valuesAt(5, Point3(0.0, 0.0, 0.4)).at(0), 2.4, 1e-12);
    EXPECT_TRUE(w.valuesAt(12, Point3(1.0, 1.0, 1.0)).empty());
}

TEST(BaseHandleValues, SideFlagsFollowTheQuadrant)
{
    using Sent = std::vector<std::pair<std::string, double>>;
    // These five commands come first on each apply: all side flags are cleared before one is set,
    // so at most one side stays on.
    const Sent flags = {{"eps_style", 3.0},
                        {"eps_facial_3d", 0.0},
                        {"eps_lingual_3d", 0.0},
                        {"eps_mesial_3d", 0.0},
                        {"eps_distal_3d", 0.0}};
    // The same left handle is mesial on tooth 3 but distal on tooth 30.
    for (const auto& [tooth, flag] : {std::pair<int, const char*>{3, "eps_mesial_3d"}, {30, "eps_distal_3d"}})
    {
        EpsScene s(tooth);
        EpsProbe w(s.abutment, "Base.EPSLeft");
        w.select(6);
        w.applyValue(2.75);
        Sent expected = flags;
        expected.emplace_back(flag, 1.0);
        expected.emplace_back("eps_start_dia", 2.75);
        EXPECT_EQ(s.abutment->received, expected) << tooth;
    }
    EpsScene s(14);
    EpsProbe w(s.abutment, "Base.EPSRadiusFacial");
    w.select(8);
    w.applyValue(1.5);
    // Five leading commands, one side flag and the value make seven; the assert also protects the
    // indexing below.
    ASSERT_EQ(s.abutment->received.size(), 7u);
    EXPECT_EQ(s.abutment->received[5], (std::pair<std::string, double>("eps_facial_3d", 1.0)));
    EXPECT_EQ(s.abutment->received[6], (std::pair<std::string, double>("eps_fillet_radius", 1.5)));
    // Another id sends only the style and the cleared flags.
    s.abutment->received.clear();
    w.select(20);
    w.applyValue(1.0);
    EXPECT_EQ(s.abutment->received, flags);
}

} // namespace
