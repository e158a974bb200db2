#pragma once
// Result of one occlusal evaluation.

#include "geometry/vocabulary/Point3.h"

#include <string>

namespace KTV
{

class OccEvalResult
{
public:
    OccEvalResult();
    OccEvalResult(const OccEvalResult& other) = default;
    OccEvalResult& operator=(const OccEvalResult& other) = default;
    virtual ~OccEvalResult();

    // "Pass" for 0, "Fail" for 1, "Invalid" otherwise.
    std::string toString() const;

    int decision = 2; // 0 Pass, 1 Fail, other Invalid
    Point3 contactPoint;
    double minDistance = 0.0;
    int numContactPoints = 0;
    int numContactAreas = 0;
    double cost = 0.0;
    std::string contactRegions;
};

} // namespace KTV
