#pragma once
// Tooth number of a point of the evaluated arch from the cast's segmentation feature.

#include "geometry/vocabulary/Point3.h"

namespace KTV
{

class FeatureSegmentation;

class SegmentationClassifier
{
public:
    explicit SegmentationClassifier(FeatureSegmentation* segmentation);
    virtual ~SegmentationClassifier();

    // 0 when none; throws std::runtime_error for a segment of fewer than three points.
    int getToothNum(const Point3& point) const;

private:
    FeatureSegmentation* m_segmentation = nullptr; // not owned
};

} // namespace KTV
