#pragma once
// Keeps the margin's contour weights and facial location near the tooth's template.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;

class AnatomicalBaseShapeValidator : public ToothPartDesign
{
public:
    AnatomicalBaseShapeValidator(int mode, const OptWeightConfig* weights);
    ~AnatomicalBaseShapeValidator() override;

    void solve() override;
    // Reads the template values once.
    void loadTemplate();

private:
    bool templateLoaded = false;
    // False when the template could not be read: the shape terms are then 0.
    bool templateFound = false;
    double templateFaceBias = 0.0;
    double templateFaceLeftWeight = 0.0;
    double templateFaceRightWeight = 0.0;
    double templateLingLeftWeight = 0.0;
    double templateLingRightWeight = 0.0;
    double templateLocFacial = 0.0;
};

} // namespace KTV
