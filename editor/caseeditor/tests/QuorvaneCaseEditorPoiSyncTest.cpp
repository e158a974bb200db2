// "AbutmentSyncCoreWithPoi": the abutment angles that make each core follow its path of insertion,
// handed to the tooth keys of the two abutment angles.
#include "editor/caseeditor/tests/QuorvaneCaseEditorRoutingTest.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/TransformParameters.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <cmath>
#include <vector>

namespace
{

using namespace KTV;

// The angle keys' writes, in order, as the product editor receives them.
struct AngleWrite
{
    int tooth;
    std::string key;
    double value;
};
// Shared by the editor, which appends, and the tests, which read it. It outlives a single test, so
// SetUp and the tests empty it before counting.
std::vector<AngleWrite> g_angleWrites;

class AngleWritesEditor : public test::ProductCaseEditor
{
public:
    using ProductCaseEditor::ProductCaseEditor;

    // Notes writes to the two abutment angle keys and then passes each call on to the product
    // editor, so the case still changes as it would without the recorder. An angle value that does
    // not hold exactly a double throws here, before it is passed on.
    void setComponentProperty(const std::string& component, int tooth, const std::string& key,
                              boost::any value) override
    {
        if (key == "Abutment.FLAngle" || key == "Abutment.LRAngle")
            g_angleWrites.push_back({tooth, key, boost::any_cast<double>(value)});
        ProductCaseEditor::setComponentProperty(component, tooth, key, value);
    }
};

class QuorvaneCaseEditorPoiSync : public test::ProductCaseTest
{
protected:
    // Replaces the editor made by the base fixture with the recording one before the case is
    // opened. Each tooth that has a unit then starts from the same path, (0, 1, 0).
    void SetUp() override
    {
        ProductCaseTest::SetUp();
        // Dropped first, because the assignment below would otherwise build the new editor while
        // the old one is still alive.
        editor.reset();
        editor = std::make_unique<AngleWritesEditor>("");
        g_angleWrites.clear();
        open();
        for (int tooth : {kTooth, kSecondQuadrant})
            if (unit(tooth))
                setPath(tooth, Vector3(0.0, 1.0, 0.0));
    }
    // The path along the abutment's own axis: its angles read 90 and 90.
    void setPathAlongAbutment(int tooth)
    {
        // The axis is the image of (0, 1, 0) minus the image of the origin, which cancels the
        // frame's translation. The frame is read now, so a test sets the abutment angles before
        // calling this.
        const XForm frame = unit(tooth)->getAbutment()->getModelFrame();
        const Point3 origin = frame.transformPoint(Point3(0.0, 0.0, 0.0));
        const Point3 tip = frame.transformPoint(Point3(0.0, 1.0, 0.0));
        setPath(tooth, Vector3(tip.x - origin.x, tip.y - origin.y, tip.z - origin.z));
    }
    void setPath(int tooth, const Vector3& direction)
    {
        // The path belongs to the restoration, the unit's parent, so the unit must exist when this
        // is called.
        dynamic_cast<RestorationComp*>(unit(tooth)->getParent())->setPoi(direction, false);
    }
    ToothUnitComp* unit(int tooth)
    {
        return dynamic_cast<ToothUnitComp*>(editor->getCaseModel()->findComponent("ToothUnit", tooth));
    }
    // Takes degrees and writes straight to the transform record, past setComponentProperty, so
    // these calls leave no entry in g_angleWrites.
    void setAngles(int tooth, double fl, double md)
    {
        TransformParameters& transform = unit(tooth)->getAbutmentTransformParameters();
        transform.setAngleFl(fl);
        transform.setAngleMd(md);
    }

    static constexpr int kSecondQuadrant = 12;
    std::vector<int> implantTeeth() const override { return {kTooth, kSecondQuadrant}; }
};

} // namespace

// With the path at 90 and 90 the path adds nothing, so the writes show the stored angles alone.
// Stored 85 and 80 on the first-quadrant tooth give 85 and 180 - 80 = 100.
TEST_F(QuorvaneCaseEditorPoiSync, AVerticalPathKeepsTheAnglesInThePanelsSense)
{
    ASSERT_NE(unit(kTooth), nullptr);
    ASSERT_NE(unit(kSecondQuadrant), nullptr);
    struct Row
    {
        int tooth;
        double angleFl, angleMd;
        double fl, md;
    };
    // First quadrant: the stored mesial-distal angle is mirrored; second quadrant: taken as it is.
    for (const Row& row : {Row{kTooth, 90.0, 90.0, 90.0, 90.0}, Row{kSecondQuadrant, 90.0, 80.0, 90.0, 80.0},
                           Row{kTooth, 85.0, 80.0, 85.0, 100.0}})
    {
        g_angleWrites.clear();
        setAngles(row.tooth, row.angleFl, row.angleMd);
        setPathAlongAbutment(row.tooth);
        double poiFl = 0.0, poiMd = 0.0;
        unit(row.tooth)->getAbutment()->getPoiAngles(poiFl, poiMd);
        ASSERT_NEAR(poiFl, M_PI / 2, 1e-9) << "the path stands along the abutment";
        ASSERT_NEAR(poiMd, M_PI / 2, 1e-9);
        write("AbutmentSyncCoreWithPoi", std::vector<int>{row.tooth});
        // Fatal on a mismatch, because the lines below index both entries. The facial-lingual key
        // comes first, then the left-right key.
        ASSERT_EQ(g_angleWrites.size(), 2u) << row.tooth;
        EXPECT_EQ(g_angleWrites[0].key, "Abutment.FLAngle");
        EXPECT_NEAR(g_angleWrites[0].value, row.fl, 1e-9) << row.tooth;
        EXPECT_EQ(g_angleWrites[1].key, "Abutment.LRAngle");
        EXPECT_NEAR(g_angleWrites[1].value, row.md, 1e-9) << row.tooth;
    }
}

TEST_F(QuorvaneCaseEditorPoiSync, TeethAreSyncedInTheGivenOrderAndToothWithoutUnitIsSkipped)
{
    setAngles(kTooth, 90.0, 70.0);
    setAngles(kSecondQuadrant, 95.0, 75.0);
    setPathAlongAbutment(kTooth);
    setPathAlongAbutment(kSecondQuadrant);
    // The list runs against tooth order on purpose: entries 0 and 1 belong to the second quadrant,
    // 2 and 3 to kTooth. Tooth 3 has no unit and adds nothing, and the last value is 180 - 70 =
    // 110.
    write("AbutmentSyncCoreWithPoi", std::vector<int>{kSecondQuadrant, 3, kTooth});
    ASSERT_EQ(g_angleWrites.size(), 4u) << "a tooth without unit is skipped";
    EXPECT_EQ(g_angleWrites[0].tooth, kSecondQuadrant);
    EXPECT_NEAR(g_angleWrites[0].value, 95.0, 1e-9);
    EXPECT_NEAR(g_angleWrites[1].value, 75.0, 1e-9);
    EXPECT_EQ(g_angleWrites[2].tooth, kTooth);
    EXPECT_NEAR(g_angleWrites[3].value, 110.0, 1e-9);
    // The handler expects a vector of teeth, so a bare int fails the cast instead of being taken
    // as a single tooth.
    EXPECT_THROW(write("AbutmentSyncCoreWithPoi", 8), boost::bad_any_cast);
}

TEST_F(QuorvaneCaseEditorPoiSync, ATiltedPathTurnsTheAnglesByItsOwnAngles)
{
    struct Row
    {
        int tooth;
        Vector3 path;
    };
    for (const Row& row :
         {Row{kTooth, Vector3(0.2, 0.9, 0.1)}, Row{kSecondQuadrant, Vector3(-0.1, 0.95, 0.3)}})
    {
        setPath(row.tooth, row.path);
        setAngles(row.tooth, 92.0, 86.0);
        double poiFl = 0.0, poiMd = 0.0;
        unit(row.tooth)->getAbutment()->getPoiAngles(poiFl, poiMd);
        poiFl *= 180.0 / M_PI;
        poiMd *= 180.0 / M_PI;
        // Guards the test itself: with an upright path the expected values below would shrink to
        // those of the vertical case and prove nothing about the tilt.
        ASSERT_GT(std::fabs(poiFl - 90.0) + std::fabs(poiMd - 90.0), 1.0) << "the path is tilted";
        const bool firstQuadrant = row.tooth <= 8;
        // The mirror changes sides with the quadrant: first the stored angle is mirrored, then the
        // path's. With poiMd at 95 the first quadrant gives 94 + 95 - 90 = 99, the second 86 + 85
        // - 90 = 81.
        const double md = firstQuadrant ? (180.0 - 86.0) + poiMd - 90.0 : 86.0 + (180.0 - poiMd) - 90.0;
        g_angleWrites.clear();
        write("AbutmentSyncCoreWithPoi", std::vector<int>{row.tooth});
        ASSERT_EQ(g_angleWrites.size(), 2u);
        // The facial-lingual angle has no mirror in either quadrant: a path angle of 95 would give
        // 92 + 95 - 90 = 97.
        EXPECT_NEAR(g_angleWrites[0].value, 92.0 + poiFl - 90.0, 1e-9) << row.tooth;
        EXPECT_NEAR(g_angleWrites[1].value, md, 1e-9) << row.tooth;
    }
}
