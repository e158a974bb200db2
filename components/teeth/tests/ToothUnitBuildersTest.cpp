/*
 * Calls the functions that assemble tooth units and their crowns and checks what each one puts
 * together. The crown type follows from the tooth number, and the units are compared by the names
 * and order of their children. Where a unit has a margin, its crown model and its abutment's base
 * surface must point to that same margin model. Some builders also depend on shared state, namely
 * the session, an environment variable and the current command bus, so those tests set it up
 * before building and put it back afterwards.
 */
#include "components/teeth/ToothUnitBuilders.h"
#include "TempFolder.h"
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/NullAbutmentComp.h"
#include "components/crowns/CrownArchComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/CoreFileUnitComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/PonticUnitComp.h"
#include "components/teeth/PreppedUnitComp.h"
#include "components/teeth/tests/ImplantCaseTest.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/tests/ProgramShapeData.h"
#include "design/models/BaseSurface.h"
#include "design/models/Crown.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/SessionData.h"
#include "editor/bus/TypeIds.h"
#include "services/Environment.h"
#include "services/Session.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace Ids = KTV::TypeIds;
const brandel::CaseId kCase(7);

// Names come in child order, so comparing the whole list checks the order in which a builder adds
// the parts as well as their presence.
std::vector<std::string> childNames(const brandel::Component& parent)
{
    std::vector<std::string> names;
    for (const brandel::Component* child : parent.getChildren())
        names.push_back(child->getName());
    return names;
}

} // namespace

// Teeth 4 and 13 have types of their own, while 5 and 20 share the plain bicuspid ones. The
// remaining rows take an upper and a lower tooth for the anterior and the molar types.
TEST(ToothUnitBuilders, PonticAndPreppedCrownsFollowTheToothType)
{
    struct Case
    {
        int tooth;
        int pontic;
        const char* ponticName;
        int prepped;
        const char* preppedName;
    };
    const Case cases[] = {
        {4, Ids::FirstMaxillaryBicuspidPonticComp, "FirstMaxillaryBicuspidPontic",
         Ids::FirstMaxillaryBicuspidPreppedComp, "FirstMaxillaryBicuspidPrepped"},
        {13, Ids::FirstMaxillaryBicuspidPonticComp, "FirstMaxillaryBicuspidPontic",
         Ids::FirstMaxillaryBicuspidPreppedComp, "FirstMaxillaryBicuspidPrepped"},
        {20, Ids::BicuspidPonticComp, "BicuspidPontic", Ids::BicuspidPreppedComp, "BicuspidPrepped"},
        {5, Ids::BicuspidPonticComp, "BicuspidPontic", Ids::BicuspidPreppedComp, "BicuspidPrepped"},
        {8, Ids::AnteriorPonticComp, "AnteriorPontic", Ids::AnteriorPreppedComp, "AnteriorPrepped"},
        {27, Ids::AnteriorPonticComp, "AnteriorPontic", Ids::AnteriorPreppedComp, "AnteriorPrepped"},
        {16, Ids::MolarPonticComp, "MolarPontic", Ids::MolarPreppedComp, "MolarPrepped"},
        {30, Ids::MolarPonticComp, "MolarPontic", Ids::MolarPreppedComp, "MolarPrepped"},
    };
    for (const Case& c : cases)
    {
        // The builders return raw pointers that the caller has to delete, hence the unique_ptr
        // around each result.
        std::unique_ptr<KTV::CrownComp> pontic(KTV::createPonticCrown(kCase, c.tooth));
        std::unique_ptr<KTV::CrownComp> prepped(KTV::createPreppedCrown(kCase, c.tooth));
        ASSERT_TRUE(pontic && prepped) << c.tooth;
        EXPECT_EQ(pontic->getTypeId(), c.pontic) << c.tooth;
        EXPECT_EQ(pontic->getName(), c.ponticName) << c.tooth;
        EXPECT_EQ(prepped->getTypeId(), c.prepped) << c.tooth;
        EXPECT_EQ(prepped->getName(), c.preppedName) << c.tooth;
        EXPECT_EQ(pontic->getToothNumber(), c.tooth);
        ASSERT_NE(pontic->getModel(), nullptr);
        EXPECT_TRUE(pontic->getModel()->meshEnabled) << "mesh resolution configured";
        EXPECT_EQ(pontic->getModel()->meshVerticalResolution, 16);
        EXPECT_EQ(pontic->getModel()->meshHorizontalResolution, 60);
    }
}

// On the statistical model a pontic crown never snaps to its margin, and it shows closed (bottom
// mode 0) only where the site turns the crown bridge display on; a prepped crown never shows closed.
TEST(ToothUnitBuilders, PonticCrownShowsClosedOnlyWhereTheSiteEnablesTheCrownBridge)
{
    // The shape data comes first, since without it the crowns would have no statistical model to
    // inspect.
    KTV::test::programShapeData("tooth-unit-builders");
    brandel::SessionData& session = brandel::SessionData::getInstance();
    // The session is one object for the whole process, so the flag is saved here and put back at
    // the end for the tests that run later.
    const bool allowed = session.anatomicalCrownModelsAllowed;
    session.anatomicalCrownModelsAllowed = true;
    // An empty defaults file leaves the display off, just as an explicit false does, and "yes"
    // turns it on. The two expectations go together: closed with mode 0, open with mode 1.
    const struct
    {
        const char* site;
        bool closed;
        int mode;
    } cases[] = {{"", false, 1},
                 {"*QuintorUi*EnableCrownBridge: false\n", false, 1},
                 {"*QuintorUi*EnableCrownBridge: yes\n", true, 0}};
    const KTV::test::TempFolder site("tooth-unit-builders-site");
    const char* previous = std::getenv("QUORVANE_PUBLIC");
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // once the variable is changed.
    const std::string publicFolder = previous ? previous : "";
    KTV::setEnv("QUORVANE_PUBLIC", site.path().string());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.site);
        KTV::test::TempFolder::write(site.file("defaults.txt"), c.site);
        // The reset has to come after the file is written and before the crowns are made, so that
        // each pass works with its own defaults and not with those of the pass before.
        KTV::Session::reset();
        std::unique_ptr<KTV::CrownComp> pontic(KTV::createPonticCrown(kCase, 20));
        std::unique_ptr<KTV::CrownComp> prepped(KTV::createPreppedCrown(kCase, 20));
        auto* model = dynamic_cast<KTV::LSMCrown*>(pontic->getModel());
        auto* preppedModel = dynamic_cast<KTV::LSMCrown*>(prepped->getModel());
        if (!model || !preppedModel)
        {
            // Records the failure and goes on; an ASSERT would return from the test and skip the
            // restoring lines below the loop.
            ADD_FAILURE() << "no statistical crown model";
            continue;
        }
        EXPECT_EQ(model->closedBottom, c.closed);
        EXPECT_EQ(model->bottomMode, c.mode);
        EXPECT_FALSE(model->morphingOn) << "snaps to its margin";
        // Holds for the third case too, where the pontic crown of the same tooth is closed.
        EXPECT_FALSE(preppedModel->closedBottom);
        EXPECT_FALSE(preppedModel->morphingOn);
    }
    session.anatomicalCrownModelsAllowed = allowed;
    // The folder is put back before the reset, so that the next session starts from the original
    // one.
    KTV::setEnv("QUORVANE_PUBLIC", publicFolder);
    KTV::Session::reset();
}

TEST(ToothUnitBuilders, PseudoUnitsHoldMarginCrownAndNullAbutmentLinkedToOneMargin)
{
    struct Case
    {
        const char* name;
        // The common base pointer lets one table hold builders that return different unit types.
        std::function<KTV::PseudoToothUnitComp*()> make;
        int unitType;
        const char* crownName;
    };
    const Case cases[] = {
        {"pontic", [] { return KTV::createPonticUnit(kCase, 9); }, Ids::PonticUnitComp, "AnteriorPontic"},
        {"prepped", [] { return KTV::createPreppedUnit(kCase, 9, "unused"); }, Ids::PreppedUnitComp,
         "AnteriorPrepped"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<KTV::PseudoToothUnitComp> unit(c.make());
        ASSERT_TRUE(unit) << c.name;
        EXPECT_EQ(unit->getTypeId(), c.unitType) << c.name;
        EXPECT_EQ(unit->getName(), "ToothUnit");
        // Tooth 9 gives the anterior crown, and the margin comes before the crown and the abutment
        // in the child list.
        EXPECT_EQ(childNames(*unit), (std::vector<std::string>{"Margin", c.crownName, "NullAbutment"}))
            << c.name;
        KTV::AbutmentComp* abutment = unit->getAbutment();
        ASSERT_NE(abutment, nullptr) << c.name;
        EXPECT_TRUE(abutment->isA(Ids::NullAbutmentComp));
        // Even the null abutment is not bare: it carries one EpsUI child.
        EXPECT_EQ(childNames(*abutment), (std::vector<std::string>{"EpsUI"})) << c.name;

        KTV::Margin* margin = unit->getMarginComp()->getMarginModel();
        ASSERT_NE(margin, nullptr);
        // Compares addresses, not values. Crown, base surface and margin component share one
        // margin model, so a change to it is seen by all three; equal copies would drift apart at
        // the first edit.
        EXPECT_EQ(unit->getCrown()->getModel()->margin, margin) << c.name;
        ASSERT_NE(abutment->getBaseSurface(), nullptr);
        EXPECT_EQ(abutment->getBaseSurface()->margin, margin) << c.name;
    }
}

// This unit has neither margin nor crown, so the null abutment is its single child.
TEST(ToothUnitBuilders, CoreFileUnitHoldsOnlyANullAbutment)
{
    std::unique_ptr<KTV::CoreFileUnitComp> unit(KTV::createCoreFileUnit(kCase, 21, "unused"));
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->getTypeId(), Ids::CoreFileUnitComp);
    EXPECT_EQ(childNames(*unit), (std::vector<std::string>{"NullAbutment"}));
    EXPECT_TRUE(unit->getAbutment()->isA(Ids::NullAbutmentComp));
}

// An implant unit's abutment loads the inspection criteria of the default design pool.
using ImplantUnitBuilder = KTV::test::ImplantCaseTest;

TEST_F(ImplantUnitBuilder, AnnouncesItselfAndHoldsArrowMarginCrownAndAbutment)
{
    brandel::CommandManager bus("bus");
    brandel::CommandManager* previous = brandel::CommandManager::current();
    // The builders announce themselves on the current bus, so the local one has to be installed
    // before the first unit is made. It is replaced at the end of the test, before the local
    // object is destroyed.
    brandel::CommandManager::setCurrent(&bus);
    std::vector<std::string> events;
    // any_cast needs the exact type and throws for another one, so the handler also checks that
    // the tooth number is sent as an int.
    bus.registerHandler<brandel::NotifyEventCommand>(
        "listener", [&](const std::string& event, const boost::any& payload)
        { events.push_back(event + " " + std::to_string(boost::any_cast<int>(payload))); });

    for (bool zirconia : {false, true})
    {
        // Without this the second pass would find six entries instead of its own three.
        events.clear();
        std::unique_ptr<KTV::ToothUnitComp> unit(KTV::createToothUnit(kCase, 14, zirconia, "templates"));
        ASSERT_TRUE(unit);
        // The order shows the course of the build: the unit is announced first, then its crown,
        // then its abutment.
        EXPECT_EQ(events,
                  (std::vector<std::string>{"LoadingToothUnitCompFactory 14", "LoadingCrownCompFactory 14",
                                            "LoadingAbutmentCompFactory 14"}));
        const std::vector<std::string> names = childNames(*unit);
        // Guards the indexing below. The abutment is checked by its type and not by its name,
        // since the type depends on the zirconia flag.
        ASSERT_GE(names.size(), 4u);
        EXPECT_EQ(names[0], "ViewArrow");
        EXPECT_EQ(names[1], "Margin");
        EXPECT_EQ(names[2], "Molar");
        KTV::AbutmentComp* abutment = unit->getAbutment();
        ASSERT_NE(abutment, nullptr);
        EXPECT_TRUE(abutment->isA(zirconia ? Ids::ZirconiaAbutmentComp : Ids::TitaniumAbutmentComp))
            << zirconia;
        KTV::Margin* margin = unit->getMarginComp()->getMarginModel();
        EXPECT_EQ(unit->getCrown()->getModel()->margin, margin);
        EXPECT_EQ(abutment->getBaseSurface()->margin, margin);
    }
    brandel::CommandManager::setCurrent(previous);
}

TEST(ToothUnitBuilders, CrownArchWithoutItsFilesIsNotMade)
{
    // The folder exists but holds no files, so the builder has to answer with null instead of an
    // arch without content.
    KTV::test::TempFolder empty("crown-arch-none");
    EXPECT_EQ(KTV::createCrownArch(kCase, 0, empty.path().string()), nullptr);
}

TEST(ToothUnitBuilders, InspectionReportIsNamedForTheCase)
{
    // Tooth number 0 is used because the report belongs to the whole case and not to one tooth.
    std::unique_ptr<KTV::InspectionReportComp> report(KTV::createInspectionReport(kCase, 0));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->getName(), "Inspection Report");
    EXPECT_EQ(report->getToothNumber(), 0);
    EXPECT_EQ(report->getCaseId().id, 7);
}
