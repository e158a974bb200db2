/*
 * Declares the rule that binds a crown to its partner through a shared mirror plane, held in local
 * and world form and passed between the two crowns' rules after a solve.
 */
#pragma once
// Mirrors a crown onto its bound contralateral partner.

#include "design/constraints/ToothPartDesign.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <array>

namespace KTV
{

class BindContralateralPair : public ToothPartDesign
{
public:
    BindContralateralPair();
    ~BindContralateralPair() override;

    void solve() override;
    bool needsSolve() override;
    void moveMirrorPoint(double dx);
    void updatePartner();
    void rebindFromWorld();

private:
    // A zero point marks the plane as unset, which makes solve seed it.
    Point3 localMirrorPoint;
    Vector3 localMirrorNormal;
    Point3 worldMirrorPoint;
    Vector3 worldMirrorNormal;
    // Placement shift of the crown's model when the plane was last stored; a shift drag is
    // measured against its x value.
    std::array<double, 3> savedCrownShift = {};
};

} // namespace KTV
