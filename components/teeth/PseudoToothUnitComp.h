#pragma once
// Base of the tooth units of positions without an implant: pontic, prepped and core-file units.

#include "components/teeth/ToothUnitComp.h"
#include "geometry/transforms/Matrix.h"

#include <string>
#include <vector>

namespace KTV
{

class CementedCrownComp;
class Octree;
class SoftTissueComp;

// A missing transformer gives the identity placement instead of failing the load.
class PseudoToothUnitComp : public ToothUnitComp
{
public:
    PseudoToothUnitComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~PseudoToothUnitComp() override;
    int getTypeId() const override;
    // Its identifier, then the base chain.
    bool isA(int typeId) const override;
    // The transformer (identity when none is stored) and the two transform sets, the
    // restoration's path of insertion again, the root points of a suprastructure bridge's
    // cemented crown when "*QuintorUi*EnableRootInit" is on, then refresh. Errors are logged,
    // never thrown.
    void dbselect(Command& command) override;
    // Copies the 4 x 4 matrix into the unit's transform, touching only changed elements; a smaller
    // matrix throws "Matrix<T>::operator(): Index out of range!".
    virtual void setMatrix(const Matrix<double>& matrix);
    // Root points of the cemented crown's model from the soft tissue of the unit's gap.
    void initRootPoints();

protected:
    // Logs "No transformer found for a pseudo tooth unit: " with case item and number; identity.
    XForm placementWithoutTransformer(int caseItem, int number) override;
};

// Three points per list (facial, lingual, left, right), each [near the margin, second, third], in
// the crown frame of the unit's regular crown (mm). The lists are emptied first when the facial
// one holds points; they stay empty without the cemented crown, its model or an LSM crown on the
// unit's crown part. Soft tissue may be null: the default heights then stand. With soft tissue
// below the margin the unit's margin heights are raised by the distances found there.
void computeRootPoints(PseudoToothUnitComp* unit, CementedCrownComp* crown, SoftTissueComp* softTissue,
                       std::vector<Point3>& facial, std::vector<Point3>& lingual, std::vector<Point3>& left,
                       std::vector<Point3>& right, bool anteriorAlt, bool posteriorAlt);

namespace detail
{

// The values computeRootPoints derives from the margin points and the cemented crown's model.
struct RootPointHeights
{
    int mode = 0; // 0 default, 1 anterior, 2 alternative
    double hf = 5.0, hl = 5.0, hL = 5.0, hr = 5.0, h = 0.0;
    double s = 0.0, t = 0.0, e1 = 1.0, e2 = 1.0, w = 0.5;
};

// The margin points f, l, L, R (crown frame) and their centre.
struct MarginCorners
{
    Point3 f, l, L, R;
    Point3 centre() const;
};

// The crown model values: b the crown-bottom indents (facial, mesial-distal, lingual), k the
// bottom depth, g the bottom extents (facial, lingual, mesial-distal).
struct RootModelValues
{
    double b1 = 0.0, b2 = 0.0, b3 = 0.0, k = 0.0, g1 = 0.0, g2 = 0.0, g3 = 0.0;
};

// Heights and mode before the soft tissue probe.
RootPointHeights rootPointHeights(const MarginCorners& m, const RootModelValues& v, bool anterior,
                                  bool anteriorAlt, bool posteriorAlt);
// The probe's distances in the order f, l, L, R, centre (0 = nothing found) replace the heights.
void applyProbeDistances(RootPointHeights& heights, const double (&d)[5]);
// The distance from p to the surface along +-a (a ray hit, else the closest vertex projected on a;
// 0 when neither); reversed is set when the surface lies behind p.
double probeDistance(const Octree& surface, const Point3& p, const Vector3& a, bool& reversed);
// Modes 1 and 2 clamp the heights, then the three points of each list are placed.
void placeRootPoints(RootPointHeights heights, const MarginCorners& m, const RootModelValues& v,
                     std::vector<Point3>& facial, std::vector<Point3>& lingual, std::vector<Point3>& left,
                     std::vector<Point3>& right);

} // namespace detail

} // namespace KTV
