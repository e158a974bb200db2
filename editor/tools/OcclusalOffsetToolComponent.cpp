#include "editor/tools/OcclusalOffsetToolComponent.h"

#include "data/access/DAOSysException.h"
#include "data/catalogues/ToothData.h"
#include "data/catalogues/ToothDataDAO.h"
#include "data/catalogues/ToothDataDAOFactory.h"
#include "geometry/vocabulary/LineSegment.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <cmath>
#include <memory>

namespace brandel
{

OcclusalOffsetToolComponent::OcclusalOffsetToolComponent(const std::string& name, const CaseId& caseId,
                                                         int toothNumber, int kind, Component* parent,
                                                         Component* owner)
    : ToolComponent(name, caseId, toothNumber, parent, owner), m_kind(kind),
      m_logger(std::make_shared<KTV::Logger>("morvane.brandel.tools.occlusaloffsettoolcomponent"))
{
}

OcclusalOffsetToolComponent::~OcclusalOffsetToolComponent() = default;

int OcclusalOffsetToolComponent::getId() const
{
    return -1;
}

void OcclusalOffsetToolComponent::dbselect(KTV::Command&)
{
    try
    {
        const Component* owner = getOwnerComponent();
        const int tooth = owner ? owner->getToothNumber() : getToothNumber();
        std::unique_ptr<KTV::ToothDataDAO> dao(KTV::ToothDataDAOFactory::getDAO(""));
        if (!dao)
            throw KTV::ToothDataDAOSysException("Can't access database.");
        const KTV::ToothData record = dao->read(tooth);
        if (m_kind == 0)
            m_clearance = record.minOccClearance;
        else if (m_kind == 1)
            m_clearance = record.occClearance;
        else if (m_kind == 2)
            m_clearance = record.maxOccClearance;
    }
    catch (const std::exception& e)
    {
        m_logger->error(std::string("OcclusalOffsetToolComp::dbselect, exception caught: ") + e.what());
    }
}

void OcclusalOffsetToolComponent::buildGeometry()
{
    KTV_PENDING();
}

std::vector<KTV::Point3> OcclusalOffsetToolComponent::shiftDown(const std::vector<KTV::Point3>& points,
                                                                double distance)
{
    std::vector<KTV::Point3> result;
    result.reserve(points.size());
    for (const KTV::Point3& p : points)
        result.emplace_back(p.x, p.y - distance, p.z);
    return result;
}

std::vector<KTV::Point3> OcclusalOffsetToolComponent::offsetInPlane(const std::vector<KTV::Point3>& points,
                                                                    double distance)
{
    std::vector<KTV::Point3> result;
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
    {
        // (1, 0, 0) x chord: the chord turned a quarter about x, in the plane normal to x.
        const KTV::Vector3 chord(points[i + 1].x - points[i - 1].x, points[i + 1].y - points[i - 1].y,
                                 points[i + 1].z - points[i - 1].z);
        const KTV::Vector3 normal = KTV::Vector3(0.0, -chord.z, chord.y).getNormalized();
        result.emplace_back(points[i].x + distance * normal.x, points[i].y + distance * normal.y,
                            points[i].z + distance * normal.z);
    }
    return result;
}

std::vector<KTV::Point3>
OcclusalOffsetToolComponent::offsetAlongNormals(const std::vector<KTV::Point3>& points,
                                                const std::vector<KTV::Vector3>& normals, double distance)
{
    std::vector<KTV::Point3> result;
    result.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // A point without a normal stays where it is.
        const KTV::Vector3 n = i < normals.size() ? normals[i].getNormalized() : KTV::Vector3(0.0, 0.0, 0.0);
        result.emplace_back(points[i].x + distance * n.x, points[i].y + distance * n.y,
                            points[i].z + distance * n.z);
    }
    return result;
}

std::vector<KTV::Point3> detail::removeOffsetLoop(const std::vector<KTV::Point3>& q)
{
    const std::size_t n = q.size();
    for (std::size_t i = 0; i + 2 < n; ++i)
    {
        const KTV::LineSegment first(q[i], q[i + 1]);
        for (std::size_t j = i + 2; j + 1 < n; ++j)
        {
            KTV::Point3 crossing;
            if (!first.intersect(KTV::LineSegment(q[j], q[j + 1]), crossing))
                continue;
            std::vector<KTV::Point3> result(q.begin(), q.begin() + std::ptrdiff_t(i) + 1);
            result.push_back(crossing);
            result.insert(result.end(), q.begin() + std::ptrdiff_t(j) + 1, q.end());
            return result;
        }
    }
    return q;
}

void OcclusalOffsetToolComponent::buildOffsetLines(double)
{
    KTV_PENDING();
}

} // namespace brandel
