/*
 * Checks how a tooth number becomes a crown object and how the crown classes behave once built:
 * type identifiers, default parameters, edits through setParameter and the rules of the
 * screw-retained crown. The factory is tested against a local command bus that records its
 * announcements, while the other tests construct the classes directly, on their own or under a
 * tooth unit. An edit is followed from the command through the crown's record to the parameters of
 * its model. Command bus, session flag, configuration overrides and global solver are shared
 * between tests, so order and restoring matter wherever they are touched.
 */
#include "components/crowns/CrownForTooth.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/crowns/AnatomicalSRCrownComp.h"
#include "components/crowns/AnteriorComp.h"
#include "components/crowns/BicuspidComp.h"
#include "components/crowns/FirstMaxillaryBicuspidComp.h"
#include "components/crowns/MolarComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/ClearFlags.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/DetermineNotify.h"
#include "design/constraints/KeepValidity.h"
#include "design/constraints/RemoveConstraintMessageComps.h"
#include "design/constraints/SolvedCompletely.h"
#include "design/constraints/abutment/CrownToAnatomicalSRCrownConvert.h"
#include "design/constraints/abutment/SRCBlankValidator.h"
#include "design/constraints/abutment/SRCModelValdator.h"
#include "design/constraints/abutment/core/ScrewExposure.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/models/Crown.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/SessionData.h"
#include "editor/bus/TypeIds.h"
#include "services/Config.h"
#include "tools/fixtures/LsmTemplates.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using namespace KTV::TypeIds;
const brandel::CaseId kCase(7);

} // namespace

TEST(CrownForTooth, ToothNumberChoosesTheCrownClass)
{
    brandel::CommandManager bus("bus");
    // The local bus is current only while the factory loop runs. The earlier one is put back
    // before this function ends, since other code would otherwise reach a destroyed bus.
    brandel::CommandManager* previous = brandel::CommandManager::current();
    brandel::CommandManager::setCurrent(&bus);
    std::vector<int> announced;
    // An event other than LoadingCrownCompFactory is recorded as -1, which fails the comparison
    // below, so the factory may send nothing else. The payload must hold exactly an int, or
    // any_cast throws.
    bus.registerHandler<brandel::NotifyEventCommand>(
        "listener", [&](const std::string& event, const boost::any& payload)
        { announced.push_back(event == "LoadingCrownCompFactory" ? boost::any_cast<int>(payload) : -1); });

    // The groups together cover each tooth from 1 to 32 once: 12 molars, 2 first maxillary
    // bicuspids, 6 other bicuspids and 12 anteriors.
    std::map<int, int> expected;
    for (int tooth : {1, 2, 3, 14, 15, 16, 17, 18, 19, 30, 31, 32})
        expected[tooth] = MolarComp;
    for (int tooth : {4, 13})
        expected[tooth] = FirstMaxillaryBicuspidComp;
    for (int tooth : {5, 12, 20, 21, 28, 29})
        expected[tooth] = BicuspidComp;
    // The comma joins two assignments into one loop body: 6 to 11 in the upper jaw and, 16 further
    // on, 22 to 27 in the lower, so 6 brings 22 and 11 brings 27.
    for (int tooth = 6; tooth <= 11; ++tooth)
        expected[tooth] = AnteriorComp, expected[tooth + 16] = AnteriorComp;

    for (int tooth = 0; tooth <= 33; ++tooth)
    {
        std::unique_ptr<KTV::CrownComp> crown(KTV::createCrownForTooth(kCase, tooth, "ignored"));
        // The numbers just outside the range must give null. They have no entry in expected, so
        // the loop moves on before at() would throw.
        if (tooth == 0 || tooth == 33)
        {
            EXPECT_EQ(crown, nullptr) << tooth;
            continue;
        }
        ASSERT_TRUE(crown) << tooth;
        EXPECT_EQ(crown->getTypeId(), expected.at(tooth)) << tooth;
        // The component number is the tooth number offset by 200, so tooth 14 gives 214.
        EXPECT_EQ(crown->getNumber(), 200 + tooth);
        ASSERT_TRUE(crown->getModel()) << tooth;
        EXPECT_TRUE(crown->getModel()->meshEnabled);
        EXPECT_EQ(crown->getModel()->meshVerticalResolution, 16);
        EXPECT_EQ(crown->getModel()->meshHorizontalResolution, 60);
    }
    brandel::CommandManager::setCurrent(previous);
    // 34 announcements are expected, 0 to 33 in order, with 0 and 33 among them although no crown
    // results.
    std::vector<int> all;
    for (int tooth = 0; tooth <= 33; ++tooth)
        all.push_back(tooth);
    EXPECT_EQ(announced, all) << "each creation is announced first, also when it fails";
    const std::unique_ptr<KTV::CrownComp> named(KTV::createCrownForTooth(kCase, 8, "ignored"));
    EXPECT_EQ(named->getName(), "Anterior") << "each class takes its own name";
}

TEST(CrownForTooth, EveryClassAnswersItsOwnIdentifierChain)
{
    // Unqualified names here are the identifier constants from KTV::TypeIds; the classes of the
    // same names are written with KTV:: in front. An identifier missing from this list is not
    // checked for any class.
    const std::vector<int> identifiers = {
        AbutmentComp,  AnteriorComp, BicuspidComp,          MolarComp,         FirstMaxillaryBicuspidComp,
        CrownComp,     MarginComp,   NullAbutmentComp,      RestorationComp,   ToothPartComp,
        ToothUnitComp, SRCrownComp,  AnatomicalSRCrownComp, CementedCrownComp, TempCrownComp,
        ZPRComponent,  PseudoFamily};
    struct Row
    {
        // Each row holds a function that builds the component, not the component itself: a vector
        // made from a braced list copies its elements, and a unique_ptr cannot be copied.
        std::function<std::unique_ptr<brandel::ZPRComponent>()> make;
        std::set<int> answers;
    };
    // The answers do not simply mirror the C++ types. Each object is held as a
    // brandel::ZPRComponent, yet no row answers to the ZPRComponent identifier, and
    // RestorationComp does not count as a ToothPartComp.
    const std::vector<Row> rows = {
        {[] { return std::make_unique<KTV::ToothUnitComp>("ToothUnit", kCase, 8); }, {ToothUnitComp}},
        {[] { return std::make_unique<KTV::AnteriorComp>("Anterior", kCase, 8); },
         {AnteriorComp, CrownComp, ToothPartComp}},
        {[] { return std::make_unique<KTV::BicuspidComp>("Bicuspid", kCase, 5); },
         {BicuspidComp, CrownComp, ToothPartComp}},
        {[] { return std::make_unique<KTV::FirstMaxillaryBicuspidComp>("FirstMaxillaryBicuspid", kCase, 4); },
         {FirstMaxillaryBicuspidComp, BicuspidComp, CrownComp, ToothPartComp}},
        {[] { return std::make_unique<KTV::MolarComp>("Molar", kCase, 3); },
         {MolarComp, CrownComp, ToothPartComp}},
        {[] { return std::make_unique<KTV::AnatomicalSRCrownComp>("AnatomicalSRCrown", kCase, 8); },
         {AnatomicalSRCrownComp, SRCrownComp, CrownComp, ToothPartComp}},
        {[] { return std::make_unique<KTV::MarginComp>("Margin", kCase, 8); }, {MarginComp, ToothPartComp}},
        {[] { return std::make_unique<KTV::RestorationComp>("Restoration", kCase, 8, 1); },
         {RestorationComp}},
    };
    for (const Row& row : rows)
    {
        std::unique_ptr<brandel::ZPRComponent> component = row.make();
        // Every identifier is asked of every class, so a wrong yes fails just like a missing one:
        // FirstMaxillaryBicuspidComp must also answer to BicuspidComp, but BicuspidComp must not
        // answer to FirstMaxillaryBicuspidComp.
        for (int id : identifiers)
            EXPECT_EQ(component->isA(id), row.answers.count(id) == 1) << component->getName() << " " << id;
    }
}

namespace
{

// A crown of the class under a unit of its tooth.
template <class Crown> struct CrownInUnit
{
    // The unit matters because the posterior edits also change the centre, which is kept in the
    // unit's transform parameters and not in the crown's own record.
    explicit CrownInUnit(int tooth)
    {
        unit = new KTV::ToothUnitComp("ToothUnit", kCase, tooth);
        root.addChild(unit);
        crown = new Crown("Crown", kCase, tooth);
        unit->addChild(crown);
    }
    void set(const std::string& key, double value)
    {
        // The command has an empty target list and goes straight to the crown, so no command
        // manager takes part in the edit.
        KTV::UpdateExpressionCmd command(KTV::Command::Targets(), key, value);
        crown->setParameter(command);
    }
    KTV::QuorvaneCaseComp root{kCase, 0};
    KTV::ToothUnitComp* unit = nullptr;
    Crown* crown = nullptr;
};

} // namespace

TEST(CrownForTooth, PosteriorExtentsMoveOneSideOfTheContactWidth)
{
    CrownInUnit<KTV::MolarComp> molar(3);
    ASSERT_FALSE(molar.crown->isAnatomical());
    // A reference, not a copy: the loop both resets the crown's record through it and reads the
    // outcome of each edit from it.
    KTV::CrownParameters& record = molar.crown->getAnatomicalCrownParameters();
    struct Case
    {
        const char* key;
        double value;
        double width;
        double center;
    };
    // Width 10 and centre 1: facial extent 4, lingual extent 6.
    const Case cases[] = {{"crown.facial_extent", 5.0, 11.0, 0.5},
                          {"crown.lingual_extent", 7.0, 11.0, 1.5},
                          {"crown.facial_extent", 4.0, 10.0, 1.0},
                          {"top_cut", 9.0, 10.0, 1.0}};
    for (const Case& c : cases)
    {
        // Each row starts again from width 10 and centre 1, because the edit of the row before has
        // moved them.
        record.setContactWidthFl(10.0);
        molar.unit->getCrownTransformParameters().setCenterFl(1.0);
        molar.set(c.key, c.value);
        EXPECT_DOUBLE_EQ(record.getContactWidthFl(), c.width) << c.key << " " << c.value;
        EXPECT_DOUBLE_EQ(molar.unit->getCrownTransformParameters().getCenterFl(), c.center) << c.key;
        // The model keeps its own parameters, so the edit has to reach them as well as the record.
        EXPECT_DOUBLE_EQ(molar.crown->getModel()->parameters.getContactWidthFl(), c.width)
            << "the model follows";
    }
}

TEST(CrownForTooth, AnteriorExtentKeysSetTheRecord)
{
    CrownInUnit<KTV::AnteriorComp> anterior(8);
    ASSERT_FALSE(anterior.crown->isAnatomical());
    KTV::CrownParameters& record = anterior.crown->getAnatomicalCrownParameters();
    using Getter = double (KTV::CrownParameters::*)() const;
    const std::pair<const char*, Getter> keys[] = {
        {"crown.facial_extent", &KTV::CrownParameters::getFacialExtent},
        {"crown.lingual_extent", &KTV::CrownParameters::getLingualExtent},
        {"facial_roundness", &KTV::CrownParameters::getFacialRoundness},
        {"top_cut", &KTV::CrownParameters::getTopCut}};
    // The value grows by 0.5 per key, from 1.25 to 2.75, so a key that wrote to another key's
    // field could not pass on a value left from an earlier round.
    double value = 1.25;
    for (const auto& [key, get] : keys)
    {
        anterior.set(key, value);
        // The brackets around record.*get are required, because a call binds more tightly than the
        // member pointer operator.
        EXPECT_DOUBLE_EQ((record.*get)(), value) << key;
        EXPECT_DOUBLE_EQ((anterior.crown->getModel()->parameters.*get)(), value) << key;
        value += 0.5;
    }
    const double width = record.getContactWidthFl();
    // 9 differs from the 1.25 set in the loop, so this is a real change of the extent. On a
    // posterior crown the same key would move the width.
    anterior.set("crown.facial_extent", 9.0);
    EXPECT_DOUBLE_EQ(record.getContactWidthFl(), width) << "anterior crowns keep the contact width";
}

TEST(CrownForTooth, ConstructionResetsToTheGroupDefaults)
{
    KTV::CrownParameters anterior;
    anterior.initializeAnterior();
    KTV::CrownParameters posterior;
    posterior.initializePosterior();
    // The temporary crown lives until the end of the full expression, so the reference to its
    // parameters is still valid inside equals.
    EXPECT_TRUE(KTV::AnteriorComp("Anterior", kCase, 8).getAnatomicalCrownParameters().equals(anterior));
    EXPECT_TRUE(KTV::BicuspidComp("Bicuspid", kCase, 5).getAnatomicalCrownParameters().equals(posterior));
    EXPECT_TRUE(KTV::MolarComp("Molar", kCase, 19).getAnatomicalCrownParameters().equals(posterior));
}

TEST(CrownForTooth, AnatomicalSRCrownTakesTheStatisticalCrownWithItsShoulderSettings)
{
    brandel::SessionData& session = brandel::SessionData::getInstance();
    KTV::fixtures::DataRoot data("anatomical-sr");
    KTV::fixtures::writeArchTemplates(data.acm());
    {
        // No statistical crown for the method: the screw-retained crown's own model stays.
        ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Method", "none"), 0);
        // The flag belongs to the shared session, so it is lowered before each construction;
        // finding it raised afterwards then shows that this constructor did it.
        session.anatomicalCrownPresent = false;
        KTV::AnatomicalSRCrownComp bare("AnatomicalSRCrown", kCase, 8);
        // The method goes back to PCA before the checks, so "none" applies only during
        // construction. The missing LSMCrown below therefore shows that the model was settled in
        // the constructor.
        ASSERT_EQ(KTV::Config::overrideItem("AnatomicalCrownModel", "Method", "PCA"), 0);
        EXPECT_EQ(bare.getNumber(), 708);
        EXPECT_EQ(dynamic_cast<KTV::LSMCrown*>(bare.getModel()), nullptr);
        // A failed dynamic_cast and a missing model both give null, so this second check is needed
        // to show that there is a model of another class.
        EXPECT_NE(bare.getModel(), nullptr);
        EXPECT_TRUE(session.anatomicalCrownPresent);
    }

    // The built-in values last, so that they stay in force.
    struct Case
    {
        const char* enable;
        const char* width;
        const char* height;
        bool shoulder;
        double baseWidth;
        double baseHeight;
    };
    // The overrides must be in place before the crown is built. The two rows differ in all three
    // settings, so a value left over from the first row would fail the second.
    for (const Case& c :
         {Case{"no", "0.3", "0.2", false, 0.3, 0.2}, Case{"yes", "0.0", "0.05", true, 0.0, 0.05}})
    {
        ASSERT_EQ(KTV::Config::overrideItem("AnatomicalSRCrown", "EnableShoulder", c.enable), 0);
        ASSERT_EQ(KTV::Config::overrideItem("AnatomicalSRCrown", "ShoulderBaseWidth", c.width), 0);
        ASSERT_EQ(KTV::Config::overrideItem("AnatomicalSRCrown", "ShoulderBaseHeight", c.height), 0);
        session.anatomicalCrownPresent = false;
        KTV::AnatomicalSRCrownComp sr("AnatomicalSRCrown", kCase, 14);
        EXPECT_EQ(sr.getNumber(), 714);
        auto* model = dynamic_cast<KTV::LSMCrown*>(sr.getModel());
        ASSERT_NE(model, nullptr) << c.enable;
        EXPECT_EQ(model->toothNumber, 14);
        EXPECT_EQ(model->isShoulderEnabled(), c.shoulder) << c.enable;
        EXPECT_EQ(model->shoulderBaseWidth, c.baseWidth);
        EXPECT_EQ(model->shoulderBaseHeight, c.baseHeight);
        EXPECT_TRUE(sr.isAnatomical());
        EXPECT_TRUE(session.anatomicalCrownPresent);
    }
}

TEST(CrownForTooth, AnatomicalSRCrownRegistersItsRulesInOrder)
{
    KTV::QuorvaneCaseComp root{kCase, 0};
    auto* unit = new KTV::ToothUnitComp("ToothUnit", kCase, 8);
    root.addChild(unit);
    auto* crown = new KTV::AnteriorComp("Anterior", kCase, 8);
    unit->addChild(crown);
    auto* sr = new KTV::AnatomicalSRCrownComp("AnatomicalSRCrown", kCase, 8);
    unit->addChild(sr);

    // This call comes before the local solver is installed, so nothing from it may appear in the
    // list checked below.
    sr->addDesignConstraints();
    KTV::CSolver solver(false);
    // exchange installs the local solver and returns the earlier one in a single step, so it can
    // be put back later.
    KTV::CSolver* previous = KTV::globalSolver.exchange(&solver);
    sr->addDesignConstraints();
    // Reads the solver afresh on each call, so the same lambda serves before and after the second
    // registration. The text of type names depends on the compiler, which is why the expected list
    // is built with typeid too.
    const auto classes = [&]
    {
        std::vector<std::string> out;
        for (const auto& rule : solver.getConstraints())
            out.push_back(typeid(*rule).name());
        return out;
    };
    const std::vector<std::string> expected = {typeid(KTV::RemoveConstraintMessageComps).name(),
                                               typeid(KTV::ClearFlags).name(),
                                               typeid(KTV::CrownToAnatomicalSRCrownConvert).name(),
                                               typeid(KTV::SRCModelValdator).name(),
                                               typeid(KTV::SRCBlankValidator).name(),
                                               typeid(KTV::ScrewExposure).name(),
                                               typeid(KTV::SolvedCompletely).name(),
                                               typeid(KTV::KeepValidity).name(),
                                               typeid(KTV::DetermineNotify).name()};
    EXPECT_EQ(classes(), expected);

    sr->addDesignConstraints();
    const std::vector<std::string> again = classes();
    // Put back before the ASSERT below, which returns from the test on failure and would leave the
    // global pointer on a solver that no longer exists.
    KTV::globalSolver.store(previous);
    // At least 11 means the 9 rules of the first registration plus a second
    // RemoveConstraintMessageComps and ClearFlags. The bound leaves open whether other rules are
    // added again, and it shows that the list did grow.
    ASSERT_GE(again.size(), 11u);
    EXPECT_EQ(std::count(again.begin(), again.end(), expected[0]), 2) << "added without the duplicate test";
    EXPECT_EQ(std::count(again.begin(), again.end(), expected[1]), 2);
}
