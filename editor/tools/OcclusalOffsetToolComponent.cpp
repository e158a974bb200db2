/*
 * Draws guide lines at a chosen clearance from the occlusal surface of the owning abutment. The
 * tooth record supplies the clearance in dbselect; buildGeometry then starts an empty polydata and
 * appends lines at that distance. Tooth class and one setting choose between two constructions:
 * averaged side contours offset within planes of constant x, or sampled profile points pushed
 * along their surface normals. Call dbselect before buildGeometry, because the distance is read at
 * the build and is 1.0 until a record replaces it.
 */
#include "editor/tools/OcclusalOffsetToolComponent.h"

#include "components/abutments/AbutmentComp.h"

#include "data/access/DAOSysException.h"
#include "data/catalogues/ToothData.h"
#include "data/catalogues/ToothDataDAO.h"
#include "data/catalogues/ToothDataDAOFactory.h"
#include "data/records/AbutmentParameters.h"
#include "design/models/AbutmentOcclusion.h"
#include "design/models/OcclusalProfile.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <vtkPolyData.h>

#include <algorithm>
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

// The owner's tooth number wins over the component's own, which serves only when there is no
// owner. A kind outside 0 to 2 leaves the clearance as it was, and so does a std::exception from
// the lookup: it is logged and goes no further, so a later build still has a distance to use.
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
    // The line builder only appends, so a fresh polydata keeps the lines of an earlier build from
    // piling up. It stays empty when the owner is no abutment or lacks an occlusion or profile.
    setOutput(vtkSmartPointer<vtkPolyData>::New());
    buildOffsetLines(m_clearance);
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
    // The chord between the two neighbours stands in for the tangent, so both end points drop out
    // and n points give n - 2. Writing the bound as i + 1 < size keeps an empty list from wrapping
    // the unsigned count.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
    {
        // (1, 0, 0) x chord: the chord turned a quarter about x, in the plane normal to x.
        const KTV::Vector3 chord(points[i + 1].x - points[i - 1].x, points[i + 1].y - points[i - 1].y,
                                 points[i + 1].z - points[i - 1].z);
        // The x part is zero, so each point keeps its x. The direction of travel picks the side: a
        // chord of (0, 0, 2) gives (0, -1, 0), and distance 1.5 lowers y by 1.5; the reversed list
        // would raise it.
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
        // Starting two ahead skips the neighbouring segment, which shares q[i + 1] with this one.
        // With fewer than four points no pair is left to test.
        for (std::size_t j = i + 2; j + 1 < n; ++j)
        {
            KTV::Point3 crossing;
            if (!first.intersect(KTV::LineSegment(q[j], q[j + 1]), crossing))
                continue;
            // With five points and segments 0 and 2 crossing at X, the result is q0, X, q3, q4; q1
            // and q2 formed the loop.
            std::vector<KTV::Point3> result(q.begin(), q.begin() + std::ptrdiff_t(i) + 1);
            result.push_back(crossing);
            result.insert(result.end(), q.begin() + std::ptrdiff_t(j) + 1, q.end());
            return result;
        }
    }
    return q;
}

void OcclusalOffsetToolComponent::buildOffsetLines(double distance)
{
    auto* abutment = dynamic_cast<KTV::AbutmentComp*>(getOwnerComponent());
    vtkPolyData* output = ZPRComponent::getOutput();
    if (!abutment || !output)
        return;
    KTV::AbutmentOcclusion* occlusion = abutment->getOcclusion();
    KTV::OcclusalProfile* profile = abutment->getOcclusalProfile();
    if (!occlusion || !profile)
        return;
    const std::string toothClass = abutment->getToothClass();
    const bool posterior = toothClass == "molar" || toothClass == "bicuspid";
    if (!posterior)
        m_lineCount = 3;
    const int n = m_lineCount;
    const KTV::Point3 p1 = occlusion->getOcclusionPoint1();
    const KTV::Point3 p2 = occlusion->getOcclusionPoint2();
    const KTV::Point3 p3 = occlusion->getOcclusionPoint3();
    const KTV::Point3 p4 = occlusion->getOcclusionPoint4();

    KTV::appendPolylineToPolyData(shiftDown({p3, p4}, distance), output);
    // The setting matters only for molars and bicuspids; other classes take the contour branch
    // whatever it says.
    const bool useNormals = KTV::Config::getBool("AbutmentTools", "OcclusalOffsetUsingNormalForPosterior");

    if (!posterior || useNormals)
    {
        profile->update();
        profile->update();
        const KTV::AbutmentParameters* parameters = abutment->getAbutmentParameters();
        const double theta =
            (parameters ? parameters->getCuspAngle() : profile->abutmentParameters.getCuspAngle()) * M_PI /
            180.0;
        const std::size_t count = std::min(profile->sideContourA.size(), profile->sideContourB.size());
        // Spaces the lines evenly with both ends included: from -2 to 2, five lines step by 1 and
        // three by 2. A single line would divide by zero, so it stays at p3.x.
        const double stepX = n > 1 ? (p4.x - p3.x) / double(n - 1) : 0.0;
        for (int k = 0; k < n; ++k)
        {
            std::vector<KTV::Point3> line;
            line.reserve(count);
            for (std::size_t i = 0; i < count; ++i)
            {
                const KTV::Point3& a = profile->sideContourA[i];
                const KTV::Point3& b = profile->sideContourB[i];
                KTV::Point3 m((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
                // The x must be replaced before the tilt, which is measured from the new value. At
                // 30 degrees a line at x = 2 has its y lowered by 1, one at x = -2 raised by 1,
                // and one at x = 0 unchanged.
                m.x = p3.x + k * stepX;
                m.y -= std::sin(theta) * m.x;
                line.push_back(m);
            }
            // Offsetting drops both ends, so four points are the fewest that still leave a segment
            // to draw.
            if (line.size() < 4)
                continue;
            std::vector<KTV::Point3> offset = offsetInPlane(line, distance);
            if (posterior)
                offset = detail::removeOffsetLoop(offset);
            KTV::appendPolylineToPolyData(offset, output);
        }
        return;
    }

    const KTV::Point3 p5 = occlusion->getOcclusionPoint5();
    const KTV::Point3 p6 = occlusion->getOcclusionPoint6();
    const KTV::Point3 p7 = occlusion->getOcclusionPoint7();
    const KTV::Point3 p8 = occlusion->getOcclusionPoint8();
    KTV::appendPolylineToPolyData(shiftDown({p5, p6}, distance), output);
    KTV::appendPolylineToPolyData(shiftDown({p7, p8}, distance), output);
    const double steps = n > 1 ? double(n - 1) : 1.0;
    const KTV::Vector3 s1((p6.x - p5.x) / steps, (p6.y - p5.y) / steps, (p6.z - p5.z) / steps);
    const KTV::Vector3 s2((p8.x - p7.x) / steps, (p8.y - p7.y) / steps, (p8.z - p7.z) / steps);
    const KTV::Vector3 s3((p4.x - p3.x) / steps, (p4.y - p3.y) / steps, (p4.z - p3.z) / steps);
    // A profile point at (x, z) moved by shift, with the surface normal there.
    auto sample = [profile](double x, double z, const KTV::Vector3& shift, std::vector<KTV::Point3>& points,
                            std::vector<KTV::Vector3>& normals)
    {
        double y = 0.0;
        profile->getYatZ(x, z, y);
        KTV::Vector3 across;
        KTV::Vector3 tangent;
        profile->getDirectionsAtZ(x, z, across, tangent);
        points.emplace_back(x + shift.x, y + shift.y, z + shift.z);
        normals.push_back(across.cross(tangent));
    };
    for (int k = 0; k < n; ++k)
    {
        std::vector<KTV::Point3> line;
        std::vector<KTV::Vector3> normals;
        // Every line samples the profile at the same x and z values and is then moved by k steps,
        // so the lines share one section shape. Seven samples include both ends: z from -3 to 0
        // advances by 0.5.
        for (int i = 0; i <= 6; ++i)
            sample(p3.x, p1.z + i * (p3.z - p1.z) / 6.0, k * s3, line, normals);
        // This point comes from the p7 to p8 segment, not the profile. Its fixed normal lowers y
        // by exactly the distance, which puts it on the shifted p7 to p8 line drawn above.
        line.emplace_back(p7.x + k * s2.x, p7.y + k * s2.y, p7.z + k * s2.z);
        normals.emplace_back(0.0, -1.0, 0.0);
        for (int i = 0; i <= 6; ++i)
            sample(p5.x, p5.z + i * (p2.z - p5.z) / 6.0, k * s1, line, normals);
        KTV::appendPolylineToPolyData(offsetAlongNormals(line, normals, distance), output);
    }
}

} // namespace brandel
