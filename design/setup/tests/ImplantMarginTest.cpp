// The set-up's implant margin step on a real tooth tree: target widths by implant kind and width
// option, target heights by placement option, the crown coverage and the papilla weights.
#include "design/setup/DfdConvert.h"

#include "components/teeth/MarginComp.h"
#include "data/access/ConnectionManager.h"
#include "data/files/XmlCaseDAO.h"
#include "data/records/LeadIn.h"
#include "data/tests/support/OrderFixtures.h"
#include "design/constraints/crown/ToothPartSnapshot.h"
#include "design/constraints/tests/ToothTree.h"
#include "geometry/tests/LogCapture.h"
#include "services/Config.h"
#include "services/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace KTV
{
namespace
{

// The tree's abutment with the practice's options and an interface of 4.0 mm, lead-in 3.0 mm.
class OptionAbutment : public test::CountingAbutment
{
public:
    OptionAbutment(const brandel::CaseId& id, int tooth) : CountingAbutment(id, tooth) {}
    // After the abutment joined its unit, which loads its records.
    void configure(int widthOption, int heightOption)
    {
        m_preference.setMarginWidthOption(widthOption);
        m_preference.setMarginHeightOption(heightOption);
        m_preference.setHeightFromImplantMesial(5.0);
        m_preference.setHeightFromImplantDistal(6.0);
        m_preference.setHeightFromImplantFacial(3.0);
        m_preference.setHeightFromImplantLingual(4.0);
        // The notes' copy answers while design notes are in use.
        const bool accepted = m_notesPreference.getNotesAccepted();
        m_notesPreference.assign(m_preference);
        m_notesPreference.setNotesAccepted(accepted);
        m_interface.interfaceDia = 4.0;
        m_interface.leadinDia = 3.0;
        m_interface.leadinDia2nd = 3.0;
        m_interface.leadinHeight = 1.0;
    }
};

struct Tooth
{
    Tooth(int tooth, int widthOption, int heightOption) : tree(10003206, tooth, false)
    {
        auto* abutment = new OptionAbutment(tree.id, tooth);
        tree.unit->addChild(abutment);
        abutment->configure(widthOption, heightOption);
        tree.unit->abutment = abutment;
        margin = new MarginComp("Margin", tree.id, tooth);
        tree.unit->addChild(margin);
        leadInHeight = LeadIn(abutment->getInterfaceParameters()).getTotalHeight();
        // Small start heights, so the targets decide; a posterior crown 10 x 8 mm.
        MarginParameters& m = snapshot.marginParameters;
        m.setHeightFacial(0.1);
        m.setHeightLingual(0.1);
        m.setHeightLeft(0.1);
        m.setHeightRight(0.1);
        CrownParameters& c = snapshot.crownParameters;
        c.setContactWidthFl(10.0);
        c.setContactWidthMd(8.0);
        c.setFacialExtent(3.0);
        c.setLingualExtent(2.0);
        c.setLingualSlopeDepth(0.5);
        snapshot.option = 4;
    }

    void run(bool useArch = false)
    {
        static int flags[33] = {};
        DfdConvert setup(7, nullptr, flags, false, false, false, false, useArch, false, 0);
        setup.setUpImplantMargin(tree.unit->getToothNumber(), snapshot, tree.unit);
    }

    test::ToothTree tree;
    MarginComp* margin = nullptr;
    ToothPartSnapshot snapshot;
    double leadInHeight = 0.0;
};

void expectPapillae(const MarginParameters& m, double weight)
{
    for (const PapillaParameters* p : {&m.getLeftPapilla(), &m.getRightPapilla()})
    {
        EXPECT_EQ(p->getWeightFace(), weight);
        EXPECT_EQ(p->getWeightFacePap(), weight);
        EXPECT_EQ(p->getWeightLingPap(), weight);
        EXPECT_EQ(p->getWeightLing(), weight);
    }
}

TEST(ImplantMargin, TargetsFollowTheImplantKindAndThePlacementOption)
{
    struct Row
    {
        const char* name;
        int tooth;
        int kind;
        int heightOption;
        double facial, lingual, left, right; // expected heights, < 0: the lead-in height plus that
        double widthFl, widthMd;
        int flat;
    };
    // Upright crown axis: the heights are the targets. Width option 0 (anatomical): the larger of
    // 1.2 x the abutment width (5.0) and 0.7 of the crown's widths; anterior FL from the extents.
    const Row rows[] = {
        {"lead-in heights, widths from the abutment and crown", 3, 4, 0, -0.5, -0.5, -0.7, -0.7, 7.0, 6.0, 0},
        {"anterior FL width from the extents", 8, 4, 0, -0.5, -0.5, -0.7, -0.7, 6.0, 6.0, 0},
        {"heights from the implant, mesial on the left of tooth 3", 3, 4, 2, 3.0, 4.0, 5.0, 6.0, 7.0, 6.0, 0},
        {"heights from the implant, distal on the left of tooth 14", 14, 4, 2, 3.0, 4.0, 6.0, 5.0, 7.0, 6.0,
         0},
        {"kind 2 keeps 0.7 of the crown's widths", 3, 2, 0, -0.5, -0.5, -0.7, -0.7, 7.0, 5.6, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Tooth t(row.tooth, 0, row.heightOption);
        t.snapshot.option = row.kind;
        t.run();
        const MarginParameters& m = t.snapshot.marginParameters;
        auto height = [&](double v) { return v < 0.0 ? t.leadInHeight - v : v; };
        EXPECT_NEAR(m.getHeightFacial(), height(row.facial), 1e-9);
        EXPECT_NEAR(m.getHeightLingual(), height(row.lingual), 1e-9);
        EXPECT_NEAR(m.getHeightLeft(), height(row.left), 1e-9);
        EXPECT_NEAR(m.getHeightRight(), height(row.right), 1e-9);
        EXPECT_NEAR(m.getWidthFl(), row.widthFl, 1e-9);
        EXPECT_NEAR(m.getWidthMd(), row.widthMd, 1e-9);
        EXPECT_EQ(m.getFlatMargin(), row.flat);
        EXPECT_EQ(t.snapshot.crownParameters.getLingualSlopeDepth(), 0.15);
        expectPapillae(m, 1.5);
        // Fixed heights go to the margin component before its height rule; otherwise its soft-tissue
        // fit is requested.
        if (row.heightOption == 2)
            EXPECT_NEAR(t.margin->getMarginParameters()->getHeightLeft(), row.left, 1e-9);
        else
            EXPECT_TRUE(t.margin->fitMarginRequested());
    }
}

TEST(ImplantMargin, CloseToTheInterfaceHalvesTheAdjustedHeightsAndFlattens)
{
    Tooth t(3, 0, 3);
    t.run();
    const MarginParameters& m = t.snapshot.marginParameters;
    const double target = t.leadInHeight + 0.2;
    EXPECT_NEAR(m.getHeightFacial(), target * 0.5, 1e-9);
    EXPECT_NEAR(m.getHeightLingual(), target * 0.5, 1e-9);
    // The sides at least max(facial, lingual) + 0.2.
    EXPECT_NEAR(m.getHeightLeft(), target * 0.5 + 0.2, 1e-9);
    EXPECT_NEAR(m.getHeightRight(), target * 0.5 + 0.2, 1e-9);
    EXPECT_EQ(m.getFlatMargin(), 1);
    EXPECT_NEAR(m.getWidthFl(), 4.5, 1e-9);
    EXPECT_NEAR(m.getWidthMd(), 4.5, 1e-9);
}

TEST(ImplantMargin, KindThreeStoresNothingAfterTheTemplate)
{
    Tooth t(3, 0, 0);
    t.snapshot.option = 3;
    const MarginParameters before = t.snapshot.marginParameters;
    t.run();
    const MarginParameters& m = t.snapshot.marginParameters;
    EXPECT_EQ(m.getHeightFacial(), before.getHeightFacial());
    EXPECT_EQ(m.getWidthFl(), before.getWidthFl());
    EXPECT_EQ(m.getWidthMd(), before.getWidthMd());
    EXPECT_EQ(m.getLeftPapilla().getWeightFace(), before.getLeftPapilla().getWeightFace());
    EXPECT_EQ(t.snapshot.crownParameters.getLingualSlopeDepth(), 0.5);
}

TEST(ImplantMargin, TissueWidthOptionsWithoutLimitsThrow)
{
    const char* const optionTexts[] = {"", "contour_soft_tissue", "support_tissue", "no_tissue_displacement"};
    for (int widthOption : {1, 2, 3})
    {
        SCOPED_TRACE(widthOption);
        Session::reset();
        ASSERT_EQ(
            Config::overrideItem("Constants", std::string(optionTexts[widthOption]) + ".MaxBlanching", ""),
            0);
        Tooth t(3, widthOption, 0);
        try
        {
            t.run();
            ADD_FAILURE() << "no exception for width option " << widthOption;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Blanching and/or gap limits are not defined.");
        }
    }
    Session::reset();
}

TEST(ImplantMargin, TissueWidthOptionsTakeTheirWidthsFromTheBlanchingLimit)
{
    // 1.6 x the maximum blanching (1.2, 0.4, -0.05 built in) + the lead-in diameter 3.0 + 0.2.
    const double expected[] = {0.0, 5.12, 3.84, 3.12};
    Session::reset();
    for (int widthOption : {1, 2, 3})
    {
        SCOPED_TRACE(widthOption);
        Tooth t(3, widthOption, 0);
        t.run();
        EXPECT_NEAR(t.snapshot.marginParameters.getWidthFl(), expected[widthOption], 1e-9);
        EXPECT_NEAR(t.snapshot.marginParameters.getWidthMd(), expected[widthOption], 1e-9);
    }
}

TEST(ImplantMargin, CrownCoverageWidensOverreachedSidesUnlessTheArchIsUsed)
{
    struct Row
    {
        const char* name;
        int tooth;
        bool useArch;
        double contactFl, centerFl, facialExtent, lingualExtent;
    };
    // Margin widths 6 x 6 mm (1.2 x 5.0); a posterior crown 4 mm wide overreached by 1 mm on both
    // sides: each side gives 4 + 1.2 and half of it to the centre, the lingual side's remaining.
    // An anterior crown with extents 1.5 and 1.0: each extent becomes the reach plus 0.2.
    const Row rows[] = {
        {"posterior, both sides", 3, false, 5.2, 0.6, 1.5, 1.0},
        {"posterior with the arch", 3, true, 4.0, 0.0, 1.5, 1.0},
        {"anterior, both extents", 8, false, 4.0, 0.0, 3.2, 3.2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Tooth t(row.tooth, 0, 0);
        CrownParameters& c = t.snapshot.crownParameters;
        c.setContactWidthFl(4.0);
        c.setContactWidthMd(10.0);
        c.setFacialExtent(1.5);
        c.setLingualExtent(1.0);
        t.run(row.useArch);
        EXPECT_NEAR(c.getContactWidthFl(), row.contactFl, 1e-9);
        EXPECT_NEAR(t.snapshot.crownTransform.getCenterFl(), row.centerFl, 1e-9);
        EXPECT_NEAR(c.getFacialExtent(), row.facialExtent, 1e-9);
        EXPECT_NEAR(c.getLingualExtent(), row.lingualExtent, 1e-9);
        // MD: 6 mm of margin within 10 mm of crown.
        EXPECT_NEAR(c.getContactWidthMd(), 10.0, 1e-9);
        EXPECT_EQ(c.getLingualSlopeDepth(), row.useArch ? 0.5 : 0.15);
        expectPapillae(t.snapshot.marginParameters, 1.5);
    }
}

// Initial margin templates in a catalogue file of the default pool.
class ImplantMarginTemplates : public test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        test::OrderFolderTest::SetUp();
        const std::string path = file("margintemplates.xml");
        XmlCaseDAO* templates = XmlCaseDAO::getInstance(false, path.c_str());
        templates->LoadFile();
        // Tooth 3: an initial template for the anatomical width option; tooth 5: one for another
        // option only; tooth 14: none.
        for (const auto& [tooth, option] : {std::pair<int, const char*>{3, "full_anatomical_dimensions"},
                                            std::pair<int, const char*>{5, "support_tissue"}})
            ASSERT_GT(templates->insertRecord(tooth, "ozt_margin_templates",
                                              {{"Uf_type", "init_" + std::to_string(tooth)},
                                               {"Uf_MarginWidthOption", option},
                                               {"Uf_contour_face_bias", "0.25"},
                                               {"Uf_contour_face_left_weight", "0.5"},
                                               {"Uf_contour_face_right_weight", "0.75"},
                                               {"Uf_contour_ling_left_weight", "1.25"},
                                               {"Uf_contour_ling_right_weight", "1.5"}}),
                      0);
        ASSERT_TRUE(templates->SaveFile());
        XmlCaseDAO::clearCache();
        ConnectionManager* manager = DesignConnectionManager::getInstance();
        manager->addPools(manager->getDefaultPoolName() + ".url=DRIVER={XML File};PATH=" + folder() + "\n");
        DesignConnectionManager::releaseInstance();
    }
};

// A tooth without an initial template for its width option keeps its margin's own contour (the
// template store answers none, not zero weights), and the log names the tooth.
TEST_F(ImplantMarginTemplates, TheMarginTakesItsInitialTemplateOrKeepsItsOwnContour)
{
    struct Row
    {
        int tooth;
        bool templated;
    };
    for (const Row row : {Row{3, true}, Row{5, false}, Row{14, false}})
    {
        SCOPED_TRACE(row.tooth);
        Tooth t(row.tooth, 0, 0);
        MarginParameters& m = t.snapshot.marginParameters;
        m.setContourFaceBias(-0.1);
        m.setContourFaceLeftWeight(0.9);
        m.setContourFaceRightWeight(0.8);
        m.setContourLingLeftWeight(0.7);
        m.setContourLingRightWeight(0.6);
        m.setLocFacial(0.05);
        test::LogCapture log("morvane.zpr.constraints.dfdconvert");
        t.run();
        const std::vector<double> weights = {m.getContourFaceBias(), m.getContourFaceLeftWeight(),
                                             m.getContourFaceRightWeight(), m.getContourLingLeftWeight(),
                                             m.getContourLingRightWeight()};
        const std::vector<double> expected = row.templated ? std::vector<double>{0.25, 0.5, 0.75, 1.25, 1.5}
                                                           : std::vector<double>{-0.1, 0.9, 0.8, 0.7, 0.6};
        EXPECT_EQ(weights, expected);
        // The template carries no facial location: a templated margin takes the fresh record's.
        EXPECT_EQ(m.getLocFacial(), row.templated ? 0.0 : 0.05);
        const std::string line = "No margin template (Tooth " + std::to_string(row.tooth) +
                                 "): no initial template for the margin width option "
                                 "\"full_anatomical_dimensions\"; the margin keeps its own contour weights";
        const std::vector<std::string> warnings = log.messagesAt("WARN");
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), line), row.templated ? 0 : 1);
    }
}

} // namespace
} // namespace KTV
