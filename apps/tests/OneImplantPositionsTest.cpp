// One implant at a position of each tooth type on each arch, placed by the sample's generator, its
// titanium abutment alone and under a cemented full-contour crown: the main job runs the case to the
// end on coarse casts and exports an abutment core that is a tapered stump and a crown that meets its
// margin, or refuses a case the sample's crowns cannot hold at its solve, naming the rule. Every solid
// it writes is closed as its file holds it.
#include "apps/tests/CoreSectors.h"
#include "apps/tests/CrownMargin.h"
#include "apps/tests/RunFiles.h"
#include "apps/tests/SampleInstallation.h"
#include "apps/tests/SanitizedBuild.h"
#include "geometry/mesh/MeshClosure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

struct Position
{
    int tooth;
    const char* kind;        // "abutment" alone or under a cemented "crown"
    const char* refusal;     // the solve's refusal the case ends in, or null: it runs to the end
    bool marginKept = false; // the crown cannot follow the fitted margin: the proposed one is kept
};

void PrintTo(const Position& p, std::ostream* out)
{
    *out << p.kind << " at tooth " << p.tooth;
}

// The text as one word of the shell.
std::string word(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class OneImplantPositions : public ::testing::TestWithParam<Position>
{
protected:
    static void SetUpTestSuite()
    {
        s_root = fs::temp_directory_path() / ("ktv-positions-" + std::to_string(::getpid()));
        fs::remove_all(s_root);
        fs::create_directories(s_root);
        s_installed = KTV::test::installSample(s_root / "install") == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }

    // The shell command's exit status; its standard error in errors.
    static int shell(const std::string& command, std::string& errors)
    {
        const fs::path log = s_root / "stderr.txt";
        const int status = std::system((command + " 2>" + word(log.string())).c_str());
        errors = KTV::test::fileBytes(log);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static fs::path s_root;
    static bool s_installed;
};

fs::path OneImplantPositions::s_root;
bool OneImplantPositions::s_installed = false;

TEST_P(OneImplantPositions, RunsToTheEndWithATaperedStumpCore)
{
    ASSERT_TRUE(s_installed);
    const Position p = GetParam();
    // The sanitizer lanes run the first molar's two rows.
    if (p.tooth != 3)
        KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    const std::string tooth = std::to_string(p.tooth);
    const fs::path folder = s_root / (std::string(p.kind) + tooth);
    const fs::path out = s_root / (std::string("out-") + p.kind + tooth);
    fs::create_directories(folder);
    const std::string generator = word(KTV_PYTHON) + " " + word(KTV_SAMPLE_GENERATOR);
    std::string errors;
    ASSERT_EQ(shell(generator + " --one-implant " + tooth + " " + p.kind + " " +
                        word((fs::path(KTV_FULL_SAMPLE_CASE) / "case.xml").string()) + " " +
                        word((folder / "case.xml").string()),
                    errors),
              0)
        << errors;
    ASSERT_EQ(shell(generator + " --resolution 201 32 " + word((folder / "case.xml").string()) + " " +
                        word(folder.string()) + " >/dev/null",
                    errors),
              0)
        << errors;
    const std::string order = std::to_string((std::string(p.kind) == "crown" ? 5200 : 5100) + p.tooth);
    const int status = shell(word(KTV_QUORVANE_RUN) + " " + word(folder.string()) + " " + word(out.string()) +
                                 " >" + word((s_root / "report.txt").string()),
                             errors);
    const std::string report = KTV::test::fileBytes(s_root / "report.txt");
    if (p.refusal)
    {
        EXPECT_EQ(status, 1) << report;
        EXPECT_NE(errors.find("quorvane-run: solve: "), std::string::npos) << errors.substr(0, 2000);
        EXPECT_NE(errors.find(p.refusal), std::string::npos) << errors.substr(0, 2000);
        EXPECT_FALSE(fs::exists(out)) << "a refused run writes nothing";
        return;
    }
    ASSERT_EQ(status, 0) << errors.substr(0, 2000);
    EXPECT_NE(report.find("Exported tooth " + tooth + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Violations: none\n"), std::string::npos) << report;
    const fs::path files = out / "export" / (order + "-" + tooth + "a");
    // The generator's narrow platform at the upper laterals and the lower incisors: counterbore 2.4 mm.
    const bool narrow = p.tooth == 7 || p.tooth == 10 || (p.tooth >= 23 && p.tooth <= 26);
    KTV::test::expectTaperedStump(files / (order + "-" + tooth + "a_core.stl"),
                                  files / (order + "-" + tooth + "a_coremodel.stl"), p.tooth,
                                  narrow ? 1.2 + 0.2 : KTV::test::kChannelAndWall);
    // Read as a reader reads the single-precision file (corners merged where they are equal): closed,
    // outward, no degenerate triangle (the anterior bases held collapsed and flat ones).
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out / "export"))
        if (entry.path().extension() == ".stl")
        {
            const KTV::MeshClosure closure =
                KTV::checkClosure(KTV::test::binaryStlCorners(KTV::test::fileBytes(entry.path())), 0.0);
            EXPECT_TRUE(closure.isSoundSolid()) << entry.path() << ": " << closure.summary()
                                                << ", degenerate " << closure.degenerateTriangles;
        }
    // Every implant margin is fitted; a crown that cannot follow its fitted margin keeps the proposed
    // one, and the run's figures say so.
    const std::string log = KTV::test::fileBytes(out / (order + "-run.log"));
    EXPECT_NE(log.find("\n  " + tooth + " margin: "), std::string::npos)
        << log.substr(std::min(log.rfind("===="), log.size()));
    const std::size_t fitLine = log.find("\n  " + tooth + ": ");
    ASSERT_NE(fitLine, std::string::npos) << log.substr(std::min(log.rfind("===="), log.size()));
    const std::string fitText = log.substr(fitLine + 1, log.find('\n', fitLine + 1) - fitLine - 1);
    EXPECT_EQ(fitText.find("its margin fit undone: the crown could not follow the fitted margin") !=
                  std::string::npos,
              p.marginKept)
        << fitText;
    // The cemented crown emerges from its margin: no ledge stands out over the abutment.
    if (std::string(p.kind) == "crown")
        KTV::test::expectCrownMeetsItsMargin(out / "export" / (order + "W-" + tooth + "a"));
}

// A molar, a premolar, the canine, a lateral and a central incisor of each arch, each alone and
// crowned (the lateral and the lower incisors on the narrow platform), and the mirrors of the upper
// first molar and central incisor, whose casts are the right ones' mirrored, each alone and crowned;
// the mirrors of the upper canine crowned, of the lower canine alone and of the lower central crowned
// (their bases held flat triangles where their mirrors' did not). The lower incisors' crowns on the
// narrow platform cannot follow their fitted margins (the wall over the core is too thin there) and
// keep the proposed ones.
const Position kPositions[] = {
    {3, "abutment", nullptr},     {3, "crown", nullptr},        {5, "abutment", nullptr},
    {5, "crown", nullptr},        {6, "abutment", nullptr},     {6, "crown", nullptr},
    {7, "abutment", nullptr},     {7, "crown", nullptr},        {8, "abutment", nullptr},
    {8, "crown", nullptr},        {14, "abutment", nullptr},    {14, "crown", nullptr},
    {19, "abutment", nullptr},    {19, "crown", nullptr},       {21, "abutment", nullptr},
    {21, "crown", nullptr},       {27, "abutment", nullptr},    {27, "crown", nullptr},
    {25, "abutment", nullptr},    {25, "crown", nullptr, true}, {9, "abutment", nullptr},
    {9, "crown", nullptr},        {11, "crown", nullptr},       {22, "abutment", nullptr},
    {24, "crown", nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(EachToothTypeOnEachArch, OneImplantPositions, ::testing::ValuesIn(kPositions),
                         [](const ::testing::TestParamInfo<Position>& info)
                         { return std::string(info.param.kind) + std::to_string(info.param.tooth); });

} // namespace
