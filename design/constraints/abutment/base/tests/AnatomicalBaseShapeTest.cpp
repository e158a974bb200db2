/*
 * Checks the penalties that a margin shape rule derives by comparing a tooth's margin parameters
 * with a stored default template. The fixture points the pool "test.SE" at a temporary folder,
 * writes the template table there as XML, and each test then binds a rule to a margin tree through
 * init before calling solve. One test pins the six weighted terms row by row. The other pins when
 * the table is read, by changing the pool's driver between solves.
 */
#include "TempFolder.h"
#include "components/teeth/tests/DesignPoolTest.h"
#include "data/files/XmlCaseDAO.h"
#include "design/constraints/OptWeightConfig.h"
#include "design/constraints/abutment/base/AnatomicalBaseShapeValidator.h"
#include "design/constraints/crown/margin/tests/MarginTissueTree.h"
#include "geometry/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The design pool "test.SE" over the test's folder, with or without a margin template table.
class BaseShapeTemplate : public KTV::test::OrderFolderTest
{
protected:
    void SetUp() override
    {
        // A fatal failure here returns before the base fixture is set up, and googletest then
        // skips the test body.
        ASSERT_TRUE(KTV::test::kDefaultPoolNamed);
        OrderFolderTest::SetUp();
        usePool("XML File");
    }
    // Called from SetUp and again inside a test to swap the driver; the folder stays the same, so
    // a template stored later is found through the same pool name.
    void usePool(const std::string& driver)
    {
        KTV::DesignConnectionManager::getInstance()->addPools("test.SE.url=DRIVER={" + driver +
                                                              "};PATH=" + folder() + "\n");
        KTV::DesignConnectionManager::releaseInstance();
    }
    // The default template of tooth 8: face bias 0.5 and all four contour weights 1.
    void storeTemplate()
    {
        KTV::test::TempFolder::write(
            file("margintemplates.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<QUORVANE_CASE_XML_2_4 xmlns=\"QUORVANE_CASE_XML_2_4\"><TOOTH number=\"8\">"
            "<RECORD name=\"ozt_margin_templates\"><PARAMETER name=\"Uf_type\">default_8</PARAMETER>"
            "<PARAMETER name=\"Uf_contour_face_bias\">0.5</PARAMETER>"
            "<PARAMETER name=\"Uf_contour_face_left_weight\">1</PARAMETER>"
            "<PARAMETER name=\"Uf_contour_face_right_weight\">1</PARAMETER>"
            "<PARAMETER name=\"Uf_contour_ling_left_weight\">1</PARAMETER>"
            "<PARAMETER name=\"Uf_contour_ling_right_weight\">1</PARAMETER></RECORD></TOOTH>"
            "</QUORVANE_CASE_XML_2_4>\n");
        // Dropped after the write, so that a table cached earlier is not served in place of the
        // new file.
        KTV::XmlCaseDAO::clearCache();
    }
};

// Terms 1 and 2 add the left and right deviations of the facial and the lingual weights, terms 3
// and 4 the facial and lingual deviations on the left and on the right. Opposite signs multiply
// the sum by 4 in the facial pair: -0.1 and +0.1 give 0.2 * 4 = 0.8. Across facial and lingual the
// factor is 2: -0.1 and +0.1 on the left give 0.2 * 2 = 0.4.
TEST_F(BaseShapeTemplate, ShapeTermsWithTheSignFlipFactors)
{
    storeTemplate();
    // The template record holds no facial location, so the last term is measured from the default
    // of a fresh parameter object.
    const double defaultLoc = KTV::MarginParameters().getLocFacial();
    const struct
    {
        const char* name;
        double bias, faceLeft, faceRight, lingLeft, lingRight, locShift;
        double expected[6];
    } rows[] = {
        {"at the template", 0.5, 1.0, 1.0, 1.0, 1.0, 0.0, {0, 0, 0, 0, 0, 0}},
        {"face weights moved together", 0.5, 0.9, 0.9, 1.0, 1.0, 0.0, {0, 0.2, 0, 0.1, 0.1, 0}},
        {"face weights moved apart", 0.5, 0.9, 1.1, 1.0, 1.0, 0.0, {0, 0.8, 0, 0.1, 0.1, 0}},
        {"lingual against facial", 0.3, 0.9, 1.0, 1.1, 1.0, 0.2, {0.2, 0.1, 0.1, 0.4, 0, 0.2}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        KTV::test::MarginTissueTree tree(8);
        KTV::MarginParameters& m = tree.margin->getParams();
        m.setContourFaceBias(row.bias);
        m.setContourFaceLeftWeight(row.faceLeft);
        m.setContourFaceRightWeight(row.faceRight);
        m.setContourLingLeftWeight(row.lingLeft);
        m.setContourLingRightWeight(row.lingRight);
        m.setLocFacial(defaultLoc + row.locShift);
        KTV::OptWeightConfig weights("Margin.Default", 8.0);
        KTV::AnatomicalBaseShapeValidator rule(1, &weights);
        EXPECT_TRUE(rule.parallelSafe);
        EXPECT_FALSE(rule.allowDuplicate());
        rule.init(tree.margin, nullptr);
        rule.solve();
        ASSERT_EQ(rule.penalties.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(rule.penalties[i], 8.0 * row.expected[i], 1e-9) << i;
    }
}

TEST_F(BaseShapeTemplate, TemplateIsReadOnceAndAnUnreadableTableGivesZeros)
{
    // A pool no margin template back end serves.
    usePool("No Such Driver");
    KTV::test::MarginTissueTree tree(8);
    // Differs from the template's 0.5, so zeros can only come from the failed read and not from a
    // matching margin.
    tree.margin->getParams().setContourFaceBias(0.1);
    KTV::OptWeightConfig weights("Margin.Default", 16.0);
    KTV::AnatomicalBaseShapeValidator rule(1, &weights);
    rule.init(tree.margin, nullptr);
    {
        KTV::test::LogCapture log("morvane.zpr.constraints.anatomicalbaseshapevalidator");
        rule.solve();
        rule.solve();
        // Two solves give one warning: the failed read is remembered, not repeated.
        EXPECT_EQ(log.messagesAt("WARN").size(), 1u);
    }
    EXPECT_EQ(rule.penalties, std::vector<double>(6, 0.0));
    // Readable later, the table is not read again by this rule; a new rule reads it.
    usePool("XML File");
    storeTemplate();
    rule.solve();
    EXPECT_EQ(rule.penalties, std::vector<double>(6, 0.0));
    KTV::AnatomicalBaseShapeValidator fresh(1, &weights);
    fresh.init(tree.margin, nullptr);
    fresh.solve();
    ASSERT_EQ(fresh.penalties.size(), 6u);
    // Term 0 is the bias deviation, |0.1 - 0.5| = 0.4, times the weight 16, which is 6.4.
    EXPECT_NEAR(fresh.penalties[0], 16.0 * 0.4, 1e-9);
}

} // namespace
