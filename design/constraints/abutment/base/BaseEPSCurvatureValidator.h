#pragma once
// Shapes the emergence profile of the abutment's base surface by its chosen profile shape.

#include "design/constraints/ToothPartDesign.h"

namespace KTV
{

class OptWeightConfig;
class PointMatrix;
class Transformer;

// The first solve runs on the calling thread and configures the rule; later solves may run on
// worker threads.
class BaseEPSCurvatureValidator : public ToothPartDesign
{
public:
    BaseEPSCurvatureValidator(int mode, const OptWeightConfig* weights);
    ~BaseEPSCurvatureValidator() override;

    void solve() override;
    // The one-time configuration by the profile shape.
    void configure();
    void addBonePenalties();
    void addSurfaceConcavityPenalties();
    void addConvexTargetPenalties();
    // How far profile rises above the polyline of the top ends of firstProfile..lastProfile,
    // with the given coordinate (0 x, 2 z) flattened; 0 when it does not.
    static double measureProfileBulge(int profile, int firstProfile, int lastProfile, int coordinate,
                                      const PointMatrix& grid);
    // Horizontal radius of the first point of profile, carried by transform, above height; 0 when none.
    static double radiusAtHeight(const PointMatrix& grid, const Transformer& transform, int profile,
                                 double height);

private:
    bool penaliseConcavity = false;
    bool penaliseConvexity = false;
    bool configured = false;
    double convexEpsWeight = 5.0;
    double concaveEpsWeight = 5.0;
    double differentialEpsWeight = 0.3;
    double smoothEpsWeight = 0.2;
    double smoothEpsWeightShaped = 1.0;
    double surfaceConcavityWeight = 6.0;
    double bonePenaltyWeight = 20.0;
};

} // namespace KTV
