// The product case editor's property routing on a generated case opened through the bus.
#include "editor/caseeditor/tests/QuorvaneCaseEditorRoutingTest.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "design/arch/Arch.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/GetPropertyCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/SessionData.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/case/VAEnvelopeComponent.h"
#include "editor/case/VAFrameComponent.h"
#include "editor/caseeditor/ClockThroughToMachiningCommand.h"
#include "editor/caseeditor/ExportCaseCommand.h"
#include "editor/caseeditor/ExportForConusStructureCommand.h"
#include "editor/caseeditor/HoldForImageApprovalCommand.h"
#include "editor/caseeditor/ReExportCommand.h"
#include "tools/fixtures/DualArchModel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include <vtkPolyData.h>

namespace
{

using namespace KTV;
using KTV::test::ProductCaseTest;

// Checks, key by key, that reads and writes sent through the bus land on the right record field,
// component or switch of an open product case editor. Most tests open the case, put a value in on
// one side, directly on a record or by a keyed write, and compare what comes out on the other. The
// fixture adds two helpers, one to find the unit of a tooth and one to read a key as a double.
// Both need a living editor, and the guards for arch data and articulator must be built before the
// case opens. The field table feeds two tests, one on the implant tooth and one on a tooth without
// a unit.
class QuorvaneCaseEditorRouting : public ProductCaseTest
{
protected:
    // Gives null when no case is open, when the tooth has no unit, and when the component found is
    // of another type, because dynamic_cast passes a null through. Tests therefore assert on it
    // before they dereference it.
    ToothUnitComp* unit(int tooth = kTooth)
    {
        return editor->getCaseModel()
                   ? dynamic_cast<ToothUnitComp*>(editor->getCaseModel()->findComponent("ToothUnit", tooth))
                   : nullptr;
    }
    // Reads a key that must hold exactly a double. An empty value or an int is reported as a
    // failure of that key and yields -1.0 instead of throwing, so a loop over many keys runs on
    // and names each bad one.
    double number(const std::string& key, int tooth = kTooth)
    {
        boost::any out = readTooth(key, tooth);
        EXPECT_EQ(out.type(), typeid(double)) << key;
        return out.type() == typeid(double) ? boost::any_cast<double>(out) : -1.0;
    }
};

// The session's arch flag with the arch data in the application folder: the case gets its combined
// arch.
struct ArchesAllowed
{
    // Build this before open(). The flag sits in the session singleton, so it outlives the fixture
    // and needs the destructor to take it back.
    explicit ArchesAllowed(const std::string& application)
    {
        fixtures::writeArchData(application);
        brandel::SessionData::getInstance().archPanelAllowed = true;
    }
    // Puts the flag to false, not to the value it had before, so two of these guards must not be
    // nested. The arch data written to the folder is left there.
    ~ArchesAllowed() { brandel::SessionData::getInstance().archPanelAllowed = false; }
};

// The case gets the virtual articulator's frame and envelope.
struct ArticulatorEnabled
{
    // The setting must be in place when the case opens, so the guard is declared ahead of open().
    // The destructor writes "no" so that later tests in the same process start without the
    // articulator.
    ArticulatorEnabled() { Config::overrideItem("VirtualArticulator", "Enable", "yes"); }
    ~ArticulatorEnabled() { Config::overrideItem("VirtualArticulator", "Enable", "no"); }
};

// A record field: how a test value is put into the record the key reads.
struct FieldCase
{
    // Points at a string literal of the table, so copies of the row can share it without owning
    // it.
    const char* key;
    // Takes the unit at call time, which lets the table be built before a case is open and used
    // with whichever unit a test holds.
    std::function<void(ToothUnitComp&, double)> set;
};

// Pairs a property key with the setter of the field it should read. Rows must name distinct
// fields: the first test writes the whole table before it reads anything, so two rows on one field
// would leave the earlier one with the later value. Keys that share a field belong in
// kSharedFields instead.
std::vector<FieldCase> recordFieldCases()
{
    // Turns a setter into a function of unit and value. The pointer type fixes the signature, so a
    // setter that takes something other than a const double& does not compile here. The margin
    // component is dereferenced unchecked, so the caller must know that the unit has one.
    auto margin = [](void (MarginParameters::*setter)(const double&))
    { return [setter](ToothUnitComp& u, double v) { (u.getMarginComp()->getParams().*setter)(v); }; };
    // The crown record is reached from the unit itself and dereferenced without a check, so the
    // unit must have one before the row is applied.
    auto crown = [](void (CrownParameters::*setter)(const double&))
    { return [setter](ToothUnitComp& u, double v) { (u.getCrownParametersOfUnit()->*setter)(v); }; };
    // Same rule as for the crown: the unit must have an abutment record when the setter runs.
    auto abutment = [](void (AbutmentParameters::*setter)(const double&))
    { return [setter](ToothUnitComp& u, double v) { (u.getAbutmentParametersOfUnit()->*setter)(v); }; };
    // Key and setter names do not always match: "Crown.Cingulum.Position" goes with
    // setLingualExtent and "Crown.Cingulum.WidthFL" with setLingualSlopeDepth. The pairing is the
    // expectation under test, so don't tidy it by name. Row order matters just for the number a
    // field gets, not for the outcome.
    return {
        {"Margin.Height.Facial", margin(&MarginParameters::setHeightFacial)},
        {"Margin.Height.Lingual", margin(&MarginParameters::setHeightLingual)},
        {"Margin.Height.Left", margin(&MarginParameters::setHeightLeft)},
        {"Margin.Height.Right", margin(&MarginParameters::setHeightRight)},
        {"Margin.Cervic.Position.Facial", margin(&MarginParameters::setLocFacial)},
        {"Margin.Facial.Bias", margin(&MarginParameters::setContourFaceBias)},
        {"Margin.Roundness.Facial.Left", margin(&MarginParameters::setContourFaceLeftWeight)},
        {"Margin.Roundness.Facial.Right", margin(&MarginParameters::setContourFaceRightWeight)},
        {"Margin.Roundness.Lingual.Left", margin(&MarginParameters::setContourLingLeftWeight)},
        {"Margin.Roundness.Lingual.Right", margin(&MarginParameters::setContourLingRightWeight)},
        {"Crown.CuspAngle", crown(&CrownParameters::setCuspAngle)},
        {"Crown.FacialCusp.Height", crown(&CrownParameters::setCuspHeightFacial)},
        {"Crown.FacialCusp.Position", crown(&CrownParameters::setCuspLocFacial)},
        {"Crown.LingualCusp.Height", crown(&CrownParameters::setCuspHeightLingual)},
        {"Crown.LingualCusp.Position", crown(&CrownParameters::setCuspLocLingual)},
        {"Crown.FacialCusp.WidthFL", crown(&CrownParameters::setCuspWidthFl)},
        {"Crown.FacialCusp.WidthMD", crown(&CrownParameters::setCuspWidthMd)},
        {"Crown.FossaHeight", crown(&CrownParameters::setFossaHeight)},
        {"Crown.FossaLocation", crown(&CrownParameters::setFossaLocation)},
        {"Crown.FossaWidth", crown(&CrownParameters::setFossaWidth)},
        {"Crown.ContactHeight.Facial", crown(&CrownParameters::setContactHeightFacial)},
        {"Crown.ContactHeight.Lingual", crown(&CrownParameters::setContactHeightLingual)},
        {"Crown.ContactHeight.Left", crown(&CrownParameters::setContactHeightLeft)},
        {"Crown.ContactHeight.Right", crown(&CrownParameters::setContactHeightRight)},
        {"Crown.Cingulum.Position", crown(&CrownParameters::setLingualExtent)},
        {"Crown.Cingulum.WidthFL", crown(&CrownParameters::setLingualSlopeDepth)},
        {"Crown.ContactArea.Facial", crown(&CrownParameters::setFacialContactArea)},
        {"Crown.ContactArea.Lingual", crown(&CrownParameters::setLingualContactArea)},
        {"Crown.ContactArea.Left", crown(&CrownParameters::setLeftContactArea)},
        {"Crown.ContactArea.Right", crown(&CrownParameters::setRightContactArea)},
        {"Crown.Sharpness", crown(&CrownParameters::setSharpness)},
        {"Crown.IncisalEdge", crown(&CrownParameters::setIncisaledge)},
        {"Crown.LineAngle", crown(&CrownParameters::setLineangle)},
        {"Abutment.Shoulder.Facial", abutment(&AbutmentParameters::setShoulderFacial)},
        {"Abutment.Shoulder.Lingual", abutment(&AbutmentParameters::setShoulderLingual)},
        {"Abutment.Shoulder.Left", abutment(&AbutmentParameters::setShoulderLeft)},
        {"Abutment.Shoulder.Right", abutment(&AbutmentParameters::setShoulderRight)},
        {"Abutment.CuspAngle", abutment(&AbutmentParameters::setCuspAngle)},
        {"Abutment.POI.Draft", abutment(&AbutmentParameters::setPoiDraft)},
        {"Abutment.FacialCusp.Height", abutment(&AbutmentParameters::setCuspHeightFacial)},
        {"Abutment.FacialCusp.Position", abutment(&AbutmentParameters::setCuspLocFacial)},
        {"Abutment.FossaHeight", abutment(&AbutmentParameters::setFossaHeight)},
        {"Abutment.LingualCusp.Height", abutment(&AbutmentParameters::setCuspHeightLingual)},
        {"Abutment.LingualCusp.Position", abutment(&AbutmentParameters::setCuspLocLingual)},
        {"Abutment.Cingulum.Radius", abutment(&AbutmentParameters::setCingulumRadius)},
        {"Abutment.Roundness.Height", abutment(&AbutmentParameters::setCuspRoundHeight)},
        {"Abutment.FacialCusp.Width", abutment(&AbutmentParameters::setCuspRoundWidth)},
        {"Abutment.FacialCusp.Radius", abutment(&AbutmentParameters::setCuspRadius)},
        {"Abutment.FacialCusp.Bevel", abutment(&AbutmentParameters::setBevelFacial)},
        {"Abutment.LingualCusp.Bevel", abutment(&AbutmentParameters::setBevelLingual)},
        {"Emergence.Margin.Height.Facial", abutment(&AbutmentParameters::setEmergHeightFace)},
        {"Emergence.Margin.Height.Lingual", abutment(&AbutmentParameters::setEmergHeightLing)},
        {"Emergence.Margin.Height.Left", abutment(&AbutmentParameters::setEmergHeightLeft)},
        {"Emergence.Margin.Height.Right", abutment(&AbutmentParameters::setEmergHeightRight)},
        {"Abutment.Healing.Height.Facial", abutment(&AbutmentParameters::setHealingHeightFacial)},
        {"Abutment.Healing.Height.Lingual", abutment(&AbutmentParameters::setHealingHeightLingual)},
        {"Abutment.Healing.Height.Left", abutment(&AbutmentParameters::setHealingHeightLeft)},
        {"Abutment.Healing.Height.Right", abutment(&AbutmentParameters::setHealingHeightRight)},
        {"Abutment.Healing.Height.Bore", abutment(&AbutmentParameters::setHealingHeightBore)},
    };
}

// Keys that read the same field as another key, with that key.
const std::map<std::string, std::string> kSharedFields = {
    {"Crown.LingualCusp.WidthFL", "Crown.FacialCusp.WidthFL"},
    {"Crown.LingualCusp.WidthMD", "Crown.FacialCusp.WidthMD"},
    {"Crown.Cingulum.Height", "Crown.ContactHeight.Lingual"},
    {"Abutment.LingualCusp.Width", "Abutment.FacialCusp.Width"},
    {"Abutment.LingualCusp.Radius", "Abutment.FacialCusp.Radius"},
    {"Abutment.Height", "Abutment.FacialCusp.Height"}};

// Record keys whose part the implant unit of the case does not have.
const std::vector<std::string> kKeysOfMissingParts = {
    "Conus.Core.Height",           "Conus.Core.Width",          "Conus.Core.Taper",
    "ACAbutment.Offset.Facial",    "ACAbutment.Shoulder.Right", "CementedCrown.Offset.Occlusal",
    "CementedCrown.Shoulder.Left", "TempCrown.Offset.Lingual",  "TempCrown.Offset.Occlusal"};

} // namespace

// Sets the fields directly on the records and reads them back by key, so an error in a keyed
// writer cannot hide one in a reader.
TEST_F(QuorvaneCaseEditorRouting, EveryRecordFieldKeyReadsItsOwnField)
{
    open();
    ToothUnitComp* implant = unit();
    ASSERT_NE(implant, nullptr);
    // These are fatal assertions because the setters of the table dereference the parts without a
    // check; a missing part would crash the test instead of failing it.
    ASSERT_NE(implant->getMarginComp(), nullptr);
    ASSERT_NE(implant->getCrown(), nullptr);
    ASSERT_NE(implant->getAbutment(), nullptr);

    const std::vector<FieldCase> cases = recordFieldCases();
    std::map<std::string, double> written;
    // Row n, counted from 0, gets 0.25 + 0.125 * n: the first 0.25, the second 0.375, the last of
    // the 59 rows 7.5. The values differ from one another and from 0.0, the answer for a missing
    // part, and are multiples of 1/8, which a double holds without rounding.
    double value = 0.25;
    for (const FieldCase& c : cases)
    {
        c.set(*implant, value);
        written[c.key] = value;
        value += 0.125;
    }
    // Runs after the whole table is written. A key wired to a neighbour's field then shows the
    // neighbour's number, which a write and read in turn, key by key, could miss.
    for (const FieldCase& c : cases)
        EXPECT_DOUBLE_EQ(number(c.key), written[c.key]) << c.key;
    // Expects the number of the twin's row. "Crown.FacialCusp.WidthFL" is row 15 and holds 0.25 +
    // 0.125 * 15 = 2.125, so "Crown.LingualCusp.WidthFL" must read 2.125 too. A twin has to be a
    // key of the table, since indexing the map with an unknown one would insert 0.0 as the
    // expectation.
    for (const auto& [key, twin] : kSharedFields)
        EXPECT_DOUBLE_EQ(number(key), written[twin]) << key << " reads the field of " << twin;
    // A missing part must still give a double of 0.0. An empty answer would come back from
    // number() as -1.0 and fail.
    for (const std::string& key : kKeysOfMissingParts)
        EXPECT_DOUBLE_EQ(number(key), 0.0) << key;
}

// The case has a unit on tooth 8 alone, so tooth 3 stands for a tooth without one. The readers
// must answer with a double of 0.0 there and not reach into a null unit. The setters of the table
// go unused here.
TEST_F(QuorvaneCaseEditorRouting, RecordFieldKeysOfAToothWithoutUnitReadZero)
{
    open();
    ASSERT_EQ(unit(3), nullptr);
    for (const FieldCase& c : recordFieldCases())
        EXPECT_DOUBLE_EQ(number(c.key, 3), 0.0) << c.key;
}

// Here the value goes in through the bus as well, which covers the writers that the direct table
// test leaves out.
TEST_F(QuorvaneCaseEditorRouting, NamedParameterWritesReachTheRecordField)
{
    open();
    ASSERT_NE(unit(), nullptr);
    // Keys whose reader and writer touch one field.
    for (const auto& [key, value] : std::vector<std::pair<std::string, double>>{
             {"Crown.FossaHeight", 1.75}, {"Abutment.Shoulder.Facial", 0.65}, {"Abutment.CuspAngle", 4.0}})
    {
        // The value type matters: the pair holds a double, as these writers demand, whereas an int
        // literal passed straight to writeTooth would be refused.
        writeTooth(key, value);
        EXPECT_DOUBLE_EQ(number(key), value) << key;
    }
    // Either twin writes the one field.
    writeTooth("Crown.LingualCusp.WidthFL", 3.5);
    // Written under the lingual key and read under the facial one, so the test shows a shared
    // field and not two fields that each remember their own value.
    EXPECT_DOUBLE_EQ(number("Crown.FacialCusp.WidthFL"), 3.5);
}

// boost::any_cast wants the exact stored type and converts nothing, so an int 2 is refused where a
// double is due. The exception must travel out of the write call to the sender.
TEST_F(QuorvaneCaseEditorRouting, AValueOfAnotherTypeFailsWithBadCastAndChangesNothing)
{
    open();
    ASSERT_NE(unit(), nullptr);
    const double before = number("Crown.FossaHeight");
    // The literal 2 is an int on purpose; 2.0 would be accepted.
    for (const char* key : {"Crown.FossaHeight", "Margin.Width.Facial", "Dovren.Margin.Height.Facial"})
        EXPECT_THROW(writeTooth(key, 2), boost::bad_any_cast) << key;
    // The mismatch is not limited to int for double: here a double is refused, and below an int or
    // a bool is refused by keys that hold something else.
    EXPECT_THROW(writeTooth("Margin.Bevel", 1.0), boost::bad_any_cast);
    EXPECT_THROW(writeTooth("Margin.Style", 1), boost::bad_any_cast);
    EXPECT_THROW(write("MorphCrownShape", 1), boost::bad_any_cast);
    EXPECT_THROW(write("AnatomicalCrownTemplate", true), boost::bad_any_cast);
    // The refused write carried a 2, so an unchanged reading shows that the cast comes before the
    // field is touched.
    EXPECT_DOUBLE_EQ(number("Crown.FossaHeight"), before);
}

// These keys are answered although the product editor has no entry for them, so a lookup that
// misses must pass the request on instead of ending it.
TEST_F(QuorvaneCaseEditorRouting, KeysNoTableHoldsFallThroughToTheBaseEditor)
{
    open();
    ASSERT_NE(unit(), nullptr);
    EXPECT_EQ(boost::any_cast<bool>(readTooth("IsPonticUnit")), false);
    // The third argument names the component that is asked, in place of the helper's default.
    EXPECT_EQ(boost::any_cast<int>(readTooth("AbutmentNumberInRestoration", kTooth, "Abutment")), 1);
    EXPECT_EQ(boost::any_cast<brandel::CaseId>(read("Case ID")).id, kCase);
    EXPECT_EQ(boost::any_cast<int>(read("ActiveToothNumber")), kTooth);
    // A key that nobody knows ends as an empty value, without an exception.
    EXPECT_TRUE(readTooth("NoSuchKey").empty());
}

// Tells apart a key that is handled but has nothing to give from one that fails: the command
// succeeds with one "Normal" message while the output stays empty.
TEST_F(QuorvaneCaseEditorRouting, EditorWideKeysAnswerNormalEvenWithoutAnExportManager)
{
    open();
    boost::any out;
    // The command is built by hand because the test needs its success flag and messages, and the
    // read helper returns just the value.
    brandel::GetPropertyCommand teeth("ExportTeeth", out);
    // The empty string is the receiver's name, the one the fixture gave the editor.
    bus.send(teeth, "");
    EXPECT_TRUE(teeth.succeeded);
    // Fatal, because the next line indexes the first message.
    ASSERT_EQ(teeth.messages.size(), 1u);
    EXPECT_EQ(teeth.messages[0], std::make_pair(std::string("Normal"), std::string()));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(boost::any_cast<bool>(read("ExportManagerExists")));
    for (const char* key :
         {"VirtualArticulator", "VAFrame", "AbutmentSyncCoreWithPoi", "ConusSyncCoreWithPoi"})
        EXPECT_TRUE(boost::any_cast<bool>(read(key))) << key;
    // A string is accepted here without an exception, unlike the typed keys, which throw on a
    // wrong type.
    write("VAFrame", std::string("anything"));
}

TEST_F(QuorvaneCaseEditorRouting, EditorWideSwitchesReadBackWhatWasWritten)
{
    struct Switch
    {
        const char* key;
        bool value;
    };
    // Takes each switch through both values, so a reader that returns a constant or a writer that
    // ignores its input fails on one of the two.
    for (const Switch& s :
         {Switch{"AbutmentFollowCrownString", false}, Switch{"AbutmentFollowCrownString", true},
          Switch{"MorphCrownShape", true}, Switch{"MorphCrownShape", false}, Switch{"CrownHeatMap", true},
          Switch{"CrownHeatMap", false}, Switch{"CDToolsEnabled", true}, Switch{"CDToolsEnabled", false}})
    {
        write(s.key, s.value);
        EXPECT_EQ(boost::any_cast<bool>(read(s.key)), s.value) << s.key;
    }
    // Starts from an active mode, 1, so that the -1 expected afterwards must come from the write
    // that turns morphing on.
    KTV::textureEditMode = 1;
    write("MorphCrownShape", true);
    EXPECT_EQ(KTV::textureEditMode.load(), -1) << "morphing ends texture editing";
    // The switch is process-wide and this fixture does not reset it, so the test turns it off
    // itself.
    write("MorphCrownShape", false);
}

// The expected values come from the crown itself, so the test holds whichever model the case opens
// with.
TEST_F(QuorvaneCaseEditorRouting, AnatomicalCrownReadsFollowTheActiveCrownsModel)
{
    open();
    CrownComp* crown = editor->getActiveCrown();
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(boost::any_cast<bool>(read("AnatomicalCrown")), crown->isAnatomical());
    // The fixed answers apply to a crown on its standard model: template 0 and false for the four
    // flags. On an anatomical crown these keys may hold real values, so the block is skipped.
    if (!crown->isAnatomical())
    {
        EXPECT_EQ(boost::any_cast<int>(read("AnatomicalCrownTemplate")), 0);
        for (const char* key : {"AnatomicalCrownSnapMargin", "AnatomicalCrownSnapMarginLocked",
                                "AnatomicalCrownStretchMode", "AnatomicalCrownParametersLoaded"})
            EXPECT_FALSE(boost::any_cast<bool>(read(key))) << key;
    }
    EXPECT_EQ(boost::any_cast<bool>(read("BindContralateralPair")), crown->isPaired());
}

// Without the ArchesAllowed guard the open case has no combined arch. Arch keys then leave the
// output empty, while record keys of a missing unit read 0.0, so callers must handle both forms of
// "nothing there".
TEST_F(QuorvaneCaseEditorRouting, ArchKeysWithoutACombinedArchLeaveTheOutputAndChangeNothing)
{
    open();
    ASSERT_EQ(editor->getArch(), nullptr);
    for (const char* key :
         {"Arch.Rotation.X", "Arch.Coef.Mode1", "Arch.Bridge.Offset", "Arch.Transparency.Upper"})
    {
        writeTooth(key, 10.0);
        EXPECT_TRUE(readTooth(key).empty()) << key;
    }
}

TEST_F(QuorvaneCaseEditorRouting, DestructionLeavesNoHandlerUnderTheEditorsName)
{
    // One entry for each command type checked under the editor's name. A handler for a further
    // type is covered once its type is added here.
    const std::vector<std::string> types = {
        brandel::CommandManager::typeName<brandel::GetPropertyCommand>(),
        brandel::CommandManager::typeName<brandel::SetPropertyCommand>(),
        brandel::CommandManager::typeName<brandel::GetComponentPropertyCommand>(),
        brandel::CommandManager::typeName<brandel::SetComponentPropertyCommand>(),
        brandel::CommandManager::typeName<brandel::ExportCaseCommand>(),
        brandel::CommandManager::typeName<brandel::ExportForConusStructureCommand>(),
        brandel::CommandManager::typeName<brandel::ReExportCommand>(),
        brandel::CommandManager::typeName<brandel::HoldForImageApprovalCommand>(),
        brandel::CommandManager::typeName<brandel::ClockThroughToMachiningCommand>(),
        brandel::CommandManager::typeName<brandel::OpenCaseCommand>()};
    // Looks for the empty name among the receivers of a command type, since that is the name the
    // fixture gives the editor.
    auto registered = [&](const std::string& type)
    {
        const std::vector<std::string> names = bus.receivers(type);
        return std::find(names.begin(), names.end(), "") != names.end();
    };
    // Must come before the reset. Without it a type that was never registered would pass the
    // second loop and prove nothing.
    for (const std::string& type : types)
        EXPECT_TRUE(registered(type)) << type;
    // Destroys the editor while the bus lives on. A handler left behind would be called on a
    // destroyed object at the next command, so the destructor has to remove them. The editor
    // pointer is null from here on.
    editor.reset();
    for (const std::string& type : types)
        EXPECT_FALSE(registered(type)) << type;
}

TEST_F(QuorvaneCaseEditorRouting, ArchKeysReachTheCombinedArch)
{
    // Declared before open() so that the flag and the data are there when the case is built, and
    // kept for the whole test.
    const ArchesAllowed arches(file("root/app"));
    open();
    brandel::CombinedArchComponent* arch = editor->getArch();
    ASSERT_NE(arch, nullptr);

    // Rotations and translations act in the arch's own frame and always read 0.0.
    const XForm start = arch->getTransform();
    // The angle is in degrees and the rotation is multiplied on the right, so it mixes the first
    // two columns and leaves the third. With cos 10° = 0.9848 and sin 10° = 0.1736, an identity
    // start would give a first column of (0.9848, 0.1736, 0).
    writeTooth("Arch.Rotation.Z", 10.0);
    const XForm turned = arch->getTransform();
    const double c = std::cos(10.0 * M_PI / 180.0), s = std::sin(10.0 * M_PI / 180.0);
    for (unsigned r = 0; r < 3; ++r)
    {
        EXPECT_NEAR(turned(r, 0), c * start(r, 0) + s * start(r, 1), 1e-9) << r;
        EXPECT_NEAR(turned(r, 1), -s * start(r, 0) + c * start(r, 1), 1e-9) << r;
        EXPECT_NEAR(turned(r, 2), start(r, 2), 1e-9) << r;
    }
    // The step follows the arch's x axis as already turned, the first column of the matrix, and
    // not the world's. From an identity start, 2.0 would move the origin by about (1.970, 0.347,
    // 0) instead of (2, 0, 0).
    writeTooth("Arch.Translation.X", 2.0);
    for (unsigned r = 0; r < 3; ++r)
        EXPECT_NEAR(arch->getTransform()(r, 3), turned(r, 3) + 2.0 * turned(r, 0), 1e-9) << r;
    for (const char* key : {"Arch.Rotation.X", "Arch.Rotation.Z", "Arch.Translation.X", "Arch.Translation.Y"})
        EXPECT_DOUBLE_EQ(number(key), 0.0) << key;

    // Shape values are written to both arch models and read from the upper one.
    struct Row
    {
        const char* key;
        double value;
    };
    for (const Row& row :
         {Row{"Arch.Coef.Mode1", 0.5}, Row{"Arch.Coef.Mode2", -1.25}, Row{"Arch.Coef.Mode3", 2.0},
          Row{"Arch.Teeth.FLAngle", 4.5}, Row{"Arch.Teeth.Height", 1.2}, Row{"Arch.Teeth.Sharpness", 70.0},
          Row{"Arch.Bridge.Offset", 0.3}})
    {
        // The reading proves the upper model alone; the lower one is checked directly after the
        // loop.
        writeTooth(row.key, row.value);
        EXPECT_DOUBLE_EQ(number(row.key), row.value) << row.key;
    }
    // Coefficients count from 0, so index 1 is "Arch.Coef.Mode2", written as -1.25 above.
    const ArchParameters& lower = arch->getLowerArch()->getArchModel()->getParameters();
    EXPECT_DOUBLE_EQ(lower.getCoefficients()[1], -1.25);
    EXPECT_DOUBLE_EQ(lower.getTeethHeight(), 1.2);
    EXPECT_TRUE(lower.isModified());
    EXPECT_TRUE(readTooth("Arch.Transparency.Upper").empty()) << "no scene manager, no arch view";
}

TEST_F(QuorvaneCaseEditorRouting, ArticulatorEnvelopeKeysReachItsComponent)
{
    // Both guards stand before open(), because arch and articulator parts are made for the case as
    // it opens.
    const ArchesAllowed arches(file("root/app"));
    const ArticulatorEnabled articulator;
    open();
    brandel::VAEnvelopeComponent* envelope = editor->getVAEnvelope();
    ASSERT_NE(envelope, nullptr);
    // Tooth 0 is passed because the target is picked by the component name in the last argument.
    writeTooth("show", true, 0, "VAEnvelope");
    EXPECT_TRUE(envelope->isVisible());
    writeTooth("show", false, 0, "VAEnvelope");
    EXPECT_FALSE(envelope->isVisible());
    EXPECT_THROW(writeTooth("show", 1, 0, "VAEnvelope"), boost::bad_any_cast);
    ASSERT_NE(editor->getVAFrame(), nullptr);
    // The key and the getter have opposite senses: true for "moveonlower" must give false from
    // getMoveUpper(), and the other way round.
    writeTooth("moveonlower", true, 0, "VAFrame");
    EXPECT_FALSE(editor->getVAFrame()->getMoveUpper());
    writeTooth("moveonlower", false, 0, "VAFrame");
    EXPECT_TRUE(editor->getVAFrame()->getMoveUpper());
    // The generated case has no arch fit: the frame holds no articulator, so the moves change nothing.
    const KTV::XForm upperStart = editor->getUpperCast()->getTransform();
    for (const char* key : {"moveframe", "unmoveframe", "move2moveframe", "condyle"})
        writeTooth(key, 2, 0, "VAFrame");
    const KTV::XForm upperNow = editor->getUpperCast()->getTransform();
    // Compared exactly and not within a tolerance: a move that is skipped does no arithmetic, so
    // the sixteen numbers must be identical.
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            EXPECT_EQ(upperNow(i, j), upperStart(i, j));
    EXPECT_EQ(editor->getVAFrame()->getCurrentStep(), 0);
    ::testing::internal::CaptureStdout();
    // The capture starts right before this write, so the text compared next is the output of this
    // one command. The update must also cope with an envelope that has nothing to show and leave
    // it with no points.
    writeTooth("update", 0, 0, "VAEnvelope");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "update one envelope\n");
    EXPECT_EQ(envelope->getOutput()->GetNumberOfPoints(), 0);
}

TEST_F(QuorvaneCaseEditorRouting, TheMergedReaderOfEveryKeyAnswersAsTheBusDoes)
{
    open();
    // The list must be sorted and the binary search below relies on it; in an unsorted list a key
    // that is present could be missed.
    const std::vector<std::string> keys = editor->getToothReadKeys();
    // The handler keys and the record and arch keys, each once.
    EXPECT_EQ(keys.size(), 204u);
    for (const char* key : {"Margin.Style", "Crown.Cingulum.Height", "Arch.Transparency.Lower", "EPS.Forced",
                            "TempCrown.Offset.Occlusal", "Abutment.Height", "MirroredCast.Transparency"})
        EXPECT_TRUE(std::binary_search(keys.begin(), keys.end(), key)) << key;
    // For a key outside the merged table the lookup gives an empty reader, so callers have to test
    // it before calling.
    EXPECT_FALSE(editor->getToothReader("IsPonticUnit")) << "base editor keys have no reader of their own";
    // Puts a known value in one record, so the comparison does not rest on defaults alone.
    unit()->getCrownParametersOfUnit()->setFossaWidth(2.75);
    for (const std::string& key : keys)
    {
        boost::any direct;
        editor->getToothReader(key)(kTooth, direct);
        const boost::any routed = readTooth(key);
        // Two empty answers count as equal, as both have type void. Values are compared for
        // doubles; for other types the match of the type is what is checked.
        ASSERT_EQ(direct.type(), routed.type()) << key;
        if (routed.type() == typeid(double))
        {
            EXPECT_DOUBLE_EQ(boost::any_cast<double>(direct), boost::any_cast<double>(routed)) << key;
        }
    }
    // Both ways could agree on a wrong number, so one key is also tied to the value set on the
    // record.
    EXPECT_DOUBLE_EQ(number("Crown.FossaWidth"), 2.75);
}

// The option holds text and the key answers with an int: "8812" becomes 8812, and an order without
// the option gives 0.
TEST_F(QuorvaneCaseEditorRouting, TheQuillmarkCaseIdComesFromTheOrder)
{
    open();
    EXPECT_EQ(boost::any_cast<int>(read("QuillmarkCaseId")), 0) << "no such option";
    addOrderOption(generatedCase(), {kTooth, "WBXID", "8812"});
    // The first read came before the option was added, so the cached order has to be dropped for
    // the second read to see it.
    XmlCaseDAO::clearCache();
    EXPECT_EQ(boost::any_cast<int>(read("QuillmarkCaseId")), 8812);
}
