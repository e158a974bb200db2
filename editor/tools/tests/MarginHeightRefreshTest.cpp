// The margin-height constructions on a real unit (margin component, abutment): the depth spline,
// the heights above the interface, the interface markers and the vertical marks, the highlighted
// marker by quadrant and the stored-copy guard.
#include "editor/tools/MarginHeightComponent.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/SphereComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/TransformParameters.h"
#include "design/models/Margin.h"
#include "geometry/transforms/XForm.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <vtkPolyData.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

// An abutment with a chosen design preference and interface diameter.
class PreferenceAbutment : public KTV::TitaniumAbutmentComp
{
public:
    explicit PreferenceAbutment(int tooth)
        : TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(44), tooth, false)
    {
        m_interface.interfaceDia = 4.0;
        // The design preference itself, not a design note's.
        m_notesPreference.setNotesAccepted(false);
    }
    KTV::Preference& preference() { return m_preference; }
};

// Reads the lists the refresh fills.
class HeightProbe : public brandel::MarginHeightComponent
{
public:
    using MarginHeightComponent::MarginHeightComponent;
    std::vector<KTV::Point3> lines() { return guideLines(); }
    std::vector<KTV::Point3> polyline() { return marginPolyline(); }
    std::vector<KTV::Point3> markers() { return markerPoints(); }
};

struct HeightUnit
{
    explicit HeightUnit(int tooth) : unit("ToothUnit", brandel::CaseId(44), tooth)
    {
        unit.addChild(KTV::createMarginComp(brandel::CaseId(44), tooth));
        abutment = new PreferenceAbutment(tooth);
        unit.addChild(abutment);
        height = new HeightProbe("MarginHeight", brandel::CaseId(44), tooth, abutment, abutment, false);
        KTV::Preference& p = abutment->preference();
        p.setLingualDepth(0.5);
        p.setFacialDepth(1.0);
        p.setMesialDepth(0.2);
        p.setDistalDepth(0.3);
        p.setHeightFromImplantLingual(1.0);
        p.setHeightFromImplantFacial(2.0);
        p.setHeightFromImplantMesial(3.0);
        p.setHeightFromImplantDistal(4.0);
    }
    // Option o, then a refresh after a change of the transform record (so the copies differ).
    void refreshWith(int option, double hexRotation = 0.0)
    {
        abutment->preference().setMarginHeightOption(option);
        abutment->getTransformParameters()->setHexRotation(hexRotation);
        height->refresh();
    }
    std::vector<KTV::Point3> keys()
    {
        KTV::Margin* margin = abutment->getMarginModel();
        return {margin->getLingualPoint(), margin->getLeftPoint(), margin->getFacialPoint(),
                margin->getRightPoint()};
    }
    std::vector<KTV::Point3> sphereCentres()
    {
        std::vector<KTV::Point3> centres;
        for (brandel::Component* child : height->getChildren())
            if (auto* sphere = dynamic_cast<KTV::SphereComp*>(child))
                centres.push_back(sphere->getCentre());
        return centres;
    }
    KTV::ToothUnitComp unit;
    PreferenceAbutment* abutment = nullptr;
    HeightProbe* height = nullptr;
};

class MarginHeightRefresh : public ::testing::Test
{
protected:
    void SetUp() override { KTV::Session::reset(); }
    void TearDown() override { KTV::Session::reset(); }
};

double horizontal(const KTV::Point3& p)
{
    return std::hypot(p.x, p.z);
}

// Heights above the interface: each key point rises by its height, then the line runs in to the
// interface radius where the marker sits; teeth of the first and third quadrant highlight marker 1.
TEST_F(MarginHeightRefresh, HeightsAboveTheInterfaceEndOnTheInterfaceCircle)
{
    struct Case
    {
        int tooth;
        double left, right; // heights of the left and right key points
        int highlighted;
    };
    // Mesial 3, distal 4: left is mesial for teeth 1-8 and 17-24.
    const Case cases[] = {{8, 3.0, 4.0, 1}, {12, 4.0, 3.0, 3}, {20, 3.0, 4.0, 1}, {28, 4.0, 3.0, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tooth);
        HeightUnit u(c.tooth);
        u.refreshWith(2);
        const std::vector<KTV::Point3> keys = u.keys();
        const double heights[4] = {1.0, c.left, 2.0, c.right};
        const std::vector<KTV::Point3> lines = u.height->lines();
        ASSERT_EQ(lines.size(), 16u);
        const std::vector<KTV::Point3> markers = u.height->markers();
        for (std::size_t k = 0; k < 4; ++k)
        {
            SCOPED_TRACE(k);
            EXPECT_NEAR(lines[4 * k].distance(keys[k]), 0.0, 1e-6);
            const KTV::Point3 raised(keys[k].x, keys[k].y + heights[k], keys[k].z);
            EXPECT_NEAR(lines[4 * k + 1].distance(raised), 0.0, 1e-6);
            EXPECT_EQ(lines[4 * k + 2], lines[4 * k + 1]);
            const KTV::Point3& f = lines[4 * k + 3];
            EXPECT_NEAR(horizontal(f), 2.0, 1e-6);
            EXPECT_NEAR(f.y, raised.y, 1e-6);
            // In towards the axis from the key point's side.
            EXPECT_NEAR((f.x * keys[k].x + f.z * keys[k].z) / (horizontal(f) * horizontal(keys[k])), 1.0,
                        1e-6);
            EXPECT_EQ(markers[k], f);
        }
        EXPECT_EQ(u.sphereCentres(), markers);
        EXPECT_TRUE(u.height->areMarkersVisible());
        EXPECT_EQ(u.height->getHighlightedMarker(), c.highlighted);
        // Output: no polyline yet, the eight guide segments.
        EXPECT_EQ(u.height->getOutput()->GetNumberOfLines(), 8);
    }
}

TEST_F(MarginHeightRefresh, InterfaceMarkersAndVerticalMarks)
{
    HeightUnit u(9);
    u.refreshWith(4);
    const std::vector<KTV::Point3> keys = u.keys();
    std::vector<KTV::Point3> lines = u.height->lines();
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(lines[2 * k].distance(KTV::Point3(keys[k].x, keys[k].y - 1.0, keys[k].z)), 0.0, 1e-9);
        EXPECT_NEAR(lines[2 * k + 1].distance(KTV::Point3(keys[k].x, keys[k].y + 1.0, keys[k].z)), 0.0, 1e-9);
    }
    EXPECT_FALSE(u.height->areMarkersVisible());

    // The interface markers keep the earlier construction's lines.
    u.refreshWith(3, 10.0);
    EXPECT_EQ(u.height->lines(), lines);
    EXPECT_TRUE(u.height->areMarkersVisible());
    EXPECT_EQ(u.height->getHighlightedMarker(), 3);
    const std::vector<KTV::Point3> markers = u.height->markers();
    const std::vector<KTV::Point3> turned = u.keys();
    for (std::size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(horizontal(markers[k]), 2.0, 1e-9) << k;
        EXPECT_NEAR(markers[k].y, -0.2, 1e-12) << k;
    }
    // Lingual and facial markers face each other along the facial-to-lingual direction.
    const double fx = turned[0].x - turned[2].x;
    const double fz = turned[0].z - turned[2].z;
    EXPECT_NEAR((markers[0].x * fx + markers[0].z * fz) / std::hypot(fx, fz), 2.0, 1e-9);
    EXPECT_NEAR(markers[2].x, -markers[0].x, 1e-12);
    EXPECT_EQ(u.sphereCentres(), markers);
}

// The depth spline: four guide lines at the depth below their key points, and the margin lowered by
// the depths as a closed polyline of 100 points.
TEST_F(MarginHeightRefresh, DepthSplineLowersTheMarginAndLaysHorizontalGuideLines)
{
    for (int option : {0, 1})
    {
        SCOPED_TRACE(option);
        HeightUnit u(8);
        u.refreshWith(option);
        const std::vector<KTV::Point3> keys = u.keys();
        const std::vector<KTV::Point3> lines = u.height->lines();
        ASSERT_EQ(lines.size(), 8u);
        // Lingual 0.5, left mesial 0.2, facial 1.0, right distal 0.3 below the key points.
        const double depths[4] = {0.5, 0.2, 1.0, 0.3};
        const double lengths[4] = {14.0, 3.5, 14.0, 3.5};
        for (std::size_t k = 0; k < 4; ++k)
        {
            SCOPED_TRACE(k);
            EXPECT_NEAR(lines[2 * k].y, lines[2 * k + 1].y, 1e-9);
            EXPECT_NEAR(lines[2 * k].z, lines[2 * k + 1].z, 1e-9);
            EXPECT_NEAR(lines[2 * k].distance(lines[2 * k + 1]), lengths[k], 1e-9);
            EXPECT_NEAR(lines[2 * k].y, keys[k].y - depths[k], 0.05);
        }
        EXPECT_LT(lines[3].x, lines[2].x) << "the left line runs towards -x";
        EXPECT_GT(lines[7].x, lines[6].x) << "the right line runs towards +x";
        const std::vector<KTV::Point3> polyline = u.height->polyline();
        ASSERT_EQ(polyline.size(), 101u);
        EXPECT_EQ(polyline.front(), polyline.back());
        // The facial key point is 1.0 above the polyline's nearest point.
        double nearest = 1e9;
        const KTV::Point3 lowered(keys[2].x, keys[2].y - 1.0, keys[2].z);
        for (const KTV::Point3& p : polyline)
            nearest = std::min(nearest, p.distance(lowered));
        EXPECT_LT(nearest, 0.2);
        EXPECT_FALSE(u.height->areMarkersVisible());
        EXPECT_EQ(u.height->getOutput()->GetNumberOfLines(), 1 + 4);
        EXPECT_EQ(u.height->getOutput()->GetNumberOfPoints(), 100 + 8);
    }
}

// Nothing is recomputed while the margin and transform records are those of the last construction.
TEST_F(MarginHeightRefresh, UnchangedRecordsKeepTheLastConstruction)
{
    HeightUnit u(8);
    u.refreshWith(4);
    const std::vector<KTV::Point3> vertical = u.height->lines();
    u.abutment->preference().setMarginHeightOption(2);
    u.height->refresh();
    EXPECT_EQ(u.height->lines(), vertical);
    EXPECT_FALSE(u.height->areMarkersVisible());
    u.abutment->getTransformParameters()->setHexRotation(5.0);
    u.height->refresh();
    EXPECT_EQ(u.height->lines().size(), 16u);
    // Another option value leaves everything as it is.
    u.abutment->preference().setMarginHeightOption(7);
    u.abutment->getTransformParameters()->setHexRotation(0.0);
    u.height->refresh();
    EXPECT_EQ(u.height->lines().size(), 16u);
}

// The screw-retained crown's variant takes the crown's own margin model, placed by its frame. The
// crown's records are still their defaults: the first refresh builds all the same.
TEST_F(MarginHeightRefresh, CrownVariantMarksTheCrownMarginInItsFrame)
{
    KTV::ToothUnitComp unit("ToothUnit", brandel::CaseId(44), 8);
    auto* abutment = new PreferenceAbutment(8);
    unit.addChild(abutment);
    auto* crown = new KTV::SRCrownComp("SRCrown", brandel::CaseId(44), 8);
    unit.addChild(crown);
    KTV::TransformParameters marginPlacement;
    marginPlacement.setHexRotation(30.0);
    KTV::Margin margin(100);
    margin.setTransformParameters(&marginPlacement);
    crown->setMargin(&margin);
    HeightProbe height("MarginHeight", brandel::CaseId(44), 8, abutment, crown, true);
    abutment->preference().setMarginHeightOption(4);
    height.refresh();
    const KTV::XForm frame = margin.getTransform();
    const KTV::Point3 keys[4] = {margin.getLingualPoint(), margin.getLeftPoint(), margin.getFacialPoint(),
                                 margin.getRightPoint()};
    const std::vector<KTV::Point3> lines = height.lines();
    ASSERT_EQ(lines.size(), 8u);
    bool turned = false;
    for (std::size_t k = 0; k < 4; ++k)
    {
        const KTV::Point3 p = frame.transformPoint(keys[k]);
        EXPECT_NEAR(lines[2 * k].distance(KTV::Point3(p.x, p.y - 1.0, p.z)), 0.0, 1e-9) << k;
        EXPECT_NEAR(lines[2 * k + 1].distance(KTV::Point3(p.x, p.y + 1.0, p.z)), 0.0, 1e-9) << k;
        turned = turned || p.distance(keys[k]) > 0.1;
    }
    EXPECT_TRUE(turned) << "the margin frame turns the key points";
    crown->setMargin(nullptr);
}

} // namespace
