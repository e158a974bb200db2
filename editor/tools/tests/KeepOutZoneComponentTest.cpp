// The keep-out zone above an implant interface: when it is found, where it is drawn and that it is
// built once; the crown marker anchors.
#include "editor/tools/KeepOutZoneComponent.h"
#include "editor/tools/CrownGhostMorphPointComponent.h"
#include "editor/tools/CrownWarpRangeComponent.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/TransformParameters.h"

#include <gtest/gtest.h>

#include <vtkPolyData.h>

#include <memory>

namespace
{

// Places a keep-out zone component in a small tooth tree, loads it and checks the bounds of what
// it draws. The abutment's interface record supplies the diameters and heights, and this subclass
// makes that record public so that tests can write to it. The zone is built on its first load and
// then kept, so the record has to be filled in before the zone is created through KeepOutTree. The
// last test covers a unit with no abutment, together with two marker components that need no load.
class KeepOutAbutment : public KTV::TitaniumAbutmentComp
{
public:
    explicit KeepOutAbutment(int tooth)
        : TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(3), tooth, false)
    {
    }
    using AbutmentComp::m_interface;
};

// Only the diameters are set here. Each test sets the keep-out heights itself, and must do so
// before calling zoneUnder.
struct KeepOutTree
{
    KeepOutTree()
    {
        unit = std::make_unique<KTV::ToothUnitComp>("ToothUnit", brandel::CaseId(3), 9);
        abutment = new KeepOutAbutment(9);
        unit->addChild(abutment);
        abutment->m_interface.interfaceDia = 4.0;
        abutment->m_interface.koDia = 3.0;
        abutment->m_interface.koDia2nd = 2.0;
    }
    // The zone is attached to its parent first and loaded second, so the load runs with the zone
    // already in the tree. Calling this twice on one tree gives two separate zones that read the
    // same interface record.
    brandel::KeepOutZoneComponent* zoneUnder(brandel::Component* parent)
    {
        auto* zone = new brandel::KeepOutZoneComponent("KeepOutZone", brandel::CaseId(3), 9, parent);
        if (auto* zpr = dynamic_cast<brandel::ZPRComponent*>(parent))
            zpr->addChild(zone);
        KTV::SelectRecCmd select;
        zone->dbselect(select);
        return zone;
    }
    std::unique_ptr<KTV::ToothUnitComp> unit;
    // A bare pointer into the tree under unit, to be used only while the KeepOutTree lives.
    KeepOutAbutment* abutment = nullptr;
};

TEST(KeepOutZone, EitherKeepOutHeightAboveOneMillionthMakesAZone)
{
    struct Case
    {
        double height;
        double height2nd;
        bool zone;
        double top; // the zone's extent along -y
    };
    // The limit is strict: heights of exactly 1e-6 make no zone. One height above it is enough,
    // whichever it is. With both set the larger one decides the extent, so 1.0 and 2.5 reach 2.5
    // and not 3.5.
    const Case cases[] = {{0.0, 0.0, false, 0.0}, {1e-6, 1e-6, false, 0.0}, {0.0, 0.5, true, 0.5},
                          {1.0, 0.0, true, 1.0},  {1.0, 2.5, true, 2.5},    {1e-6, 0.5, true, 0.5}};
    for (const Case& c : cases)
    {
        // A new tree for each row is needed because a zone that has been built ignores later
        // heights.
        KeepOutTree tree;
        tree.abutment->m_interface.koHeight = c.height;
        tree.abutment->m_interface.koHeight2nd = c.height2nd;
        brandel::KeepOutZoneComponent* zone = tree.zoneUnder(tree.unit.get());
        EXPECT_EQ(zone->getId(), -1);
        vtkSmartPointer<vtkPolyData> output = zone->getOutput();
        EXPECT_EQ(output != nullptr, c.zone) << c.height << " " << c.height2nd;
        // Without a zone the output is null, not an empty mesh, so the bounds can't be read.
        if (!output)
            continue;
        ASSERT_GT(output->GetNumberOfPolys(), 0);
        double b[6];
        output->GetBounds(b);
        // The frame's z axis is the unit's -y: the zone reaches down from the interface plane.
        EXPECT_NEAR(b[3], 0.0, 1e-6);
        // VTK orders bounds as xmin, xmax, ymin, ymax, zmin, zmax, so b[2] is the lowest y.
        // Heights 1.0 and 2.5 give -2.5.
        EXPECT_NEAR(b[2], -c.top, 1e-6) << c.height << " " << c.height2nd;
    }
}

TEST(KeepOutZone, AbutmentParentMovesTheZoneByTheInversePoiFrameAndItIsBuiltOnce)
{
    KeepOutTree tree;
    tree.abutment->m_interface.koHeight = 1.0;
    tree.abutment->m_interface.koHeight2nd = 2.0;
    tree.abutment->getTransformParameters()->setCenterMd(1.5);
    // Both zones come from the same record and differ only in their parent, so any difference in
    // their bounds comes from the frame.
    brandel::KeepOutZoneComponent* inUnit = tree.zoneUnder(tree.unit.get());
    brandel::KeepOutZoneComponent* onAbutment = tree.zoneUnder(tree.abutment);
    double unitBounds[6];
    double abutmentBounds[6];
    inUnit->getOutput()->GetBounds(unitBounds);
    onAbutment->getOutput()->GetBounds(abutmentBounds);
    // The POI frame translates by (b, 0, a) = (1.5, 0, 0); its inverse moves the zone back by 1.5 in x.
    // (The ring samples sit a little differently under the frame's hex turn.)
    EXPECT_NEAR(abutmentBounds[0], unitBounds[0] - 1.5, 5e-3);
    EXPECT_NEAR(abutmentBounds[1], unitBounds[1] - 1.5, 5e-3);
    // The shift runs along x alone, so the lower y bound stays the same for both.
    EXPECT_NEAR(abutmentBounds[2], unitBounds[2], 1e-5);

    // Built once: a later interface change does not reach the drawn zone.
    vtkPolyData* first = inUnit->getOutput();
    const vtkIdType polys = first->GetNumberOfPolys();
    // A rebuild would show in the bounds: the second height of 6.0 would take the lowest y from -2
    // to -6.
    tree.abutment->m_interface.koHeight2nd = 6.0;
    tree.abutment->m_interface.koDia = 1.0;
    KTV::SelectRecCmd select;
    inUnit->dbselect(select);
    // The same object must come back, not an equal copy. The cell count and lowest y then show
    // that its contents were not refilled in place either.
    EXPECT_EQ(inUnit->getOutput().Get(), first);
    EXPECT_EQ(inUnit->getOutput()->GetNumberOfPolys(), polys);
    double again[6];
    inUnit->getOutput()->GetBounds(again);
    EXPECT_DOUBLE_EQ(again[2], unitBounds[2]);
}

TEST(KeepOutZone, WithoutAbutmentNothingIsFoundAndMarkersAreTheirTooth)
{
    KTV::ToothUnitComp unit("ToothUnit", brandel::CaseId(3), 14);
    auto* zone = new brandel::KeepOutZoneComponent("KeepOutZone", brandel::CaseId(3), 14, &unit);
    unit.addChild(zone);
    KTV::SelectRecCmd select;
    zone->dbselect(select);
    // A missing abutment is no error: the load completes and the output stays null.
    EXPECT_EQ(zone->getOutput(), nullptr);

    brandel::CrownWarpRangeComponent range("CrownWarpRange", brandel::CaseId(3), 14, nullptr);
    brandel::CrownGhostMorphPointComponent ghost("CrownGhostMorphPoint", brandel::CaseId(3), 14, nullptr);
    // Unlike the zone, whose id is -1, the markers report their tooth number. Their outputs also
    // exist from the start as empty data, with no parent and no dbselect.
    EXPECT_EQ(range.getId(), 14);
    EXPECT_EQ(ghost.getId(), 14);
    ASSERT_TRUE(range.getOutput());
    EXPECT_EQ(range.getOutput()->GetNumberOfPoints(), 0);
    ASSERT_TRUE(ghost.getOutput());
    EXPECT_EQ(ghost.getOutput()->GetNumberOfPoints(), 0);
}

} // namespace
