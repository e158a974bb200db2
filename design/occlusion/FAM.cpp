/*
 * Loads the arch of a case with its stored transform and turns one landmark of each crown into a
 * fitted curve feature. loadArch has to run first, because buildArchFeature returns null while
 * there is no arch. The landmark points are mapped, scaled, lengthened at both ends and then
 * fitted; the case transform and the flattening onto a plane take part only when firstOption is
 * false.
 */
#include "design/occlusion/FAM.h"

#include "data/design/ArchParametersDAO.h"
#include "data/design/ArchParametersDAOFactory.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "design/arch/Arch.h"
#include "design/features/FeatureArch.h"
#include "design/lsmcrown/LSMCrown.h"
#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"

#include <memory>

namespace KTV
{

namespace detail
{

// The end directions are normalized, so the added points keep their distance however far apart the
// crowns are: points at x = 0 and 4 become -1, -0.5, 0, 4, 4.5, 5.
std::vector<Point3> extendedArchPoints(const std::vector<Point3>& points)
{
    if (points.size() < 2)
        return points;
    const Point3& p0 = points.front();
    const Point3& pn = points.back();
    const Vector3 f = Vector3(p0 - points[1]).getNormalized();
    const Vector3 g = Vector3(pn - points[points.size() - 2]).getNormalized();
    std::vector<Point3> list{Point3(p0 + f), Point3(p0 + f * 0.5)};
    list.insert(list.end(), points.begin(), points.end());
    list.push_back(Point3(pn + g * 0.5));
    list.push_back(Point3(pn + g));
    return list;
}

} // namespace detail

FAM::FAM(bool inch) : m_scale(inch ? 0.03937007874015748 : 1.0) {}

FAM::~FAM()
{
    delete m_arch;
}

bool FAM::loadArch(int caseNumber, int archCode)
{
    // The pointer is cleared before the new arch is built, so that an exception there cannot leave
    // the destructor a dangling pointer.
    delete m_arch;
    m_arch = nullptr;
    m_arch = new Arch(archCode, 0);
    std::unique_ptr<ArchParametersDAO> parameters(ArchParametersDAOFactory::getDAO(""));
    if (!parameters)
        return false;
    const ArchParameters record = parameters->read(caseNumber, archCode, nullptr);
    if (record.getCaseToothId() < 0)
        return false;
    m_arch->setParameters(record);
    m_arch->update();
    std::unique_ptr<TransformerDAO> transformers(TransformerDAOFactory::getDAO(""));
    const Transformer stored = transformers ? transformers->read(caseNumber, archCode) : Transformer();
    m_caseTransform = XForm(stored);
    // False here means only that the stored transform equals a default one; the arch is already
    // loaded and updated.
    return !(stored == Transformer());
}

FeatureArch* FAM::buildArchFeature(bool firstOption, bool secondOption)
{
    m_archFeature = nullptr;
    if (!m_arch)
        return nullptr;
    Plane4 reference = m_referencePlane ? *m_referencePlane : Plane4(0, 0, 1, 0);
    // All four coefficients change sign, which keeps the plane and turns its normal: (0, 0, -1, 5)
    // becomes (0, 0, 1, -5).
    if (!firstOption && reference.c() < 0)
        reference = Plane4(-reference.a(), -reference.b(), -reference.c(), -reference.d());

    std::vector<Point3> points;
    Point3 firstCentral(0, 0, 0), secondCentral(0, 0, 0);
    for (LSMCrown* crown : m_arch->crowns)
    {
        m_arch->update();
        XForm t = crown->getXForm();
        if (!firstOption)
            t = m_caseTransform * t;
        const Point3 q = secondOption ? crown->getLandmark1() : crown->getLandmark3();
        Point3 p = t.transformPoint(q);
        // Scaling comes after the transform so that its translation is converted too.
        p = Point3(p.x * m_scale, p.y * m_scale, p.z * m_scale);
        if (!firstOption)
        {
            p = m_planeTransform.transformPoint(p);
            p.z = 0.0;
        }
        points.push_back(p);
        if (crown->toothNumber == 8)
            firstCentral = p;
        else if (crown->toothNumber == 9)
            secondCentral = p;
    }
    // The end extension needs two crowns; fewer give no feature.
    if (points.size() < 2)
        return nullptr;
    const std::vector<Point3> list = detail::extendedArchPoints(points);
    PointVector vector(static_cast<int>(list.size()), list.data());
    const ApproximatedCurve curve(3, 7, vector, nullptr, nullptr);
    const Vector3 normal = firstOption ? Plane4(vector).getNormal() : reference.getNormal();
    m_archFeature = new FeatureArch(curve, normal, 100);
    // The reference point lies a quarter of the way from tooth 8 to tooth 9: x values 4 and 8 give
    // 5. A point exactly at the origin counts as missing.
    if (!firstCentral.isZero() && !secondCentral.isZero())
        m_archFeature->referencePoint = Point3(firstCentral.x * 0.75 + secondCentral.x * 0.25,
                                               firstCentral.y * 0.75 + secondCentral.y * 0.25,
                                               firstCentral.z * 0.75 + secondCentral.z * 0.25);
    return m_archFeature;
}

} // namespace KTV
