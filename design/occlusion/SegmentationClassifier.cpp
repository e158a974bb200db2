#include "design/occlusion/SegmentationClassifier.h"

#include "services/Pending.h"

namespace KTV
{

SegmentationClassifier::SegmentationClassifier(FeatureSegmentation* segmentation)
    : m_segmentation(segmentation)
{
}

SegmentationClassifier::~SegmentationClassifier() = default;

int SegmentationClassifier::getToothNum(const Point3&) const
{
    return KTV_PENDING();
}

} // namespace KTV
