#include "design/occlusion/SubUpdateContacts.h"

#include "services/Pending.h"

namespace KTV
{

SubUpdateContacts::SubUpdateContacts(bool threaded, const unsigned* rangeBegin, const unsigned* rangeEnd,
                                     const std::vector<Point3>* closePoints,
                                     const std::vector<int>* closePointIndices, CObj3D* opposing,
                                     const Vector3* direction)
    : Thread(threaded), m_rangeBegin(rangeBegin), m_rangeEnd(rangeEnd), m_closePoints(closePoints),
      m_closePointIndices(closePointIndices), m_opposing(opposing), m_direction(direction)
{
}

SubUpdateContacts::~SubUpdateContacts()
{
    KTV_PENDING();
}

void SubUpdateContacts::run()
{
    KTV_PENDING();
}

} // namespace KTV
