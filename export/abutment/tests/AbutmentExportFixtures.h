#pragma once
// Real abutment models for the abutment export tests: the solid's and the healing model's wiring,
// the healing product's plain abutment and the measures taken by hand (test helper).

#include "components/abutments/AbutmentComp.h"
#include "design/models/OcclusalProfile.h"
#include "design/solids/CounterBore.h"
#include "design/solids/HealingAbutment.h"
#include "design/solids/tests/RealAbutmentFixture.h"
#include "geometry/mesh/TriangleMesh.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace KTV::test
{

// The real margin, core, occlusion and occlusal profile of the model tests, upright, wired into the
// abutment's own solid with a counterbore of diameter 2.5 and depth 1.2.
struct RealSolidModels
{
    explicit RealSolidModels(AbutmentSolid& solid)
    {
        wireRealModels(solid, models, profile, bore, fixtureAbutment());
    }
    OcclusionFixture models{1};
    OcclusalProfile profile{true};
    CounterBore bore;
};

// The same models with the healing model on their margin (healing heights 4.0, bore height 1.0,
// counterbore cut off) as well.
struct RealHealingModels : RealSolidModels
{
    explicit RealHealingModels(AbutmentComp& abutment) : RealSolidModels(*abutment.getSolid())
    {
        HealingAbutment& healing = *abutment.getHealingModel();
        healing.setTransformParameters(&models.transform);
        healing.setMargin(&models.margin);
        healing.setPoi(0.0, 1.0, 0.0);
        healing.counterBore = &bore;
        healing.resolution.cutEnabled = false;
        for (auto set :
             {&AbutmentParameters::setHealingHeightFacial, &AbutmentParameters::setHealingHeightLingual,
              &AbutmentParameters::setHealingHeightLeft, &AbutmentParameters::setHealingHeightRight})
            (healing.abutmentParameters.*set)(4.0);
        healing.abutmentParameters.setHealingHeightBore(1.0);
    }
};

// The abutment base with its healing model, as the healing product has it.
class PlainHealingAbutment : public AbutmentComp
{
public:
    PlainHealingAbutment(int caseNumber, int tooth)
        : AbutmentComp("Abutment", brandel::CaseId(caseNumber), tooth, true)
    {
    }
    int getId() const override { return getToothNumber(); }
};

// The file's bytes (empty when it cannot be read).
inline std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// (largest |y|, twice the largest distance from the y axis) of the mesh mapped by placement.
inline std::pair<double, double> heightAndDiameterAlongY(TriangleMesh placed, const Transformer& placement)
{
    placed.transform(placement);
    double height = 0.0, radius = 0.0;
    for (int i = 0; i < placed.getNumberOfVertices(); ++i)
    {
        const Point3 v = placed.getVertex(i);
        height = std::max(height, std::fabs(v.y));
        radius = std::max(radius, std::hypot(v.x, v.z));
    }
    return {height, 2.0 * radius};
}

} // namespace KTV::test
