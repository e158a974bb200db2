/*
 * Draws a cylinder turned according to the insertion direction of the restoration two levels up
 * the tree. dbselect takes the position from the stored transform and then calls refresh, which
 * works out a turn and puts it into the VTK transform. getOutput runs the pipeline, so a new turn
 * shows at the next request. Without visible the pipeline is never connected, but refresh still
 * tracks the direction.
 */
#include "components/outputs/PoiToolComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/DAOSysException.h"
#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/records/TransformParameters.h"
#include "editor/bus/TypeIds.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"

#include <vtkCylinderSource.h>
#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace KTV
{

// The arrow pipeline: cylinder, transform and transform filter.
struct PoiToolComp::Impl
{
    vtkSmartPointer<vtkTransformPolyDataFilter> filter = vtkSmartPointer<vtkTransformPolyDataFilter>::New();
    vtkSmartPointer<vtkTransform> transform = vtkSmartPointer<vtkTransform>::New();
    vtkSmartPointer<vtkCylinderSource> cylinder = vtkSmartPointer<vtkCylinderSource>::New();
};

namespace
{

// The rotation part of the record applied to v.
Vector3 rotationOf(const Transformer& t, const Vector3& v)
{
    // A direction has no position, so the translation column is left out.
    return Vector3(t.get(0, 0) * v.x + t.get(0, 1) * v.y + t.get(0, 2) * v.z,
                   t.get(1, 0) * v.x + t.get(1, 1) * v.y + t.get(1, 2) * v.z,
                   t.get(2, 0) * v.x + t.get(2, 1) * v.y + t.get(2, 2) * v.z);
}

Vector3 cross(const Vector3& a, const Vector3& b)
{
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

} // namespace

// The zero direction is a start value: the first refresh that meets a nonzero direction gets past
// its test for an unchanged one.
PoiToolComp::PoiToolComp(const std::string& name, const brandel::CaseId& caseId, int tooth, bool visible)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.poitoolcomp")), m_direction(0.0, 0.0, 0.0),
      m_number(tooth + 500), m_impl(std::make_unique<Impl>()), m_visible(visible)
{
    if (!m_visible)
        return;
    // VTK's cylinder lies along the y axis and is centred here on the origin, so a rotation turns
    // it about its middle.
    m_impl->cylinder->SetHeight(m_length);
    m_impl->cylinder->SetRadius(0.75);
    m_impl->cylinder->SetResolution(20);
    m_impl->cylinder->SetCenter(0.0, 0.0, 0.0);
    m_impl->cylinder->Update();
    m_impl->filter->SetTransform(m_impl->transform);
    m_impl->filter->SetInputConnection(m_impl->cylinder->GetOutputPort());
}

PoiToolComp::~PoiToolComp() = default;

int PoiToolComp::getTypeId() const
{
    return TypeIds::PoiToolComp;
}

bool PoiToolComp::isA(int typeId) const
{
    return typeId == TypeIds::PoiToolComp;
}

int PoiToolComp::getId() const
{
    return getToothNumber() + 500;
}

void PoiToolComp::handleEvent(Command&)
{
    updateGeometry();
}

vtkSmartPointer<vtkPolyData> PoiToolComp::getOutput()
{
    // The filter has no input in this case and must not be run; the caller gets an empty data set
    // instead of null.
    if (!m_visible)
        return vtkSmartPointer<vtkPolyData>::New();
    m_impl->filter->Update();
    return m_impl->filter->GetOutput();
}

void PoiToolComp::dbselect(Command&)
{
    // Errors end in this function: the throws below are logged by the catch, and the caller is not
    // told. A failure before setXForm leaves the old transform in place.
    try
    {
        std::unique_ptr<TransformerDAO> dao(TransformerDAOFactory::getDAO(""));
        if (!dao)
            throw TransformerDAOSysException("Can't access database.");
        const int tooth = m_number - 500;
        const Transformer stored = dao->read(getCaseItemId(), tooth);
        // A record equal to a default-built Transformer counts as not stored.
        if (stored == Transformer())
        {
            m_logger->error("No transformer info: " + std::to_string(getCaseItemId()) + " " +
                            std::to_string(tooth));
            throw std::runtime_error("PoiToolComp::dbselect, abutment transformer");
        }
        Transformer current;
        getXForm().toTransformer(current);
        // Only the translation is taken over, which is elements 3, 7 and 11 of the row-major
        // matrix; the component keeps its own rotation.
        for (int row = 0; row < 3; ++row)
            current.m[4 * row + 3] = stored.get(row, 3);
        setXForm(XForm(current));
        refresh();
    }
    catch (const std::exception& e)
    {
        m_logger->error(std::string("(PoiToolComp::dbselect) ") + e.what());
    }
}

void PoiToolComp::refresh()
{
    // The parent must be a tooth unit and its parent a restoration; anywhere else refresh does
    // nothing.
    auto* unit = dynamic_cast<ToothUnitComp*>(getParent());
    auto* restoration = unit ? dynamic_cast<RestorationComp*>(unit->getParent()) : nullptr;
    if (!restoration)
        return;
    const Vector3 p = restoration->getPoi();
    // The work is skipped when each component lies within 1e-6 of the direction used last.
    if (std::abs(p.x - m_direction.x) < 1e-6 && std::abs(p.y - m_direction.y) < 1e-6 &&
        std::abs(p.z - m_direction.z) < 1e-6)
        return;
    m_direction = p;

    AbutmentComp* abutment = unit->getAbutment();
    const TransformParameters* t = abutment ? abutment->getTransformParameters() : nullptr;
    const TransformParameters defaults;
    // Default parameters stand in when there is no abutment or it has none. They are a local of
    // this function, so t must not outlive it.
    if (!t)
        t = &defaults;
    Transformer unitTransform;
    unit->getXForm().toTransformer(unitTransform);
    Transformer s;
    makePoiTransformTimes(unitTransform, t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                          t->getHexRotation(), s);
    // The inverse takes the direction back through the transform built from the unit and the
    // abutment's parameters.
    s.invert();
    const Vector3 pl = rotationOf(s, p);
    Transformer a;
    makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                            t->getHexRotation(), a);
    a.invert();
    const Vector3 axis = rotationOf(a, Vector3(0.0, -1.0, 0.0));

    // atan2 of the cross product's length and the dot product gives an angle in 0..pi without
    // normalising the vectors, and stays accurate near 0 and pi, where acos does not.
    const double theta =
        std::abs(std::atan2(cross(axis, pl).length(), axis.x * pl.x + axis.y * pl.y + axis.z * pl.z));
    const Vector3 k = cross(axis, p);
    // Left unrotated when the direction is parallel to the axis: no turn is defined.
    auto rotation = vtkSmartPointer<vtkMatrix4x4>::New();
    if (k.length() > 1e-12)
    {
        const Vector3 u = k.getNormalized();
        const double c = std::cos(theta);
        const double sn = std::sin(theta);
        const double e = 1.0 - c;
        // Rodrigues' formula for a turn by theta about the unit vector u. With theta 90 degrees
        // and u = (0, 0, 1) the rows are (0, -1, 0), (1, 0, 0) and (0, 0, 1), which takes x to y.
        const double r[3][3] = {{c + e * u.x * u.x, e * u.x * u.y - sn * u.z, e * u.x * u.z + sn * u.y},
                                {e * u.y * u.x + sn * u.z, c + e * u.y * u.y, e * u.y * u.z - sn * u.x},
                                {e * u.z * u.x - sn * u.y, e * u.z * u.y + sn * u.x, c + e * u.z * u.z}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                rotation->SetElement(i, j, r[i][j]);
    }
    if (m_visible)
    {
        // Starting from the identity replaces the previous turn; without it each refresh would add
        // its turn to the ones before.
        m_impl->transform->Identity();
        m_impl->transform->Concatenate(rotation);
    }
}

} // namespace KTV
