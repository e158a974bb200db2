// The crowns the main job proposes and exports, placed in the casts by their files' transforms: clear
// of the opposing cast by the tooth data's least occlusal clearance, touching or nearly touching their
// neighbours without entering them and level with them, on the sample and on a case of other teeth.
#include "apps/tests/CastGeometry.h"
#include "apps/tests/RunFiles.h"
#include "apps/tests/SampleInstallation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

using KTV::Point3;
using KTV::test::binaryStlCorners;
using KTV::test::DescribedUnit;
using KTV::test::fileBytes;
using KTV::test::MeasuredCast;
namespace geo = KTV::test;

// Nearly touching: the widest gap to a neighbour, mm; entering: the deepest the tessellated
// casts let a touching crown read, mm.
constexpr double kNearlyTouching = 0.3;
constexpr double kTouching = -0.02;
// Level: how far a crown's top may stand from its neighbours' (mm).
constexpr double kLevel = 0.6;

struct CrownMeasure
{
    int tooth = 0;
    double clearance = 0.0, leastClearance = 0.0;
    double side[2] = {INFINITY, INFINITY}; // distance to the own cast on the crown's -x and +x side
    double top = 0.0, neighbours = 0.0;    // over the crest at the implant
};

// The crown's 4x4 transform into the unit frame from its viewer XML.
std::vector<double> crownTransform(const fs::path& xml)
{
    const std::string text = fileBytes(xml);
    std::smatch match;
    std::vector<double> m;
    if (std::regex_search(text, match, std::regex(R"re(<crcrown[^>]*transform="([^"]*)")re")))
    {
        std::istringstream in(match[1].str());
        for (double v; in >> v;)
            m.push_back(v);
    }
    return m;
}

class ProposedCrowns : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_root = fs::temp_directory_path() / ("ktv-proposed-crowns-" + std::to_string(::getpid()));
        fs::remove_all(s_root);
        fs::create_directories(s_root);
        s_installed = geo::installSample(s_root / "install") == 0;
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }

    static int shell(const std::string& command)
    {
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Runs the job on the case folder into out; its exit status, standard error in errors.
    static int runJob(const fs::path& caseFolder, const fs::path& out, std::string& errors)
    {
        const fs::path log = s_root / "stderr.txt";
        const int status = shell(std::string(KTV_QUORVANE_RUN) + " " + caseFolder.string() + " " +
                                 out.string() + " >/dev/null 2>" + log.string());
        errors = fileBytes(log);
        if (errors.size() > 3000)
            errors = errors.substr(errors.size() - 3000);
        return status;
    }

    // Generates the description into folder (with its case.xml), at the given resolution or its own.
    static int generate(const fs::path& description, const fs::path& folder, const std::string& resolution)
    {
        const int status = shell(std::string(KTV_PYTHON) + " " + KTV_SAMPLE_GENERATOR + " " + resolution +
                                 " " + description.string() + " " + folder.string() + " >/dev/null");
        if (status == 0)
            fs::copy_file(description, folder / "case.xml", fs::copy_options::overwrite_existing);
        return status;
    }

    // Every exported crown of the run, measured against the casts of castFolder.
    static std::vector<CrownMeasure> measure(const fs::path& description, const fs::path& castFolder,
                                             const fs::path& out, const std::string& order)
    {
        const std::map<int, DescribedUnit> units = geo::describedUnits(description);
        const std::map<int, double> least = geo::leastOcclusalClearances(description);
        const MeasuredCast upper(castFolder / order / (order + "-upper.stl"));
        const MeasuredCast lower(castFolder / order / (order + "-lower.stl"));
        std::vector<CrownMeasure> measures;
        for (const auto& [tooth, unit] : units)
        {
            const fs::path viewer = out / "viewer" / order;
            const fs::path file = viewer / (order + "W-" + std::to_string(tooth) + "a_view_crc.stl");
            if (!fs::is_regular_file(file))
                continue;
            SCOPED_TRACE(tooth);
            // The viewer crown lies in the crown frame; its XML's transform takes it into the unit frame.
            const std::vector<double> m =
                crownTransform(viewer / (order + "-" + std::to_string(tooth) + "_crc.xml"));
            EXPECT_EQ(m.size(), 16u);
            if (m.size() != 16)
                continue;
            const std::vector<Point3> corners = binaryStlCorners(fileBytes(file));
            EXPECT_FALSE(corners.empty());
            const bool isUpper = tooth <= 16;
            const MeasuredCast& own = isUpper ? upper : lower;
            const MeasuredCast& opposing = isUpper ? lower : upper;
            const double depth = own.rayHit(unit.origin, unit.axis);
            EXPECT_TRUE(std::isfinite(depth)) << "the implant axis meets its ridge";
            const Point3 crest =
                geo::plus(unit.origin, geo::times(unit.axis, std::isfinite(depth) ? depth : 0.0));
            CrownMeasure c;
            c.tooth = tooth;
            c.leastClearance = least.count(tooth) ? least.at(tooth) : 0.0;
            c.clearance = INFINITY;
            c.top = -INFINITY;
            std::set<std::tuple<double, double, double>> seen;
            for (const Point3& p : corners)
            {
                if (!seen.insert({p.x, p.y, p.z}).second)
                    continue;
                const Point3 q(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                               m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                               m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
                const Point3 w = unit.toCasts(q);
                c.clearance = std::min(c.clearance, opposing.signedDistance(w));
                const double height = geo::dot(geo::minus(w, crest), unit.axis);
                c.top = std::max(c.top, height);
                // Above the soft tissue (the crests of neighbouring sites differ by some tenths) only
                // the neighbouring teeth can be near; the crown's mesio-distal axis is its frame's x.
                if (height > 1.0)
                {
                    double& side = c.side[p.x < 0.0 ? 0 : 1];
                    side = std::min(side, own.signedDistance(w));
                }
            }
            c.neighbours = own.highestNear(crest, unit.axis, 12.0);
            measures.push_back(c);
        }
        return measures;
    }

    static void expectFitting(const std::vector<CrownMeasure>& measures, const std::vector<int>& teeth)
    {
        std::vector<int> measured;
        for (const CrownMeasure& c : measures)
        {
            measured.push_back(c.tooth);
            SCOPED_TRACE(c.tooth);
            std::cout << std::fixed << std::setprecision(2) << "tooth " << c.tooth << ": occlusal clearance "
                      << c.clearance << " mm (least " << c.leastClearance << "), neighbours " << c.side[0]
                      << " and " << c.side[1] << " mm, top " << c.top << " mm over the crest (neighbours "
                      << c.neighbours << ")\n";
            EXPECT_GE(c.clearance, c.leastClearance) << "reaches into the opposing cast";
            for (double side : c.side)
            {
                EXPECT_GE(side, kTouching) << "enters a neighbour";
                EXPECT_LE(side, kNearlyTouching) << "stands off a neighbour";
            }
            EXPECT_NEAR(c.top, c.neighbours, kLevel) << "not level with its neighbours";
        }
        EXPECT_EQ(measured, teeth);
    }

    static fs::path s_root;
    static bool s_installed;
};

fs::path ProposedCrowns::s_root;
bool ProposedCrowns::s_installed = false;

} // namespace

// The crowns are set up without reading the casts, so the run on the coarse casts proposes the
// crowns of the fine ones, which measure them closely.
TEST_F(ProposedCrowns, TheSamplesCrownClearsTheOpposingTeethAndTouchesItsNeighbours)
{
    ASSERT_TRUE(s_installed);
    std::string errors;
    ASSERT_EQ(runJob(KTV_SAMPLE_CASE, s_root / "sample", errors), 0) << errors;
    const fs::path full(KTV_FULL_SAMPLE_CASE);
    expectFitting(measure(full / "case.xml", full, s_root / "sample", "1001"), {30});
}

TEST_F(ProposedCrowns, CrownsOfOtherTeethClearTheOpposingTeethAndTouchTheirNeighbours)
{
    ASSERT_TRUE(s_installed);
    // Molars, premolars, a canine and a central incisor, upper and lower, each between present teeth.
    const fs::path description(KTV_OTHER_TEETH_SAMPLE);
    ASSERT_EQ(generate(description, s_root / "coarse", "--resolution 201 32"), 0);
    ASSERT_EQ(generate(description, s_root / "fine", ""), 0);
    std::string errors;
    ASSERT_EQ(runJob(s_root / "coarse", s_root / "other", errors), 0) << errors;
    expectFitting(measure(description, s_root / "fine", s_root / "other", "4004"), {3, 5, 9, 18, 20, 27});
}
