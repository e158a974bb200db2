#pragma once
// Reports an abutment model that could not be built.

#include "design/constraints/ToothPartDesign.h"

#include <functional>

namespace KTV
{

class AbutmentCore;
class AbutmentOcclusion;
class BaseSurface;
class ModelBase;
class OcclusalProfile;
class OptWeightConfig;

namespace detail
{

// The shape models of an abutment; the base surface may be missing.
struct AbutmentShapeModels
{
    BaseSurface* base = nullptr;
    AbutmentCore* core = nullptr;
    AbutmentOcclusion* occlusion = nullptr;
    OcclusalProfile* profile = nullptr;
};

// Updates the models in their order and hands each one that could not be built to report: the base
// surface; then the core, and when it is built the occlusion and the occlusal profile. A failed core
// or occlusion has the occlusion's reference points put back to their default layout; the profile is
// rebuilt from them after any failure of the three. True when any model failed.
bool checkShapeModels(const AbutmentShapeModels& models, const std::function<void(const ModelBase&)>& report);

// The profile's cingulum radius replaces the record's when they differ by more than 1e-6 mm.
bool cingulumDiffers(double profileRadius, double recordRadius);

} // namespace detail

class AbutmentModelValidator : public ToothPartDesign
{
public:
    AbutmentModelValidator();
    AbutmentModelValidator(int mode, const OptWeightConfig* weights);
    ~AbutmentModelValidator() override;

    void solve() override;
    bool allowDuplicate() override;

private:
    bool isHealingAbutment = false;
    bool healingKnown = false;
};

} // namespace KTV
