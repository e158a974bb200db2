// The crown, abutment, crown-variant and emergence-profile readers of the product case editor, on
// an open case whose records carry distinct values.
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/EpsUiComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/ConnectionManager.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "data/tests/support/ListCaseItemDAO.h"
#include "design/constraints/crown/contacts/ContactPoint.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/DesignFlags.h"
#include "editor/case/QuorvaneCaseModel.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "tools/fixtures/LsmTemplates.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// The case items, the open command and the stored material answers all use this number and must
// agree on it.
constexpr int kReaderCase = 4711;

// A titanium abutment whose implant interface record the tests set.
class InterfacedAbutment : public TitaniumAbutmentComp
{
public:
    InterfacedAbutment(const brandel::CaseId& caseId, int tooth)
        : TitaniumAbutmentComp("Abutment", caseId, tooth, false)
    {
    }
    using AbutmentComp::m_interface;
};

// What one unit of the case holds besides its abutment, panel component and crown.
enum class UnitCrown
{
    // Also the kind given to a tooth that the crowns map does not name.
    Plain,
    Cemented,
    Temporary,
    // The unit gets no crown component at all, which lets the tests read a crown that is absent
    // beside an abutment that is present.
    None
};

// The product editor whose case model holds the tree below; loading fills nothing more, the tests
// give the records their values after the open.
class PanelReaderEditor : public brandel::QuorvaneCaseEditor
{
public:
    PanelReaderEditor() : QuorvaneCaseEditor("") {}

    // Restorations of the case: each list of teeth is one restoration.
    std::vector<std::vector<int>> restorations = {{3}, {8}, {9}, {14}, {19}, {20}, {24}, {25}, {30}, {4, 5}};
    // Holds just the exceptions. Tooth 3 is not listed and gets a plain crown, while tooth 5, the
    // second unit of the bridge, gets none.
    std::map<int, UnitCrown> crowns = {
        {19, UnitCrown::Temporary}, {30, UnitCrown::Cemented}, {5, UnitCrown::None}};

    // Builds the tree from the top down: root, case component, restorations, units, parts. Each
    // node is attached to its parent as soon as it is made, so a unit's parent is its restoration,
    // which the fixture's restoration() relies on.
    std::unique_ptr<brandel::CaseModel> createCaseModel(int caseNumber) override
    {
        const brandel::CaseId id(caseNumber);
        auto model = std::make_unique<brandel::QuorvaneCaseModel>("CaseModel", id);
        auto* root = new brandel::CaseModel::RootNodeComponent(nullptr, id, 0, model.get());
        model->getTree().setRoot(root);
        auto* caseRoot = new QuorvaneCaseComp(id, 0);
        root->addChild(caseRoot);
        // Numbers the restorations from 0 in list order, and each takes the tooth of its first
        // unit, so no list may be empty. The bridge of 4 and 5 gets tooth 4 and index 9.
        int index = 0;
        for (const std::vector<int>& teeth : restorations)
        {
            auto* restoration = new RestorationComp("Restoration", id, teeth.front(), index++);
            caseRoot->addChild(restoration);
            for (int tooth : teeth)
                addUnit(*restoration, id, tooth);
        }
        return model;
    }
    // Left empty so that opening the case keeps the tree exactly as createCaseModel built it.
    void loadCaseModel() override {}

private:
    // Gives the unit an abutment with a panel component below it, a margin, and at most one crown
    // component. The abutment is an InterfacedAbutment for each tooth, which makes the static cast
    // in abutment() valid.
    void addUnit(RestorationComp& restoration, const brandel::CaseId& id, int tooth)
    {
        auto* unit = new ToothUnitComp("ToothUnit", id, tooth);
        restoration.addChild(unit);
        auto* abutment = new InterfacedAbutment(id, tooth);
        unit->addChild(abutment);
        abutment->addChild(new EpsUiComp("EpsUI", id, tooth));
        unit->addChild(new MarginComp("Margin", id, tooth));
        // Tests for the key before reading it, so a tooth missing from the map falls back to a
        // plain crown instead of making at() throw. The None kind matches no branch below and adds
        // nothing.
        const auto kind = crowns.count(tooth) ? crowns.at(tooth) : UnitCrown::Plain;
        if (kind == UnitCrown::Plain)
            unit->addChild(new CrownComp("Crown", id, tooth));
        else if (kind == UnitCrown::Cemented)
            unit->addChild(new CementedCrownComp("CementedCrown", id, tooth));
        else if (kind == UnitCrown::Temporary)
            unit->addChild(new TempCrownComp("TempCrown", id, tooth));
    }
};

// The bus, the editor and the open case; the case items name every tooth of the tree.
class PanelReaderCase : public ::testing::Test
{
protected:
    // Runs once, before the first SetUp of the suite, so the case items are already served from
    // the in-memory list when a case is opened.
    static void SetUpTestSuite() { ListCaseItemDAO::useAsMockBackEnd(); }

    // Prepares the environment, then the bus, then the editor, then the case items, and opens the
    // case last, since the open command needs all of them in place.
    void SetUp() override
    {
        // These two values match the "test.SE" prefix of the connection pool added below; change
        // one and the other has to follow.
        setEnv("QUORVANE_ENV", "test");
        setEnv("QUORVANE_FACILITY", "SE");
        BusinessConnectionManager::getInstance()->addPools("test.SE.url=DRIVER={mock}\n");
        BusinessConnectionManager::releaseInstance();
        ASSERT_EQ(Config::overrideItem("Workflow", "System", "NULL"), 0);
        // The bus has to exist before the editor, because the open command sent over it further
        // down is addressed to the empty name the editor was built with.
        bus = std::make_unique<brandel::CommandManager>("commandManager");
        editor = std::make_unique<PanelReaderEditor>();
        // The list is static and keeps the items of the previous test, so it is emptied before
        // this case's teeth are added.
        ListCaseItemDAO::items().clear();
        for (const std::vector<int>& teeth : editor->restorations)
            for (int tooth : teeth)
            {
                // One item for each tooth, so the bridge adds two: the ten restorations give
                // eleven items, all with the same case number.
                CaseItem item;
                item.setCoNum(std::to_string(kReaderCase));
                item.setToothNumber(tooth);
                item.setImplantId(3);
                ListCaseItemDAO::items().push_back(item);
            }
        brandel::OpenCaseCommand open(kReaderCase);
        // Keeps what the open prints to stderr out of the test output. The captured text is
        // dropped, so a failed open shows itself through the check on the case model below.
        testing::internal::CaptureStderr();
        bus->send(open, "");
        testing::internal::GetCapturedStderr();
        ASSERT_NE(editor->getCaseModel(), nullptr);
    }

    // Takes things down in the reverse order of SetUp: the editor and its case first, the bus
    // last. The current manager is cleared before the bus is destroyed, so it cannot be left
    // pointing at a dead object. A test that has already reset the editor does no harm here.
    void TearDown() override
    {
        editor.reset();
        // The material answers are static, so one stored by a test would otherwise still be there
        // for the next.
        DetermineMaterial::clearAnswers();
        brandel::CommandManager::setCurrent(nullptr);
        bus.reset();
    }

    // Throws with the tooth number when the unit is missing, so a wrong tooth in a test ends as a
    // readable failure and not as a null access. Callers can use the reference without a check.
    ToothUnitComp& unit(int tooth)
    {
        auto* found = dynamic_cast<ToothUnitComp*>(editor->getCaseModel()->findComponent("ToothUnit", tooth));
        if (!found)
            throw std::runtime_error("no unit " + std::to_string(tooth));
        return *found;
    }
    InterfacedAbutment& abutment(int tooth)
    {
        return static_cast<InterfacedAbutment&>(*unit(tooth).getAbutment());
    }
    RestorationComp& restoration(int tooth)
    {
        // Teeth 4 and 5 give the same object here, so a path or flag set through one of them is
        // seen through the other.
        return static_cast<RestorationComp&>(*unit(tooth).getParent());
    }

    std::unique_ptr<brandel::CommandManager> bus;
    std::unique_ptr<PanelReaderEditor> editor;
};

} // namespace
} // namespace KTV::test

namespace
{

using brandel::QuorvaneCaseEditor;
using KTV::test::PanelReaderCase;
using NumberReader = double (QuorvaneCaseEditor::*)(int);
using FlagReader = bool (QuorvaneCaseEditor::*)(int);

// Teeth of the case by quadrant (a unit each) and a tooth without a unit.
constexpr int kNoUnit = 16;
// Has to match the restorations of PanelReaderEditor, since SetUp calls unit() for each entry and
// that throws for a tooth without one.
const std::vector<int> kUnitTeeth = {3, 4, 5, 8, 9, 14, 19, 20, 24, 25, 30};

struct NumberRow
{
    // Used in the failure message alone; the reader is called directly and not looked up by this
    // key.
    const char* key;
    NumberReader reader;
    int tooth;
    double expected;
};

struct FlagRow
{
    // Names the row in a failure message, as in NumberRow.
    const char* key;
    FlagReader reader;
    int tooth;
    bool expected;
};

// Fills the records of the open case with values that differ between left and right, between crown
// and abutment and between crown kinds, so a reader that takes the wrong side or record gives a
// visibly wrong number.
class PanelReaders : public PanelReaderCase
{
protected:
    void SetUp() override
    {
        PanelReaderCase::SetUp();
        for (int tooth : kUnitTeeth)
        {
            KTV::ToothUnitComp& u = unit(tooth);
            // A unit may have no crown record, so this part is skipped when the pointer is null.
            // The transforms and the margin height are set for each unit either way.
            if (KTV::CrownParameters* crown = u.getCrownParametersOfUnit())
            {
                // Left and right are sides of the record, not mesial and distal. Mesial reads the
                // left value on teeth 8 and 24 but the right one on 9 and 25, so the two must
                // differ.
                crown->setContactSizeLeft(0.4);
                crown->setContactSizeRight(0.6);
                crown->setContactShapeLeft(0.1);
                crown->setContactShapeRight(0.2);
                crown->setContactAngleHorzLeft(11.0);
                crown->setContactAngleHorzRight(12.0);
                crown->setContactAngleVertLeft(21.0);
                crown->setContactAngleVertRight(22.0);
                // The readers answer one minus these values: 0.25 is read as 0.75 and 0.45 as
                // 0.55. Left and right stay as they are, whatever the quadrant.
                crown->setFacialLeftRound(0.25);
                crown->setFacialRightRound(0.3);
                crown->setLingualLeftRound(0.4);
                crown->setLingualRightRound(0.45);
                crown->setFacialExtent(3.1);
                crown->setLingualExtent(3.3);
                // The readers use half of each width, here 4.0 and 4.5, and shift it by the crown
                // centre set below.
                crown->setContactWidthFl(8.0);
                crown->setContactWidthMd(9.0);
            }
            KTV::TransformParameters& crownPlace = u.getCrownTransformParameters();
            crownPlace.setAngleFl(85.0);
            // Not 90, because a mirrored 90 is still 90 and would hide a missing mirror. Here the
            // mirrored value is 80.
            crownPlace.setAngleMd(100.0);
            // With the half width of 4.0 this centre gives 3.5 facially and 4.5 lingually. The
            // mesial-distal centre of 0.25 likewise splits 4.5 into 4.25 and 4.75.
            crownPlace.setCenterFl(0.5);
            crownPlace.setCenterMd(0.25);
            crownPlace.setHexRotation(30.0);
            KTV::TransformParameters& abutmentPlace = u.getAbutmentTransformParameters();
            abutmentPlace.setAngleFl(80.0);
            abutmentPlace.setAngleMd(95.0);
            abutmentPlace.setHexRotation(15.0);
            u.getMarginComp()->getParams().setMarginHeight(1.7);
        }
        // Different bases keep the two crown kinds apart: sharpness is 1.1 on the cemented crown
        // and 2.1 on the temporary one.
        offsets(unit(30).getCementedCrown()->crownOffsetParameters(), 1.0);
        offsets(unit(19).getTempCrown()->crownOffsetParameters(), 2.0);
        // Each of these flags is set on a single tooth, so the tests can read another tooth and
        // expect false.
        unit(30).getCementedCrown()->setColorMapShoulderWallThickness(true);
        unit(19).getTempCrown()->setSyncAsa(true);
        abutment(14).setHoldCoreConstant(true);
    }

    // The five shape values of an offset record, base + 0.1 ... base + 0.5.
    static void offsets(KTV::CrownOffsetParameters& record, double base)
    {
        record.setSharpness(base + 0.1);
        record.setIncisaledge(base + 0.2);
        record.setLineangle(base + 0.3);
        record.setLingualAsaAngle(base + 0.4);
        record.setVerticalAsaAngle(base + 0.5);
    }

    // The abutment upright in its unit and the restoration's path along it.
    void uprightPath(int tooth)
    {
        // Sets both the abutment angles and the path, because upright is judged between the two.
        // The path goes to the restoration's record, so for a bridge it holds for both teeth.
        unit(tooth).getAbutmentTransformParameters().setAngleFl(90.0);
        unit(tooth).getAbutmentTransformParameters().setAngleMd(90.0);
        restoration(tooth).getRecord().setPathOfInsertion(0.0, 1.0, 0.0);
    }

    void expectRows(const std::vector<NumberRow>& rows)
    {
        // Calls each reader through its member pointer on the open editor. The check is not fatal,
        // so one wrong row does not hide the rows after it, and the message names the key and
        // tooth.
        for (const NumberRow& row : rows)
            EXPECT_DOUBLE_EQ((editor.get()->*row.reader)(row.tooth), row.expected)
                << row.key << " tooth " << row.tooth;
    }
    void expectRows(const std::vector<FlagRow>& rows)
    {
        for (const FlagRow& row : rows)
            EXPECT_EQ((editor.get()->*row.reader)(row.tooth), row.expected)
                << row.key << " tooth " << row.tooth;
    }
};

} // namespace

TEST_F(PanelReaders, CrownNumbersFollowTheQuadrantOfTheirPart)
{
    using E = QuorvaneCaseEditor;
    // Teeth 8 and 24 mirror the stored 100 to 180 - 100 = 80, while 9 and 25 read it as it is. The
    // contact sides swap with the same pairs. For the mesial width, tooth 3 takes 4.5 - 0.25 =
    // 4.25 and tooth 14 takes 4.5 + 0.25 = 4.75.
    expectRows(std::vector<NumberRow>{
        {"Crown.FLAngle", &E::getCrownFLAngle, 3, 85.0},
        {"Crown.LRAngle", &E::getCrownLRAngle, 8, 80.0},
        {"Crown.LRAngle", &E::getCrownLRAngle, 9, 100.0},
        {"Crown.LRAngle", &E::getCrownLRAngle, 24, 80.0},
        {"Crown.LRAngle", &E::getCrownLRAngle, 25, 100.0},
        {"Crown.Rotation", &E::getCrownRotation, 14, 30.0},
        {"Crown.Height", &E::getCrownHeight, 3, 0.0}, // a parametric crown
        {"Crown.Contact.Size.Mesial", &E::getCrownContactSizeMesial, 8, 0.4},
        {"Crown.Contact.Size.Distal", &E::getCrownContactSizeDistal, 8, 0.6},
        {"Crown.Contact.Size.Mesial", &E::getCrownContactSizeMesial, 9, 0.6},
        {"Crown.Contact.Size.Distal", &E::getCrownContactSizeDistal, 9, 0.4},
        {"Crown.Contact.Size.Mesial", &E::getCrownContactSizeMesial, 24, 0.4},
        {"Crown.Contact.Size.Mesial", &E::getCrownContactSizeMesial, 25, 0.6},
        {"Crown.Contact.Shape.Mesial", &E::getCrownContactShapeMesial, 3, 0.1},
        {"Crown.Contact.Shape.Distal", &E::getCrownContactShapeDistal, 14, 0.1},
        {"Crown.Contact.Angle.Horz.Mesial", &E::getCrownContactAngleHorzMesial, 14, 12.0},
        {"Crown.Contact.Angle.Horz.Distal", &E::getCrownContactAngleHorzDistal, 3, 12.0},
        {"Crown.Contact.Angle.Vert.Mesial", &E::getCrownContactAngleVertMesial, 20, 21.0},
        {"Crown.Contact.Angle.Vert.Distal", &E::getCrownContactAngleVertDistal, 30, 21.0},
        {"Crown.Roundness.Facial.Left", &E::getCrownRoundnessFacialLeft, 3, 0.75},
        {"Crown.Roundness.Facial.Right", &E::getCrownRoundnessFacialRight, 14, 0.7},
        {"Crown.Roundness.Lingual.Left", &E::getCrownRoundnessLingualLeft, 14, 0.6},
        {"Crown.Roundness.Lingual.Right", &E::getCrownRoundnessLingualRight, 3, 0.55},
        // Posterior: halves of the contact widths shifted by the centres; anterior: the extents.
        {"Crown.Width.Facial", &E::getCrownWidthFacial, 3, 3.5},
        {"Crown.Width.Lingual", &E::getCrownWidthLingual, 3, 4.5},
        {"Crown.Width.Facial", &E::getCrownWidthFacial, 8, 3.1},
        {"Crown.Width.Lingual", &E::getCrownWidthLingual, 25, 3.3},
        {"Crown.Width.Mesial", &E::getCrownWidthMesial, 3, 4.25},
        {"Crown.Width.Distal", &E::getCrownWidthDistal, 3, 4.75},
        {"Crown.Width.Mesial", &E::getCrownWidthMesial, 14, 4.75},
        {"Crown.Width.Distal", &E::getCrownWidthDistal, 14, 4.25},
        {"Crown.Width.Mesial", &E::getCrownWidthMesial, 8, 4.25},
    });
}

TEST_F(PanelReaders, AbutmentAndCrownVariantNumbersReadTheirRecords)
{
    using E = QuorvaneCaseEditor;
    // The stored abutment angle of 95 reads as 180 - 95 = 85 on teeth 3 and 19 and as 95 on 14 and
    // 30. The transparency row uses a tooth without a unit, which shows that its 1.0 needs no
    // unit.
    expectRows(std::vector<NumberRow>{
        {"Abutment.FLAngle", &E::getAbutmentFLAngle, 3, 80.0},
        {"Abutment.LRAngle", &E::getAbutmentLRAngle, 3, 85.0},
        {"Abutment.LRAngle", &E::getAbutmentLRAngle, 14, 95.0},
        {"Abutment.LRAngle", &E::getAbutmentLRAngle, 19, 85.0},
        {"Abutment.LRAngle", &E::getAbutmentLRAngle, 30, 95.0},
        {"Abutment.Rotation", &E::getAbutmentRotation, 9, 15.0},
        {"Conus.Margin.Height", &E::getConusMarginHeight, 9, 1.7},
        {"CementedCrown.Sharpness", &E::getCementedCrownSharpness, 30, 1.1},
        {"CementedCrown.IncisalEdge", &E::getCementedCrownIncisalEdge, 30, 1.2},
        {"CementedCrown.LineAngle", &E::getCementedCrownLineAngle, 30, 1.3},
        {"CementedCrown.LingualASAAngle", &E::getCementedCrownLingualAsaAngle, 30, 1.4},
        {"CementedCrown.VerticalASAAngle", &E::getCementedCrownVerticalAsaAngle, 30, 1.5},
        {"TempCrown.Sharpness", &E::getTempCrownSharpness, 19, 2.1},
        {"TempCrown.IncisalEdge", &E::getTempCrownIncisalEdge, 19, 2.2},
        {"TempCrown.LineAngle", &E::getTempCrownLineAngle, 19, 2.3},
        {"TempCrown.LingualASAAngle", &E::getTempCrownLingualAsaAngle, 19, 2.4},
        {"TempCrown.VerticalASAAngle", &E::getTempCrownVerticalAsaAngle, 19, 2.5},
        // A temporary crown is no cemented crown, and the reverse.
        {"CementedCrown.Sharpness", &E::getCementedCrownSharpness, 19, 0.0},
        {"TempCrown.Sharpness", &E::getTempCrownSharpness, 30, 0.0},
        {"CementedCrown.LineAngle", &E::getCementedCrownLineAngle, 14, 0.0},
        {"MirroredCast.Transparency", &E::getMirroredCastTransparency, kNoUnit, 1.0},
    });
    // Each flag is read once on the tooth where SetUp set it and once on another, so a reader that
    // answers the same for any tooth fails one of the two rows.
    expectRows(std::vector<FlagRow>{
        {"Abutment.HoldCoreConstant", &E::getAbutmentHoldCoreConstant, 14, true},
        {"Abutment.HoldCoreConstant", &E::getAbutmentHoldCoreConstant, 3, false},
        {"CementedCrown.ColorMapShoulderWallThickness", &E::getCementedCrownColorMapShoulderWallThickness, 30,
         true},
        {"CementedCrown.ColorMapShoulderWallThickness", &E::getCementedCrownColorMapShoulderWallThickness, 19,
         false},
        {"TempCrown.SyncASA", &E::getTempCrownSyncAsa, 19, true},
        {"TempCrown.SyncASA", &E::getTempCrownSyncAsa, 30, false},
    });
}

TEST_F(PanelReaders, AToothWithoutItsUnitOrPartReadsZeroAndFalse)
{
    using E = QuorvaneCaseEditor;
    // Readers that fall back to zero. The mirrored cast transparency has no place here, as it
    // reads 1.0 even for a tooth without a unit.
    const NumberReader numbers[] = {&E::getCrownFLAngle,
                                    &E::getCrownLRAngle,
                                    &E::getCrownRotation,
                                    &E::getCrownHeight,
                                    &E::getCrownWidthFacial,
                                    &E::getCrownWidthLingual,
                                    &E::getCrownWidthMesial,
                                    &E::getCrownWidthDistal,
                                    &E::getCrownContactSizeMesial,
                                    &E::getCrownContactShapeDistal,
                                    &E::getCrownContactAngleHorzMesial,
                                    &E::getCrownContactAngleVertDistal,
                                    &E::getCrownRoundnessFacialLeft,
                                    &E::getCrownRoundnessLingualRight,
                                    &E::getAbutmentFLAngle,
                                    &E::getAbutmentLRAngle,
                                    &E::getAbutmentRotation,
                                    &E::getAbutmentPoiFL,
                                    &E::getAbutmentPoiMD,
                                    &E::getConusMarginHeight,
                                    &E::getCementedCrownSharpness,
                                    &E::getTempCrownLineAngle,
                                    &E::getEpsWidthFacial,
                                    &E::getEpsWidthMesial,
                                    &E::getEpsHeightDistal,
                                    &E::getEpsStartHeight,
                                    &E::getEpsFilletRadius,
                                    &E::getEpsStyle,
                                    &E::getEpsTaperAngle,
                                    &E::getEpsStartDia};
    // Mixes flags taken from the crown, the restoration, the abutment and the panel record, since
    // each of these paths has to stop at the missing unit.
    const FlagReader flags[] = {&E::getCrownKeepContact,
                                &E::getCrownPoiMatched,
                                &E::getCrownPoiIsCrownAverage,
                                &E::getAbutmentPoiMatchCore,
                                &E::getAbutmentHoldCoreConstant,
                                &E::getCementedCrownColorMapShoulderWallThickness,
                                &E::getTempCrownSyncAsa,
                                &E::getEpsFacial,
                                &E::getEpsMesial,
                                &E::getEpsSyncAll,
                                &E::getEpsSnapToKo,
                                &E::getSecondLeadIn,
                                &E::getEpsForced,
                                &E::isAbutmentPoiVertical};
    // 16 is a real tooth number that this case lacks, while 0 and 40 lie outside the 1 to 32
    // numbering. All three have to end in the same fallback.
    for (int tooth : {kNoUnit, 0, 40})
    {
        // Compared exactly, because the zero is a fixed fallback and not the result of a
        // calculation.
        for (NumberReader reader : numbers)
            EXPECT_EQ((editor.get()->*reader)(tooth), 0.0) << "tooth " << tooth;
        for (FlagReader reader : flags)
            EXPECT_FALSE((editor.get()->*reader)(tooth)) << "tooth " << tooth;
    }
    // Tooth 5 has no crown: the crown readers answer 0.0 while its abutment still reads.
    for (NumberReader reader : {&E::getCrownFLAngle, &E::getCrownLRAngle, &E::getCrownWidthMesial,
                                &E::getCrownContactSizeMesial, &E::getCrownRoundnessFacialRight})
        EXPECT_EQ((editor.get()->*reader)(5), 0.0);
    EXPECT_FALSE(editor->getCrownKeepContact(5));
    // The abutment of tooth 5 still answers, with the mirrored angle 180 - 95 = 85, so the zeros
    // above come from the missing crown and not from a missing unit.
    EXPECT_DOUBLE_EQ(editor->getAbutmentLRAngle(5), 85.0);
}

TEST_F(PanelReaders, ChangeTogetherFlagIsTheProcessWideSwitchForAnyTooth)
{
    // Fatal, because the checks below mean nothing if something earlier in the process has left
    // the switch on.
    ASSERT_FALSE(KTV::changeCrownMarginWidthTogether.load()) << "false in a fresh process";
    for (int tooth : {3, kNoUnit, -1})
        EXPECT_FALSE(editor->getCrownChangeCrownMarginWidthTogether(tooth));
    KTV::changeCrownMarginWidthTogether = true;
    // The same three arguments as before, including the tooth without a unit and -1, now read
    // true: the tooth plays no part in the answer.
    for (int tooth : {3, kNoUnit, -1})
        EXPECT_TRUE(editor->getCrownChangeCrownMarginWidthTogether(tooth));
    // Put back by hand, as the switch belongs to the process and neither TearDown nor a new editor
    // resets it.
    KTV::changeCrownMarginWidthTogether = false;
}

TEST_F(PanelReaders, PathOfInsertionFlagsAreTheRestorationsOwn)
{
    // Teeth 8 and 9 get opposite settings, so a flag kept in one shared place would fail at least
    // one of the four checks below.
    restoration(8).setPoiMatched(true);
    restoration(8).setPoiIsCrownAverage(false);
    restoration(9).setPoiIsCrownAverage(true);
    EXPECT_TRUE(editor->getCrownPoiMatched(8));
    EXPECT_FALSE(editor->getCrownPoiIsCrownAverage(8));
    EXPECT_FALSE(editor->getCrownPoiMatched(9));
    EXPECT_TRUE(editor->getCrownPoiIsCrownAverage(9));
    // Compares two reads and not a fixed value: both units hang below the same restoration, so
    // they must agree whatever the flag is.
    EXPECT_EQ(editor->getCrownPoiMatched(4), editor->getCrownPoiMatched(5)) << "one bridge, one flag";
}

TEST_F(PanelReaders, HeightScalesAreAskedOfTheCaseModel)
{
    // Without a scale set, both readers answer 1.0, the neutral factor.
    EXPECT_DOUBLE_EQ(editor->getCrownHeightScale(3), 1.0);
    EXPECT_DOUBLE_EQ(editor->getAbutmentCoreHeightScale(3), 1.0);
    // Sent over the bus to the name the case model was built with, so the value is stored by the
    // model and the editor has to ask for it. The crown and core scales go to different teeth to
    // show they do not mix.
    brandel::SetComponentPropertyCommand crown("ToothUnit", 3, "Crown.Height.Scale", 1.25);
    bus->send(crown, "CaseModel");
    brandel::SetComponentPropertyCommand core("ToothUnit", 14, "Abutment.Core.Height.Scale", 0.8);
    bus->send(core, "CaseModel");
    EXPECT_DOUBLE_EQ(editor->getCrownHeightScale(3), 1.25);
    EXPECT_DOUBLE_EQ(editor->getCrownHeightScale(14), 1.0);
    EXPECT_DOUBLE_EQ(editor->getAbutmentCoreHeightScale(14), 0.8);

    // A model answering another type than a double makes the read fail with a bad cast.
    bus->unregisterHandler<brandel::GetComponentPropertyCommand>("CaseModel");
    // Takes the place of the model's own handler, removed just above, and answers with the int 2.
    // An any cast needs the exact type, so no conversion to 2.0 takes place and the reader throws.
    bus->registerHandler<brandel::GetComponentPropertyCommand>(
        "CaseModel", [](const std::string&, int, const std::string&, boost::any& out) { out = 2; });
    EXPECT_THROW(editor->getCrownHeightScale(3), boost::bad_any_cast);
    EXPECT_THROW(editor->getAbutmentCoreHeightScale(3), boost::bad_any_cast);
}

TEST_F(PanelReaders, KeepContactIsMeasuredOnceWhileUnknown)
{
    // Contact states as the steps below show them: 0 is unknown, 1 is no contact, 2 is contact.
    // Reading a 0 measures and stores 1 or 2, while a stored 1 or 2 is returned as it is.
    KTV::CrownComp* crown = unit(8).getCrown();
    // The threshold is shared by all crowns, so the value found here is put back at the end of the
    // test.
    const double threshold = KTV::CrownComp::contactThreshold.load();
    // Measured once up front so the steps can place the threshold 0.01 to either side of it,
    // whatever distance this crown happens to have.
    const double distance = KTV::ContactPoint::measure(crown);
    struct Step
    {
        double threshold;
        int stateBefore;
        bool expected;
        int stateAfter;
    };
    // A threshold above the measured distance keeps contact; a known state is not measured again.
    const Step steps[] = {
        {distance + 0.01, 0, true, 2},  {distance - 0.01, 2, true, 2}, {distance - 0.01, 0, false, 1},
        {distance + 0.01, 1, false, 1}, {distance + 0.01, 0, true, 2},
    };
    // In the second step the threshold has dropped below the distance, yet the stored 2 still
    // answers true. In the third the state is back at 0, so the same threshold now gives false and
    // stores 1.
    for (const Step& step : steps)
    {
        KTV::CrownComp::contactThreshold = step.threshold;
        crown->setContactState(step.stateBefore);
        EXPECT_EQ(editor->getCrownKeepContact(8), step.expected) << step.threshold << " " << step.stateBefore;
        EXPECT_EQ(crown->getContactState(), step.stateAfter);
    }
    // Moving the crown does not change a known answer.
    unit(8).getCrownTransformParameters().setCenterMd(3.0);
    // No distance would pass this threshold, so a new measurement would answer false. The true
    // below can come only from the 2 left by the last step.
    KTV::CrownComp::contactThreshold = -1.0e6;
    EXPECT_TRUE(editor->getCrownKeepContact(8));
    KTV::CrownComp::contactThreshold = threshold;
}

TEST_F(PanelReaders, VerticalPathReadsNinetyOnlyForTheRestorationsOnlyAbutment)
{
    // Upright paths along the abutments' axes; the bridge of teeth 4 and 5 holds two abutments.
    for (int tooth : {25, 4, 5})
        uprightPath(tooth);
    // Compared exactly: for the sole abutment of a restoration with a matching path the reader
    // gives a plain 90, while tooth 4 further down is checked with a tolerance because its angle
    // is calculated.
    EXPECT_EQ(editor->getAbutmentPoiFL(25), 90.0);
    EXPECT_EQ(editor->getAbutmentPoiMD(25), 90.0);
    EXPECT_TRUE(editor->getAbutmentPoiMatchCore(25));
    // The path is upright here too, but two abutments share this restoration, and that alone makes
    // the answer false.
    EXPECT_FALSE(editor->getAbutmentPoiMatchCore(4));
    EXPECT_FALSE(editor->isAbutmentPoiVertical(5));
    EXPECT_NEAR(editor->getAbutmentPoiFL(4), 90.0, 1e-9) << "computed from the same path";

    // Tilted towards +x: the abutment's path angles, in degrees.
    for (int tooth : {25, 4})
    {
        // A slope of 0.1 to 1.0 is a tilt of about 5.7 degrees, well clear of the one degree asked
        // for at the end of the loop.
        restoration(tooth).getRecord().setPathOfInsertion(0.1, 1.0, 0.0);
        // Sets the state back to unknown, so the reads below judge the new path and not an answer
        // kept from the upright one.
        abutment(tooth).setPoiMode(0);
        double fl = 0.0, md = 0.0;
        abutment(tooth).getPoiAngles(fl, md);
        EXPECT_FALSE(editor->getAbutmentPoiMatchCore(tooth));
        // getPoiAngles gives radians and the reader degrees. The tolerance is tight because both
        // come from the same calculation.
        EXPECT_NEAR(editor->getAbutmentPoiFL(tooth), fl * 180.0 / 3.141592653589793, 1e-12) << tooth;
        EXPECT_NEAR(editor->getAbutmentPoiMD(tooth), md * 180.0 / 3.141592653589793, 1e-12) << tooth;
        // Makes sure the tilt reaches the mesial-distal angle; readers stuck at 90 would otherwise
        // pass only if the path had no effect.
        EXPECT_GT(std::fabs(editor->getAbutmentPoiMD(tooth) - 90.0), 1.0) << tooth;
    }
}

// The state is kept unevenly: 0 is unknown and is examined, 2 is vertical and is examined again on
// each read, and 1 is not vertical and stays until someone sets another state.
TEST_F(PanelReaders, NotVerticalStateIsKeptAndVerticalStateIsExaminedAgain)
{
    struct Step
    {
        const char* what;
        double poiX;
        int stateBefore; // -1 leaves the state as the last step left it
        bool expected;
    };
    // The steps build on each other, so their order matters. The first leaves 2, the second finds
    // the tilt and leaves 1, and the third still reads false on an upright path because of that 1.
    // The fourth needs the explicit 0 to get back to true.
    const Step steps[] = {
        {"unknown, upright", 0.0, 0, true},
        {"vertical state, path tilted since", 0.2, -1, false}, // examined again, state now 1
        {"not vertical state, path upright again", 0.0, -1, false},
        {"state set back to unknown", 0.0, 0, true},
        {"not vertical state set by another user", 0.0, 1, false},
        {"vertical state set by another user", 0.0, 2, true},
    };
    uprightPath(25);
    for (const Step& step : steps)
    {
        // Written straight to the record, which leaves the abutment's state alone; otherwise the
        // third step could not meet an old state with a new path.
        restoration(25).getRecord().setPathOfInsertion(step.poiX, 1.0, 0.0);
        if (step.stateBefore >= 0)
            abutment(25).setPoiMode(step.stateBefore);
        // The read has to come first, as it may update the state that the next line checks.
        EXPECT_EQ(editor->getAbutmentPoiMatchCore(25), step.expected) << step.what;
        EXPECT_EQ(abutment(25).isPoiVerticalCached(), step.expected) << step.what;
    }
}

TEST_F(PanelReaders, EmergenceFlagsAndStyleComeFromThePanelRecord)
{
    // A reference to the live panel record, so the later changes to the style are seen by the
    // readers without loading anything again.
    KTV::EpsUiParameters& panel = unit(20).getEpsUi()->getPanelParameters();
    panel.facialSelected = false;
    panel.lingualSelected = true;
    panel.mesialShown = true;
    panel.distalShown = false;
    panel.allSides = true;
    panel.snappedToKeepOut = true;
    panel.secondLeadIn = true;
    panel.style = 2;
    // The mesial and distal boxes are not mapped by quadrant: teeth 20 and 30 read them alike.
    KTV::EpsUiParameters& other = unit(30).getEpsUi()->getPanelParameters();
    other.mesialShown = true;
    using E = QuorvaneCaseEditor;
    // Unit 30 has only its mesial box set here, so its other rows show the record's defaults:
    // facial on, sync and second lead-in off.
    expectRows(std::vector<FlagRow>{
        {"EPS.Facial", &E::getEpsFacial, 20, false},
        {"EPS.Facial", &E::getEpsFacial, 30, true},
        {"EPS.Lingual", &E::getEpsLingual, 20, true},
        {"EPS.Mesial", &E::getEpsMesial, 20, true},
        {"EPS.Mesial", &E::getEpsMesial, 30, true},
        {"EPS.Distal", &E::getEpsDistal, 20, false},
        {"EPS.SyncAll", &E::getEpsSyncAll, 20, true},
        {"EPS.SyncAll", &E::getEpsSyncAll, 30, false},
        {"EPS.SnapToKO", &E::getEpsSnapToKo, 20, true},
        {"SecondLeadIn", &E::getSecondLeadIn, 20, true},
        {"SecondLeadIn", &E::getSecondLeadIn, 30, false},
    });
    EXPECT_EQ(editor->getEpsStyle(20), 2.0);
    EXPECT_EQ(editor->getEpsStyle(30), 0.0);
    // The highest style with start values is 3, so 4 is the first value past the range and both
    // readers fall back to zero.
    panel.style = 4;
    EXPECT_EQ(editor->getEpsTaperAngle(20), 0.0) << "a style outside 0-3 has no start values";
    EXPECT_EQ(editor->getEpsStartDia(20), 0.0);
}

TEST_F(PanelReaders, AnAngledInterfaceWithoutLeadInForcesTheProfileUnlessZirconia)
{
    struct Row
    {
        double angle;
        double leadIn;
        bool zirconia;
        bool expected;
    };
    // True needs all three: an angle in either direction, no lead-in and no zirconia. The last row
    // shows that -15 counts as angled and that a lead-in of 1e-7 is taken as none, while 0.3 is
    // enough to stop it.
    const Row rows[] = {
        {15.0, 0.0, false, true}, {15.0, 0.0, true, false},   {15.0, 0.3, false, false},
        {0.0, 0.0, false, false}, {-15.0, 1e-7, false, true},
    };
    for (const Row& row : rows)
    {
        // Drops the answer of the previous row, so each row is judged with its own material. The
        // new answer is stored under this case and tooth 14, the same tooth whose interface is
        // changed below.
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(KTV::test::kReaderCase, 14, KTV::DetermineMaterial::Zirconia,
                                            row.zirconia);
        abutment(14).m_interface.interfaceAngle = row.angle;
        abutment(14).m_interface.leadinHeight = row.leadIn;
        EXPECT_EQ(editor->getEpsForced(14), row.expected)
            << row.angle << " " << row.leadIn << " " << row.zirconia;
    }
}

TEST_F(PanelReaders, EmergenceSideValuesAreMappedByTheUnitsQuadrant)
{
    // One tooth from each lower quadrant with equal records, so a difference between the two can
    // come only from how the sides are mapped.
    for (int tooth : {20, 30})
    {
        KTV::AbutmentParameters& record = *unit(tooth).getAbutmentParametersOfUnit();
        record.setEpsFacialWidth(2.0);
        record.setEpsLingualWidth(2.2);
        record.setEpsLeftWidth(2.1);
        record.setEpsRightWidth(2.4);
        record.setEpsFacialHeight(1.0);
        record.setEpsLingualHeight(1.2);
        record.setEpsLeftHeight(1.1);
        record.setEpsRightHeight(1.4);
        record.setEmergStartDiameter(4.2);
        // Has to follow the setters, because the panel component takes its side values from the
        // record at this call.
        unit(tooth).getEpsUi()->loadFromParameters(record);
    }
    // Stops here if the load left the panel empty, which would make the rows below fail with less
    // telling messages.
    ASSERT_NE(unit(20).getEpsUi()->getWidth(2), 0.0) << "the panel loads its sides from the record";
    using E = QuorvaneCaseEditor;
    // Left is mesial on tooth 20, which reads 2.1, and distal on tooth 30, which reads 2.4 for
    // mesial. Facial and lingual are not swapped.
    expectRows(std::vector<NumberRow>{
        {"EPS.Width.Facial", &E::getEpsWidthFacial, 20, 2.0},
        {"EPS.Width.Lingual", &E::getEpsWidthLingual, 20, 2.2},
        {"EPS.Width.Mesial", &E::getEpsWidthMesial, 20, 2.1},
        {"EPS.Width.Distal", &E::getEpsWidthDistal, 20, 2.4},
        {"EPS.Width.Mesial", &E::getEpsWidthMesial, 30, 2.4},
        {"EPS.Width.Distal", &E::getEpsWidthDistal, 30, 2.1},
        {"EPS.Height.Facial", &E::getEpsHeightFacial, 20, 1.0},
        {"EPS.Height.Lingual", &E::getEpsHeightLingual, 20, 1.2},
        {"EPS.Height.Mesial", &E::getEpsHeightMesial, 20, 1.1},
        {"EPS.Height.Distal", &E::getEpsHeightDistal, 30, 1.1},
    });
    // Style 3 is in the range that has start values, so the start diameter is now the 4.2 put into
    // the record above.
    unit(20).getEpsUi()->getPanelParameters().style = 3;
    EXPECT_DOUBLE_EQ(editor->getEpsStartDia(20), 4.2);
}

// When the crown component has a model, height and widths come from that model and not from the
// record and transform used for the other crowns.
TEST_F(PanelReaders, AStatisticalCrownShowsItsOwnMeasures)
{
    KTV::fixtures::DataRoot data("panel-readers");
    // The templates have to be on disk before the crown is created below.
    KTV::fixtures::writeArchTemplates(data.acm());
    // Lives on the stack of this test while the model keeps a pointer to it, which is why the
    // editor is reset before the test returns.
    KTV::Margin margin(100);
    KTV::LSMCrown* model = KTV::createLSMCrown(14, "PCA");
    ASSERT_NE(model, nullptr);
    model->setMargin(&margin);
    KTV::CrownComp* crown = unit(14).getCrown();
    crown->setModel(model);
    // A parametric crown reads a height of 0.0, so the height row proves something only when the
    // model's own height is above zero.
    ASSERT_GT(model->getHeight(), 0.0);
    using E = QuorvaneCaseEditor;
    expectRows(std::vector<NumberRow>{
        {"Crown.Height", &E::getCrownHeight, 14, model->getHeight()},
        {"Crown.Width.Facial", &E::getCrownWidthFacial, 14, model->getFacialExtent()},
        {"Crown.Width.Lingual", &E::getCrownWidthLingual, 14, model->getLingualExtent()},
        {"Crown.Width.Mesial", &E::getCrownWidthMesial, 14, model->getFirstProximalExtent()},
        {"Crown.Width.Distal", &E::getCrownWidthDistal, 14, model->getSecondProximalExtent()},
        {"Crown.Height", &E::getCrownHeight, 3, 0.0}, // the parametric crown beside it
    });
    // The record of tooth 14 would give 8.0 / 2 + 0.5 = 4.5. If the model happened to have that
    // same extent, the lingual row above could not tell the two sources apart.
    EXPECT_NE(editor->getCrownWidthLingual(14), 4.5) << "not the record's half width";
    // The model goes with the case before the margin it holds.
    editor.reset();
}
