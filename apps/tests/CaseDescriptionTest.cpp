// A case description's design preferences and neighbour marks: written into the order's case files
// as the editor reads them back, and refused, naming the tooth, when a description gives them wrongly.
#include "apps/mainjob/CaseFiles.h"
#include "apps/mainjob/MainJob.h"
#include "apps/tests/RunFiles.h"
#include "apps/tests/SampleInstallation.h"
#include "data/files/XmlCaseDAO.h"
#include "data/options/CoOption.h"
#include "data/options/CoOptionDAOs.h"
#include "data/records/Preference.h"
#include "data/settings/PreferenceDAOs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

class CaseDescription : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_root = fs::temp_directory_path() / ("ktv-case-description-" + std::to_string(::getpid()));
        fs::remove_all(s_root);
        fs::create_directories(s_root);
        s_installed = KTV::test::installSample(s_root / "install") == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }

    // The sample's description with one text replaced (none when from is empty), in a file of its own.
    static fs::path described(const std::string& from, const std::string& to)
    {
        std::string text = KTV::test::fileBytes(KTV_FULL_SAMPLE_CASE "/case.xml");
        if (!from.empty())
        {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                text.replace(at, from.size(), to);
        }
        const fs::path file = s_root / "case.xml";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    static fs::path s_root;
    static bool s_installed;
};

fs::path CaseDescription::s_root;
bool CaseDescription::s_installed = false;

} // namespace

TEST_F(CaseDescription, TheTeethsPreferencesAndTheNeighbourMarksAreWrittenIntoTheOrder)
{
    ASSERT_TRUE(s_installed);
    // Tooth 30 (the first described) gives its placement and its facial depth alone: the rest of its
    // record keeps a default record's values (the tissue handling among them, which leaves the
    // placement as given).
    const fs::path description =
        described("<preference>\n"
                  "      <parameter name=\"Uf_MarginHeightOption\">use_subgingival_depth</parameter>\n"
                  "      <parameter name=\"Uf_MarginWidthOption\">full_anatomical_dimensions</parameter>\n"
                  "      <parameter name=\"Uf_FacialDepth\">0.5</parameter>\n",
                  "<preference>\n"
                  "      <parameter name=\"Uf_MarginHeightOption\">use_heights_above_interface</parameter>\n"
                  "      <parameter name=\"Uf_FacialDepth\">0.75</parameter><!--\n");
    {
        // The rest of tooth 30's parameters go into the comment opened above.
        std::string text = KTV::test::fileBytes(description);
        const std::size_t end = text.find("    </preference>\n");
        ASSERT_NE(end, std::string::npos);
        text.insert(end, "-->");
        std::ofstream(description, std::ios::binary) << text;
    }
    const fs::path pool = s_root / "pool";
    fs::create_directories(pool);
    KTV::mainjob::useCaseFilePools(pool);
    KTV::mainjob::writeCaseFiles(KTV::mainjob::readCaseDescription(description), pool);
    KTV::XmlCaseDAO::clearCache();

    KTV::QmfPreferenceDAO preferences("");
    const struct
    {
        int tooth;
        int placement, tissue;
        double facial, lingual, mesial, distal;
    } expected[] = {
        {8, 0, 0, 1.0, 0.5, 0.5, 0.5},  // the sample's anterior preference
        {19, 0, 0, 0.5, 0.5, 0.5, 0.5}, // its posterior one
        {20, 0, 0, 0.0, 0.0, 0.0, 0.0}, // the pontic describes none: a default record
        {30, 2, 0, 0.75, 0.0, 0.0, 0.0},
    };
    for (const auto& e : expected)
    {
        SCOPED_TRACE(e.tooth);
        const KTV::Preference p = preferences.read(1001, e.tooth);
        EXPECT_EQ(p.getType(), "Tooth #" + std::to_string(e.tooth)) << "the tooth's own row";
        EXPECT_EQ(p.getMarginHeightOption(), e.placement);
        EXPECT_EQ(p.getMarginWidthOption(), e.tissue);
        EXPECT_DOUBLE_EQ(p.getFacialDepth(), e.facial);
        EXPECT_DOUBLE_EQ(p.getLingualDepth(), e.lingual);
        EXPECT_DOUBLE_EQ(p.getMesialDepth(), e.mesial);
        EXPECT_DOUBLE_EQ(p.getDistalDepth(), e.distal);
    }

    // Each marked neighbour carries its design option, and only that one.
    std::map<int, std::string> marks;
    for (const KTV::CoOptionPtr& option : KTV::QmfDesignOptionsCoOptionDAO("").read(1001))
        if (option && option->getOptCode() == "H_NEIGHBOR")
            marks[option->getToothNum()] = option->getOptValue();
    EXPECT_EQ(marks, (std::map<int, std::string>{
                         {7, "1"}, {9, "1"}, {18, "1"}, {20, "2"}, {22, "1"}, {29, "1"}, {31, "1"}}));
}

TEST_F(CaseDescription, AWrongPreferenceOrNeighbourIsRefusedNamingTheTooth)
{
    const std::string depth = "<parameter name=\"Uf_FacialDepth\">1.0</parameter>";
    const struct
    {
        const char* what;
        std::string from, to;
        const char* reason;
    } cases[] = {
        {"a parameter a preference does not store", depth, "<parameter name=\"Uf_Depth\">1.0</parameter>",
         "tooth 8: <preference> parameter \"Uf_Depth\" is not one of a design preference's"},
        {"a key field of the record", depth, "<parameter name=\"PrefKey\">1001</parameter>",
         "tooth 8: <preference> parameter \"PrefKey\" is not one of a design preference's"},
        {"a parameter twice", depth, depth + depth,
         "tooth 8: <preference> parameter Uf_FacialDepth is given twice"},
        {"a depth that is no number", depth, "<parameter name=\"Uf_FacialDepth\">deep</parameter>",
         "tooth 8: <preference> Uf_FacialDepth \"deep\" is not a number"},
        {"a placement of no name",
         "use_subgingival_depth</parameter>\n      <parameter name=\"Uf_MarginWidthOption\">",
         "subgingival</parameter>\n      <parameter name=\"Uf_MarginWidthOption\">",
         "Uf_MarginHeightOption \"subgingival\" is none of use_subgingival_depth, use_neighboring_teeth"},
        {"a flag neither true nor false", depth, "<parameter name=\"Uf_Blanching\">yes</parameter>",
         "tooth 8: <preference> Uf_Blanching \"yes\" is neither true nor false"},
        {"a second preference", "    </preference>\n", "    </preference><preference/>\n",
         "tooth 30: a second <preference>"},
        {"a neighbour that is a unit", "<neighbour tooth=\"7\"", "<neighbour tooth=\"8\"",
         "neighbour 8 is a tooth of the order"},
        {"a neighbour twice", "<neighbour tooth=\"9\"", "<neighbour tooth=\"7\"",
         "neighbour 7 is marked twice"},
        {"a neighbour of a pontic's kind", "<neighbour tooth=\"7\" kind=\"1\"",
         "<neighbour tooth=\"7\" kind=\"2\"", "neighbour 7: kind 2 is a pontic's"},
        {"a neighbour outside the numbering", "<neighbour tooth=\"7\"", "<neighbour tooth=\"40\"",
         "neighbour 40 is outside 1-32"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path description = described(c.from, c.to);
        try
        {
            KTV::mainjob::readCaseDescription(description);
            ADD_FAILURE() << "read";
        }
        catch (const KTV::mainjob::StepError& e)
        {
            EXPECT_EQ(e.file(), description.string());
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
        }
    }
}
