/*
 * Finds the tooth a point belongs to by walking the segment planes in order and watching the sign
 * of its distance to them. A change from negative to positive places the point between two
 * neighbouring planes; 0 means no match or no segmentation.
 */
#include "design/occlusion/SegmentationClassifier.h"

#include "design/features/FeatureSegmentation.h"
#include "geometry/vocabulary/Plane4.h"

#include <stdexcept>

namespace KTV
{

SegmentationClassifier::SegmentationClassifier(FeatureSegmentation* segmentation)
    : m_segmentation(segmentation)
{
}

SegmentationClassifier::~SegmentationClassifier() = default;

int SegmentationClassifier::getToothNum(const Point3& point) const
{
    if (!m_segmentation)
        return 0;
    const std::vector<FeatureInterstice>& segments = m_segmentation->segments;
    const auto k = static_cast<int>(segments.size());
    double previous = 0.0;
    for (int i = 0; i < k; ++i)
    {
        const std::vector<Point3>& q = segments[static_cast<std::size_t>(i)].points;
        if (q.size() < 3)
            throw std::runtime_error(
                "Number of points in segmentation plane is less than 3 in method getToothNum");
        const double s = Plane4(q[0], q[1], q[2]).distance(point);
        // The planes have no end, so the sign alone could match a distant part of the arch; the 20
        // limit ties the match to the segment's first point.
        const bool near = point.distance(q[0]) < 20.0;
        if (i == 0)
        {
            if (s > 0 && near)
                return m_segmentation->getTooth(0);
        }
        else if (s > 0 && previous < 0)
        {
            if (near)
                return m_segmentation->getTooth(i);
            const Point3& v = segments[static_cast<std::size_t>(i - 1)].points[0];
            if (point.distance(v) < 20.0)
                return m_segmentation->getTooth(i - 1);
        }
        else if (i == k - 1 && s < 0 && near)
            return m_segmentation->getTooth(i) + 1;
        previous = s;
    }
    return 0;
}

} // namespace KTV
