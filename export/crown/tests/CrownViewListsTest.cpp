// The crown writers' view lists: names, classes and order per product, by the order's answers and
// the external fixture settings, on real crowns in their tooth unit.
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/production/ExportData.h"
#include "export/crown/asa/AsaCrownExport.h"
#include "export/crown/cr/CRCrownExport.h"
#include "export/crown/dovren/DovrenCrownExport.h"
#include "export/crown/pcb/PcbCrownExport.h"
#include "export/crown/sr/SRCrownExport.h"
#include "export/crown/temp/TempCrownExport.h"
#include "services/Config.h"

#include "export/abutment/tests/AbutmentViewListExpectations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KTV::test
{
namespace
{

// The stored answers are keyed by case and tooth, so the unit, the crowns and storeAnswer all have
// to be given these same two numbers. An answer stored under another pair would not be the one
// given for these crowns.
constexpr int kCase = 6363;
constexpr int kTooth = 21;

using Q = DetermineMaterial::Question;
using Names = std::vector<std::string>;

// The order is part of the expectation. Here both curves stand before the two viewer files, while
// the list spelled out for the cement-retained writer below has the viewer files first, so that
// test cannot reuse this constant.
const Names kCementedCommon{"CementRetainedCrownImageView",        "CementRetainedCrownStlView",
                            "CementRetainedCrownFixtureModelView", "CementRetainedCrownOcclusalCurveView",
                            "CementRetainedCrownMarginCurveView",  "CementRetainedCrownViewStlView",
                            "CementRetainedCrownViewXmlView"};
// Follows the seven common names in both Dovren lists, which gives 13 views from makeViews.
const Names kDovrenOwn{"DovrenCrownStlView",       "DovrenInsideCBoreIgesView",
                       "DovrenMarginCejIgesView",  "DovrenOutsideCBoreIgesView",
                       "DovrenCrownExportXmlView", "DovrenCrownExportTextView"};
// The external fixture has a fixed place here, fourth of 14, and is in the list whatever the
// lingual cut-back answer. For Dovren the same kind of view comes from appendViews alone, at the
// end.
const Names kAsa{"AsaCrownImageView",           "AsaCrownStlView",           "AsaCrownFixtureModelView",
                 "AsaCrownExternalFixtureView", "AsaCrownOcclusalCurveView", "AsaCrownMarginCurveView",
                 "AsaCrownViewStlView",         "AsaCrownViewXmlView",       "AsaCrownSlotStlView",
                 "AsaCrownInsideCBoreIgesView", "AsaCrownMarginCejIgesView", "AsaCrownOutsideCBoreIgesView",
                 "AsaCrownExportXmlView",       "AsaCrownExportTextView"};
// These 11 names start both temporary crown lists. What the order asks for goes behind them and
// never between them.
const Names kTempCommon{"TempCrownTolvekXmlView", "TempCrownTolvekVtkView",     "TempCrownImageView",
                        "TempCrownStlView",       "TempCrownFixtureModelView",  "TempCrownViewStlView",
                        "TempCrownViewXmlView",   "TempCrownOcclusalCurveView", "TempCrownMarginCurveView",
                        "TempCrownExportXmlView", "TempCrownExportTextView"};

// The external fixture goes into the middle, sixth of 13, and not at the end. Without it the list
// has 12 names and the occlusal curve moves up to sixth place.
Names pcbList(bool externalFixture)
{
    Names names{"PartialCutbackCrownImageView", "PartialCutbackCrownStlView",
                "PartialCutbackCrownFixtureModelView", "PartialCutbackCrownExportTextView",
                "PartialCutbackCrownExportXmlView"};
    if (externalFixture)
        names.push_back("CrownExternalFixtureView");
    return joined(names, {"PartialCutbackCrownOcclusalCurveView", "PartialCutbackCrownMarginCurveView",
                          "PartialCutbackCrownCoreEdgeCurveView", "PartialCutbackCrownGrooveEdgeCurveView",
                          "PartialCutbackCrownTransCurveView", "PartialCutbackCrownViewStlView",
                          "PartialCutbackCrownViewXmlView"});
}

class CrownViewLists : public ::testing::Test
{
protected:
    // The answers are kept by static calls outside the fixture, so they outlive a test and are
    // cleared both before and after each one.
    void SetUp() override { DetermineMaterial::clearAnswers(); }
    void TearDown() override
    {
        DetermineMaterial::clearAnswers();
        // The partial cut-back test ends on its row "no"/"yes" and so leaves SkipExternalFixture
        // at "yes". Setting both items back here also covers a test that an ASSERT ends early.
        Config::overrideItem("Export", "ExternalFixtureForAllCrowns", "no");
        Config::overrideItem("Export", "SkipExternalFixture", "no");
    }

    // Every question of the lists answers false except the listed ones.
    static void answer(const std::vector<Q>& yes)
    {
        // Drops the answers of the previous row, since the tests call this once per loop pass on
        // the same case and tooth.
        DetermineMaterial::clearAnswers();
        for (Q q : yes)
            DetermineMaterial::storeAnswer(kCase, kTooth, q, true);
        // This loop also passes over the questions just answered true. The expected lists
        // therefore rest on the first stored answer of a question staying in force, and the two
        // loops must keep this order.
        for (Q q : {Q::SRCrown, Q::AngulatedScrewAccess, Q::DovrenCrown, Q::CutbackCrownLingualCollar,
                    Q::CutbackCrownLingualProximal, Q::CutbackCrownLingualProximalOcclusal, Q::NonZirconia,
                    Q::Zirconia})
            DetermineMaterial::storeAnswer(kCase, kTooth, q, false);
    }

    template <class Writer, class Crown> void expectMade(Crown* crown, const Names& names)
    {
        // The writer is a temporary that is gone after this statement, so the views are checked
        // without it. The unique_ptr frees only the vector; the views in it are handed to
        // deleteViews separately.
        std::unique_ptr<std::vector<ExportView*>> views(Writer(crown, &data).makeViews());
        ASSERT_TRUE(views);
        expectViews(*views, crown, names);
        deleteViews(*views);
    }
    template <class Writer, class Crown> void expectOwn(Crown* crown, const Names& names)
    {
        // Starts empty, so the check sees exactly what appendViews adds. For most products that is
        // the whole made list again plus the extras, not the extras alone.
        std::vector<ExportView*> views;
        Writer(crown, &data).appendViews(views);
        expectViews(views, crown, names);
        deleteViews(views);
    }

    ExportData data;
    std::unique_ptr<ToothUnitComp> unit =
        std::make_unique<ToothUnitComp>("ToothUnit", brandel::CaseId(kCase), kTooth);
    // The initializer uses unit, so this member has to stay declared after it. The crown is handed
    // to the unit as a child and the fixture keeps a plain pointer.
    CementedCrownComp* crown = [this]
    {
        auto* made = new CementedCrownComp("CementedCrown", brandel::CaseId(kCase), kTooth);
        unit->addChild(made);
        return made;
    }();
};

TEST_F(CrownViewLists, CementRetainedAndScrewAccessListsAddTheTransitionCurveOnlyToTheirOwnViews)
{
    for (bool lingualCutback : {false, true})
    {
        SCOPED_TRACE(lingualCutback ? "lingual cut-back" : "no cut-back");
        // Only the cut-back answer changes between the passes. The Dovren and screw access
        // questions stay false in both, so those lists follow from the writer that is called and
        // not from these answers.
        answer(lingualCutback ? std::vector<Q>{Q::CutbackCrownLingualProximal} : std::vector<Q>{});
        expectMade<CRCrownExport>(crown,
                                  {"CementRetainedCrownImageView", "CementRetainedCrownStlView",
                                   "CementRetainedCrownFixtureModelView", "CementRetainedCrownViewStlView",
                                   "CementRetainedCrownViewXmlView", "CementRetainedCrownOcclusalCurveView",
                                   "CementRetainedCrownMarginCurveView", "CementRetainedCrownExportXmlView",
                                   "CementRetainedCrownExportTextView"});
        std::vector<ExportView*> none;
        CRCrownExport(crown, &data).appendViews(none);
        EXPECT_TRUE(none.empty()) << "the cement-retained writer has no own views";

        expectMade<AsaCrownExport>(crown, kAsa);
        Names asa = kAsa;
        // The transition curve comes last and only from appendViews: 15 names with the cut-back,
        // 14 without, while makeViews gives the same 14 in both passes.
        if (lingualCutback)
            asa.push_back("PartialCutbackCrownTransCurveView");
        expectOwn<AsaCrownExport>(crown, asa);

        expectMade<DovrenCrownExport>(crown, joined(kCementedCommon, kDovrenOwn));
        // Seven common, six own and the external fixture make 14 names; the cut-back adds a
        // fifteenth behind the fixture.
        Names dovren = joined(joined(kCementedCommon, kDovrenOwn), {"CrownExternalFixtureView"});
        if (lingualCutback)
            dovren.push_back("PartialCutbackCrownTransCurveView");
        expectOwn<DovrenCrownExport>(crown, dovren);
    }
}

TEST_F(CrownViewLists, PartialCutbackGetsTheExternalFixtureOnlyForAllCrownsAndNotSkipped)
{
    const struct
    {
        const char* forAll;
        const char* skip;
        // All four pairs of the two settings are listed. Skipping wins over "for all crowns", as
        // the row "yes"/"yes" without a fixture shows.
        bool fixture;
    } cases[] = {{"yes", "no", true}, {"yes", "yes", false}, {"no", "no", false}, {"no", "yes", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.forAll) + "/" + c.skip);
        // A setting that was not taken over would leave the row judged by the values of the row
        // before, so the test stops here.
        ASSERT_EQ(Config::overrideItem("Export", "ExternalFixtureForAllCrowns", c.forAll), 0);
        ASSERT_EQ(Config::overrideItem("Export", "SkipExternalFixture", c.skip), 0);
        // The settings reach appendViews only; makeViews must give the 12 names without the
        // fixture in each row.
        expectMade<PcbCrownExport>(crown, pcbList(false));
        expectOwn<PcbCrownExport>(crown, pcbList(c.fixture));
    }
}

TEST_F(CrownViewLists, ScrewRetainedCrownHasTheWilleminPartOnlyWhenTitanium)
{
    auto* srCrown = new SRCrownComp("ScrewRetainedCrown", brandel::CaseId(kCase), kTooth);
    unit->addChild(srCrown);
    for (bool titanium : {false, true})
    {
        SCOPED_TRACE(titanium ? "titanium" : "zirconia");
        // Exactly one of the two material questions answers true in each pass. The Willemin part
        // then stands third of 10 views for titanium, and zirconia has 9.
        answer({titanium ? Q::NonZirconia : Q::Zirconia});
        Names names{"ScrewRetainedCrownImageView", "ScrewRetainedCrownStlView"};
        if (titanium)
            names.push_back("ScrewRetainedCrownWilleminStlView");
        expectMade<SRCrownExport>(
            srCrown, joined(names, {"ScrewRetainedCrownCoreModellView", "ScrewRetainedCrownMarginCurveView",
                                    "ScrewRetainedCrownCBoreCurveView", "ScrewRetainedCrownXmlView",
                                    "ExportACAbutmentXmlView", "ScrewRetainedCrownExportTextView",
                                    "ScrewRetainedCrownViewStlView"}));
    }
}

TEST_F(CrownViewLists, TemporaryCrownAddsConstructionInfoAndTheViewsItsOrderAsksFor)
{
    auto* temp = new TempCrownComp("TempCrown", brandel::CaseId(kCase), kTooth);
    unit->addChild(temp);
    // Each row answers yes to at most one question, so an extra view can be traced to it. Screw
    // access and Dovren share the inside counterbore view and differ in the STL before it.
    const struct
    {
        const char* label;
        std::vector<Q> yes;
        Names extra;
    } cases[] = {
        {"plain", {}, {}},
        {"screw access", {Q::AngulatedScrewAccess}, {"TempCrownSlotStlView", "TempInsideCboreIgesView"}},
        {"Dovren", {Q::DovrenCrown}, {"TempCrownDovrenCrownStlView", "TempInsideCboreIgesView"}},
        {"lingual cut-back", {Q::CutbackCrownLingualCollar}, {"TempCrownTranscuveView"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        answer(c.yes);
        // The answers must leave the made list alone: 11 names in all four rows. The own list has
        // 12 for the plain crown and 14 for screw access, the construction info standing before
        // the extras.
        expectMade<TempCrownExport>(temp, kTempCommon);
        expectOwn<TempCrownExport>(temp, joined(joined(kTempCommon, {"CrownAxsysXmlView"}), c.extra));
    }
}

} // namespace
} // namespace KTV::test
