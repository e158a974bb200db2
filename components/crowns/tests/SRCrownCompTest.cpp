/*
 * Tests the screw-retained crown component: how parameter keys reach its records, how resolution
 * modes and transforms act on its solid and export frames, which commands it keeps, which rules it
 * registers and what it measures on a model. Inspected opens the protected records, Tooth places
 * such a crown under a unit and a case root, and Measured puts a known model into that crown's
 * solid. Tests that depend on the surrounding tree use Tooth or build one by hand; the others
 * create the crown alone. Rules arrive through the global solver pointer, which is set before a
 * constraints command is sent and reset before the solver is destroyed.
 */
#include "components/crowns/SRCrownComp.h"

#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/ExportCmd.h"
#include "components/crowns/CrownComp.h"
#include "components/crowns/tests/RuleNames.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/CSolver.h"
#include "design/models/AnteriorCrown.h"
#include "design/models/BaseSurface.h"
#include "design/models/Margin.h"
#include "design/models/PosteriorCrown.h"
#include "design/models/tests/OnEllipseMargin.h"
#include "design/solids/CBoreCut.h"
#include "design/solids/CounterBore.h"
#include "design/solids/SRCAbutmentSolid.h"
#include "editor/bus/TypeIds.h"
#include "geometry/tests/LogCapture.h"
#include "geometry/transforms/PoiTransforms.h"

#include <gtest/gtest.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using KTV::test::ruleNames;

using KTV::Point3;
using KTV::SRCrownComp;

// Must match the name the component logs under, or the tests that count warnings would capture
// none.
const char* const kSRCrownLogger = "morvane.zpr.components.srcrowncomp";

// Reads the protected members the tests pin.
class Inspected : public SRCrownComp
{
public:
    using SRCrownComp::SRCrownComp;
    // Hands out the live solid, not a copy, so tests can plant values in it and see whether the
    // crown overwrites them.
    KTV::SRCAbutmentSolid& solid() { return *m_solid; }
    // Refers to the live record; a test that wants the state before an edit has to copy it.
    const KTV::CrownOffsetParameters& offsets() const { return m_crownOffsetParameters; }
    const KTV::CoordinateFrame& localFrame() const { return m_localFrame; }
    KTV::AbutmentSolidResolutionParameters& meshSet() { return m_meshResolution; }
    KTV::AbutmentSolidResolutionParameters& exportSet() { return m_exportResolution; }
    KTV::AbutmentSolidResolutionParameters& viewSet() { return m_viewResolution; }
};

// A tooth unit with its screw-retained crown below a case root; the tree owns both.
struct Tooth
{
    // The root is a member and already exists when this body runs. The two raw pointers only give
    // access and are valid as long as the root lives.
    explicit Tooth(int tooth)
    {
        unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), tooth);
        root.addChild(unit);
        crown = new Inspected("SRCrown", brandel::CaseId(7), tooth);
        unit->addChild(crown);
    }

    KTV::QuorvaneCaseComp root{brandel::CaseId(7), 0};
    KTV::ToothUnitComp* unit = nullptr;
    Inspected* crown = nullptr;
};

// Sends one value by the command route, so the key lookup inside setParameter is tested along with
// the record it changes.
void setKey(SRCrownComp& crown, const std::string& key, double value)
{
    KTV::UpdateExpressionCmd command({}, key, value);
    crown.setParameter(command);
}

TEST(SRCrownComp, NumbersKindAndTypes)
{
    struct Case
    {
        int tooth;
        int number;
        int kind;
        bool anterior;
    };
    // The number is 700 plus the tooth and the kind 200 plus the tooth: tooth 8 gives 708 and 208.
    // Teeth 1 and 32 are the ends of the range, and tooth 8 is the one that must get an anterior
    // model.
    for (const Case& c : {Case{1, 701, 201, false}, Case{8, 708, 208, true}, Case{32, 732, 232, false}})
    {
        SCOPED_TRACE(c.tooth);
        SRCrownComp crown("SRCrown", brandel::CaseId(7), c.tooth);
        EXPECT_EQ(crown.getNumber(), c.number);
        EXPECT_EQ(crown.getId(), c.kind);
        EXPECT_EQ(crown.getTypeId(), 9403);
        EXPECT_EQ(dynamic_cast<KTV::AnteriorCrown*>(crown.getModel()) != nullptr, c.anterior);
        EXPECT_EQ(dynamic_cast<KTV::PosteriorCrown*>(crown.getModel()) != nullptr, !c.anterior);
        EXPECT_EQ(crown.getExportName(), "stl");
        EXPECT_EQ(crown.getExportValueId(), -1);
        EXPECT_EQ(crown.getBlank().blankId, -1);
    }

    SRCrownComp crown("SRCrown", brandel::CaseId(7), 5);
    const std::string text =
        "SRCrownComp::setNumber--                          SRCrown number not in range [701-732].";
    // 700 and 733 lie just outside the range at either end; 205 would be the kind of this same
    // tooth, which must not pass as its number.
    for (int bad : {700, 733, 205})
    {
        try
        {
            crown.setNumber(bad);
            // Without this line a number that was accepted would leave the try block silently and
            // the message would never be compared.
            ADD_FAILURE() << bad << " accepted";
        }
        catch (const std::exception& e)
        {
            EXPECT_EQ(std::string(e.what()), text);
        }
        // A refused number must leave the old one in place, here 700 + 5.
        EXPECT_EQ(crown.getNumber(), 705);
    }
    // Tooth 33 would need number 733, so construction itself has to fail.
    EXPECT_THROW(SRCrownComp("SRCrown", brandel::CaseId(7), 33), std::exception);

    struct Type
    {
        int id;
        bool is;
    };
    for (const Type& t :
         {Type{9403, true}, Type{9177, true}, Type{9375, true}, Type{9405, false}, Type{9410, false}})
        EXPECT_EQ(crown.isA(t.id), t.is) << t.id;
}

TEST(SRCrownComp, OffsetKeysFollowTheQuadrant)
{
    using O = KTV::CrownOffsetParameters;
    // The field is a pointer to the getter that should show the new value, which lets one loop
    // serve all the keys.
    struct Case
    {
        int tooth;
        const char* key;
        double (O::*field)() const;
    };
    // Mesial and distal depend on the side of the mouth: on teeth 8 and 24 mesial is left, on 9
    // and 25 it is right, and distal is the opposite. Keys that name left or right directly are
    // not turned round, as teeth 3 and 14 show.
    const std::vector<Case> cases = {
        {8, "srcrown.mesial_shoulder", &O::getShoulderLeft},
        {9, "srcrown.mesial_shoulder", &O::getShoulderRight},
        {8, "srcrown.distal_shoulder", &O::getShoulderRight},
        {9, "srcrown.distal_shoulder", &O::getShoulderLeft},
        {24, "srcrown.distal_offset", &O::getOffsetRight},
        {25, "srcrown.distal_offset", &O::getOffsetLeft},
        {24, "srcrown.mesial_offset", &O::getOffsetLeft},
        {25, "srcrown.mesial_offset", &O::getOffsetRight},
        {17, "srcrown.facial_shoulder", &O::getShoulderFacial},
        {3, "srcrown.lingual_shoulder", &O::getShoulderLingual},
        {3, "srcrown.left_shoulder", &O::getShoulderLeft},
        {3, "srcrown.right_shoulder", &O::getShoulderRight},
        {3, "srcrown.facial_offset", &O::getOffsetFacial},
        {3, "srcrown.lingual_offset", &O::getOffsetLingual},
        {14, "srcrown.left_offset", &O::getOffsetLeft},
        {14, "srcrown.right_offset", &O::getOffsetRight},
        {14, "srcrown.occlusal_offset", &O::getOffsetOcclusal},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.tooth) + " " + c.key);
        Inspected crown("SRCrown", brandel::CaseId(7), c.tooth);
        // This has to be a copy, since offsets() refers to the record that the next line changes.
        const O before = crown.offsets();
        setKey(crown, c.key, 0.37);
        EXPECT_DOUBLE_EQ((crown.offsets().*c.field)(), 0.37);
        // Every other field keeps its value.
        O expected = before;
        O changed = crown.offsets();
        EXPECT_TRUE(changed.isModified());
        int differing = 0;
        for (auto get : {&O::getShoulderFacial, &O::getShoulderLingual, &O::getShoulderLeft,
                         &O::getShoulderRight, &O::getOffsetFacial, &O::getOffsetLingual, &O::getOffsetLeft,
                         &O::getOffsetRight, &O::getOffsetOcclusal})
            differing += (changed.*get)() != (expected.*get)() ? 1 : 0;
        // Counting the differences over all nine getters catches a key that also writes a second
        // field. Exactly one may differ, or none if the field already held 0.37 beforehand.
        EXPECT_EQ(differing, (before.*c.field)() == 0.37 ? 0 : 1);
    }
}

TEST(SRCrownComp, UnchangedValuesAndUnknownKeysMarkNothing)
{
    Inspected crown("SRCrown", brandel::CaseId(7), 14);
    // The first call puts 0.6 in place, so that the same call further down is a true repeat.
    setKey(crown, "srcrown.left_shoulder", 0.6);
    KTV::CrownOffsetParameters copy = crown.offsets();
    // The crown itself is not const, so the cast is legal; it resets the flag so that only the
    // following calls could set it again.
    const_cast<KTV::CrownOffsetParameters&>(crown.offsets()).setModified(false);
    setKey(crown, "srcrown.left_shoulder", 0.6);
    EXPECT_FALSE(crown.offsets().isModified());
    // A key with another prefix and an unknown key with the right prefix must both pass without an
    // exception and without touching the offsets.
    setKey(crown, "crown.cusp_height_facial", 3.0);
    setKey(crown, "srcrown.unknown", 3.0);
    EXPECT_FALSE(crown.offsets().isModified());
    // The copy dates from before the flag was reset, so this comparison has to rest on the offset
    // values.
    EXPECT_FALSE(crown.offsets() != copy);
}

TEST(SRCrownComp, ExportResolutionKeyAndModeSwitchTheSolidsRecord)
{
    Inspected crown("SRCrown", brandel::CaseId(7), 14);
    KTV::Margin margin(100);
    KTV::BaseSurface base;
    crown.setMargin(&margin);
    crown.setBaseSurface(&base);
    // Each record gets its own numbers, so a count found in the solid tells which record was
    // copied: 80 is mesh, 120 export and 60 view.
    crown.meshSet().NumMarginPoints = 80;
    crown.meshSet().NumBaseProfilePoints = 12;
    crown.exportSet().NumMarginPoints = 120;
    crown.exportSet().NumBaseProfilePoints = 16;
    crown.viewSet().NumMarginPoints = 60;
    crown.viewSet().NumBaseProfilePoints = 14;

    struct Case
    {
        double value;
        int mode;
        int marginPoints;
    };
    // A value within a small tolerance of 1 turns export on, so 1.0000001 counts and 1.1 does not.
    // The values alternate between on and off, which makes each step after the first a real change
    // of mode.
    for (const Case& c : {Case{1.0000001, 1, 120}, Case{1.1, 0, 80}, Case{1.0, 1, 120}, Case{0.0, 0, 80}})
    {
        SCOPED_TRACE(c.value);
        setKey(crown, "srcrown.exportresolution", c.value);
        EXPECT_EQ(crown.getMode(), c.mode);
        EXPECT_EQ(crown.solid().resolution.NumMarginPoints, c.marginPoints);
        // The base surface must follow the solid: its profile count is the number of margin
        // points, not the number of base profile points.
        EXPECT_EQ(base.profileCount, c.marginPoints);
    }

    // setMode: 2 view, 5 mesh; the same mode twice switches once.
    crown.setMode(2);
    EXPECT_EQ(crown.solid().resolution.NumMarginPoints, 60);
    // The base profile points of the record arrive here instead, 14 from the view record.
    EXPECT_EQ(base.profileSampleCount, 14);
    EXPECT_TRUE(base.forceUpdate);
    crown.solid().dirty = false;
    base.forceUpdate = false;
    // No record holds 1, so a repeated copy would show at once by bringing back 60.
    crown.solid().resolution.NumMarginPoints = 1;
    crown.setMode(2);
    EXPECT_EQ(crown.solid().resolution.NumMarginPoints, 1) << "the same mode again switches nothing";
    crown.setMode(5);
    // Mode 5 is reported as 0, the same answer as after export is switched off by key; getMode
    // does not simply return what setMode was given.
    EXPECT_EQ(crown.getMode(), 0);
    EXPECT_EQ(crown.solid().resolution.NumMarginPoints, 80);
}

TEST(SRCrownComp, ModelAndSolidGetTheRecordsAndTheOwnTransform)
{
    Tooth tooth(14);
    Inspected* crown = tooth.crown;
    KTV::Margin margin(100);
    crown->setMargin(&margin);
    KTV::CrownParameters shape;
    // The posterior defaults go in first, because initialising after the cusp height was set could
    // overwrite it.
    shape.initializePosterior();
    shape.setCuspHeightFacial(6.5);
    crown->setCrownParameters(shape);
    KTV::CrownOffsetParameters offsets;
    offsets.setOffsetOcclusal(1.25);
    crown->setCrownOffsetParameters(offsets);
    KTV::TransformParameters t;
    t.setAngleFl(80.0);
    t.setCenterMd(0.4);
    crown->setTransformParameters(t);

    EXPECT_DOUBLE_EQ(crown->getModel()->parameters.getCuspHeightFacial(), 6.5);
    // Compares addresses, not values: the model reads the crown's own transform record, so a
    // change to that record needs no second copy in the model.
    EXPECT_EQ(crown->getModel()->getTransformSource(), crown->getTransformParameters());
    EXPECT_DOUBLE_EQ(crown->getTransformParameters()->getAngleFl(), 80.0);
    EXPECT_DOUBLE_EQ(crown->getCrownParameters().getCuspHeightFacial(), 6.5);
    // The unit's crown record is not the screw-retained crown's.
    EXPECT_NE(crown->getTransformParameters(), &tooth.unit->getCrownTransformParameters());

    // parametersModifiedSinceLoading: each record in turn.
    crown->rememberLoadedParameters();
    EXPECT_FALSE(crown->parametersModifiedSinceLoading());
    setKey(*crown, "srcrown.facial_offset", 0.9);
    EXPECT_TRUE(crown->parametersModifiedSinceLoading());
    // A new snapshot is needed here; otherwise the offset edit would still count as a change and
    // the transform check below would prove nothing.
    crown->rememberLoadedParameters();
    // The record still carries the angle and centre set earlier, so this one value is the whole
    // difference.
    t.setCenterFl(0.3);
    crown->setTransformParameters(t);
    EXPECT_TRUE(crown->parametersModifiedSinceLoading());

    // Capture starts only now, which keeps messages from the earlier edits out of the count.
    KTV::test::LogCapture log(kSRCrownLogger);
    crown->dumpModifiedParameters();
    const std::vector<std::string> warn = log.messagesAt("WARN");
    // Has to be an ASSERT, as the lines below index the first message and must not run on an empty
    // list.
    ASSERT_EQ(warn.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(warn[0].rfind("=== SRCrownComp: parameters modified since loading ===\n_paramsLoaded: ", 0),
              0u);
    EXPECT_NE(warn[0].find("\n_transformParameters: "), std::string::npos);
    // The closing line is 20 equals signs and a line break, 21 characters in all.
    EXPECT_EQ(warn[0].substr(warn[0].size() - 21), "====================\n");
}

TEST(SRCrownComp, WithoutAUnitCrownTheDerivationChangesNothingAndWarnsOnce)
{
    // This crown has no parent and so no unit crown to derive its shape from. Setting an offset
    // must then log a single warning and leave the crown record equal to the copy taken before.
    Inspected crown("SRCrown", brandel::CaseId(7), 14);
    const KTV::CrownParameters before = crown.getCrownParameters();
    KTV::test::LogCapture log(kSRCrownLogger);
    setKey(crown, "srcrown.occlusal_offset", 1.0);
    EXPECT_EQ(log.messagesAt("WARN").size(), 1u);
    EXPECT_FALSE(crown.getCrownParameters() != before);
}

TEST(SRCrownComp, ExportFramesAreTheRotatedPoiFrameAndTheExportRotationTimesIt)
{
    Inspected crown("SRCrown", brandel::CaseId(7), 14);
    KTV::TransformParameters t;
    // Both angles at 90 and no hex rotation mean an upright implant, for which the rotated frame
    // is the identity and the export transform shows its fixed part alone.
    t.setAngleFl(90.0);
    t.setAngleMd(90.0);
    t.setHexRotation(0.0);
    crown.setTransformParameters(t);
    crown.prepareExportPlacement();
    // The starting values differ from the expected ones, so an output that is never written would
    // fail.
    double x = 9, y = 9, z = 9;
    crown.getCoreAxis(x, y, z);
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, 0.0, 1e-12);
    EXPECT_NEAR(z, 1.0, 1e-12);
    // Mr the identity: the export transform is E, which maps (x, y, z) to (x, z, -y).
    const KTV::Transformer& e = crown.getExportTransform();
    // Sixteen values row by row: the second row picks z and the third picks -y, so (1, 2, 3)
    // becomes (1, 3, -2).
    const double expectedE[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(e.m[i], expectedE[i], 1e-12) << i;

    // All five values are now away from neutral and differ from one another, so swapped arguments
    // or a forgotten term would show in the matrices.
    t.setAngleFl(84.0);
    t.setAngleMd(97.0);
    t.setCenterFl(0.3);
    t.setCenterMd(-0.2);
    t.setHexRotation(30.0);
    crown.setTransformParameters(t);
    // The frames are brought up to date explicitly after the transform changes and before they are
    // read.
    crown.updateExportTransforms();
    KTV::Transformer mr;
    KTV::makePoiTransformRotated(0.3, -0.2, 84.0, 97.0, 30.0, mr);
    KTV::Transformer expected;
    KTV::Transformer rotation;
    KTV::Vector3 axis;
    KTV::computeExportOrientation(0.3, -0.2, 84.0, 97.0, 30.0, axis, rotation);
    // The order matters: the rotation is on the left and the implant frame on the right. In the
    // upright case above the frame was the identity, so a reversed product would have gone
    // unnoticed there.
    expected.multiply(rotation, mr);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(crown.getImplantTransform().m[i], mr.m[i], 1e-12) << i;
        EXPECT_NEAR(crown.getExportTransform().m[i], expected.m[i], 1e-12) << i;
    }
    // The local frame keeps its plain axes although the implant is tilted; the tilt belongs to the
    // implant and export transforms.
    EXPECT_EQ(crown.localFrame().xAxis, KTV::Vector3(1, 0, 0));
    EXPECT_EQ(crown.localFrame().zAxis, KTV::Vector3(0, 0, 1));
    crown.getCoreAxis(x, y, z);
    EXPECT_NEAR(x, axis.x, 1e-12);
    EXPECT_NEAR(y, axis.y, 1e-12);
    EXPECT_NEAR(z, axis.z, 1e-12);
}

// A child of the crown that keeps the type of every command it is handed.
class Listener : public brandel::ZPRComponent
{
public:
    // The parent may be null here because addChild attaches the listener afterwards.
    explicit Listener(brandel::Component* parent) : ZPRComponent("Listener", brandel::CaseId(7), 14, parent)
    {
    }
    int getId() const override { return 0; }
    // Keeps only the id, since the command is passed by reference and may not outlive the call.
    void handleEvent(KTV::Command& command) override { seen.push_back(command.typeId()); }
    std::vector<int> seen;
};

// A command asking for constraints, as the case editor sends it.
class ConstraintsCommand : public KTV::Command
{
public:
    // The id has to agree with isA below, which also asks the base class so that the ids of a
    // plain command still hold.
    int typeId() const override { return 9098; }
    bool isA(int typeId) const override { return typeId == 9098 || Command::isA(typeId); }
    KTV::Command* clone() const override { return new ConstraintsCommand; }
};

TEST(SRCrownComp, ExportAndConstraintCommandsStopAtTheCrownOthersPassOn)
{
    Tooth tooth(14);
    // Hangs below the crown, so it sees a command only if the crown passes it on.
    auto* listener = new Listener(nullptr);
    tooth.crown->addChild(listener);
    KTV::CSolver solver(false);
    KTV::globalSolver = &solver;

    KTV::ExportCmd exportCommand;
    tooth.crown->handleEvent(exportCommand);
    // Export must neither reach the child nor register a rule as a side effect.
    EXPECT_TRUE(listener->seen.empty());
    EXPECT_TRUE(solver.getConstraints().empty());

    ConstraintsCommand constraints;
    tooth.crown->handleEvent(constraints);
    EXPECT_TRUE(listener->seen.empty());
    // The unit's only crown is the SR crown itself, so the rules whose context is the unit crown
    // would bind it to itself: the solver leaves those out; the rest keep their order.
    EXPECT_EQ(ruleNames(solver),
              (std::vector<std::string>{"RemoveConstraintMessageComps", "EpsStartHeightValidator",
                                        "CounterboreBaseValidator", "CounterboreShoulderValidator",
                                        "MarginWidthLimitValidator", "SolvedCompletely", "KeepValidity"}));

    // A frozen crown registers its frozen set, which is empty.
    solver.clear();
    // The solver has just been emptied, so a rule found after this second request could only come
    // from the frozen crown.
    tooth.crown->setFrozen(true);
    tooth.crown->handleEvent(constraints);
    EXPECT_TRUE(solver.getConstraints().empty());
    KTV::globalSolver = nullptr;

    KTV::Command other;
    tooth.crown->handleEvent(other);
    // The list was never cleared, so a single entry also proves that the export command and both
    // constraint requests stopped at the crown.
    EXPECT_EQ(listener->seen, std::vector<int>{other.typeId()});

    // Optimisation leaves the solver as it is.
    tooth.crown->configureOptimization(&solver, 0, KTV::SetupOptions());
    // The solver was handed over directly this time, with the global pointer already null, and
    // must still be empty.
    EXPECT_TRUE(solver.getConstraints().empty());
}

// With the unit's crown ahead of the SR crown every rule binds: the whole list in its order.
TEST(SRCrownComp, RulesTakeTheUnitCrownAsTheirContext)
{
    // The tree is built by hand because Tooth adds the screw-retained crown first, and here a
    // plain crown has to come before it in the unit.
    KTV::QuorvaneCaseComp root{brandel::CaseId(7), 0};
    auto* unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
    root.addChild(unit);
    unit->addChild(new KTV::CrownComp("Crown", brandel::CaseId(7), 14));
    auto* crown = new Inspected("SRCrown", brandel::CaseId(7), 14);
    unit->addChild(crown);
    KTV::CSolver solver(false);
    KTV::globalSolver = &solver;
    ConstraintsCommand constraints;
    crown->handleEvent(constraints);
    KTV::globalSolver = nullptr;
    // Twelve names against the seven of the tree without a plain crown. The five that join are
    // ClearFlags, CrownToSRCrownConvert, SRCModelValdator, SRCBlankValidator and DetermineNotify,
    // each at its own place in the order and not at the end.
    EXPECT_EQ(ruleNames(solver),
              (std::vector<std::string>{"RemoveConstraintMessageComps", "ClearFlags", "CrownToSRCrownConvert",
                                        "SRCModelValdator", "EpsStartHeightValidator", "SRCBlankValidator",
                                        "CounterboreBaseValidator", "CounterboreShoulderValidator",
                                        "MarginWidthLimitValidator", "SolvedCompletely", "KeepValidity",
                                        "DetermineNotify"}));
}

// A posterior parametric crown on a 7 x 9 mm margin, given to the crown's solid as its model.
struct Measured
{
    // The solid now points at a member of this object, so a Measured must stay where it was built;
    // a copy would still refer to the first one's model. The model is posterior whatever the tooth
    // number, which the anterior test relies on.
    explicit Measured(int toothNumber) : tooth(toothNumber) { tooth.crown->solid().crown = &model; }
    // Sets the hex rotation to zero and leaves the angles at their defaults, so the two centres
    // are the only shift that the measures have to reflect.
    void place(double centerFl, double centerMd)
    {
        KTV::TransformParameters t;
        t.setHexRotation(0.0);
        t.setCenterFl(centerFl);
        t.setCenterMd(centerMd);
        tooth.crown->setTransformParameters(t);
    }
    Tooth tooth;
    KTV::test::OnEllipseMargin<KTV::PosteriorCrown> model;
};

TEST(SRCrownComp, MeasuresOverTheCrownsPointSets)
{
    Measured m(14);
    KTV::PosteriorCrown& c = m.model;
    // The points are read straight from the model, before any shift, so the expected values below
    // are worked out independently of the crown's own code.
    const std::vector<Point3> cusp = {c.getSurfacePoint2(), c.getRightOcclusalPoint(), c.getSurfacePoint4(),
                                      c.getSurfacePoint3(), c.getLeftOcclusalPoint(),  c.getSurfacePoint1()};
    double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    for (const Point3& p : cusp)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    struct Case
    {
        double centerFl, centerMd;
    };
    // The second case uses unequal shifts, so exchanging the two centres would be noticed.
    for (const Case& p : {Case{0.0, 0.0}, Case{0.5, 1.0}})
    {
        SCOPED_TRACE(p.centerMd);
        m.place(p.centerFl, p.centerMd);
        double x = 0, y = 0, r = 0;
        m.tooth.crown->getCuspCenter(x, y, r);
        // The centre is the middle of the extremes, not the mean of the points: x from -4 to 5
        // gives 0.5, and a centerMd of 1.0 moves it to 1.5. The second result comes from the
        // model's z and moves with centerFl.
        EXPECT_NEAR(x, (minX + maxX) / 2.0 + p.centerMd, 1e-9);
        EXPECT_NEAR(y, (minZ + maxZ) / 2.0 + p.centerFl, 1e-9);
        double radius = 0.0;
        // The radius is taken from the origin after the shift, not from the centre just returned,
        // so it changes with the placement.
        for (const Point3& q : cusp)
            radius = std::max(radius, std::hypot(q.x + p.centerMd, q.z + p.centerFl));
        EXPECT_NEAR(r, radius, 1e-9);
    }

    // Only the four surface points count towards the top height, by the size of their y; the two
    // occlusal points are left out.
    double top = 0.0;
    for (const Point3& q :
         {c.getSurfacePoint2(), c.getSurfacePoint4(), c.getSurfacePoint3(), c.getSurfacePoint1()})
        top = std::max(top, std::fabs(q.y));
    EXPECT_DOUBLE_EQ(m.tooth.crown->getCrownTopHeight(), top);
    EXPECT_DOUBLE_EQ(m.tooth.crown->getOverallHeight(), top);

    // Upright: the fossa height is the lower occlusal point, the depth the lowest of the set.
    m.place(0.0, 0.0);
    // Height is the negated y, so occlusal points at y = -5 and y = -4 would give 4.
    EXPECT_DOUBLE_EQ(m.tooth.crown->getFossaHeight(),
                     std::min(-c.getLeftOcclusalPoint().y, -c.getRightOcclusalPoint().y));
    double depth = 10000.0;
    // The origin belongs to the set, so the depth can never be above 0 and drops below it only if
    // a point has a positive y.
    for (const Point3& q :
         {c.getLeftOcclusalPoint(), c.getRightOcclusalPoint(), c.getSurfacePoint1(), c.getSurfacePoint2(),
          c.getSurfacePoint3(), c.getSurfacePoint4(), Point3(0, 0, 0)})
        depth = std::min(depth, -q.y);
    EXPECT_DOUBLE_EQ(m.tooth.crown->getFossaDepth(), depth);
}

TEST(SRCrownComp, MeasuresOfAnAnteriorToothOrAWrongModelAreEmpty)
{
    // Anterior tooth: no fossa.
    Measured anterior(8);
    // Tooth 8 with the posterior model serves both halves of this test: the fossa measures give
    // zero, and so do the cusp measures that expect an anterior model.
    anterior.place(0.0, 0.0);
    EXPECT_EQ(anterior.tooth.crown->getFossaHeight(), 0.0);
    EXPECT_EQ(anterior.tooth.crown->getFossaDepth(), 0.0);
    // A posterior model on an anterior tooth is of the wrong kind: the empty-set answers.
    double x = 9, y = 9, r = 9;
    // The outputs begin at 9, so the zeros show that they are written even when there are no
    // points to measure.
    anterior.tooth.crown->getCuspCenter(x, y, r);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(r, 0.0);
    EXPECT_EQ(anterior.tooth.crown->getCrownTopHeight(), 0.0);

    // Posterior tooth without a model in its solid.
    Tooth bare(14);
    // With no points at all, not even the origin, the search returns its starting value. A caller
    // must read 10000 as no result and not as a depth; the anterior tooth above answers 0 instead.
    EXPECT_EQ(bare.crown->getFossaDepth(), 10000.0);
    EXPECT_EQ(bare.crown->getCrownTopHeight(), 0.0);
}

} // namespace
