// The abutment wireframe's fit-top drawing (60 vertical lines on the unit's 100-point margin) per
// buildGeometry, and its ray part (the nearest hit of each vertical line's last segment on the
// sampled ruled surface between the occlusal profiles) against vtkCellLocator::IntersectWithLine on
// the same triangles. The hits are checked equal before timing; the ray part stays within 2x.
#include "PeerRatios.h"

#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/models/AbutmentCore.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/Margin.h"
#include "design/models/OcclusalProfile.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "editor/tools/AbutmentWireframeComponent.h"
#include "geometry/nurbs/RuledSurface.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Triangle.h"
#include "services/Config.h"
#include "services/Session.h"

#include <benchmark/benchmark.h>

#include <log4cxx/logger.h>

#include <vtkCellArray.h>
#include <vtkCellLocator.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

using Polyline = std::vector<KTV::Point3>;

// The fixture's core, occlusion and profile drawn by a titanium abutment; its own come back at the end.
class BenchModelsAbutment : public KTV::TitaniumAbutmentComp
{
public:
    BenchModelsAbutment(int tooth, KTV::AbutmentCore* core, KTV::AbutmentOcclusion* occlusion,
                        KTV::OcclusalProfile* profile)
        : TitaniumAbutmentComp("TitaniumAbutment", brandel::CaseId(52), tooth, false), m_ownCore(m_core),
          m_ownOcclusion(m_occlusion), m_ownProfile(m_occlusalProfile)
    {
        m_core = core;
        m_occlusion = occlusion;
        m_occlusalProfile = profile;
    }
    ~BenchModelsAbutment() override
    {
        m_core = m_ownCore;
        m_occlusion = m_ownOcclusion;
        m_occlusalProfile = m_ownProfile;
    }

private:
    KTV::AbutmentCore* m_ownCore;
    KTV::AbutmentOcclusion* m_ownOcclusion;
    KTV::OcclusalProfile* m_ownProfile;
};

// A fit-top wireframe on the fixture's margin (the unit's margin model has 100 points), with the
// shoulder ring lifted so that the vertical lines rise to the occlusal surface and the rays run.
struct FitTopUnit
{
    FitTopUnit() : unit("ToothUnit", brandel::CaseId(52), 3), models(1), profile(true)
    {
        KTV::Session::reset();
        KTV::Config::overrideItem("Model", "AbutmentWireframe", "FITTOP_WIREFRAME");
        unit.addChild(KTV::createMarginComp(brandel::CaseId(52), 3));
        abutment = new BenchModelsAbutment(3, &models.core, &models.occlusion, &profile);
        unit.addChild(abutment);
        margin = abutment->getMarginModel();
        margin->parameters = KTV::test::fixtureMargin();
        models.core.margin = margin;
        profile.abutmentParameters = models.core.abutmentParameters;
        profile.occlusionModel = &models.occlusion;
        profile.setPoiDirection(0.0, 1.0, 0.0);
        // The abutment owns its child.
        wireframe = new brandel::AbutmentWireframeComponent("AbutmentWireframe", brandel::CaseId(52), 3,
                                                            abutment, abutment);
        models.core.update();
        for (KTV::Point3& p : models.core.shoulderCurvePoints)
        {
            const double r = std::hypot(p.x, p.z);
            const double f = r > 0.5 ? (r - 0.5) / r : 1.0;
            p = KTV::Point3(p.x * f, p.y - 1.5, p.z * f);
        }
    }
    // The resampled margin in the core's frame, as the drawing reads it.
    Polyline marginPoints()
    {
        margin->update();
        const KTV::XForm toCore(!models.core.getTransform() * margin->getTransform());
        Polyline points;
        margin->getMarginPoints(points, toCore);
        if (!points.empty())
            KTV::Margin::resamplePoints(points, 1.0);
        return points;
    }

    KTV::ToothUnitComp unit;
    KTV::test::OcclusionFixture models;
    KTV::OcclusalProfile profile;
    BenchModelsAbutment* abutment = nullptr;
    KTV::Margin* margin = nullptr;
    brandel::AbutmentWireframeComponent* wireframe = nullptr;
};

FitTopUnit& fitTopUnit()
{
    static FitTopUnit instance;
    return instance;
}

// The points of the fitted top contour (the second line drawn), 0 when the top was not fitted.
vtkIdType topContourPoints(vtkPolyData* data)
{
    if (!data || data->GetNumberOfLines() < 2)
        return 0;
    vtkNew<vtkIdList> ids;
    data->GetLines()->GetCellAtId(1, ids);
    return ids->GetNumberOfIds();
}

// The rays of the vertical lines (core lower contour to upper contour at the margin positions) and
// the triangles of the ruled surface between the occlusal profiles, as the drawing makes them.
struct RayScene
{
    std::vector<KTV::Point3> from;
    std::vector<KTV::Point3> through;
    std::vector<KTV::Triangle> triangles;
    vtkSmartPointer<vtkPolyData> mesh;
    vtkSmartPointer<vtkCellLocator> locator;
};

KTV::Point3 curvePoint(const Polyline& curve, double t, std::size_t i0)
{
    const std::size_t last = curve.size() - 1;
    const std::size_t a = std::min(i0, last);
    const std::size_t b = std::min(a + 1, last);
    const double f = t - std::floor(t);
    return KTV::Point3((1 - f) * curve[a].x + f * curve[b].x, (1 - f) * curve[a].y + f * curve[b].y,
                       (1 - f) * curve[a].z + f * curve[b].z);
}

RayScene makeRayScene(FitTopUnit& u, int verticalCount)
{
    RayScene scene;
    const Polyline margin = u.marginPoints();
    const Polyline& lower = u.models.core.blendStartPoints;
    const Polyline& upper = u.models.core.shoulderCurvePoints;
    const int marginCount = int(margin.size());
    for (int k = 0; k < verticalCount && marginCount > 0 && !lower.empty() && !upper.empty(); ++k)
    {
        const double t = k * double(marginCount) / double(verticalCount);
        const std::size_t i0 = std::size_t(std::min(int(std::floor(t + 1e-6)), marginCount - 1));
        scene.from.push_back(curvePoint(lower, t, i0));
        scene.through.push_back(curvePoint(upper, t, i0));
    }
    u.profile.update();
    const KTV::RuledSurface surface(KTV::PointVector(u.profile.sideContourA),
                                    KTV::PointVector(u.profile.sideContourB), 2, nullptr, false, false);
    std::vector<KTV::Triangle> parameterTriangles;
    surface.sampleAlongDirection(20, scene.triangles, parameterTriangles);

    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> cells;
    for (const KTV::Triangle& triangle : scene.triangles)
    {
        vtkIdType ids[3];
        for (int c = 0; c < 3; ++c)
        {
            const KTV::Point3 p = c == 0 ? triangle.getP1() : c == 1 ? triangle.getP2() : triangle.getP3();
            ids[c] = points->InsertNextPoint(p.x, p.y, p.z);
        }
        cells->InsertNextCell(3, ids);
    }
    scene.mesh = vtkSmartPointer<vtkPolyData>::New();
    scene.mesh->SetPoints(points);
    scene.mesh->SetPolys(cells);
    scene.locator = vtkSmartPointer<vtkCellLocator>::New();
    scene.locator->SetDataSet(scene.mesh);
    scene.locator->BuildLocator();
    return scene;
}

// The drawing's ray part: the nearest hit at a non-negative parameter over every triangle.
bool ownRayHit(const std::vector<KTV::Triangle>& triangles, const KTV::Point3& a, const KTV::Point3& b,
               KTV::Point3& hit)
{
    const KTV::Line ray(KTV::Vector3(b.x - a.x, b.y - a.y, b.z - a.z), a);
    bool found = false;
    double best = 0.0;
    for (const KTV::Triangle& triangle : triangles)
    {
        KTV::Point3 point;
        double t = 0.0;
        if (!triangle.intersect(ray, point, &t, nullptr, nullptr) || t < 0.0)
            continue;
        if (!found || t < best)
        {
            found = true;
            best = t;
            hit = point;
        }
    }
    return found;
}

// The first hit along the ray, cut at 1000 times its step (far beyond the abutment).
bool locatorRayHit(vtkCellLocator* locator, const KTV::Point3& a, const KTV::Point3& b, KTV::Point3& hit)
{
    double p1[3] = {a.x, a.y, a.z};
    double p2[3] = {a.x + 1000.0 * (b.x - a.x), a.y + 1000.0 * (b.y - a.y), a.z + 1000.0 * (b.z - a.z)};
    double t = 0.0, x[3], pcoords[3];
    int subId = 0;
    if (!locator->IntersectWithLine(p1, p2, 1e-9, t, x, pcoords, subId))
        return false;
    hit = KTV::Point3(x[0], x[1], x[2]);
    return true;
}

RayScene& rayScene()
{
    static RayScene scene = makeRayScene(fitTopUnit(), 60);
    return scene;
}

// Both sides find the same hits on the same rays (within 1e-6), and at least one.
bool hitsAgree(RayScene& scene, int& hits)
{
    hits = 0;
    for (std::size_t k = 0; k < scene.from.size(); ++k)
    {
        KTV::Point3 own, peer;
        const bool a = ownRayHit(scene.triangles, scene.from[k], scene.through[k], own);
        const bool b = locatorRayHit(scene.locator, scene.from[k], scene.through[k], peer);
        if (a != b || (a && own.distance(peer) > 1e-6))
            return false;
        hits += a ? 1 : 0;
    }
    return hits > 0;
}

void BM_FitTopBuildGeometry(benchmark::State& state)
{
    FitTopUnit& u = fitTopUnit();
    u.wireframe->buildGeometry();
    if (topContourPoints(u.wireframe->getOutput()) != 100)
    {
        state.SkipWithError("the fit-top drawing did not fit its top");
        return;
    }
    for (auto _ : state)
        u.wireframe->buildGeometry();
    if (topContourPoints(u.wireframe->getOutput()) != 100)
        state.SkipWithError("a later drawing did not fit its top");
    state.counters["marginPoints"] = double(u.marginPoints().size());
}
BENCHMARK(BM_FitTopBuildGeometry)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_FitTopRayPart(benchmark::State& state)
{
    RayScene& scene = rayScene();
    int hits = 0;
    if (!hitsAgree(scene, hits))
    {
        state.SkipWithError("the hits differ from vtkCellLocator's");
        return;
    }
    for (auto _ : state)
        for (std::size_t k = 0; k < scene.from.size(); ++k)
        {
            KTV::Point3 hit;
            benchmark::DoNotOptimize(ownRayHit(scene.triangles, scene.from[k], scene.through[k], hit));
        }
    state.counters["rays"] = double(scene.from.size());
    state.counters["hits"] = hits;
    state.counters["triangles"] = double(scene.triangles.size());
}
BENCHMARK(BM_FitTopRayPart)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_VtkCellLocatorRays(benchmark::State& state)
{
    RayScene& scene = rayScene();
    int hits = 0;
    if (!hitsAgree(scene, hits))
    {
        state.SkipWithError("the hits differ from the drawing's");
        return;
    }
    for (auto _ : state)
        for (std::size_t k = 0; k < scene.from.size(); ++k)
        {
            KTV::Point3 hit;
            benchmark::DoNotOptimize(locatorRayHit(scene.locator, scene.from[k], scene.through[k], hit));
        }
    state.counters["rays"] = double(scene.from.size());
}
BENCHMARK(BM_VtkCellLocatorRays)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getWarn());
    return KTV::bench::runWithRatios(argc, argv,
                                     {{"BM_FitTopRayPart/repeats:5", "BM_VtkCellLocatorRays/repeats:5", 2.0,
                                       "fit-top rays <= 2 x vtkCellLocator"},
                                      {"BM_FitTopBuildGeometry/repeats:5", "BM_VtkCellLocatorRays/repeats:5",
                                       INFINITY, "whole fit-top drawing (reported)"}});
}
