/*
 * Checks the contact area patch, a small triangulated surface built from contact vertices and
 * expressed relative to the handle. The first tests call buildContactPatch directly with a
 * synthetic ring and look at its triangles, position, area and behaviour on empty input. The last
 * one goes through a widget on a real crown component and checks the fallback patch and the
 * rejected component type. The helpers reduce a mesh to forms that can be compared without regard
 * to cell order.
 */
#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/3DWidgets/ContactAreaWidget.h"
#include "geometry/vocabulary/Point3.h"
#include "tools/fixtures/LsmTemplates.h"

#include <vtkCellArray.h>
#include <vtkDelaunay2D.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <typeinfo>
#include <vector>

namespace
{

using KTV::Point3;

// The triangles as sorted point-id triples.
std::set<std::array<vtkIdType, 3>> patchTriangles(vtkPolyData* data)
{
    // Sorting the ids inside a triple and storing the triples in a set makes two meshes equal
    // whatever their cell order or winding.
    std::set<std::array<vtkIdType, 3>> out;
    vtkNew<vtkIdList> ids;
    for (vtkIdType c = 0; c < data->GetNumberOfCells(); ++c)
    {
        data->GetCellPoints(c, ids);
        if (ids->GetNumberOfIds() != 3)
            continue;
        std::array<vtkIdType, 3> t{ids->GetId(0), ids->GetId(1), ids->GetId(2)};
        std::sort(t.begin(), t.end());
        out.insert(t);
    }
    return out;
}

double patchArea(vtkPolyData* data)
{
    double area = 0.0;
    vtkNew<vtkIdList> ids;
    for (vtkIdType c = 0; c < data->GetNumberOfCells(); ++c)
    {
        data->GetCellPoints(c, ids);
        if (ids->GetNumberOfIds() != 3)
            continue;
        double a[3], b[3], p[3];
        data->GetPoint(ids->GetId(0), p);
        data->GetPoint(ids->GetId(1), a);
        data->GetPoint(ids->GetId(2), b);
        const double u[3] = {a[0] - p[0], a[1] - p[1], a[2] - p[2]};
        const double v[3] = {b[0] - p[0], b[1] - p[1], b[2] - p[2]};
        const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        // Half the length of the cross product of two edges is the triangle's area, in whatever
        // plane it lies.
        area += 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    }
    return area;
}

// An irregular ring of contact vertices around (cx, cy, cz) in the plane spanned by u and v.
std::vector<Point3> contactRing(const Point3& c, const std::array<double, 3>& u,
                                const std::array<double, 3>& v)
{
    std::vector<Point3> ring;
    // The unequal radii keep the ring points off a common circle, where a Delaunay triangulation
    // would not be unique and two correct results could differ.
    const double radii[] = {1.0, 0.8, 1.1, 0.7, 0.95, 0.85, 1.05, 0.75};
    for (int k = 0; k < 8; ++k)
    {
        const double a = k * M_PI / 4.0 + 0.1;
        const double r = radii[k];
        ring.emplace_back(c.x + r * (std::cos(a) * u[0] + std::sin(a) * v[0]),
                          c.y + r * (std::cos(a) * u[1] + std::sin(a) * v[1]),
                          c.z + r * (std::cos(a) * u[2] + std::sin(a) * v[2]));
    }
    // The centre goes in last, so a ring has nine points and index 0 is a rim point.
    ring.push_back(c);
    return ring;
}

TEST(ContactAreaPatch, FlatPatchTriangulatesAsInTheXYPlane)
{
    const std::vector<Point3> ring = contactRing(Point3(1.0, 2.0, 0.0), {1, 0, 0}, {0, 1, 0});
    vtkNew<vtkPolyData> patch;
    brandel::detail::buildContactPatch(ring, Point3(1.0, 2.0, 0.0), 0.0, patch);

    vtkNew<vtkPoints> points;
    // Inserted in ring order, so that point ids mean the same vertex in both meshes being
    // compared.
    for (const Point3& q : ring)
        points->InsertNextPoint(q.x - 1.0, q.y - 2.0, q.z);
    vtkNew<vtkPolyData> input;
    input->SetPoints(points);
    vtkNew<vtkDelaunay2D> plain;
    plain->SetInputData(input);
    plain->SetOffset(2.0);
    plain->Update();
    // Without this, two empty triangle sets would compare as equal.
    ASSERT_GT(plain->GetOutput()->GetNumberOfPolys(), 0);
    EXPECT_EQ(patchTriangles(patch), patchTriangles(plain->GetOutput()));
}

TEST(ContactAreaPatch, SidePatchIsShiftedAndNotDegenerate)
{
    // A left contact area: vertices in the plane x = -4 around the contact vertex.
    const Point3 centre(-4.0, -3.0, 0.5);
    const std::vector<Point3> ring = contactRing(centre, {0, 1, 0}, {0, 0, 1});
    vtkNew<vtkPolyData> patch;
    brandel::detail::buildContactPatch(ring, centre, -0.01, patch);
    ASSERT_EQ(patch->GetNumberOfPoints(), static_cast<vtkIdType>(ring.size()));
    for (vtkIdType i = 0; i < patch->GetNumberOfPoints(); ++i)
    {
        double p[3];
        patch->GetPoint(i, p);
        const Point3& q = ring[static_cast<std::size_t>(i)];
        // The ring lies in the plane of the centre, so every x comes out as just the shift of
        // -0.01. The 1e-6 tolerance leaves room for single-precision point storage.
        EXPECT_NEAR(p[0], q.x - centre.x - 0.01, 1e-6);
        EXPECT_NEAR(p[1], q.y - centre.y, 1e-6);
        EXPECT_NEAR(p[2], q.z - centre.z, 1e-6);
    }
    EXPECT_GE(patch->GetNumberOfPolys(), 6);
    // The ring itself encloses about 2.25. A patch flattened along x onto the xy plane would
    // collapse to a line with almost no area, so 1.0 separates the two cases clearly.
    EXPECT_GT(patchArea(patch), 1.0);

    // The right patch lies 0.01 towards +x.
    brandel::detail::buildContactPatch(ring, centre, 0.01, patch);
    double first[3];
    patch->GetPoint(0, first);
    EXPECT_NEAR(first[0], ring[0].x - centre.x + 0.01, 1e-6);
}

TEST(ContactAreaPatch, EmptyAreaGivesTheOnePointPatch)
{
    vtkNew<vtkPolyData> patch;
    // A patch left from an earlier area is replaced.
    const Point3 centre(-4.0, -3.0, 0.5);
    brandel::detail::buildContactPatch(contactRing(centre, {0, 1, 0}, {0, 0, 1}), centre, -0.01, patch);
    ASSERT_GT(patch->GetNumberOfPolys(), 0);
    // The triangulation gets the one point at the handle and draws nothing from it.
    brandel::detail::buildContactPatch({}, Point3(3.0, 3.0, 3.0), 0.01, patch);
    // The handle sits at (3, 3, 3), yet a remaining point must be at zero, because patch
    // coordinates are relative to the handle.
    EXPECT_EQ(patch->GetNumberOfPolys(), 0);
    EXPECT_LE(patch->GetNumberOfPoints(), 1);
    for (vtkIdType i = 0; i < patch->GetNumberOfPoints(); ++i)
    {
        double p[3];
        patch->GetPoint(i, p);
        EXPECT_EQ(p[0], 0.0);
        EXPECT_EQ(p[1], 0.0);
        EXPECT_EQ(p[2], 0.0);
    }
}

class ContactAreaWidgetTest : public ::testing::Test
{
protected:
    ContactAreaWidgetTest()
    {
        // The template files are written before the crown model is created at the end of this
        // constructor.
        KTV::fixtures::writeArchTemplates(m_data.acm());
        m_unit = new KTV::ToothUnitComp("ToothUnit", brandel::CaseId(7), 14);
        m_root.addChild(m_unit);
        m_crown = new KTV::CrownComp("Crown", brandel::CaseId(7), 14);
        m_unit->addChild(m_crown);
        m_crown->setModel(new KTV::LSMCrown(14, 2, 0, false));
    }
    // Declared before m_root so that it is destroyed after the component tree.
    KTV::fixtures::DataRoot m_data{"contact-area"};
    KTV::QuorvaneCaseComp m_root{brandel::CaseId(7), 0};
    KTV::ToothUnitComp* m_unit = nullptr;
    KTV::CrownComp* m_crown = nullptr;
};

class PatchProbe : public brandel::ContactAreaWidget
{
public:
    using ContactAreaWidget::ContactAreaWidget;
    void select(int id) { m_currentHandleId = id; }
};

TEST_F(ContactAreaWidgetTest, OtherIdsShowTheOnePointPatchAndNonCrownsThrow)
{
    PatchProbe widget(m_crown, "Crown.ContactLeftFlatPos");
    // Id 80 stands for an id without a contact area; it still yields a valid but empty surface
    // instead of null.
    widget.select(80);
    vtkPolyData* data = widget.getCustomHandleData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetNumberOfPolys(), 0);
    EXPECT_LE(data->GetNumberOfPoints(), 1);
    // Refilled in place.
    EXPECT_EQ(widget.getCustomHandleData(), data);
    // The constructor itself has to refuse a component that is not a crown, so no widget exists
    // afterwards.
    EXPECT_THROW(PatchProbe(m_unit, "Crown.ContactLeftFlatPos"), std::bad_cast);
}

} // namespace
