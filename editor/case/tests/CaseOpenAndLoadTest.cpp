// A synthetic implant case opened end to end: the case model builds its tree from the order, and one
// select-records command on the case root loads every record of it from the case files.
#include "components/abutments/AbutmentComp.h"
#include "components/commands/update/SaveRecCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/tests/ImplantCaseTest.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/files/XmlCaseDAO.h"
#include "data/orders/CaseToothIndexDAOs.h"
#include "data/records/ArchParameters.h"
#include "data/settings/PreferenceDAOFactory.h"
#include "design/arch/Arch.h"
#include "editor/bus/SessionData.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/case/QuorvaneCaseModel.h"
#include "editor/case/tests/ScanFixtures.h"
#include "services/Config.h"
#include "services/Environment.h"
#include "tools/fixtures/DualArchModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{

using namespace KTV;
namespace fs = std::filesystem;

// The number is also the name of the scan folder and the prefix of the scan files written in
// SetUp.
constexpr int kImplantCase = 12347;
constexpr int kTooth = 8;

// Implant 12 at tooth 8 in the case files of the test's folder (both default pools): the order's
// implant option, the interface, screw, blank and cross-reference catalogues, the tooth's design
// preference, the casts with their placements, and the shipped site settings.
class CaseOpenAndLoad : public test::ImplantCaseTest
{
protected:
    // The base class comes first because the folder used by the later steps belongs to it.
    // Everything the model reads while it is built has to be in place before a test constructs an
    // Opened.
    void SetUp() override
    {
        ImplantCaseTest::SetUp();
        test::useCaseFolder(folder());
        // The case root's two constants without a built-in value.
        test::useSiteSettings(m_folder,
                              "*Constants*EpsMinFilletRadius: 0.35\n*Constants*EpsMaxTaperAngle: 12.5\n");
        ASSERT_EQ(Config::overrideItem("Workflow", "System", "NULL"), 0);
        // Scans and cache are redirected into the test's folder, so the test neither reads nor
        // leaves files elsewhere.
        setEnv("QUORVANE_DATA_DIR", file("data"));
        setEnv("XDG_CACHE_HOME", file("cache"));
        orderOption(kImplantCase, kTooth, "IMPLANT", "12");
        // The site reads the interface by its id, which the order names beside the implant.
        orderOption(kImplantCase, kTooth, "INTERFACE", "4");
        catalogueInterface(12, 4.1);
        Preference preference;
        // The factory hands out a raw pointer, which the caller has to own; the transformer DAO
        // below is held the same way.
        std::unique_ptr<PreferenceDAO> preferences(PreferenceDAOFactory::getDAO(""));
        ASSERT_TRUE(preferences);
        preferences->create(kImplantCase, kTooth, preference);

        std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
        // Items 101 to 106 are the ids under which the six jaw casts look up their placement. A
        // cast whose record is missing or all zero throws while it is being placed, so each item
        // gets an index entry and a record.
        for (int castItem = 101; castItem <= 106; ++castItem)
        {
            XmlCaseToothIndexDAO(std::string("test.SE")).create(kImplantCase, castItem);
            transformers->create(kImplantCase, castItem, test::translationRecord(0, 0, 0), "ZPR6 Operation");
        }
        // Gives paths such as data/Test/scans/12347/12347-upper.stl, the layout in which the casts
        // look for their files.
        const std::string number = std::to_string(kImplantCase);
        for (const char* cast : {"upper", "lower"})
            test::writeCube(
                fs::path(file("data")) / "Test" / "scans" / number / (number + "-" + cast + ".stl"), 1.0);
        // Comes last, so the model reads the files just written and not content cached earlier.
        XmlCaseDAO::clearCache();
    }
    void TearDown() override
    {
        setEnv("QUORVANE_DATA_DIR", "");
        setEnv("XDG_CACHE_HOME", "");
        // The answers are kept statically and would otherwise last into the next test.
        DetermineMaterial::clearAnswers();
        ImplantCaseTest::TearDown();
    }
};

} // namespace

// An opened case; the select and the save go to its case root.
struct Opened
{
    // The tree is built as part of construction, so an Opened has its components at once but none
    // of their records until a select is sent.
    explicit Opened(int caseNumber) : model("CaseModel", brandel::CaseId(caseNumber)) { model.create(); }

    brandel::QuorvaneCaseModel model;
    // Null if the tree has no case root, which is why the tests check it before sending an event.
    QuorvaneCaseComp* root() { return model.getCaseComp(); }
    // Null both when no component has this name at kTooth and when it is of another type.
    template <class Part> Part* part(const std::string& name)
    {
        return dynamic_cast<Part*>(model.findComponent(name, kTooth));
    }
};

// Runs the full round: open, select, edit, save, open again, select, compare. The parts are
// checked for null with ASSERT before they are edited, since the later steps dereference them.
TEST_F(CaseOpenAndLoad, ASelectOnTheOpenedCaseRootLoadsEveryRecordOfTheTree)
{
    Opened first(kImplantCase);
    ASSERT_NE(first.root(), nullptr);
    auto* abutment = dynamic_cast<AbutmentComp*>(first.root()->findByNumber(kTooth));
    ASSERT_NE(abutment, nullptr);
    EXPECT_FALSE(abutment->parametersLoaded()) << "opening builds, the select loads";
    ASSERT_NE(first.root()->getInspectionReport(), nullptr);

    SelectRecCmd select;
    // Sent to the root alone; the abutment's flag and the inspection report's record show that the
    // root passes it down the tree.
    first.root()->handleEvent(select);
    EXPECT_TRUE(abutment->parametersLoaded());
    EXPECT_NE(first.root()->getInspectionReport()->getReport(), nullptr);
    auto* margin = first.part<MarginComp>("Margin");
    auto* crown = first.part<CrownComp>("Anterior");
    auto* restoration = dynamic_cast<RestorationComp*>(first.model.findComponent("Restoration", kTooth));
    ASSERT_NE(margin, nullptr);
    ASSERT_NE(crown, nullptr);
    ASSERT_NE(restoration, nullptr);
    // This is the value SetUp wrote into the site settings, so the root reads its constants from
    // there.
    EXPECT_DOUBLE_EQ(first.root()->getEpsMinFilletRadius(), 0.35) << "the root's own constants";

    // Edited and saved, then opened again: each part reads its own record back.
    abutment->getParams().setCuspAngle(3.0);
    // Like its neighbours this changes only the record in memory; nothing reaches the case files
    // before the save below.
    margin->getParams().setWidthFacial(0.9);
    crown->getAnatomicalCrownParameters().setTopCut(0.45);
    restoration->getRecord().setPathOfInsertion(0.1, 0.2, 0.97);
    SaveRecCmd save;
    first.root()->handleEvent(save);
    // The first model is still alive with the edited values, and the cache could hold them too.
    // Clearing it makes the second model read what was really written to the files.
    XmlCaseDAO::clearCache();

    Opened second(kImplantCase);
    ASSERT_NE(second.root(), nullptr);
    SelectRecCmd again;
    second.root()->handleEvent(again);
    auto* reloaded = dynamic_cast<AbutmentComp*>(second.root()->findByNumber(kTooth));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->parametersLoaded());
    EXPECT_DOUBLE_EQ(reloaded->getParams().getCuspAngle(), 3.0);
    EXPECT_DOUBLE_EQ(second.part<MarginComp>("Margin")->getParams().getWidthFacial(), 0.9);
    EXPECT_DOUBLE_EQ(second.part<CrownComp>("Anterior")->getAnatomicalCrownParameters().getTopCut(), 0.45);
    // The record is reached through the restoration component because its insertion path is stored
    // with that, not with the abutment or the margin.
    const Restoration& path =
        dynamic_cast<RestorationComp*>(second.model.findComponent("Restoration", kTooth))->getRecord();
    EXPECT_DOUBLE_EQ(path.getPoiX(), 0.1);
    EXPECT_DOUBLE_EQ(path.getPoiZ(), 0.97);
}

// The arches follow the same round as the tooth's parts, with one difference: no arch row exists
// at first. A case tooth id of -1 marks that state, and the save replaces it by inserting the
// rows.
TEST_F(CaseOpenAndLoad, WithTheSessionsArchFlagTheSelectLoadsTheArchesToo)
{
    fixtures::writeArchData(file("root/app"));
    // The session data is shared by the whole process. Resetting the flag in a destructor also
    // works when an ASSERT leaves the test early. The flag has to be set before the case is
    // opened, because the combined arch is expected right after opening.
    struct ArchFlag
    {
        ArchFlag() { brandel::SessionData::getInstance().archPanelAllowed = true; }
        ~ArchFlag() { brandel::SessionData::getInstance().archPanelAllowed = false; }
    } archFlag;

    // Uses EXPECT and a default record instead of ASSERT, which cannot be used in a function that
    // returns a value. The result is a copy, so later loads do not change it.
    auto archRecord = [](Opened& opened, const char* side)
    {
        auto* arch = dynamic_cast<brandel::ArchComponent*>(opened.model.findComponent(side, 0));
        EXPECT_NE(arch, nullptr) << side;
        return arch ? arch->getArchModel()->getParameters() : ArchParameters();
    };
    Opened first(kImplantCase);
    ASSERT_NE(first.root(), nullptr);
    ASSERT_NE(first.root()->getCombinedArch(), nullptr);
    SelectRecCmd select;
    first.root()->handleEvent(select);
    EXPECT_TRUE(dynamic_cast<AbutmentComp*>(first.root()->findByNumber(kTooth))->parametersLoaded());
    EXPECT_EQ(archRecord(first, "UpperArch").getCaseToothId(), -1) << "nothing stored yet";
    SaveRecCmd save;
    first.root()->handleEvent(save);
    // Kept as copies so that the rows read by the second model can be compared with what the save
    // produced.
    const ArchParameters upper = archRecord(first, "UpperArch");
    const ArchParameters lower = archRecord(first, "LowerArch");
    EXPECT_NE(upper.getCaseToothId(), -1) << "the save inserts the arch records";
    EXPECT_NE(lower.getCaseToothId(), -1);
    XmlCaseDAO::clearCache();

    // Opened again, each arch reads its stored row.
    Opened second(kImplantCase);
    SelectRecCmd again;
    second.root()->handleEvent(again);
    // The same id and sequence number mean that the stored row was read back, not that a new one
    // was inserted.
    EXPECT_EQ(archRecord(second, "UpperArch").getCaseToothId(), upper.getCaseToothId());
    EXPECT_EQ(archRecord(second, "UpperArch").getSeq(), upper.getSeq());
    EXPECT_EQ(archRecord(second, "LowerArch").getSeq(), lower.getSeq());
}
