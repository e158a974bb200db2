// The path-of-insertion arrow of a tooth: its number and type, the cylinder turned onto the
// restoration's direction (and following a changed one), and the transformer its load reads.
#include "components/outputs/PoiToolComp.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "components/teeth/tests/ImplantCaseTest.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "editor/bus/TypeIds.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <vtkPolyData.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace
{

const brandel::CaseId kPoiCase(47);

// The extent of the output along each axis.
std::array<double, 3> poiExtent(vtkPolyData* data)
{
    double b[6];
    data->GetBounds(b);
    return {b[1] - b[0], b[3] - b[2], b[5] - b[4]};
}

// A restoration with one unit of tooth 12 (identity frames), its abutment and its arrow.
struct PoiTree
{
    PoiTree(bool visible = true)
    {
        restoration = std::make_unique<KTV::RestorationComp>("Restoration", kPoiCase, 0, 0);
        unit = new KTV::ToothUnitComp("ToothUnit", kPoiCase, 12);
        restoration->addChild(unit);
        abutment = new KTV::TitaniumAbutmentComp("TitaniumAbutment", kPoiCase, 12, false);
        unit->addChild(abutment);
        tool = new KTV::PoiToolComp("Poi", kPoiCase, 12, visible);
        unit->addChild(tool);
    }
    std::unique_ptr<KTV::RestorationComp> restoration;
    KTV::ToothUnitComp* unit = nullptr;
    KTV::TitaniumAbutmentComp* abutment = nullptr;
    KTV::PoiToolComp* tool = nullptr;
};

TEST(PoiToolComp, NumberTypeAndHiddenArrow)
{
    KTV::PoiToolComp tool("Poi", kPoiCase, 12, false);
    EXPECT_EQ(tool.getNumber(), 512);
    EXPECT_EQ(tool.getId(), 512);
    EXPECT_EQ(tool.getTypeId(), 9289);
    EXPECT_TRUE(tool.isA(KTV::TypeIds::PoiToolComp));
    EXPECT_FALSE(tool.isA(KTV::TypeIds::ZPRComponent));
    EXPECT_EQ(tool.getOutput()->GetNumberOfPoints(), 0);

    // Not visible: the direction is stored, still no geometry.
    PoiTree hidden(false);
    hidden.restoration->setPoi(KTV::Vector3(1.0, 0.0, 0.0), false);
    EXPECT_EQ(hidden.tool->getDirection(), KTV::Vector3(1.0, 0.0, 0.0));
    EXPECT_EQ(hidden.tool->getOutput()->GetNumberOfPoints(), 0);
}

TEST(PoiToolComp, ArrowTurnsFromTheAbutmentAxisOntoThePoi)
{
    struct Case
    {
        KTV::Vector3 poi;
        std::array<double, 3> extent;
    };
    const double s = std::sqrt(0.5);
    // Shaft 15 long, radius 0.75 (20 sides: the extents across are within the circle).
    const Case cases[] = {
        {KTV::Vector3(0.0, -1.0, 0.0), {1.5, 15.0, 1.5}}, // along the axis: left unrotated
        {KTV::Vector3(1.0, 0.0, 0.0), {15.0, 1.5, 1.5}},
        {KTV::Vector3(0.0, 0.0, 2.0), {1.5, 1.5, 15.0}},
        {KTV::Vector3(s, -s, 0.0), {15.0 * s + 1.5 * s, 15.0 * s + 1.5 * s, 1.5}},
    };
    for (const Case& c : cases)
    {
        PoiTree tree;
        tree.restoration->setPoi(c.poi, false);
        const std::array<double, 3> extent = poiExtent(tree.tool->getOutput());
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(extent[std::size_t(i)], c.extent[std::size_t(i)], 0.05)
                << c.poi.x << " " << c.poi.y << " " << c.poi.z << " axis " << i;
    }
}

TEST(PoiToolComp, SamePoiTwiceChangesNothingAndAChangedPoiIsFollowed)
{
    PoiTree tree;
    tree.restoration->setPoi(KTV::Vector3(1.0, 0.0, 0.0), false);
    EXPECT_NEAR(poiExtent(tree.tool->getOutput())[0], 15.0, 0.05);
    // A tilted abutment would turn the arrow differently, but the same POI is not applied again.
    tree.abutment->getTransformParameters()->setAngleFl(60.0);
    tree.tool->refresh();
    EXPECT_NEAR(poiExtent(tree.tool->getOutput())[0], 15.0, 0.05);
    // The restoration's new direction reaches the arrow under its unit.
    tree.abutment->getTransformParameters()->setAngleFl(90.0);
    tree.restoration->setPoi(KTV::Vector3(0.0, 0.0, 1.0), false);
    EXPECT_EQ(tree.tool->getDirection(), KTV::Vector3(0.0, 0.0, 1.0));
    EXPECT_NEAR(poiExtent(tree.tool->getOutput())[2], 15.0, 0.05);
}

TEST(PoiToolComp, WithoutRestorationAboveNothingTurns)
{
    KTV::ToothUnitComp unit("ToothUnit", kPoiCase, 12);
    auto* tool = new KTV::PoiToolComp("Poi", kPoiCase, 12, true);
    unit.addChild(tool);
    tool->refresh();
    EXPECT_EQ(tool->getDirection(), KTV::Vector3(0.0, 0.0, 0.0));
    EXPECT_NEAR(poiExtent(tool->getOutput())[1], 15.0, 1e-6);
}

using PoiToolLoad = KTV::test::ImplantCaseTest;

TEST_F(PoiToolLoad, LoadTakesTheTransformersTranslationOfItsTooth)
{
    KTV::XmlCaseToothIndexDAO(std::string("test.SE")).create(kPoiCase.id, 12);
    KTV::Transformer moved;
    for (int i = 0; i < 4; ++i)
        moved.m[5 * i] = 1.0;
    moved.m[1] = 0.5; // a rotation part the load ignores
    moved.m[3] = 4.0;
    moved.m[7] = -2.0;
    moved.m[11] = 1.5;
    std::unique_ptr<KTV::TransformerDAO> dao(KTV::TransformerDAOFactory::getDAO(""));
    ASSERT_TRUE(dao);
    ASSERT_GE(dao->create(kPoiCase.id, 12, moved), 0);

    PoiTree tree;
    KTV::SelectRecCmd select;
    tree.tool->dbselect(select);
    const KTV::XForm placed = tree.tool->getXForm();
    EXPECT_EQ(placed.getTranslation(), KTV::Vector3(4.0, -2.0, 1.5));
    KTV::Transformer record;
    placed.toTransformer(record);
    EXPECT_EQ(record.get(0, 1), 0.0);

    // Tooth 13 has no transformer: logged, the transform stays.
    KTV::test::geometry_support::LogCapture log("morvane.zpr.components.poitoolcomp");
    KTV::PoiToolComp other("Poi", kPoiCase, 13, true);
    other.dbselect(select);
    EXPECT_EQ(other.getXForm().getTranslation(), KTV::Vector3(0.0, 0.0, 0.0));
    const auto errors = log.messagesAt("ERROR");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "No transformer info: 47 13");
    EXPECT_EQ(errors[1], "(PoiToolComp::dbselect) PoiToolComp::dbselect, abutment transformer");
}

} // namespace
