/*
 * Checks what sets the abutment kinds apart: the names and children the factory gives them, their
 * type and export identifiers, and the frames and matrices they export. A kind is built directly,
 * through createAbutmentComp, or by placed, which hangs it under a tooth unit whose transform
 * record holds the angles and centres. Tests of the frame and matrices first call
 * computeExportFrame or prepareExportPlacement, then compare the results with transforms built
 * separately. Factory tests call primeCriteria beforehand. The inspection mode and the current
 * command bus are static state, so the test that changes them sets them explicitly.
 */
#include "components/abutments/BaseSurfaceComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/NullAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/ExportCmd.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionCriteria.h"
#include "design/inspection/InspectionToolComp.h"
#include "design/models/AbutmentCore.h"
#include "design/models/BaseSurface.h"
#include "design/models/RotationAboutY.h"
#include "design/solids/ASA.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/TypeIds.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/transforms/XForm.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr int kCase = 6230;

// A kind of abutment under its own unit, placed by the unit's abutment transform record.
template <class Kind>
Kind* placed(std::unique_ptr<KTV::ToothUnitComp>& unit, const char* name, int tooth, double angleFl,
             double angleMd, double centerFl, double centerMd, double hexRotation)
{
    // The caller's unique_ptr owns the unit and the unit owns the kind, so the returned pointer is
    // good only while that unit lives. The record is filled after the kind is attached, so
    // whatever depends on the placement has to be computed after this returns.
    unit = std::make_unique<KTV::ToothUnitComp>("ToothUnit", brandel::CaseId(kCase), tooth);
    auto* kind = new Kind(name, brandel::CaseId(kCase), tooth, false);
    unit->addChild(kind);
    KTV::TransformParameters& t = unit->getAbutmentTransformParameters();
    t.setAngleFl(angleFl);
    t.setAngleMd(angleMd);
    t.setCenterFl(centerFl);
    t.setCenterMd(centerMd);
    t.setHexRotation(hexRotation);
    return kind;
}

std::vector<std::string> childNames(const brandel::Component& component)
{
    // Keeps the order of getChildren, so comparing with a list checks the order of creation as
    // well as the names.
    std::vector<std::string> names;
    for (const brandel::Component* child : component.getChildren())
        names.push_back(child->getName());
    return names;
}

// The inspection tool child loads the criteria table on first use: without a catalogue here the
// first load throws and the empty table serves every later tool.
void primeCriteria()
{
    // Only a runtime_error is swallowed; any other exception still fails the test that is priming.
    try
    {
        KTV::InspectionCriteria::instance();
    }
    catch (const std::runtime_error&)
    {
    }
}

TEST(AbutmentFactory, KindFollowsConusThenZirconiaWithItsNameAndChildrenInOrder)
{
    primeCriteria();
    // The fourth row sets every flag: conus wins over zirconia, the type is the titanium one and
    // the healing flag is dropped. The second and third rows show that the titanium and zirconia
    // kinds keep healing.
    const struct
    {
        bool zirconia, conus, healing;
        const char* name;
        int type;
        bool healingKept;
    } rows[] = {
        {false, false, false, "TitaniumAbutment", KTV::TypeIds::TitaniumAbutmentComp, false},
        {false, false, true, "TitaniumAbutment", KTV::TypeIds::TitaniumAbutmentComp, true},
        {true, false, true, "ZirconiaAbutment", KTV::TypeIds::ZirconiaAbutmentComp, true},
        {true, true, true, "ConusAbutment", KTV::TypeIds::TitaniumAbutmentComp, false},
        {false, true, false, "ConusAbutment", KTV::TypeIds::TitaniumAbutmentComp, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The factory hands over ownership as a ToothPartComp, so the abutment interface has to be
        // reached by a cast.
        std::unique_ptr<KTV::ToothPartComp> part(
            KTV::createAbutmentComp(brandel::CaseId(kCase), 30, row.zirconia, row.conus, row.healing));
        auto* abutment = dynamic_cast<KTV::AbutmentComp*>(part.get());
        ASSERT_NE(abutment, nullptr);
        EXPECT_EQ(abutment->getName(), row.name);
        EXPECT_TRUE(abutment->isA(row.type));
        EXPECT_TRUE(abutment->isA(KTV::TypeIds::AbutmentComp));
        // isA cannot tell a conus abutment from a titanium one, because both answer to the
        // titanium identifier; the C++ type can.
        EXPECT_EQ(dynamic_cast<KTV::ConusAbutmentComp*>(abutment) != nullptr, row.conus);
        EXPECT_EQ(abutment->isHealing(), row.healingKept);
        EXPECT_EQ(childNames(*abutment),
                  (std::vector<std::string>{"EpsUI", "BaseSurface", "InspectionTool"}));
        EXPECT_NE(abutment->getEpsUiComp(), nullptr);
        EXPECT_NE(abutment->getBaseSurfaceComp(), nullptr);
    }
}

// The rows sit at the edges of the quadrants: the flag is on for 1 and 8, off for 9 and 16, on for
// 20 and 24, and off again from 25.
TEST(AbutmentFactory, EpsPanelCarriesTheFirstOrThirdQuadrantFlag)
{
    primeCriteria();
    const struct
    {
        int tooth;
        bool flag;
    } rows[] = {{9, false}, {20, true}, {8, true}, {24, true}, {25, false}, {1, true}, {16, false}};
    for (const auto& row : rows)
    {
        std::unique_ptr<KTV::ToothPartComp> part(
            KTV::createAbutmentComp(brandel::CaseId(kCase), row.tooth, false, false, false));
        // With conus and zirconia both off the factory makes a titanium abutment, so the unchecked
        // cast holds.
        KTV::EpsUiComp* eps = static_cast<KTV::AbutmentComp*>(part.get())->getEpsUiComp();
        ASSERT_NE(eps, nullptr);
        EXPECT_EQ(eps->getPanelParameters().firstOrThirdQuadrant, row.flag) << row.tooth;
    }
}

TEST(AbutmentFactory, CreationIsBroadcastWithTheToothNumberBeforeAnyChild)
{
    primeCriteria();
    brandel::CommandManager bus("AbutmentFactoryBus");
    std::vector<std::pair<std::string, int>> events;
    // The inspection tool child sets the inspection mode to 2 when it is made.
    std::vector<int> modes;
    // The handler records each event together with the inspection mode at that moment. A mode that
    // is still 5 proves that no inspection tool child had been made yet, since making one would
    // have left 2.
    bus.registerHandler<brandel::NotifyEventCommand>(
        "listener",
        [&](const std::string& name, const boost::any& payload)
        {
            // any_cast throws if the payload is not exactly an int, so this line also checks the
            // payload's type.
            events.emplace_back(name, boost::any_cast<int>(payload));
            modes.push_back(KTV::InspectionToolComp::s_inspectionMode);
            KTV::InspectionToolComp::s_inspectionMode = 5;
        });
    KTV::InspectionToolComp::s_inspectionMode = 5;
    std::unique_ptr<KTV::ToothPartComp> first(
        KTV::createAbutmentComp(brandel::CaseId(kCase), 12, true, false, false));
    // The first abutment's inspection tool has changed the mode by now. Without this reset the
    // second event would record 2 even though it comes before its own children.
    KTV::InspectionToolComp::s_inspectionMode = 5;
    std::unique_ptr<KTV::ToothPartComp> second(
        KTV::createAbutmentComp(brandel::CaseId(kCase), 27, false, false, false));
    // The handler refers to the local vectors, so the bus stops being the current one before they
    // are destroyed.
    brandel::CommandManager::setCurrent(nullptr);
    const std::vector<std::pair<std::string, int>> want{{"LoadingAbutmentCompFactory", 12},
                                                        {"LoadingAbutmentCompFactory", 27}};
    EXPECT_EQ(events, want);
    EXPECT_EQ(modes, (std::vector<int>{5, 5}));
}

TEST(AbutmentKinds, TypeIdentifiersAndTheNullKindsQuietRevalidation)
{
    KTV::TitaniumAbutmentComp titanium("TitaniumAbutment", brandel::CaseId(kCase), 3, false);
    KTV::ZirconiaAbutmentComp zirconia("ZirconiaAbutment", brandel::CaseId(kCase), 3, false);
    KTV::NullAbutmentComp none("NullAbutment", brandel::CaseId(kCase), 3);
    EXPECT_EQ(titanium.getTypeId(), 9369);
    EXPECT_EQ(zirconia.getTypeId(), 9399);
    EXPECT_EQ(none.getTypeId(), 9268);
    // The two kinds are siblings: neither answers to the other's identifier.
    EXPECT_FALSE(titanium.isA(9399));
    EXPECT_FALSE(zirconia.isA(9369));
    EXPECT_TRUE(none.isA(9000));
    for (KTV::AbutmentComp* kind : std::initializer_list<KTV::AbutmentComp*>{&titanium, &zirconia, &none})
        EXPECT_EQ(kind->getId(), 3);
    // Has no expectation of its own: the call passes by returning normally for a null abutment
    // that has no parent unit.
    none.revalidate();
}

TEST(AbutmentKinds, ExportIdentifiersAreEachKindsOwn)
{
    KTV::TitaniumAbutmentComp titanium("TitaniumAbutment", brandel::CaseId(kCase), 3, false);
    KTV::ZirconiaAbutmentComp zirconia("ZirconiaAbutment", brandel::CaseId(kCase), 3, false);
    KTV::NullAbutmentComp none("NullAbutment", brandel::CaseId(kCase), 3);
    // The starting values differ: -1 for titanium and zirconia, but 0 for the null kind.
    EXPECT_EQ(titanium.getExportId(), -1);
    EXPECT_EQ(zirconia.getExportId(), -1);
    EXPECT_EQ(none.getExportId(), 0);
    titanium.setExportId(11);
    zirconia.setExportId(12);
    none.setExportId(13);
    EXPECT_EQ(titanium.getExportId(), 11);
    EXPECT_EQ(zirconia.getExportId(), 12);
    EXPECT_EQ(none.getExportId(), 13);
    // The qualified call reaches the base version, which still says 0 after setExportId(11). The
    // titanium kind therefore keeps its identifier apart from the base's.
    EXPECT_EQ(titanium.AbutmentComp::getExportId(), 0);
}

TEST(AbutmentKinds, ZirconiaBaseReferencePointIsTheInterfaceCentre)
{
    // Placed off centre, tilted and turned: the interface centre stays the local origin.
    std::unique_ptr<KTV::ToothUnitComp> unit;
    auto* zirconia =
        placed<KTV::ZirconiaAbutmentComp>(unit, "ZirconiaAbutment", 19, 80.0, 97.0, 0.4, -0.2, 15.0);
    // Starts away from zero, so the zeros expected below must have been written by the call.
    double x = 1.0, y = 1.0, z = 1.0;
    zirconia->getBaseReferencePoint(x, y, z);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.0);
    // Without a placement either.
    KTV::ZirconiaAbutmentComp loose("ZirconiaAbutment", brandel::CaseId(kCase), 3, false);
    x = y = z = 2.0;
    loose.getBaseReferencePoint(x, y, z);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(z, 0.0);
}

TEST(AbutmentKinds, TitaniumExportFrameTurnsYDownAndKeepsThePlacementTwice)
{
    std::unique_ptr<KTV::ToothUnitComp> unit;
    auto* titanium =
        placed<KTV::TitaniumAbutmentComp>(unit, "TitaniumAbutment", 19, 80.0, 97.0, 0.4, -0.2, 15.0);
    // The frame and both matrices are filled by this call, so it has to come before they are read.
    titanium->computeExportFrame();
    const KTV::CoordinateFrame& frame = titanium->getExportFrame();
    // The three axes form a quarter turn about x: y becomes (0, 0, 1) and z becomes (0, -1, 0),
    // which is also the cross product of the new x and y, so the frame stays right-handed.
    EXPECT_DOUBLE_EQ(frame.xAxis.x, 1.0);
    EXPECT_DOUBLE_EQ(frame.yAxis.z, 1.0);
    EXPECT_DOUBLE_EQ(frame.zAxis.y, -1.0);
    EXPECT_DOUBLE_EQ(frame.origin.x + frame.origin.y + frame.origin.z, 0.0);
    KTV::Transformer placement;
    // Takes the centres first and then the angles, the other way round from placed: 0.4 and -0.2,
    // then 80 and 97, then the hex rotation 15.
    KTV::makePoiTransformRotated(0.4, -0.2, 80.0, 97.0, 15.0, placement);
    // For titanium both matrices are the bare placement. The zirconia kind keeps it only under
    // index 1 and has its orientation worked into index 0.
    EXPECT_EQ(titanium->getExportMatrix(0), placement);
    EXPECT_EQ(titanium->getExportMatrix(1), placement);
}

} // namespace

namespace
{

template <class Kind> class Loaded : public Kind
{
public:
    explicit Loaded(int tooth) : Kind(std::string("Abutment"), brandel::CaseId(kCase), tooth, false) {}
    // The this-> is needed because m_params belongs to a base that depends on the template
    // parameter, where an unqualified name would not be looked up.
    KTV::AbutmentParameters& params() { return this->m_params; }
};

} // namespace

namespace
{

// Sends two commands to one kind without a parent unit. The export command must leave tooth 9's
// result at 0 and the parameters untouched; the edit after it must still arrive, which shows that
// handling the export does not block the ordinary route.
template <class Kind> void exportCommandRunsTheWriterAndEditsStillApply()
{
    Loaded<Kind> kind(9);
    KTV::ExportCmd exportCommand;
    exportCommand.getExportData().setExportResult(9, 0);
    // Read from the kind instead of written as a number, so the test does not depend on the
    // default height.
    const double before = kind.params().getCuspHeightFacial();
    kind.handleEvent(exportCommand);
    EXPECT_EQ(exportCommand.getExportData().getExportResult(9), 0);
    EXPECT_DOUBLE_EQ(kind.params().getCuspHeightFacial(), before);
    // Any other command takes the tooth part's road to the named parameters.
    KTV::UpdateExpressionCmd edit({}, "cusp_height_facial", before + 0.5);
    kind.handleEvent(edit);
    // The edit carries the new value itself, not a step: before + 0.5 is stored as it is.
    EXPECT_DOUBLE_EQ(kind.params().getCuspHeightFacial(), before + 0.5);
}

TEST(AbutmentKinds, ExportCommandRunsTheProductWriterAndOtherCommandsTheToothPart)
{
    exportCommandRunsTheWriterAndEditsStillApply<KTV::TitaniumAbutmentComp>();
    exportCommandRunsTheWriterAndEditsStillApply<KTV::ZirconiaAbutmentComp>();
}

} // namespace

namespace
{

// Gives access to the parameters so that the test can plant values and follow them into the
// models.
class NullKind : public KTV::NullAbutmentComp
{
public:
    NullKind() : NullAbutmentComp("NullAbutment", brandel::CaseId(kCase), 5) {}
    KTV::AbutmentParameters& params() { return m_params; }
};

TEST(AbutmentKinds, NullKindConfiguresOnlyTheBaseSurfaceWithAFixedLeadIn)
{
    NullKind none;
    // Two values that are easy to recognise: they must turn up in the base surface after
    // setAbutmentModels, and the shoulder value must not turn up in the core.
    none.params().setShoulderFacial(0.35);
    none.params().setEpsFacialWidth(2.2);
    const double meshProfiles = none.getBaseSurface()->meshProfileCount;
    none.setAbutmentModels();
    const KTV::BaseSurface& base = *none.getBaseSurface();
    EXPECT_DOUBLE_EQ(base.abutmentParameters.getShoulderFacial(), 0.35);
    EXPECT_DOUBLE_EQ(base.abutmentParameters.getEpsFacialWidth(), 2.2);
    // The lead-in is fixed and needs no interface record: the radius is 2.0 throughout, the first
    // step is 0.01 high and the second has no height.
    EXPECT_DOUBLE_EQ(base.leadIn.interfaceRadius, 2.0);
    EXPECT_DOUBLE_EQ(base.leadIn.leadInRadius, 2.0);
    EXPECT_DOUBLE_EQ(base.leadIn.leadInHeight, 0.01);
    EXPECT_DOUBLE_EQ(base.leadIn.leadInRadius2, 2.0);
    EXPECT_DOUBLE_EQ(base.leadIn.leadInHeight2, 0.0);
    EXPECT_EQ(base.meshProfileCount, meshProfiles) << "no case constants without a case";
    EXPECT_EQ(none.getCore()->margin, nullptr) << "the core stays unconfigured";
    EXPECT_NE(none.getCore()->abutmentParameters.getShoulderFacial(), 0.35);
}

} // namespace

namespace
{

TEST(AbutmentKinds, ZirconiaExportFrameIsTheIdentityAndKeepsThePlacementSecond)
{
    std::unique_ptr<KTV::ToothUnitComp> unit;
    auto* zirconia =
        placed<KTV::ZirconiaAbutmentComp>(unit, "ZirconiaAbutment", 8, 84.0, 93.0, -0.3, 0.0, 60.0);
    zirconia->computeExportFrame();
    const KTV::CoordinateFrame& frame = zirconia->getExportFrame();
    EXPECT_DOUBLE_EQ(frame.xAxis.x, 1.0);
    EXPECT_DOUBLE_EQ(frame.yAxis.y, 1.0);
    EXPECT_DOUBLE_EQ(frame.zAxis.z, 1.0);
    KTV::Transformer placement;
    KTV::makePoiTransformRotated(-0.3, 0.0, 84.0, 93.0, 60.0, placement);
    // Only index 1 is compared here, because index 0 is the orientation times the placement; the
    // next test takes that product apart.
    EXPECT_EQ(zirconia->getExportMatrix(1), placement);
}

} // namespace

namespace
{

TEST(AbutmentKinds, ZirconiaExportAxesTurnWithTheExportMatrix)
{
    std::unique_ptr<KTV::ToothUnitComp> unit;
    auto* zirconia =
        placed<KTV::ZirconiaAbutmentComp>(unit, "ZirconiaAbutment", 8, 84.0, 97.0, -0.3, 0.0, 60.0);
    zirconia->computeExportFrame();
    const auto expectNear = [](double x, double y, double z, const KTV::Vector3& v)
    {
        EXPECT_NEAR(x, v.x, 1e-12);
        EXPECT_NEAR(y, v.y, 1e-12);
        EXPECT_NEAR(z, v.z, 1e-12);
    };
    // The core axis through the export matrix (orientation times placement).
    double x = 0.0, y = 0.0, z = 0.0;
    zirconia->getExportCoreAxis(x, y, z);
    // The core axis is the local downward direction (0, -1, 0) carried through the complete export
    // matrix.
    expectNear(x, y, z, KTV::transformVector(zirconia->getExportMatrix(0), KTV::Vector3(0.0, -1.0, 0.0)));
    // The tilt axis leaves the placement: the export orientation alone turns it.
    ASSERT_NE(zirconia->getBaseSurface(), nullptr);
    const KTV::Vector3 tilt = zirconia->getBaseSurface()->updateAndGetMaxEmergenceDirection();
    KTV::Transformer placement = zirconia->getExportMatrix(1);
    // Inverts a local copy. Index 0 holds orientation times placement, so multiplying it by the
    // inverse placement on the right leaves the orientation alone.
    placement.invert();
    KTV::Transformer orientation;
    orientation.multiply(zirconia->getExportMatrix(0), placement);
    zirconia->getTiltAxis(x, y, z);
    expectNear(x, y, z, KTV::transformVector(orientation, tilt));

    zirconia->setExportValueId(21);
    // The identifier given through setExportValueId must be the one getExportId returns.
    EXPECT_EQ(zirconia->getExportId(), 21);
}

TEST(AbutmentKinds, TitaniumScrewChannelAndCrownExitPointInTheExportFrame)
{
    std::unique_ptr<KTV::ToothUnitComp> unit;
    auto* titanium =
        placed<KTV::TitaniumAbutmentComp>(unit, "TitaniumAbutment", 19, 80.0, 97.0, 0.4, -0.2, 15.0);
    titanium->setAsaAngles(0.3, 0.2);
    // The crown point starts at (9, 9, 9), so the origin found after the first call proves that
    // the call writes it even without a cemented crown.
    KTV::Point3 point, crownPoint(9.0, 9.0, 9.0);
    KTV::Vector3 direction;
    titanium->getAsaExportGeometry(point, direction, crownPoint);
    EXPECT_EQ(crownPoint.distance(KTV::Point3(0.0, 0.0, 0.0)), 0.0) << "no cemented crown";

    auto* crown = new KTV::CementedCrownComp("CementedCrown", brandel::CaseId(kCase), 19);
    unit->addChild(crown);
    KTV::ASA crownChannel;
    crownChannel.exitPoint = KTV::Point3(0.5, 6.0, -1.0);
    // The solid only borrows this local channel. The pointer is taken back after the call because
    // the unit, declared earlier, is destroyed later than the channel.
    crown->getSolid()->outerChannel = &crownChannel;
    titanium->getAsaExportGeometry(point, direction, crownPoint);
    crown->getSolid()->outerChannel = nullptr;

    // Back through the POI frame, the hex rotation and the solid's transform, in that order.
    KTV::Transformer poi, hex, solid, poiHex, forward;
    // The expected values are checked backwards: the exported points are carried forward through
    // POI frame times hex rotation times solid, and must land on the channel's own points. This
    // POI transform leaves out the hex rotation, which is why it is multiplied in separately.
    KTV::makePoiTransform(0.4, -0.2, 80.0, 97.0, poi);
    KTV::rotationAboutY(15.0, hex);
    titanium->getSolid()->getTransform().toTransformer(solid);
    poiHex.multiply(poi, hex);
    forward.multiply(poiHex, solid);
    const KTV::ASA& channel = *titanium->getAsa();
    EXPECT_NEAR(KTV::transformPoint(forward.m, point).distance(channel.getBottomPoint()), 0.0, 1e-9);
    EXPECT_NEAR(KTV::transformVector(forward, direction).distance(channel.getBottomDirection()), 0.0, 1e-9);
    EXPECT_NEAR(KTV::transformPoint(forward.m, crownPoint).distance(crownChannel.getCheckPoint()), 0.0, 1e-9);
    EXPECT_GT(point.distance(channel.getBottomPoint()), 1e-3) << "the placement moved the point";
}

TEST(AbutmentKinds, NullKindKeepsTheNeutralExportFrameWhenPlacedForExport)
{
    auto unit = std::make_unique<KTV::ToothUnitComp>("ToothUnit", brandel::CaseId(kCase), 5);
    auto* none = new KTV::NullAbutmentComp("NullAbutment", brandel::CaseId(kCase), 5);
    unit->addChild(none);
    // A hex rotation of 35 would show in the matrices if the null kind used its unit's placement;
    // both must stay the identity.
    unit->getAbutmentTransformParameters().setHexRotation(35.0);
    none->prepareExportPlacement();
    const KTV::CoordinateFrame& frame = none->getExportFrame();
    EXPECT_DOUBLE_EQ(frame.yAxis.y, 1.0);
    EXPECT_DOUBLE_EQ(frame.zAxis.z, 1.0);
    KTV::Transformer identity;
    // The matrix is a flat 4 by 4 array, so the diagonal lies at 0, 5, 10 and 15.
    for (int i = 0; i < 4; ++i)
        identity.m[5 * i] = 1.0;
    EXPECT_EQ(none->getExportMatrix(0), identity);
    EXPECT_EQ(none->getExportMatrix(1), identity);
}

} // namespace
