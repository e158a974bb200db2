/*
 * Keeps a component's transform relative to its parent in a VTK matrix and derives from it world
 * transforms, moves, turns and a binary STL export. Reading goes through updateTransform first, so
 * a subclass can refresh the matrix; moves and turns all pass through applyTransform to
 * setTransform. Constructing a component also makes sure that commands are routed to handleEvent
 * or handleUndoEvent. Only that registration is guarded for threads, the matrix is not.
 */
#include "editor/model/Component.h"

#include "editor/bus/Command.h"
#include "geometry/mesh/StlFacet.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkCell.h>
#include <vtkCellArray.h>
#include <vtkMatrix4x4.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace brandel
{

namespace
{

void dispatchToComponent(Component& target, KTV::Command& command, bool undo)
{
    if (undo)
        target.handleUndoEvent(command);
    else
        target.handleEvent(command);
}

void registerDispatchOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { KTV::setCommandTargetDispatch(&dispatchToComponent); });
}

// Axis 0, 1 or 2 is x, y or z. The array is filled row by row, and i and j are the next two axes
// in cyclic order, which keeps the turn right-handed: for z, i is 0 and j is 1, so 90 degrees
// takes (1,0,0) to (0,1,0).
KTV::XForm rotation(int axis, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    m[4 * i + i] = c;
    m[4 * i + j] = -s;
    m[4 * j + i] = s;
    m[4 * j + j] = c;
    return KTV::XForm(m);
}

// Shifts put the low byte first whatever the host's byte order: 258 becomes 2, 1, 0, 0.
void writeUint32LE(std::ostream& out, std::uint32_t v)
{
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    out.write(reinterpret_cast<const char*>(b), 4);
}

} // namespace

Component::Component(Component* parent, const std::string& name, const CaseId& caseId, int toothNumber)
    : TreeNode<Component>(name), m_caseId(caseId), m_toothNumber(toothNumber)
{
    registerDispatchOnce();
    // The derived part does not exist yet, so addChild must not call getId or getOutput, which are
    // still pure here.
    if (parent)
        parent->addChild(this);
    m_matrix = vtkSmartPointer<vtkMatrix4x4>::New();
    // The cast turns a negative number into a huge one, so a single comparison rejects -1 as well
    // as 33.
    if (static_cast<unsigned>(toothNumber) > 32u)
        throw std::out_of_range("Component::Component " + name + "tooth number out of range " +
                                std::to_string(toothNumber) + "\n");
    m_matrix->Identity();
    m_matrix->Modified();
}

Component::~Component() = default;

vtkMatrix4x4* Component::getMatrix() const
{
    // The live matrix, not a copy, and without calling updateTransform.
    return m_matrix;
}

std::string Component::describe(const std::string& separator) const
{
    std::string text;
    // Climbs to the root and prepends each part: with "/" a Crown 8 under a Case 0 gives
    // "/Crown8", then "Case0/Crown8".
    for (const Component* node = this; node; node = node->getParent())
    {
        const std::string part = node->getName() + std::to_string(node->m_toothNumber);
        text = (node->getParent() ? separator + part : part) + text;
    }
    return text;
}

void Component::getTransformMatrix(vtkMatrix4x4* matrix)
{
    updateTransform();
    matrix->DeepCopy(m_matrix);
    matrix->Modified();
}

void Component::handleEvent(KTV::Command&) {}

void Component::handleUndoEvent(KTV::Command&) {}

KTV::XForm Component::getTransform()
{
    updateTransform();
    KTV::XForm xform;
    KTV::vtkMatrixToXForm(m_matrix, xform);
    return xform;
}

KTV::XForm Component::getWorldTransform()
{
    const KTV::XForm local = getTransform();
    // The parent stands on the left, so a point passes through the local transform first: offsets
    // of 10 in the parent and 2 here put the origin at 12.
    if (Component* parent = getParent())
        return parent->getWorldTransform() * local;
    return local;
}

void Component::setTransform(const KTV::XForm& transform)
{
    KTV::xformToVtkMatrix(transform, m_matrix);
}

void Component::applyTransform(const KTV::XForm& change)
{
    // Because the change is on the right, translateX(5) after rotateZ(90) moves the component
    // along its parent's y axis.
    setTransform(getTransform() * change);
}

void Component::translate(const KTV::Vector3& offset)
{
    KTV::XForm change;
    change(0, 3) = offset.x;
    change(1, 3) = offset.y;
    change(2, 3) = offset.z;
    applyTransform(change);
}

void Component::translateX(double distance)
{
    translate(KTV::Vector3(distance, 0.0, 0.0));
}
void Component::translateY(double distance)
{
    translate(KTV::Vector3(0.0, distance, 0.0));
}
void Component::translateZ(double distance)
{
    translate(KTV::Vector3(0.0, 0.0, distance));
}
void Component::rotateX(double degrees)
{
    applyTransform(rotation(0, degrees));
}
void Component::rotateY(double degrees)
{
    applyTransform(rotation(1, degrees));
}
void Component::rotateZ(double degrees)
{
    applyTransform(rotation(2, degrees));
}

// Without a surface it returns before the file is opened, so an existing file stays as it was. A
// surface without polygons still gives a valid file with zero facets.
bool Component::writeWorldStl(const std::string& path)
{
    vtkSmartPointer<vtkPolyData> surface = getOutput();
    if (!surface)
        return false;
    const KTV::XForm world = getWorldTransform();
    vtkPoints* points = surface->GetPoints();
    vtkCellArray* polys = surface->GetPolys();

    // Polygons as fans of triangles, corners in world coordinates.
    std::vector<KTV::StlFacet> facets;
    if (points && polys)
    {
        vtkIdType count = 0;
        const vtkIdType* ids = nullptr;
        polys->InitTraversal();
        while (polys->GetNextCell(count, ids))
        {
            auto corner = [&](vtkIdType id)
            {
                double p[3];
                points->GetPoint(id, p);
                const KTV::Point3 w = world.transformPoint(KTV::Point3(p[0], p[1], p[2]));
                return KTV::XYZ{w.x, w.y, w.z};
            };
            // A quad 0,1,2,3 becomes 0,1,2 and 0,2,3; cells with fewer than three corners add
            // nothing.
            for (vtkIdType k = 1; k + 1 < count; ++k)
            {
                KTV::StlFacet facet;
                facet.vertex1 = corner(ids[0]);
                facet.vertex2 = corner(ids[k]);
                facet.vertex3 = corner(ids[k + 1]);
                const KTV::Vector3 e1(facet.vertex2.x - facet.vertex1.x, facet.vertex2.y - facet.vertex1.y,
                                      facet.vertex2.z - facet.vertex1.z);
                const KTV::Vector3 e2(facet.vertex3.x - facet.vertex1.x, facet.vertex3.y - facet.vertex1.y,
                                      facet.vertex3.z - facet.vertex1.z);
                const double nx = e1.y * e2.z - e1.z * e2.y, ny = e1.z * e2.x - e1.x * e2.z,
                             nz = e1.x * e2.y - e1.y * e2.x;
                const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
                // A triangle without area keeps the facet's initial normal, which avoids a
                // division by zero.
                if (length > 0.0)
                    facet.normal = KTV::XYZ{nx / length, ny / length, nz / length};
                facets.push_back(facet);
            }
        }
    }

    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    char header[80] = {};
    std::memcpy(header, KTV::StlFacet::producerText,
                std::min(std::strlen(KTV::StlFacet::producerText), sizeof header));
    out.write(header, sizeof header);
    // The count precedes the records, which is why the facets were collected first. With 50 bytes
    // per facet, two facets make 80 + 4 + 100 = 184 bytes.
    writeUint32LE(out, static_cast<std::uint32_t>(facets.size()));
    const char attributes[2] = {0, 0};
    for (const KTV::StlFacet& facet : facets)
    {
        facet.write(out, 1);
        out.write(attributes, 2);
    }
    // Flushing first lets a late write error, such as a full disk, show in the result.
    return static_cast<bool>(out.flush());
}

} // namespace brandel
