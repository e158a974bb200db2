#pragma once
// One worker of the articulator's contact update: the close points of one range against the lower
// cast copy.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Thread.h"

#include <vector>

namespace KTV
{

class CObj3D;

class SubUpdateContacts : public Thread
{
public:
    SubUpdateContacts(bool threaded, const unsigned* rangeBegin, const unsigned* rangeEnd,
                      const std::vector<Point3>* closePoints, const std::vector<int>* closePointIndices,
                      CObj3D* opposing, const Vector3* direction);
    ~SubUpdateContacts() override;

    // The range search; writes only the result fields.
    void run() override;

    const Point3& closestPoint() const { return m_closestPoint; }
    double minGap() const { return m_minGap; }
    int contactCount() const { return m_contactCount; }
    const std::vector<int>& upperContacts() const { return m_upperContacts; }
    const std::vector<int>& lowerContacts() const { return m_lowerContacts; }

private:
    const unsigned* m_rangeBegin = nullptr;
    const unsigned* m_rangeEnd = nullptr;
    const std::vector<Point3>* m_closePoints = nullptr;
    const std::vector<int>* m_closePointIndices = nullptr;
    CObj3D* m_opposing = nullptr;
    const Vector3* m_direction = nullptr;
    double m_threshold = 0.005;
    Point3 m_closestPoint;
    double m_minGap = 3.4028234663852886e38;
    int m_contactCount = 0;
    std::vector<int> m_upperContacts;
    std::vector<int> m_lowerContacts;
};

} // namespace KTV
