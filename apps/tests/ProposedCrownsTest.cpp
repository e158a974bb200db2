// The crowns the main job proposes and exports, placed in the casts by their files' transforms: clear
// of the opposing cast by the tooth data's least occlusal clearance (an anterior crown, which the
// opposing incisal edges face in an overbite, only outside it), touching or nearly touching their
// neighbours without entering them and level with them, on the sample and on a case of other teeth;
// the pontics of the sample and of a bridge order on their ridges, level with the crowns beside them.
#include "apps/mainjob/MainJob.h"
#include "apps/tests/CastGeometry.h"
#include "apps/tests/CrownMargin.h"
#include "apps/tests/RunFiles.h"
#include "apps/tests/SampleInstallation.h"
#include "apps/tests/SanitizedBuild.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/case/CaseModel.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include <vtkCellArray.h>
#include <vtkIdList.h>
#include <vtkPolyData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
// Above the gum: the height over the crest from which only the neighbouring teeth are near a crown
// (the papillae beside it rise up to about 3 mm over the crest beside an incisor), mm.
constexpr double kAboveTheGum = 3.5;
// On the ridge: how deep under the crest a pontic's lowest point may lie (mm).
constexpr double kOnTheRidge = 2.0;

struct CrownMeasure
{
    int tooth = 0;
    double clearance = 0.0, leastClearance = 0.0;
    double side[2] = {INFINITY, INFINITY}; // distance to the own cast on the crown's -x and +x side
    double top = 0.0, neighbours = 0.0;    // over the crest at the implant
    double lowest = 0.0;                   // the surface's lowest point over the crest
    double placement = 0.0;                // the unit's placement origin over the crest
    bool anterior = false;                 // an incisor or a canine
};

// Each unit's crown surface, as the design shows it, in the casts' frame as binary STL "<tooth>.stl"
// in folder: a pontic outside a suprastructure bridge has no file of its own, nor has the crown of
// an abutment that the order does not ask for.
void writeCrowns(brandel::QuorvaneCaseEditor& editor, const fs::path& folder)
{
    fs::create_directories(folder);
    for (brandel::Component* component : editor.getRootNode()->getDescendants())
    {
        auto* unit = dynamic_cast<KTV::ToothUnitComp*>(component);
        KTV::CrownComp* crown = unit ? unit->getCrown() : nullptr;
        vtkPolyData* surface = crown ? crown->getOutput().GetPointer() : nullptr;
        if (!surface)
            continue;
        std::string triangles;
        std::uint32_t count = 0;
        auto ids = vtkSmartPointer<vtkIdList>::New();
        vtkCellArray* polys = surface->GetPolys();
        polys->InitTraversal();
        while (polys->GetNextCell(ids))
            for (vtkIdType k = 1; k + 1 < ids->GetNumberOfIds(); ++k)
            {
                float facet[12] = {};
                const vtkIdType corner[3] = {ids->GetId(0), ids->GetId(k), ids->GetId(k + 1)};
                for (int c = 0; c < 3; ++c)
                {
                    double p[3];
                    surface->GetPoint(corner[c], p);
                    const KTV::Point3 w = crown->localToWorldPoint(KTV::Point3(p[0], p[1], p[2]), false);
                    facet[3 + 3 * c] = static_cast<float>(w.x);
                    facet[4 + 3 * c] = static_cast<float>(w.y);
                    facet[5 + 3 * c] = static_cast<float>(w.z);
                }
                triangles.append(reinterpret_cast<const char*>(facet), sizeof facet);
                triangles.append(2, '\0');
                ++count;
            }
        std::ofstream out(folder / (std::to_string(unit->getToothNumber()) + ".stl"), std::ios::binary);
        const std::string header(80, ' ');
        out.write(header.data(), 80);
        out.write(reinterpret_cast<const char*>(&count), 4);
        out.write(triangles.data(), static_cast<std::streamsize>(triangles.size()));
    }
}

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

    // Runs the job in a child of this process, which writes the units' crown surfaces after the
    // export (writeCrowns); the child's exit status, its report in errors.
    static int runJobWritingCrowns(const fs::path& caseFolder, const fs::path& out, const fs::path& crowns,
                                   std::string& errors)
    {
        const fs::path report = s_root / "report.txt";
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            std::ofstream text(report);
            KTV::mainjob::RunOptions options;
            options.caseFolder = caseFolder;
            options.output = out;
            options.afterExport = [&crowns](brandel::QuorvaneCaseEditor& editor)
            { writeCrowns(editor, crowns); };
            try
            {
                KTV::mainjob::runMainJob(options, text);
            }
            catch (const std::exception& e)
            {
                text << e.what() << "\n";
                text.close();
                ::_exit(1);
            }
            text.close();
            ::_exit(0);
        }
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
            return -1;
        errors = fileBytes(report);
        if (errors.size() > 3000)
            errors = errors.substr(errors.size() - 3000);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

    // A surface of the unit's tooth in the casts' frame, each point with the side of the crown's
    // mesio-distal axis it lies on (true: -x), measured against the casts; its neighbours are the
    // cast's vertices within reach (mm) of the axis.
    static CrownMeasure measureSurface(const DescribedUnit& unit, double leastClearance,
                                       const std::vector<std::pair<Point3, bool>>& points,
                                       const MeasuredCast& own, const MeasuredCast& opposing, double reach)
    {
        const double depth = own.rayHit(unit.origin, unit.axis);
        EXPECT_TRUE(std::isfinite(depth)) << "the implant axis meets its ridge";
        const Point3 crest =
            geo::plus(unit.origin, geo::times(unit.axis, std::isfinite(depth) ? depth : 0.0));
        CrownMeasure c;
        c.tooth = unit.tooth;
        c.leastClearance = leastClearance;
        c.clearance = INFINITY;
        c.top = -INFINITY;
        c.lowest = INFINITY;
        c.placement = std::isfinite(depth) ? -depth : 0.0;
        const int place = unit.tooth <= 16 ? unit.tooth : unit.tooth - 16;
        c.anterior = place >= 6 && place <= 11;
        for (const auto& [w, minusX] : points)
        {
            c.clearance = std::min(c.clearance, opposing.signedDistance(w));
            const double height = geo::dot(geo::minus(w, crest), unit.axis);
            c.top = std::max(c.top, height);
            c.lowest = std::min(c.lowest, height);
            // Under it the crown stands in the gingiva, among the papillae it displaces.
            if (height > kAboveTheGum)
            {
                double& side = c.side[minusX ? 0 : 1];
                side = std::min(side, own.signedDistance(w));
            }
        }
        c.neighbours = own.highestNear(crest, unit.axis, reach);
        return c;
    }

    // Each described unit whose surface surfaceOf gives (points in the casts' frame with their side;
    // none: no surface) measured against the casts of castFolder, its neighbours within reach (mm).
    using Surface = std::vector<std::pair<Point3, bool>>;
    static std::vector<CrownMeasure>
    measureUnits(const fs::path& description, const fs::path& castFolder, const std::string& order,
                 double reach, const std::function<Surface(const DescribedUnit&)>& surfaceOf)
    {
        const std::map<int, DescribedUnit> units = geo::describedUnits(description);
        const std::map<int, double> least = geo::leastOcclusalClearances(description);
        const MeasuredCast upper(castFolder / order / (order + "-upper.stl"));
        const MeasuredCast lower(castFolder / order / (order + "-lower.stl"));
        std::vector<CrownMeasure> measures;
        for (const auto& [tooth, unit] : units)
        {
            SCOPED_TRACE(tooth);
            const Surface points = surfaceOf(unit);
            if (points.empty())
                continue;
            const bool isUpper = tooth <= 16;
            measures.push_back(measureSurface(unit, least.count(tooth) ? least.at(tooth) : 0.0, points,
                                              isUpper ? upper : lower, isUpper ? lower : upper, reach));
        }
        return measures;
    }

    // Every exported crown of the run, measured against the casts of castFolder.
    static std::vector<CrownMeasure> measure(const fs::path& description, const fs::path& castFolder,
                                             const fs::path& out, const std::string& order)
    {
        const fs::path viewer = out / "viewer" / order;
        return measureUnits(description, castFolder, order, 12.0,
                            [&](const DescribedUnit& unit)
                            {
                                const std::string tooth = std::to_string(unit.tooth);
                                const fs::path file = viewer / (order + "W-" + tooth + "a_view_crc.stl");
                                Surface points;
                                if (!fs::is_regular_file(file))
                                    return points;
                                // The viewer crown lies in the crown frame; its XML's transform takes it
                                // into the unit frame.
                                const std::vector<double> m =
                                    crownTransform(viewer / (order + "-" + tooth + "_crc.xml"));
                                EXPECT_EQ(m.size(), 16u);
                                if (m.size() != 16)
                                    return points;
                                const std::vector<Point3> corners = binaryStlCorners(fileBytes(file));
                                EXPECT_FALSE(corners.empty());
                                std::set<std::tuple<double, double, double>> seen;
                                for (const Point3& p : corners)
                                {
                                    if (!seen.insert({p.x, p.y, p.z}).second)
                                        continue;
                                    const Point3 q(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                                                   m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                                                   m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
                                    // The crown's mesio-distal axis is its frame's x.
                                    points.emplace_back(unit.toCasts(q), p.x < 0.0);
                                }
                                return points;
                            });
    }

    // The units' surfaces writeCrowns left in folder, measured against the casts of castFolder; their
    // neighbours in the cast are the teeth beyond the missing ones beside them.
    static std::vector<CrownMeasure> measureCrownSurfaces(const fs::path& description,
                                                          const fs::path& castFolder, const fs::path& folder,
                                                          const std::string& order)
    {
        return measureUnits(description, castFolder, order, 16.0,
                            [&](const DescribedUnit& unit)
                            {
                                const fs::path file = folder / (std::to_string(unit.tooth) + ".stl");
                                Surface points;
                                if (!fs::is_regular_file(file))
                                    return points;
                                const std::vector<Point3> corners = binaryStlCorners(fileBytes(file));
                                EXPECT_FALSE(corners.empty());
                                // The unit frame's x, mesio-distal.
                                const Point3 x = geo::cross(geo::times(unit.axis, -1.0), unit.facial);
                                std::set<std::tuple<double, double, double>> seen;
                                for (const Point3& w : corners)
                                    if (seen.insert({w.x, w.y, w.z}).second)
                                        points.emplace_back(w, geo::dot(geo::minus(w, unit.origin), x) < 0.0);
                                return points;
                            });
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
                      << c.neighbours << "), lowest " << c.lowest << " mm\n";
            EXPECT_GE(c.clearance, c.anterior ? 0.0 : c.leastClearance) << "reaches into the opposing cast";
            for (double side : c.side)
            {
                EXPECT_GE(side, kTouching) << "enters a neighbour";
                EXPECT_LE(side, kNearlyTouching) << "stands off a neighbour";
            }
            EXPECT_NEAR(c.top, c.neighbours, kLevel) << "not level with its neighbours";
        }
        EXPECT_EQ(measured, teeth);
    }

    // The pontics among measures (the described units of kind "pontic" in teeth), each on its ridge:
    // its lowest point between its placement origin and the crest, within kOnTheRidge of the crest, its top
    // level with the crowned units beside it (else with its cast's teeth within 16 mm), clear of the opposing
    // cast and outside its own.
    static void expectOnTheRidge(const std::vector<CrownMeasure>& measures, const std::vector<int>& teeth)
    {
        std::map<int, const CrownMeasure*> byTooth;
        for (const CrownMeasure& c : measures)
            byTooth[c.tooth] = &c;
        std::vector<int> measured;
        for (int tooth : teeth)
        {
            SCOPED_TRACE(tooth);
            ASSERT_TRUE(byTooth.count(tooth)) << "no surface of the pontic";
            const CrownMeasure& c = *byTooth.at(tooth);
            std::vector<double> beside;
            for (int other : {tooth - 1, tooth + 1})
                if (byTooth.count(other))
                    beside.push_back(byTooth.at(other)->top);
            std::cout << std::fixed << std::setprecision(2) << "pontic " << tooth << ": lowest " << c.lowest
                      << " mm over the crest (placement " << c.placement << "), top " << c.top
                      << " (neighbours " << (beside.empty() ? c.neighbours : beside.front());
            if (beside.size() > 1)
                std::cout << " and " << beside.back();
            std::cout << "), occlusal clearance " << c.clearance << " mm (least " << c.leastClearance
                      << "), own cast " << c.side[0] << " and " << c.side[1] << " mm\n";
            EXPECT_GE(c.lowest, c.placement - 0.1) << "reaches below its placement into the ridge";
            EXPECT_GE(c.lowest, -kOnTheRidge) << "hangs deep under the crest";
            EXPECT_LE(c.lowest, 0.1) << "floats over the ridge";
            if (beside.empty())
                beside.push_back(c.neighbours);
            for (double top : beside)
                EXPECT_NEAR(c.top, top, kLevel) << "not level with its neighbours";
            EXPECT_GE(c.clearance, c.leastClearance) << "reaches into the opposing cast";
            for (double side : c.side)
                EXPECT_GE(side, kTouching) << "enters its cast above the ridge";
        }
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
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    ASSERT_TRUE(s_installed);
    std::string errors;
    ASSERT_EQ(runJob(KTV_SAMPLE_CASE, s_root / "sample", errors), 0) << errors;
    const fs::path full(KTV_FULL_SAMPLE_CASE);
    expectFitting(measure(full / "case.xml", full, s_root / "sample", "1001"), {30});
}

TEST_F(ProposedCrowns, CrownsOfOtherTeethClearTheOpposingTeethAndTouchTheirNeighbours)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    ASSERT_TRUE(s_installed);
    // Molars, premolars, a canine and a central incisor, upper and lower, each between present teeth.
    const fs::path description(KTV_OTHER_TEETH_SAMPLE);
    ASSERT_EQ(generate(description, s_root / "coarse", "--resolution 201 32"), 0);
    ASSERT_EQ(generate(description, s_root / "fine", ""), 0);
    std::string errors;
    ASSERT_EQ(runJob(s_root / "coarse", s_root / "other", errors), 0) << errors;
    expectFitting(measure(description, s_root / "fine", s_root / "other", "4004"), {3, 5, 9, 18, 20, 27});
    // Each emerges from its margin, continuing its abutment.
    for (int tooth : {3, 5, 9, 18, 20, 27})
        KTV::test::expectCrownMeetsItsMargin(s_root / "other" / "export" /
                                             ("4004W-" + std::to_string(tooth) + "a"));
}

// A pontic between missing teeth has no neighbour in its cast: its top is measured against the
// crowns of the units beside it (the sample's bridge members 19 and 21, whose crowns the order does
// not export, as the design shows them), else against the cast's teeth beyond them.
TEST_F(ProposedCrowns, ThePonticsSitOnTheRidgeLevelWithTheirNeighboursAndClearOfTheOpposingTeeth)
{
    KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY();
    ASSERT_TRUE(s_installed);
    std::string errors;
    ASSERT_EQ(runJobWritingCrowns(KTV_SAMPLE_CASE, s_root / "sample", s_root / "sample-crowns", errors), 0)
        << errors;
    const fs::path full(KTV_FULL_SAMPLE_CASE);
    expectOnTheRidge(measureCrownSurfaces(full / "case.xml", full, s_root / "sample-crowns", "1001"), {20});
    // The bridge order's three members are pontic units; 19 and 21 stand on implants.
    const fs::path description(KTV_BRIDGE_SAMPLE);
    ASSERT_EQ(generate(description, s_root / "bridge-coarse", "--resolution 201 32"), 0);
    ASSERT_EQ(generate(description, s_root / "bridge-fine", ""), 0);
    ASSERT_EQ(
        runJobWritingCrowns(s_root / "bridge-coarse", s_root / "bridge", s_root / "bridge-crowns", errors), 0)
        << errors;
    expectOnTheRidge(
        measureCrownSurfaces(description, s_root / "bridge-fine", s_root / "bridge-crowns", "3003"), {20});
}
