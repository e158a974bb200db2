// The statistical crown's hot paths against their peers: reconstruction against Eigen's
// matrix-vector product over the same arrays, the k-means fit, the cold load of the shape data
// against a plain read of its bytes, and a cache hit.

#include "PeerRatios.h"

#include "design/lsmcrown/LSMCrown.h"
#include "design/lsmcrown/LSMCrownData.h"
#include "design/lsmcrown/SurfaceTexture.h"
#include "design/lsmcrown/tests/TemplateFixture.h"
#include "geometry/tests/MeshFixtures.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

using KTV::LSMCrown;
using KTV::test::TemplateFixture;
using KTV::test::TemplateShape;

// Tooth -> grid side of its template: 45 x 45 (2k), 90 x 90 (8k), 181 x 181 (32k vertices).
struct Size
{
    int tooth;
    int side;
    unsigned modes;
    const char* name;
};
const Size kSizes[] = {{5, 45, 30, "2k"}, {4, 90, 30, "8k"}, {3, 181, 30, "32k"}, {6, 90, 7, "8k"}};

TemplateFixture& fixture()
{
    // A static object, so the folder goes when the process exits.
    static TemplateFixture f;
    static const bool written = []
    {
        TemplateFixture* fixture = &f;
        for (const Size& s : kSizes)
        {
            TemplateShape shape;
            shape.rows = s.side;
            shape.cols = s.side;
            shape.modeCount = s.modes;
            shape.eigenvalueCount = s.modes;
            fixture->writeTemplate(std::to_string(s.tooth), {std::to_string(s.tooth)}, shape);
        }
        return true;
    }();
    (void)written;
    return f;
}

LSMCrown& crown(int tooth, int method)
{
    // Kept to the end of the process, after the logging they use is gone.
    static auto& crowns = *new std::map<std::pair<int, int>, std::unique_ptr<LSMCrown>>();
    fixture();
    auto& slot = crowns[{tooth, method}];
    if (!slot)
        slot = std::make_unique<LSMCrown>(tooth, method, 0, false);
    return *slot;
}

void oursReconstruct(benchmark::State& state, int tooth)
{
    LSMCrown& c = crown(tooth, 2);
    c.setCoefficients(std::vector<double>(c.modesInUse, 0.1));
    for (auto _ : state)
    {
        c.reconstruct();
        benchmark::DoNotOptimize(c.shapeMesh.points.data());
    }
}

void eigenProduct(benchmark::State& state, int tooth)
{
    LSMCrown& c = crown(tooth, 2);
    const Eigen::Index rows = 3 * static_cast<Eigen::Index>(c.vertexCount);
    const Eigen::Index cols = c.modesInUse;
    const Eigen::Map<const Eigen::MatrixXd> modes(c.pcaModes, rows, cols);
    const Eigen::Map<const Eigen::VectorXd> mean(c.meanShape, rows);
    const Eigen::VectorXd x = Eigen::VectorXd::Constant(cols, 0.1);
    Eigen::VectorXd y(rows);
    for (auto _ : state)
    {
        y.noalias() = mean;
        y.noalias() += modes * x;
        benchmark::DoNotOptimize(y.data());
    }
}

void oursKMeansFit(benchmark::State& state, int tooth)
{
    LSMCrown& c = crown(tooth, 1);
    c.setCoefficients(std::vector<double>(c.modesInUse, 1.0 / c.modesInUse));
    c.reconstruct();
    const KTV::CObj3D target = c.shapeMesh;
    for (auto _ : state)
        c.solveCoefficients(target);
}

// All files of one template folder, read as bytes.
std::size_t readFolder(const std::filesystem::path& folder)
{
    std::size_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes += text.size();
    }
    return bytes;
}

// 16 loads of the 2k template with both methods against reading its folder 16 times.
void oursColdLoad(benchmark::State& state)
{
    fixture();
    for (auto _ : state)
        for (int k = 0; k < 16; ++k)
            for (int method : {1, 2})
            {
                KTV::LSMCrownData data(method);
                benchmark::DoNotOptimize(data.load("5", "5", method, false));
            }
}

void plainRead(benchmark::State& state)
{
    const std::filesystem::path folder = fixture().folder("5");
    for (auto _ : state)
        for (int k = 0; k < 32; ++k)
            benchmark::DoNotOptimize(readFolder(folder));
}

// A cache hit (its console line goes to standard output, sent to /dev/null here).
void oursCacheHit(benchmark::State& state)
{
    fixture();
    KTV::LSMCrownData::instance("5", "5", 2, false);
    std::cout.flush();
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(KTV::LSMCrownData::instance("5", "5", 2, false));
    std::cout.flush();
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(null);
    ::close(saved);
}

// Texture of a 10k-vertex crown sphere against an 82k-triangle source sphere 0.4 mm outside it,
// the source's octree built once.
void oursSurfaceTexture(benchmark::State& state)
{
    auto sphere = [](int levels, double radius)
    {
        const KTV::test::FixtureMesh mesh = KTV::test::icosphere(levels, radius);
        KTV::CObj3D s;
        s.points = mesh.vertices;
        s.faces = mesh.faces;
        return s;
    };
    const KTV::CObj3D crown = sphere(5, 4.0);
    KTV::CObj3D source = sphere(6, 4.4);
    source.transform(KTV::XForm(0.11, 0.23, 0.37, KTV::Triplet(0.0, 0.0, 0.0), KTV::Triplet(1.0, 1.0, 1.0)));
    source.ensureOctree();
    for (auto _ : state)
        benchmark::DoNotOptimize(KTV::computeSurfaceTexture(crown, source));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(crown.points.size()));
}

} // namespace

int main(int argc, char** argv)
{
    using KTV::bench::RatioTarget;
    std::vector<RatioTarget> targets;
    for (const Size& s : kSizes)
    {
        if (s.modes != 30)
            continue;
        const std::string ours = std::string("Reconstruct/Ours/") + s.name;
        const std::string peer = std::string("Reconstruct/Eigen/") + s.name;
        benchmark::RegisterBenchmark(ours.c_str(), oursReconstruct, s.tooth)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(peer.c_str(), eigenProduct, s.tooth)->Unit(benchmark::kMicrosecond);
        targets.push_back({ours, peer, 1.1, "<= 1.1", {}});
    }
    benchmark::RegisterBenchmark("KMeansFit/Ours/8k/30", oursKMeansFit, 4)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("KMeansFit/Ours/8k/7", oursKMeansFit, 6)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColdLoad/Ours/16x2", oursColdLoad)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ColdLoad/PlainRead/32", plainRead)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CacheHit/Ours", oursCacheHit)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark("SurfaceTexture/Ours/10k", oursSurfaceTexture)
        ->Unit(benchmark::kMillisecond);
    targets.push_back({"ColdLoad/Ours/16x2", "ColdLoad/PlainRead/32", 2.0, "<= 2", {}});
    targets.push_back(
        {"CacheHit/Ours", "CacheHit/Ours", 1.0, "<= 1 us", [](double ours, double) { return ours * 1e6; }});
    return KTV::bench::runWithRatios(argc, argv, targets);
}
