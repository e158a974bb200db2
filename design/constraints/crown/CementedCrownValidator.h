#pragma once
// Checks the wall thickness and offsets of a cement-retained crown.

#include "data/records/CrownOffsetParameters.h"
#include "design/constraints/ToothPartDesign.h"
#include "design/features/CObj3D.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <string>

namespace brandel
{
class Component;
}

namespace KTV
{

class CementedCrownComp;
class CrownComp;
class CrownInsertionChecker;
class OptWeightConfig;

class CementedCrownValidator : public ToothPartDesign
{
public:
    CementedCrownValidator(int mode, const OptWeightConfig* weights);
    CementedCrownValidator();
    ~CementedCrownValidator() override;

    void init(brandel::Component* component, brandel::Component* context) override;
    void solve() override;
    bool allowDuplicate() override;
    bool checkWall(const Transformer& transform, const Point3& point, const Vector3& direction,
                   double& penalty, const std::string& action);
    bool checkCoreProfiles();
    bool checkAnteriorOcclusal();
    bool checkPosteriorOcclusal();
    bool checkOcclusalHeight();
    bool checkDovrenMarginHeight();
    void addOffsetPenalties();

private:
    double minimumWallThickness = 0.45;
    double WieghtWallThickness = 1.0;
    double WieghtFacialOffset = 0.2;
    double WieghtLingualOffset = 0.1;
    double WieghtLeftOffset = 0.15;
    double WieghtOcclusalOffset = 0.2;
    double WieghtFacialShoulder = 0.2;
    double WieghtLingualShoulder = 0.1;
    double WieghtLeftShoulder = 0.2;
    CrownComp* crown = nullptr;
    CementedCrownComp* cementedCrown = nullptr;
    CrownOffsetParameters preferredOffsets;
    CObj3D crownSurface;
    std::unique_ptr<CrownInsertionChecker> insertionChecker;
    // Set at the start of every pass: 0.05 for export-resolution abutments, else 0.08 (mm).
    double validationTolerance = 0.08;
    // The pass sets a full-contour crown's offsets to 0 (on the calling thread).
    bool fullContourPass = false;
};

} // namespace KTV
