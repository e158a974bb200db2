// The core's clearance from the counterbore on real cores built from the fixture margin: the
// counterbore cut's thin-wall clip takes away whatever lies nearer the axis than the counterbore
// and its wall down the whole core, so such a core is reported, not passed.
#include "data/material/DetermineMaterial.h"
#include "data/records/MarginParameters.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/PoiFrame.h"
#include "design/constraints/abutment/core/CounterboreCoreValidator.h"
#include "design/constraints/tests/AbutmentTooth.h"
#include "design/models/AbutmentCore.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vocabulary/PointVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using KTV::test::AbutmentTooth;

const std::vector<std::string> kTitanium = {"*Constants*Titanium.MinimumWallThickness: 0.2",
                                            "*Constants*Titanium.ToolRadius: 0.95",
                                            "*Constants*Titanium.ToolRadiusE: 0.95"};

// A titanium abutment of tooth 19 on the fixture margin, 6.5 x 5.5 mm unless given, with the given
// corner weights (0 draws the margin as straight lines between its four side points: its core's
// wall comes within about 1.55 mm of the axis, against 2.13 when rounded), counterbore 3.0 wide
// and 1.2 deep, wall 0.2.
struct CounterboreTooth
{
    CounterboreTooth(double cornerWeight, double widthFl = 6.5, double widthMd = 5.5) : tooth(19, kTitanium)
    {
        KTV::DetermineMaterial::storeAnswer(10003206, 19, KTV::DetermineMaterial::NonZirconia, true);
        KTV::MarginParameters margin = tooth.margin->getParams();
        margin.setContourFaceLeftWeight(cornerWeight);
        margin.setContourFaceRightWeight(cornerWeight);
        margin.setContourLingLeftWeight(cornerWeight);
        margin.setContourLingRightWeight(cornerWeight);
        margin.setWidthFl(widthFl);
        margin.setWidthMd(widthMd);
        tooth.margin->setMarginParameters(margin);
        tooth.link();
        tooth.setPoi(0.0, 1.0, 0.0);
        KTV::InterfaceParameters& bore = tooth.tree.abutment->interface();
        bore.cboreDia = 3.0;
        bore.cboreHeight = 1.2;
        bore.leadinHeight = 0.3;
        bore.leadinHeight2nd = 0.4;
    }
    ~CounterboreTooth() { KTV::DetermineMaterial::clearAnswers(); }

    // The nearest distance from the axis of the wall points the rule reads (the core's contour
    // points under the occlusal profile) above the counterbore floor.
    double nearestWallPoint()
    {
        KTV::AbutmentComp& abutment = *tooth.tree.abutment;
        abutment.getOcclusalProfile()->update();
        abutment.getCore()->update();
        const KTV::Transformer frame = KTV::detail::poiFrame(*tooth.margin->getTransformParameters());
        double nearest = 1e9;
        for (const std::vector<KTV::Point3>& polygon : abutment.getCore()->blendProfiles)
        {
            KTV::PointVector wall;
            abutment.getOcclusalProfile()->selectPointsAbove(KTV::PointVector(polygon), wall);
            for (const KTV::Point3& p : wall.getPoints())
            {
                const KTV::Point3 q = KTV::transformPoint(frame.m, p);
                if (q.y < -1.2)
                    nearest = std::min(nearest, std::hypot(q.x, q.z));
            }
        }
        return nearest;
    }

    AbutmentTooth tooth;
};

TEST(CounterboreCore, CoreNarrowerThanTheCounterboreAndItsWallIsReported)
{
    struct Row
    {
        const char* what;
        double cornerWeight;
        double widthFl;
        double widthMd;
        bool reported;
    };
    // The counterbore's radius and its wall, where the cut's clip takes the wall away.
    const double limit = 1.7;
    // The wider diamond's wall comes within about 1.727 mm: closer than the outline's tolerance
    // band (1.73) but outside the clip, which keeps it whole.
    for (const Row& row : {Row{"straight margin sides: a diamond core", 0.0, 6.5, 5.5, true},
                           Row{"rounded margin: a round core", 1.0, 6.5, 5.5, false},
                           Row{"a wider diamond just clear of the clip", 0.0, 7.0, 6.0, false}})
    {
        SCOPED_TRACE(row.what);
        CounterboreTooth bore(row.cornerWeight, row.widthFl, row.widthMd);
        // Measured another way: the wall itself is nearer than the limit, or clear of it.
        const double nearest = bore.nearestWallPoint();
        if (row.reported)
            EXPECT_LT(nearest, limit);
        else
            EXPECT_GT(nearest, limit);

        KTV::test::LogCapture log("morvane.zpr.constraints.counterborecorevalidator");
        KTV::CounterboreCoreValidator rule;
        rule.init(bore.tooth.tree.abutment, nullptr);
        rule.solve();
        EXPECT_TRUE(rule.penalties.empty());
        EXPECT_EQ(bore.tooth.tree.abutment->shiftValid(), !row.reported);
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        if (row.reported)
        {
            ASSERT_EQ(warnings.size(), 2u);
            EXPECT_EQ(warnings[0], "VIOLATION (Tooth 19): counterbore too close to core");
            EXPECT_EQ(warnings[1], "   ACTION (Tooth 19): adjust margin width");
        }
        else
            EXPECT_TRUE(warnings.empty());
    }
}

// The wall test is the validation's: an optimisation pass adds its outline terms (a term per
// polygon, the filler, 20 + 20 profile samples) and marks no core invalid.
TEST(CounterboreCore, OptimisationPassAddsTheOutlineTermsAndMarksNothing)
{
    for (double cornerWeight : {0.0, 1.0})
    {
        SCOPED_TRACE(cornerWeight);
        CounterboreTooth bore(cornerWeight);
        const KTV::OptWeightConfig weights("Abutment.Default", 30.0);
        KTV::CounterboreCoreValidator rule(1, &weights);
        rule.init(bore.tooth.tree.abutment, nullptr);
        rule.solve();
        EXPECT_TRUE(bore.tooth.tree.abutment->shiftValid());
        EXPECT_EQ(rule.penalties.size(), 40u + 1u + 40u);
    }
}

} // namespace
