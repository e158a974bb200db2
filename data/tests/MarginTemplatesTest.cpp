/*
 * Checks the store of margin templates, which finds templates by kind and tooth, matches five
 * contour weights to the nearest fitting kind and copies a template into a margin. Kinds 0, 1 and
 * 2 are the square, default and round templates, and a match result of 3 means that none fits.
 * Each test picks a plain or enciphered default pool before it reads templates. The last tests
 * cover the item itself: its distance to another item and the test for an item that was not found.
 */
#include "data/catalogues/MarginTemplatesSingleton.h"
#include "data/records/MarginParameters.h"

#include "data/tests/support/CatalogueFixtures.h"
#include "data/tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace KTV;

namespace
{

// The margin and its two papillas carry separate flags. Clearing all three before a call makes
// sure that a flag seen afterwards was set by that call.
void clearFlags(MarginParameters& margin)
{
    margin.setModified(false);
    margin.getLeftPapilla().setModified(false);
    margin.getRightPapilla().setModified(false);
}

class MarginTemplatesTest : public test::CatalogueFolderTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because it prepares the folder into which the fixture is
        // installed.
        test::CatalogueFolderTest::SetUp();
        installFixture("margintemplates.xml");
    }
};

TEST_F(MarginTemplatesTest, MarginsAreMatchedToTheFirstTemplateStrictlyWithinTheThreshold)
{
    // A template matches when its largest weight difference is below the threshold. A last weight
    // of 1.125 is 0.125 away from both default and round, and default wins; 1.25 is exactly 0.25
    // away from default, which is not below 0.25, so round matches. These weights are exact in
    // binary, so the boundary cases do not depend on rounding.
    const struct
    {
        int tooth;
        float weights[5];
        float threshold;
        int kind;
    } cases[] = {
        {8, {0.5f, 1, 1, 1, 1}, 0.01f, 1},      // the default template
        {8, {0.5f, 1, 1, 1, 1.25f}, 0.01f, 2},  // the round template
        {8, {0.5f, 1, 1, 1, 1.125f}, 0.25f, 1}, // default first, also within reach of round
        {8, {0.5f, 1, 1, 1, 1.25f}, 0.25f, 2},  // exactly at the threshold of default: no match
        {8, {0, 2, 2, 2, 2}, 0.01f, 0},         // the square template
        {8, {0.5f, 1, 1, 1, 1.5f}, 0.25f, 3},   // round exactly at the threshold, nothing else near
        {8, {3, 3, 3, 3, 3}, 0.01f, 3},         {33, {0.5f, 1, 1, 1, 1}, 0.01f, 3}, // no tooth 33
        {0, {0.5f, 1, 1, 1, 1}, 0.01f, 3},
    };
    for (bool enciphered : {false, true})
    {
        useFolderAsDefaultPool(enciphered);
        for (const auto& c : cases)
        {
            const float* w = c.weights;
            EXPECT_EQ(MarginTemplatesSingleton::getInstance().classify(c.tooth, c.threshold, w[0], w[1], w[2],
                                                                       w[3], w[4]),
                      c.kind)
                << "tooth " << c.tooth << " threshold " << c.threshold << " last weight " << w[4]
                << (enciphered ? " enciphered" : " plain");
        }
    }
}

TEST_F(MarginTemplatesTest, FillCopiesTheDefaultTemplateAndMarksOnlyChanges)
{
    useFolderAsDefaultPool(true);
    MarginParameters margin;
    // The flags are cleared after construction so that the check below sees the effect of fill()
    // and nothing earlier.
    clearFlags(margin);
    ASSERT_TRUE(MarginTemplatesSingleton::getInstance().fill(8, margin));
    EXPECT_TRUE(margin.isModified()) << "the face bias changed from its default";
    EXPECT_EQ(margin.getContourFaceBias(), 0.5);
    EXPECT_EQ(margin.getContourLingRightWeight(), 1.0);
    clearFlags(margin);
    ASSERT_TRUE(MarginTemplatesSingleton::getInstance().fill(8, margin));
    EXPECT_FALSE(margin.isModified()) << "nothing differs the second time";
    // Kind 0 is the square template, whose face weight of 2 differs from the 1 of the default one,
    // so the margin is marked again.
    ASSERT_TRUE(MarginTemplatesSingleton::getInstance().fillTemplateParameters(0, 8, margin, nullptr));
    EXPECT_EQ(margin.getContourFaceLeftWeight(), 2.0);
    EXPECT_TRUE(margin.isModified());
}

TEST_F(MarginTemplatesTest, ToothOutsideTheArchIsRefusedWithoutReading)
{
    test::LogCapture log;
    // The pointer goes in filled so that the null afterwards proves that a refused call resets it;
    // callers cannot keep an older item by accident.
    std::shared_ptr<MarginTemplateItem> item = std::make_shared<MarginTemplateItem>();
    EXPECT_FALSE(MarginTemplatesSingleton::getInstance().getItem(1, 33, item, nullptr));
    EXPECT_EQ(item, nullptr);
    EXPECT_TRUE(log.contains("MarginTemplatesSingleton: **ERROR** getItem called for toothnum 33"));
    MarginParameters margin;
    clearFlags(margin);
    EXPECT_FALSE(MarginTemplatesSingleton::getInstance().fill(0, margin));
    EXPECT_FALSE(margin.isModified());
    EXPECT_TRUE(log.contains("MarginTemplatesSingleton: **ERROR failed to fill template parameters"));
}

// The access object answers its zero default item for a template it did not find: the store
// answers none, so no caller copies zero weights into a margin.
TEST_F(MarginTemplatesTest, ToothWithoutTemplatesHasNone)
{
    for (bool enciphered : {false, true})
    {
        useFolderAsDefaultPool(enciphered);
        SCOPED_TRACE(enciphered ? "enciphered" : "plain");
        // Tooth 9 has no template of any kind, while tooth 8 has 0 to 3. Kind 3 can therefore be
        // fetched as an item, although the same number from classify() means "no match".
        for (int kind : {0, 1, 2, 3, 4})
        {
            std::shared_ptr<MarginTemplateItem> item = std::make_shared<MarginTemplateItem>();
            EXPECT_FALSE(MarginTemplatesSingleton::getInstance().getItem(kind, 9, item, nullptr)) << kind;
            EXPECT_EQ(item, nullptr) << kind;
            // Tooth 8 has every template but an initial one.
            const bool found = MarginTemplatesSingleton::getInstance().getItem(kind, 8, item, nullptr);
            EXPECT_EQ(found, kind != 4) << kind;
            EXPECT_EQ(item != nullptr, found) << kind;
        }
        MarginParameters margin;
        // The values 0.3 and 0.7 belong to no template used here, so an overwrite with zeros or
        // template weights would be noticed.
        margin.setContourFaceBias(0.3);
        margin.setContourLingLeftWeight(0.7);
        // The setters above have marked the margin, so the flags must be cleared before fill() is
        // judged.
        clearFlags(margin);
        EXPECT_FALSE(MarginTemplatesSingleton::getInstance().fill(9, margin));
        EXPECT_FALSE(MarginTemplatesSingleton::getInstance().fillTemplateParameters(4, 9, margin, nullptr));
        EXPECT_FALSE(margin.isModified());
        EXPECT_EQ(margin.getContourFaceBias(), 0.3);
        EXPECT_EQ(margin.getContourLingLeftWeight(), 0.7);
        EXPECT_EQ(margin.getContourFaceLeftWeight(), 1.0);
        // Zero weights are no template's: the margin is "Custom".
        EXPECT_EQ(MarginTemplatesSingleton::getInstance().classify(9, 0.01f, 0, 0, 0, 0, 0), 3);
        std::shared_ptr<MarginTemplateItem> item;
        // The same rule holds through the registered source: false and a null item, never an item
        // of zero weights.
        EXPECT_FALSE(marginTemplateSource()->getItem(1, 9, item, -1));
        EXPECT_EQ(item, nullptr);
    }
}

TEST_F(MarginTemplatesTest, RegisteredSourceIsTheStore)
{
    useFolderAsDefaultPool(false);
    // The source is a plain pointer to the store itself, so the caller must not delete it.
    MarginTemplateSource* source = marginTemplateSource();
    ASSERT_EQ(source, &MarginTemplatesSingleton::getInstance());
    EXPECT_EQ(source->match(8, 0.01f, 0, 2, 2, 2, 2), 0);
    std::shared_ptr<MarginTemplateItem> item;
    ASSERT_TRUE(source->getItem(2, 8, item, -1));
    EXPECT_EQ(item->contourLingRightWeight, 1.25f);
}

TEST(MarginTemplateItem, DistanceIsTheLargestWeightDifference)
{
    MarginTemplateItem a;
    MarginTemplateItem b;
    // The differences are 0.25 and 0.5. The result is the larger one, not the sum of 0.75, and
    // neither the sign nor the order of the two items matters.
    b.contourFaceBias = -0.25f;
    b.contourLingLeftWeight = 0.5f;
    EXPECT_EQ(a.distance(b), 0.5f);
    EXPECT_EQ(b.distance(a), 0.5f);
    EXPECT_EQ(a.distance(a), 0.0f);
}

TEST(MarginTemplateItem, OnlyTheDefaultItemIsNone)
{
    // One field that differs from the default is enough, be it the tooth or a weight, so a found
    // template with zero weights still counts as found.
    EXPECT_TRUE(MarginTemplateItem().isNone());
    MarginTemplateItem found;
    found.toothNumber = 11; // a found template carries its tooth, whatever its weights
    EXPECT_FALSE(found.isNone());
    MarginTemplateItem weighted;
    weighted.contourFaceLeftWeight = 1.0f;
    EXPECT_FALSE(weighted.isNone());
}

} // namespace
