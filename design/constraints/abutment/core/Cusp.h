#pragma once
// Places the cusps and the fossa of the abutment inside the core walls.

#include "data/records/AbutmentParameters.h"
#include "design/constraints/AbutmentDesign.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <vector>

namespace KTV
{

class OptWeightConfig;

class Cusp : public AbutmentDesign
{
public:
    Cusp(int mode, const OptWeightConfig* weights);
    Cusp();
    ~Cusp() override;

    void solve() override;
    void compareSaved();
    void findMinZ(const std::vector<Point3>& points, double& value, int& index);
    void findMaxZ(const std::vector<Point3>& points, double& value, int& index);
    double cornerOffset(const Point3& corePoint, const Point3& outlinePoint, double radius);
    bool computeFossaGeometry(const AbutmentParameters& parameters, Point3& o1, Point3& o2, Point3& o3,
                              Point3& o4, Vector3& a, Vector3& b, Point3& p0, Vector3& a0);
    bool fossaFits(const AbutmentParameters& parameters, const Vector3& wallA, const Vector3& wallB, double x,
                   double y);
    bool restingFossa(const AbutmentParameters& parameters, double& x, double& y);

    // Safety margin of the optimisation penalties (mm).
    double cuspBuffer = 0.1;
    AbutmentParameters savedParameters;

private:
    // Places the fossa between the cusps of p; false when no fossa can rest on them.
    bool placeFossa(AbutmentParameters& p);
    // Core wall directions with the draft added (wallA) and taken off (wallB), abutment frame.
    void wallDirections(const AbutmentParameters& parameters, Vector3& wallA, Vector3& wallB);
};

} // namespace KTV
