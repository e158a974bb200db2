#pragma once
// Fits the margin to the soft tissue and its neighbours; base of the margin rules.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{

class OptWeightConfig;

// Bound to a tooth's crown or abutment by their validation lists. Its solve, with the margin's fit
// switch on, runs the margin optimiser over the margin's constraints for that tooth (a first pass in
// set-up mode 0; with the full fit and a tissue-displacing width option a second in mode 6) on the
// solving thread, and keeps the outcome on the margin. computeTargetHeights gives the four heights
// the preference's depths ask for at the margin's key points, for the margin's height fit.
class MarginSoftTissue : public ToothPartDesign
{
public:
    MarginSoftTissue();
    explicit MarginSoftTissue(const std::string& name);
    MarginSoftTissue(const std::string& name, int mode, const OptWeightConfig* weights);
    ~MarginSoftTissue() override;

    void solve() override;
    // Also due while the margin's fit switch has just gone on (MarginComp::fitMarginPending).
    bool needsSolve() override;
    void readTangentAngle();
    void measureSoftTissue(const std::vector<Point3>& marginPoints, const std::vector<double>& parameters,
                           std::vector<double>& distances, std::vector<bool>& found, bool option);
    void softTissueOffsets(double& facial, double& lingual, double& left, double& right);
    void computeTargetHeights(double& facial, double& lingual, double& left, double& right);
    void fitHeightsToSoftTissue();
    // The margin optimiser's passes for the bound tooth, the result written into the margin and
    // abutment; the outcome goes to the margin (MarginComp::lastMarginFit). Throws what the
    // optimiser throws (a tooth without margin component, undefined tissue limits).
    void optimizeMargin();

protected:
    double tangentAngle = 30.0;
};

} // namespace KTV
