#pragma once
// The real margin, core, occlusion and occlusal profile of the model tests' records, inserted
// upright, read by one abutment solid with a counterbore of diameter 2.5 and depth 1.2, meshed at
// the mesh set (40 margin points x 40 profile points, triangle size 0.25). For the solid's tests
// and benchmarks.

#include "data/records/AbutmentParameters.h"
#include "design/models/OcclusalProfile.h"
#include "design/models/tests/AbutmentModelsFixture.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CounterBore.h"

#include <functional>

namespace KTV
{
namespace test
{

// The models, upright, read by solid with the counterbore of diameter 2.5 and depth 1.2.
inline void wireRealModels(AbutmentSolid& solid, OcclusionFixture& models, OcclusalProfile& profile,
                           CounterBore& bore, const AbutmentParameters& parameters)
{
    profile.occlusionModel = &models.occlusion;
    profile.setPoiDirection(0.0, 1.0, 0.0);
    solid.core = &models.core;
    solid.occlusion = &models.occlusion;
    solid.occlusalProfile = &profile;
    solid.counterBore = &bore;
    solid.setMargin(&models.margin);
    solid.setAbutmentParameters(parameters);
    solid.setTransformParameters(&models.transform);
    solid.setPoi(0.0, 1.0, 0.0);
    bore.radius = 1.25;
    bore.height = 1.2;
    bore.minimumWallThickness = 0.5;
}

struct RealAbutment
{
    explicit RealAbutment(bool twoCusp = true, const std::function<void(AbutmentParameters&)>& edit = {})
        : models(twoCusp ? 1 : 0), profile(twoCusp), solid(twoCusp)
    {
        AbutmentParameters p = fixtureAbutment();
        if (edit)
            edit(p);
        wireRealModels(solid, models, profile, bore, p);
        solid.setMeshResolution(40, 40, 0.25, false, true, false, 0.32, 0.5, true, 0.2, true, 12);
    }

    OcclusionFixture models;
    OcclusalProfile profile;
    CounterBore bore;
    AbutmentSolid solid;
};

} // namespace test
} // namespace KTV
