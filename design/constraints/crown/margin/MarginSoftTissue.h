#pragma once
// Fits the margin heights to the soft tissue; base of the margin rules.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace KTV
{

class OptWeightConfig;

class MarginSoftTissue : public ToothPartDesign
{
public:
    MarginSoftTissue();
    explicit MarginSoftTissue(const std::string& name);
    MarginSoftTissue(const std::string& name, int mode, const OptWeightConfig* weights);
    ~MarginSoftTissue() override;

    void solve() override;
    void readTangentAngle();
    void measureSoftTissue(const std::vector<Point3>& marginPoints, const std::vector<double>& parameters,
                           std::vector<double>& distances, std::vector<bool>& found, bool option);
    void softTissueOffsets(double& facial, double& lingual, double& left, double& right);
    void computeTargetHeights(double& facial, double& lingual, double& left, double& right);
    void fitHeightsToSoftTissue();

protected:
    double tangentAngle = 30.0;
};

} // namespace KTV
