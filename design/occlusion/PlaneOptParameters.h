#pragma once
// Parameter table of the plane fit: normal (nx, ny, nz) and a point on the plane (cx, cy, cz).

#include "design/optim/OptParameters.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <iosfwd>

namespace KTV
{

class PlaneOptParameters : public OptParameters
{
public:
    // Normal bounds +-1, centre bounds +-10 around the start values; kind 0, weight 100.
    PlaneOptParameters(const Vector3& normal, const Point3& centre);
    ~PlaneOptParameters() override;

    // Value k from the internal x[k] through bound k.
    void setFromVector(const double* x) override;
    // out[k] is value k in internal form through bound k.
    int getVector(double* out) override;
    // Lines "nx: " to "cz: " with the values.
    void print(std::ostream& out) override;

    // The plane with normal (nx, ny, nz), not normalised, through (cx, cy, cz).
    Plane4 toPlane() const;

private:
    double m_values[6] = {0, 0, 0, 0, 0, 0};
};

} // namespace KTV
