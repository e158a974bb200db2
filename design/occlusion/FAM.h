#pragma once
// The articulator's arch model of a case: the case's arch loaded with its transform, turned into
// an arch feature on demand.

#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"

#include <vector>

namespace KTV
{

class Arch;
class FeatureArch;
class Plane4;

namespace detail
{
// The crown points with two points added before the first and after the last, along the end
// directions at 1 and 0.5 units: p0 + f, p0 + 0.5 f, p0 ... pn, pn + 0.5 g, pn + g. Fewer than two
// points come back unchanged.
std::vector<Point3> extendedArchPoints(const std::vector<Point3>& points);
} // namespace detail

class FAM
{
public:
    // With inch set the scale is 1 / 25.4 (millimetres to inches), else 1.
    explicit FAM(bool inch);
    // Deletes the arch.
    virtual ~FAM();
    FAM(const FAM&) = delete;
    FAM& operator=(const FAM&) = delete;

    bool loadArch(int caseNumber, int archCode);
    // The new feature, also kept in archFeature (not owned: the caller frees it); null without an
    // arch or with fewer than two crowns.
    FeatureArch* buildArchFeature(bool firstOption, bool secondOption);

    FeatureArch* getArchFeature() const { return m_archFeature; }
    const XForm& getCaseTransform() const { return m_caseTransform; }
    double getScale() const { return m_scale; }

private:
    FeatureArch* m_archFeature = nullptr;
    XForm m_planeTransform;
    Arch* m_arch = nullptr;
    XForm m_caseTransform;
    const Plane4* m_referencePlane = nullptr;
    double m_scale = 1.0;
};

} // namespace KTV
