// The margin panel's readers on an opened case: widths by quadrant, papilla values, switches, the
// Dovren crown's root-surface margin and heights, the bevel and Vurn rows, and the margin styles.
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "editor/base/GetComponentPropertyCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/caseeditor/tests/OpenedProductCase.h"
#include "services/Config.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <string>

namespace
{

using brandel::QuorvaneCaseEditor;
using Reader = double (QuorvaneCaseEditor::*)(int);
using FlagReader = bool (QuorvaneCaseEditor::*)(int);

// Each test writes known numbers straight into the records of the opened case and then asks the
// editor for them, so a wrong field, side or record shows up as a wrong number. DetermineMaterial
// keeps its answers in a static table, which is why the tests here clear it before they store an
// answer.
class MarginReaders : public KTV::test::OpenedProductCaseTest
{
protected:
    // The base set-up has to come first, and open() has to run before a test body, because the
    // helpers below dereference the editor.
    void SetUp() override
    {
        OpenedProductCaseTest::SetUp();
        open();
    }

    // Returns a reference so that margin() and abutment() can chain on it. A tooth without a unit,
    // or with a component of another type, throws with the tooth number instead of dereferencing
    // null.
    KTV::ToothUnitComp& unit(int tooth)
    {
        auto* found =
            dynamic_cast<KTV::ToothUnitComp*>(editor->getCaseModel()->findComponent("ToothUnit", tooth));
        if (!found)
            throw std::runtime_error("no unit at tooth " + std::to_string(tooth));
        return *found;
    }
    // Hands out the live record, not a copy: what a test sets here is what the editor's next read
    // sees. The margin component itself is not checked for null.
    KTV::MarginParameters& margin(int tooth) { return unit(tooth).getMarginComp()->getParams(); }
    KTV::AbutmentParameters& abutment(int tooth) { return unit(tooth).getAbutment()->getParams(); }
    // A root surface below the unit whose margin and transform differ from the margin component's.
    KTV::ToothRootSurfaceComp& addRootSurface(int tooth)
    {
        // The raw pointer is handed to the unit through addChild and is not deleted here; the
        // returned reference is for filling the new component's records.
        auto* root = new KTV::ToothRootSurfaceComp("ToothRootSurface", brandel::CaseId(kCase), tooth);
        unit(tooth).addChild(root);
        return *root;
    }
    // Every field gets its own offset, so a reader that takes the neighbouring field misses its
    // expected value. The base shifts the whole set, which tells two records of one tooth apart:
    // left papilla position is 1.11 for base 1.0 and 2.11 for base 2.0.
    static void fillMargin(KTV::MarginParameters& m, double base)
    {
        m.setWidthFl(base + 4.0);
        m.setWidthMd(base + 5.0);
        m.getLeftPapilla().setLoc(base + 0.11);
        m.getRightPapilla().setLoc(base + 0.12);
        m.getLeftPapilla().setWidth(base + 0.21);
        m.getRightPapilla().setWidth(base + 0.22);
        m.getLeftPapilla().setWeightFace(base + 0.31);
        m.getRightPapilla().setWeightFace(base + 0.32);
        m.getLeftPapilla().setWeightLing(base + 0.41);
        m.getRightPapilla().setWeightLing(base + 0.42);
        m.getLeftPapilla().setWeightFacePap(base + 0.51);
        m.getLeftPapilla().setWeightLingPap(base + 0.52);
        m.getRightPapilla().setWeightFacePap(base + 0.53);
        m.getRightPapilla().setWeightLingPap(base + 0.54);
    }

    // One reader with the value it must give. The key only names the row in a failure message; the
    // call goes through the member pointer.
    struct ValueRow
    {
        const char* key;
        Reader read;
        double expected;
    };
    // The rows for a record filled by fillMargin(base) under a transform with centres 0.3 and 0.4,
    // on a tooth of the first (mesial is left) or another quadrant.
    static std::vector<ValueRow> rowsFor(double base, bool firstOrThird)
    {
        // A stored width is the full extent, and the centre offset splits it unevenly between the
        // two sides. With base 1.0 the facial-lingual width 5.0 halves to 2.5, giving 2.2 facial
        // and 2.8 lingual; the mesial-distal width 6.0 halves to 3.0, giving 2.6 and 3.4, swapped
        // when firstOrThird is false.
        const double halfFl = (base + 4.0) * 0.5;
        const double halfMd = (base + 5.0) * 0.5;
        return {
            {"Margin.Width.Facial", &QuorvaneCaseEditor::getMarginWidthFacial, halfFl - 0.3},
            {"Margin.Width.Lingual", &QuorvaneCaseEditor::getMarginWidthLingual, halfFl + 0.3},
            {"Margin.Width.Mesial", &QuorvaneCaseEditor::getMarginWidthMesial,
             firstOrThird ? halfMd - 0.4 : halfMd + 0.4},
            {"Margin.Width.Distal", &QuorvaneCaseEditor::getMarginWidthDistal,
             firstOrThird ? halfMd + 0.4 : halfMd - 0.4},
            {"Margin.Papilla.Position.Left", &QuorvaneCaseEditor::getMarginPapillaPositionLeft, base + 0.11},
            {"Margin.Papilla.Position.Right", &QuorvaneCaseEditor::getMarginPapillaPositionRight,
             base + 0.12},
            {"Margin.Papilla.Width.Left", &QuorvaneCaseEditor::getMarginPapillaWidthLeft, base + 0.21},
            {"Margin.Papilla.Width.Right", &QuorvaneCaseEditor::getMarginPapillaWidthRight, base + 0.22},
            {"Margin.Papilla.Weight.Facial.Left", &QuorvaneCaseEditor::getMarginPapillaWeightFacialLeft,
             base + 0.31},
            {"Margin.Papilla.Weight.Facial.Right", &QuorvaneCaseEditor::getMarginPapillaWeightFacialRight,
             base + 0.32},
            {"Margin.Papilla.Weight.Lingual.Left", &QuorvaneCaseEditor::getMarginPapillaWeightLingualLeft,
             base + 0.41},
            {"Margin.Papilla.Weight.Lingual.Right", &QuorvaneCaseEditor::getMarginPapillaWeightLingualRight,
             base + 0.42},
            {"Margin.Papilla.Weight.Left.Facial", &QuorvaneCaseEditor::getMarginPapillaWeightLeftFacial,
             base + 0.51},
            {"Margin.Papilla.Weight.Left.Lingual", &QuorvaneCaseEditor::getMarginPapillaWeightLeftLingual,
             base + 0.52},
            {"Margin.Papilla.Weight.Right.Facial", &QuorvaneCaseEditor::getMarginPapillaWeightRightFacial,
             base + 0.53},
            {"Margin.Papilla.Weight.Right.Lingual", &QuorvaneCaseEditor::getMarginPapillaWeightRightLingual,
             base + 0.54},
        };
    }
};

} // namespace

TEST_F(MarginReaders, MesialAndDistalWidthsFollowTheQuadrant)
{
    // Teeth 8, 11 and 24 lie in the first, second and third quadrant.
    struct Row
    {
        int tooth;
        double mesial;
        double distal;
    };
    // All three teeth get the same width and centre, so only the quadrant can change the result:
    // 6.0 / 2 is 3.0, and the 0.4 is taken from mesial on 8 and 24 but added to it on 11.
    for (const Row& row : {Row{8, 2.6, 3.4}, Row{11, 3.4, 2.6}, Row{24, 2.6, 3.4}})
    {
        margin(row.tooth).setWidthMd(6.0);
        unit(row.tooth).getMarginTransformParameters()->setCenterMd(0.4);
        EXPECT_NEAR(editor->getMarginWidthMesial(row.tooth), row.mesial, 1e-12) << row.tooth;
        EXPECT_NEAR(editor->getMarginWidthDistal(row.tooth), row.distal, 1e-12) << row.tooth;
    }
}

TEST_F(MarginReaders, ValuesAreReadFromTheMarginComponentOrTheDovrenCrownsRootSurface)
{
    // Tooth 11 alone is given the swapped mesial and distal rows. Another tooth of the second or
    // fourth quadrant in kTeeth would need the same treatment in this condition.
    for (int tooth : kTeeth)
    {
        fillMargin(margin(tooth), 1.0);
        unit(tooth).getMarginTransformParameters()->setCenterFl(0.3);
        unit(tooth).getMarginTransformParameters()->setCenterMd(0.4);
        for (const ValueRow& row : rowsFor(1.0, tooth != 11))
            EXPECT_NEAR((editor.get()->*row.read)(tooth), row.expected, 1e-12) << tooth << " " << row.key;
    }

    // A Dovren crown on tooth 11 reads the root surface's record and its transform; tooth 8 is
    // unchanged.
    KTV::ToothRootSurfaceComp& root = addRootSurface(11);
    // Base 2.0 differs from the 1.0 still held by tooth 11's margin component, so a reader that
    // stayed on the old record would be off by at least 0.5.
    fillMargin(root.getRootMarginParameters(), 2.0);
    // An answer already given stays: the table starts again.
    KTV::DetermineMaterial::clearAnswers();
    KTV::DetermineMaterial::storeAnswer(kCase, 11, KTV::DetermineMaterial::DovrenCrown, true);
    // The root surface has its own transform, apart from the unit's margin transform set above.
    // The assertion stops the test before a null transform is dereferenced.
    KTV::TransformParameters* rootTransform = root.getTransformParameters();
    ASSERT_NE(rootTransform, nullptr);
    rootTransform->setCenterFl(0.3);
    rootTransform->setCenterMd(0.4);
    // For tooth 11 the widths are now 6.0 and 7.0, so facial is 3.0 - 0.3 = 2.7 and mesial, in the
    // second quadrant, is 3.5 + 0.4 = 3.9.
    for (const ValueRow& row : rowsFor(2.0, false))
        EXPECT_NEAR((editor.get()->*row.read)(11), row.expected, 1e-12) << row.key;
    for (const ValueRow& row : rowsFor(1.0, true))
        EXPECT_NEAR((editor.get()->*row.read)(8), row.expected, 1e-12) << row.key;

    // Without a root surface, or without a unit, every value reads 0.0.
    KTV::DetermineMaterial::clearAnswers();
    // Clearing also dropped tooth 11's answer. Tooth 8 becomes a Dovren crown with no root
    // surface, while 12 has no unit; the loop uses only the key and reader of each row and ignores
    // its expected value.
    KTV::DetermineMaterial::storeAnswer(kCase, 8, KTV::DetermineMaterial::DovrenCrown, true);
    for (int tooth : {8, 12})
        for (const ValueRow& row : rowsFor(0.0, true))
            EXPECT_EQ((editor.get()->*row.read)(tooth), 0.0) << tooth << " " << row.key;
}

TEST_F(MarginReaders, SwitchesReadTheRecordsAndTheMarginComponent)
{
    KTV::MarginParameters& m = margin(8);
    m.setFlatMargin(0);
    EXPECT_FALSE(editor->getMarginFlatMargin(8));
    // The field is a number and not a bool: 2 must also read as on, so a comparison with 1 would
    // fail here.
    m.setFlatMargin(2);
    EXPECT_TRUE(editor->getMarginFlatMargin(8));

    // Makes only the left papilla flat. The two assertions confirm that on the record first, so a
    // later failure points at the readers or at a left-right mix-up.
    m.updateLeftPapilla();
    ASSERT_TRUE(m.isLeftPapillaFlat());
    ASSERT_FALSE(m.isRightPapillaFlat());
    EXPECT_TRUE(editor->getMarginPapillaFlatLeft(8));
    EXPECT_FALSE(editor->getMarginPapillaFlatRight(8));

    // This switch lives on the margin component itself, unlike the flat margin above, which is in
    // its record, and the bevel below, which is in the abutment's record.
    KTV::MarginComp* marginComp = unit(8).getMarginComp();
    marginComp->setFitMarginRequested(true);
    EXPECT_TRUE(editor->getMarginFitHeights(8));
    marginComp->setFitMarginRequested(false);
    EXPECT_FALSE(editor->getMarginFitHeights(8));

    abutment(8).setGingivalBevel(1);
    EXPECT_TRUE(editor->getMarginBevel(8));
    abutment(8).setGingivalBevel(0);
    EXPECT_FALSE(editor->getMarginBevel(8));

    for (FlagReader read :
         {&QuorvaneCaseEditor::getMarginFlatMargin, &QuorvaneCaseEditor::getMarginPapillaFlatLeft,
          &QuorvaneCaseEditor::getMarginPapillaFlatRight, &QuorvaneCaseEditor::getMarginFitHeights,
          &QuorvaneCaseEditor::getMarginBevel, &QuorvaneCaseEditor::getMarginBevelEnabled,
          &QuorvaneCaseEditor::getMarginVurnConfig})
        EXPECT_FALSE((editor.get()->*read)(12)) << "no unit at tooth 12";
}

TEST_F(MarginReaders, DovrenMarginHeightsFollowTheCejSetting)
{
    abutment(8).setHeightFacial(1.2);
    abutment(8).setHeightLingual(1.3);
    abutment(8).setHeightLeft(1.4);
    abutment(8).setHeightRight(1.5);
    abutment(11).setHeightLeft(0.4);
    abutment(11).setHeightRight(0.5);
    // Off (the built-in value): the abutment's heights; mesial is left on tooth 8, right on 11.
    EXPECT_DOUBLE_EQ(editor->getDovrenMarginHeightFacial(8), 1.2);
    EXPECT_DOUBLE_EQ(editor->getDovrenMarginHeightLingual(8), 1.3);
    EXPECT_DOUBLE_EQ(editor->getDovrenMarginHeightMesial(8), 1.4);
    EXPECT_DOUBLE_EQ(editor->getDovrenMarginHeightDistal(8), 1.5);
    EXPECT_DOUBLE_EQ(editor->getDovrenMarginHeightMesial(11), 0.5);
    EXPECT_DOUBLE_EQ(editor->getDovrenMarginHeightDistal(11), 0.4);

    // overrideItem returns 0 when the override was accepted. With the setting on, a missing root
    // surface gives 0.0 and not the abutment's 1.2, so there is no fallback to the plain height.
    ASSERT_EQ(KTV::Config::overrideItem("BaseUi", "SyncDovrenMarginHeightWithCEJHeight", "yes"), 0);
    EXPECT_EQ(editor->getDovrenMarginHeightFacial(8), 0.0) << "no root surface";
    // With the setting on, each height is the root surface's minus the abutment's: 3.0 - 1.2 = 1.8
    // facial, 3.5 - 1.3 = 2.2 lingual, 2.0 - 1.4 = 0.6 mesial and 2.5 - 1.5 = 1.0 distal.
    KTV::MarginParameters& natural = addRootSurface(8).getRootMarginParameters();
    natural.setHeightFacial(3.0);
    natural.setHeightLingual(3.5);
    natural.setHeightLeft(2.0);
    natural.setHeightRight(2.5);
    EXPECT_NEAR(editor->getDovrenMarginHeightFacial(8), 1.8, 1e-12);
    EXPECT_NEAR(editor->getDovrenMarginHeightLingual(8), 2.2, 1e-12);
    EXPECT_NEAR(editor->getDovrenMarginHeightMesial(8), 0.6, 1e-12);
    EXPECT_NEAR(editor->getDovrenMarginHeightDistal(8), 1.0, 1e-12);
    EXPECT_EQ(editor->getDovrenMarginHeightFacial(12), 0.0) << "no unit";
}

TEST_F(MarginReaders, BevelIsOffForCementedCrownsAndForZirconiaUnlessEnabled)
{
    struct Row
    {
        bool cemented;
        bool zirconia;
        const char* zirconiaBevel;
        bool enabled;
    };
    // A cemented crown turns the bevel off whatever the setting says, even together with zirconia.
    // The setting matters for zirconia alone, where "yes" turns the bevel back on.
    const Row rows[] = {
        {false, false, "no", true}, {true, false, "no", false}, {true, false, "yes", false},
        {false, true, "no", false}, {false, true, "yes", true}, {true, true, "yes", false},
    };
    for (const Row& row : rows)
    {
        // A stored answer is not replaced by a later one, so without this every row after the
        // first would be judged by the first row's materials.
        KTV::DetermineMaterial::clearAnswers();
        KTV::DetermineMaterial::storeAnswer(kCase, 8, KTV::DetermineMaterial::CementedCrown, row.cemented);
        KTV::DetermineMaterial::storeAnswer(kCase, 8, KTV::DetermineMaterial::Zirconia, row.zirconia);
        ASSERT_EQ(KTV::Config::overrideItem("DebugTools", "EnableGingivalBevelZi", row.zirconiaBevel), 0);
        EXPECT_EQ(editor->getMarginBevelEnabled(8), row.enabled)
            << row.cemented << " " << row.zirconia << " " << row.zirconiaBevel;
    }
}

TEST_F(MarginReaders, VurnConfigurationNeedsEveryEmergenceHeightWithinTheLimits)
{
    KTV::AbutmentParameters& a = abutment(8);
    auto set = [&a](double face, double ling, double left, double right)
    {
        a.setEmergHeightFace(face);
        a.setEmergHeightLing(ling);
        a.setEmergHeightLeft(left);
        a.setEmergHeightRight(right);
    };
    set(1.5, 2.0, 1.8, 1.6);
    EXPECT_TRUE(editor->getMarginVurnConfig(8)) << "both ends belong to the interval";
    // Each pass moves one height just outside while the other three stay at 1.8: sides 0 to 2 go
    // over the upper limit with 2.01, side 3 goes under the lower one with 1.49.
    for (int side = 0; side < 4; ++side)
    {
        set(side == 0 ? 2.01 : 1.8, side == 1 ? 2.01 : 1.8, side == 2 ? 2.01 : 1.8, side == 3 ? 1.49 : 1.8);
        EXPECT_FALSE(editor->getMarginVurnConfig(8)) << side;
    }
    set(2.4, 2.4, 2.4, 2.4);
    EXPECT_FALSE(editor->getMarginVurnConfig(8));
    // Raising the maximum to 2.5 lets the unchanged heights of 2.4 pass, so the editor must not
    // keep the limit from its earlier calls.
    ASSERT_EQ(KTV::Config::overrideItem("Model", "VurnEmergenceHeightMax", "2.5"), 0);
    EXPECT_TRUE(editor->getMarginVurnConfig(8)) << "the limits are read on every call";
}

TEST_F(MarginReaders, TheStyleIsTheCaseModelsTextAndAnythingElseIsABadCast)
{
    EXPECT_EQ(editor->getMarginStyleName(8), "Custom")
        << "the open derived it: the case folder has no margin template of tooth 8";
    // The style is stored in the case model over the bus and not in the margin record, so the
    // reader has to fetch it from there.
    brandel::SetComponentPropertyCommand store("ToothUnit", 8, "Margin.Style", std::string("Round"));
    bus.send(store, "CaseModel");
    EXPECT_EQ(editor->getMarginStyleName(8), "Round");
    EXPECT_THROW(editor->getMarginStyleName(40), boost::bad_any_cast) << "the model answers nothing";
}

TEST_F(MarginReaders, DerivedStylesFillOnlyEmptyStylesOfALoadedCase)
{
    // The templates of tooth 8: default (0.5, 1, 1, 1, 1), round (last weight 1.25), square (0, 2, ...).
    KTV::test::TempFolder::write(
        file("margintemplates.xml"),
        KTV::test::TempFolder::read(std::string(KTV_CATALOGUE_FIXTURES) + "/margintemplates.xml"));
    // The case was opened before this file was written, so cached results are dropped to have the
    // templates read from the folder.
    KTV::XmlCaseDAO::clearCache();
    auto setStyle = [this](int tooth, const std::string& style)
    {
        brandel::SetComponentPropertyCommand command("ToothUnit", tooth, "Margin.Style", style);
        bus.send(command, "CaseModel");
    };
    setStyle(8, "");
    setStyle(11, "Init");
    editor->setCaseLoaded(false);
    editor->deriveMarginStyles();
    EXPECT_EQ(editor->getMarginStyleName(8), "") << "nothing while no case is loaded";

    editor->setCaseLoaded(true);
    struct Row
    {
        // In the order of the setters below: face bias, face left, face right, lingual left,
        // lingual right.
        double contour[5];
        const char* style;
    };
    // The match has a tolerance: 1.005 in the last weight still counts as the default's 1, while
    // 1.25 is the round template. Values that fit no template give "Custom".
    const Row rows[] = {
        {{0.5, 1, 1, 1, 1}, "Default"},     {{0.5, 1, 1, 1, 1.25}, "Round"}, {{0, 2, 2, 2, 2}, "Square"},
        {{0.5, 1, 1, 1, 1.005}, "Default"}, {{3, 3, 3, 3, 3}, "Custom"},
    };
    for (const Row& row : rows)
    {
        KTV::MarginParameters& m = margin(8);
        m.setContourFaceBias(row.contour[0]);
        m.setContourFaceLeftWeight(row.contour[1]);
        m.setContourFaceRightWeight(row.contour[2]);
        m.setContourLingLeftWeight(row.contour[3]);
        m.setContourLingRightWeight(row.contour[4]);
        // Only empty styles are derived, so teeth 8 and 24 are emptied again for each row;
        // otherwise the first row's "Default" would stay for all the others.
        setStyle(8, "");
        setStyle(24, "");
        editor->deriveMarginStyles();
        EXPECT_EQ(editor->getMarginStyleName(8), row.style) << row.contour[4];
        EXPECT_EQ(editor->getMarginStyleName(11), "Init") << "a stored style stays";
        EXPECT_EQ(editor->getMarginStyleName(24), "Custom") << "no template of tooth 24";
    }
    // A stored style is not derived again.
    margin(8).setContourFaceBias(0.0);
    editor->deriveMarginStyles();
    EXPECT_EQ(editor->getMarginStyleName(8), "Custom");
}
