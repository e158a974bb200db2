// The main job on a single screw-retained crown, its casts generated from the description: every
// solid file of the crown is closed, and the screw channel runs through the crown to its seat.
#include "apps/tests/RunFiles.h"
#include "apps/tests/SampleInstallation.h"
#include "apps/tests/SanitizedBuild.h"
#include "geometry/mesh/MeshClosure.h"
#include "geometry/vocabulary/Point3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

using KTV::test::binaryStlCorners;
using KTV::test::fileBytes;

class QuorvaneScrewRetainedRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KTV_WHOLE_RUN_IN_PLAIN_LANE_ONLY_UNLESS("EveryCrownSolidFileIsAClosedOutwardSolid");
        fs::remove_all(m_root);
        fs::create_directories(m_root / "out");
        const fs::path caseFolder = m_root / "case";
        const std::string generate = std::string(KTV_PYTHON) + " " + KTV_SAMPLE_GENERATOR + " " +
                                     KTV_SCREW_RETAINED_SAMPLE + " " + caseFolder.string() + " >/dev/null";
        ASSERT_EQ(std::system(generate.c_str()), 0);
        fs::copy_file(KTV_SCREW_RETAINED_SAMPLE, caseFolder / "case.xml");
        ASSERT_EQ(KTV::test::installSample(m_root / "install"), 0);
        const std::string command = std::string(KTV_QUORVANE_RUN) + " " + caseFolder.string() + " " +
                                    output().string() + " >" + (m_root / "stdout.txt").string() + " 2>" +
                                    (m_root / "stderr.txt").string();
        const int status = std::system(command.c_str());
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path output() const { return m_root / "out" / "output"; }
    std::string errorTail() const
    {
        const std::string errors = fileBytes(m_root / "stderr.txt");
        return errors.size() > 2000 ? errors.substr(errors.size() - 2000) : errors;
    }

    fs::path m_root = fs::temp_directory_path() / ("ktv-screw-retained-run-" + std::to_string(::getpid()));
    int m_status = -1;
};

// How many times the closed triangle soup winds around p: about 1 inside an outward solid, 0 outside.
double windingNumber(const std::vector<KTV::Point3>& corners, const KTV::Point3& p)
{
    double sum = 0.0;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
    {
        const KTV::Point3 a = corners[i] - p, b = corners[i + 1] - p, c = corners[i + 2] - p;
        const auto dot = [](const KTV::Point3& u, const KTV::Point3& v)
        { return u.x * v.x + u.y * v.y + u.z * v.z; };
        const KTV::Point3 bc(b.y * c.z - b.z * c.y, b.z * c.x - b.x * c.z, b.x * c.y - b.y * c.x);
        const double la = std::sqrt(dot(a, a)), lb = std::sqrt(dot(b, b)), lc = std::sqrt(dot(c, c));
        sum += 2.0 * std::atan2(dot(a, bc), la * lb * lc + dot(a, b) * lc + dot(a, c) * lb + dot(b, c) * la);
    }
    return sum / (4.0 * M_PI);
}

// The titanium crown's files: the milled core, its model and the Willemin file in the export, the
// viewer's model. Each was refused, the case not exported: the statistical crown's margin ring (64
// points, up to 0.15 mm inside the margin) was not stitched to the base's rim (100 points), 164
// boundary edges.
TEST_F(QuorvaneScrewRetainedRun, EveryCrownSolidFileIsAClosedOutwardSolid)
{
    ASSERT_EQ(m_status, 0) << errorTail();
    const std::set<std::string> solids = {
        "export/5005C-30a/5005C-30a_core.stl", "export/5005C-30a/5005C-30a_coremodel.stl",
        "export/5005C-30a/5005C-30a_willemin.stl", "viewer/5005/5005C-30a_view.stl"};
    std::set<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(output()))
        if (entry.is_regular_file() && entry.path().extension() == ".stl" &&
            entry.path().string().find("5005C-30a") != std::string::npos)
            written.insert(fs::relative(entry.path(), output()).generic_string());
    EXPECT_EQ(written, solids);
    for (const std::string& file : solids)
    {
        const std::vector<KTV::Point3> corners = binaryStlCorners(fileBytes(output() / file));
        ASSERT_GT(corners.size() / 3, 1000u) << file;
        // As a mill welding corners 1e-4 mm apart reads it.
        const KTV::MeshClosure closure = KTV::checkClosure(corners, 1e-4);
        EXPECT_TRUE(closure.isClosedSolid()) << file << ": " << closure.summary();
    }
}

// The core in the implant's frame: the screw axis is y, the interface at y = 0, the occlusal surface
// towards -y. The counterbore (diameter 3.0, seat 1.2 over the interface) is open from the occlusal
// surface down to its seat; around it and under the seat is metal.
TEST_F(QuorvaneScrewRetainedRun, TheScrewChannelRunsFromTheOcclusalSurfaceToItsSeat)
{
    ASSERT_EQ(m_status, 0) << errorTail();
    const std::vector<KTV::Point3> corners =
        binaryStlCorners(fileBytes(output() / "export/5005C-30a/5005C-30a_core.stl"));
    ASSERT_FALSE(corners.empty());
    double lowest = 0.0;
    for (const KTV::Point3& p : corners)
        lowest = std::min(lowest, p.y);
    EXPECT_LT(lowest, -6.0) << "the crown's occlusal end";
    struct Probe
    {
        KTV::Point3 point;
        bool metal;
    };
    const Probe probes[] = {{{0.0, lowest - 0.5, 0.0}, false}, // beyond the occlusal surface
                            {{0.0, lowest + 0.3, 0.0}, false}, // the channel's mouth
                            {{0.0, 0.5 * lowest, 0.0}, false}, {{1.2, 0.5 * lowest, 0.0}, false},
                            {{0.0, -1.4, 0.0}, false},        // over the seat
                            {{0.0, -0.6, 0.0}, true},         // under the seat, over the interface
                            {{2.2, 0.5 * lowest, 0.0}, true}, // the channel's wall
                            {{0.0, 0.5 * lowest, -2.2}, true}};
    for (const Probe& probe : probes)
    {
        const double winding = windingNumber(corners, probe.point);
        EXPECT_NEAR(winding, probe.metal ? 1.0 : 0.0, 1e-6)
            << "(" << probe.point.x << ", " << probe.point.y << ", " << probe.point.z << ")";
    }
}

} // namespace
