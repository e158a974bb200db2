/*
 * Shows a tooth's implant, either from an STL file in the templates folder or as a mesh generated
 * from the interface parameters. dbselect and setUseImportedModel first choose a file with
 * importImplantModel, then read it with showImportedModel, and fall back to generateViewData when
 * either step fails. The generated mesh is lofted through rings along the implant, with extra
 * transition rings for a curved interface. The import objects and the ring list are working state,
 * emptied after use.
 */
#include "editor/tools/ImplantToolComponent.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/LeadIn.h"
#include "geometry/curves/CircularArc.h"
#include "geometry/curves/Polygon.h"
#include "geometry/mesh/LoftedMeshes.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/nurbs/RuledSurface.h"
#include "geometry/vocabulary/CoordinateFrame.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/LineSegment.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Triangle.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"

#include <vtkPolyData.h>
#include <vtkSTLReader.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <algorithm>
#include <cmath>

namespace brandel
{

namespace
{

// The last point repeats the first, which leaves 79 distinct ones. cutRing uses the same count, so
// its points match the plain rings one to one.
constexpr int kRingPoints = 80;
constexpr int kImplant76 = 76;

// Gives null when the parent is not a tooth unit, so callers have a single check to make.
KTV::AbutmentComp* abutmentOf(Component* parent)
{
    auto* unit = dynamic_cast<KTV::ToothUnitComp*>(parent);
    return unit ? unit->getAbutment() : nullptr;
}

// The implant frame: its axis (local -z) is the component's +y.
KTV::CoordinateFrame implantFrame()
{
    return KTV::CoordinateFrame(KTV::Vector3(0, 0, -1), KTV::Vector3(1, 0, 0), KTV::Vector3(0, -1, 0),
                                KTV::Point3(0, 0, 0));
}

// A full circle of kRingPoints points (the last repeats the first) about the local z axis at height
// z, mapped through the frame.
KTV::Polyline ring(const KTV::CoordinateFrame& frame, double radius, double z)
{
    KTV::CircularArc circle(KTV::Point3(0, 0, z), radius, 0.0, 2.0 * M_PI, nullptr);
    KTV::PointVector samples;
    circle.samplePoints(kRingPoints, samples, nullptr);
    std::vector<KTV::Point3> points;
    for (const KTV::Point3& p : samples.getPoints())
        points.push_back(frame.toWorldPoint(p));
    return KTV::Polyline(points, false);
}

bool modelSetting(const std::string& name)
{
    return KTV::Config::getBool("Model", name);
}

} // namespace

// Each station pairs a height with a diameter. These values serve until generateViewData replaces
// them.
ImplantToolComponent::ImplantToolComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                                           KTV::ToothUnitComp* parent)
    : ToolComponent(name, caseId, toothNumber, parent, nullptr),
      m_implantProfile{{{0.0, 4.0}, {4.0, 3.8}, {4.1, 3.6}, {7.0, 3.6}, {7.1, 3.8}, {10.0, 3.5}}}
{
}

ImplantToolComponent::~ImplantToolComponent()
{
    releaseImportObjects();
}

int ImplantToolComponent::getId() const
{
    return -1;
}

void ImplantToolComponent::dbselect(KTV::Command&)
{
    KTV::AbutmentComp* abutment = abutmentOf(getParent());
    if (!abutment)
        return;
    const KTV::InterfaceParameters interface = abutment->getInterfaceParameters();
    m_labelText = "(" + std::to_string(getToothNumber()) + ")  " + interface.implantDescription;
    // Station 5 is the far end of the implant; the constructor's profile gives 10.0 - 2.0 = 8.0.
    m_labelPosition = KTV::Point3(0.0, m_implantProfile[5].first - 2.0, 0.0);
    // The import flag records only that a file was found; the next line decides whether it could
    // also be read and shown.
    m_importSucceeded = modelSetting("UseImportImplantModel") && importImplantModel(true);
    m_importedModelShown = m_importSucceeded && showImportedModel();
    if (!m_importedModelShown)
        generateViewData();
}

void ImplantToolComponent::setUseImportedModel(bool useImported)
{
    // Asking for the model already shown costs no rebuild.
    if (useImported == m_importedModelShown)
        return;
    if (useImported)
    {
        // Here the caller's choice decides; the UseImportImplantModel setting is not consulted.
        m_importedModelShown = importImplantModel(true) && showImportedModel();
        if (!m_importedModelShown)
            generateViewData();
    }
    else
    {
        generateViewData();
        m_importedModelShown = false;
    }
}

std::string ImplantToolComponent::getLabelText() const
{
    return m_labelText;
}

KTV::Point3 ImplantToolComponent::getLabelPosition() const
{
    return m_labelPosition;
}

// Clearing the pointers makes repeated calls harmless, which matters because the destructor,
// createImportObjects and showImportedModel all come through here.
void ImplantToolComponent::releaseImportObjects()
{
    if (m_stlReader)
        m_stlReader->Delete();
    if (m_transformFilter)
        m_transformFilter->Delete();
    if (m_transform)
        m_transform->Delete();
    m_stlReader = nullptr;
    m_transformFilter = nullptr;
    m_transform = nullptr;
}

void ImplantToolComponent::createImportObjects()
{
    // Frees any earlier set before its pointers are overwritten. The new transform starts as the
    // identity, which showImportedModel needs because it only adds steps to it.
    releaseImportObjects();
    m_stlReader = vtkSTLReader::New();
    m_transformFilter = vtkTransformPolyDataFilter::New();
    m_transform = vtkTransform::New();
}

// Chooses the file without reading it. Implant 12 looks for implant_12.stl, then for the general
// implant.stl if the test model setting is on; implant 76 does not use the general file.
// m_modelFile changes only on success.
bool ImplantToolComponent::importImplantModel(bool flag)
{
    KTV::AbutmentComp* abutment = abutmentOf(getParent());
    if (!abutment || !flag)
        return false;
    const int implantId = abutment->getInterfaceParameters().implantId;
    const std::string templates = KTV::DataPaths::templates();
    std::string candidate = templates + "/implant_" + std::to_string(implantId) + ".stl";
    if (KTV::DataPath::ensureDirectory(candidate, false) != 0)
    {
        if (!modelSetting("ImportImplantTestModel") || implantId == kImplant76)
            return false;
        candidate = templates + "/implant.stl";
        if (KTV::DataPath::ensureDirectory(candidate, false) != 0)
            return false;
    }
    m_modelFile = candidate;
    createImportObjects();
    return true;
}

bool ImplantToolComponent::showImportedModel()
{
    // An earlier call releases these objects at its end, so they may have to be made again.
    if (!m_stlReader || !m_transformFilter || !m_transform)
        createImportObjects();
    double diameter = 3.5;
    double length = 10.0;
    int implantId = -1;
    if (KTV::AbutmentComp* abutment = abutmentOf(getParent()))
    {
        const KTV::InterfaceParameters interface = abutment->getInterfaceParameters();
        diameter = interface.interfaceDia;
        length = interface.implantLength;
        implantId = interface.implantId;
    }
    m_stlReader->SetFileName(m_modelFile.c_str());
    double ty = 0.0;
    double sx = 1.0;
    double sy = 1.0;
    if (implantId == kImplant76)
    {
        // VTK's default order applies the step added last to the points first: the shift, then the
        // scale, then these rotations. A file point at y 9.25 therefore ends at 0, and one at y 0
        // ends at 9.25.
        m_transform->RotateWXYZ(270.0, 0.0, 1.0, 0.0);
        m_transform->RotateWXYZ(180.0, 1.0, 0.0, 0.0);
        ty = -9.25;
    }
    else if (modelSetting("ImportImplantTestModel"))
    {
        // A diameter of 3.434 and a length of 8 leave the model at its own size; a length of 10
        // stretches y by 1.25.
        sx = diameter / 3.434;
        sy = length * 0.125;
    }
    // x and z share one factor, so round sections stay round.
    m_transform->Scale(sx, sy, sx);
    m_transform->Translate(0.0, ty, 0.0);
    m_transformFilter->SetTransform(m_transform);
    m_transformFilter->SetInputConnection(m_stlReader->GetOutputPort());
    m_transformFilter->Update();
    vtkPolyData* model = m_transformFilter->GetOutput();
    // The reader's error code is not enough on its own: a file that yields no polygons also counts
    // as unread.
    const bool read = m_stlReader->GetErrorCode() == 0 && model && model->GetNumberOfPolys() > 0;
    if (read)
    {
        auto output = vtkSmartPointer<vtkPolyData>::New();
        // The copy separates the shown mesh from the filter, which is released below.
        output->DeepCopy(model);
        setOutput(output);
    }
    else
    {
        // A chosen file that is not a readable STL: the generated model is shown instead.
        KTV::Logger("morvane.zpr.components.implanttoolcomponent")
            .error("Implant model " + m_modelFile + " could not be read as STL");
    }
    releaseImportObjects();
    return read;
}

// Builds the mesh from the current interface parameters: six profile rings from the far end to the
// connection, then the transition rings, lofted in that order and closed with a cap at the far
// end. Without an abutment, or when the loft fails, the previous output remains.
void ImplantToolComponent::generateViewData()
{
    KTV::AbutmentComp* abutment = abutmentOf(getParent());
    if (!abutment)
        return;
    const KTV::InterfaceParameters interface = abutment->getInterfaceParameters();
    const KTV::CoordinateFrame frame = implantFrame();
    const double d = interface.interfaceDia;
    const double l = interface.implantLength;
    // Heights and diameters of the six stations. Length 9 and diameter 4 give (0, 4), (3, 3.98),
    // (3.05, 3.96), (6, 3.96), (6.05, 3.98) and (9, 3.08).
    m_implantProfile = {{{0.0, d},
                         {l / 3.0, d - 0.02},
                         {l / 3.0 + 0.05, d - 0.04},
                         {2.0 * l / 3.0, d - 0.04},
                         {2.0 * l / 3.0 + 0.05, d - 0.02},
                         {l, d - 0.92}}};

    std::vector<KTV::Polyline> extraRings;
    if (abutment->curvedInterface())
    {
        const KTV::AbutmentParameters& parameters = abutment->getParams();
        const KTV::LeadIn leadIn(d / 2.0, interface.leadinDia / 2.0, interface.leadinHeight,
                                 interface.leadinDia2nd / 2.0, interface.leadinHeight2nd);
        const double h0 = leadIn.getTotalHeight();
        const double t1 = interface.transDia1st;
        const double t2 = interface.transDia;
        const double th = interface.transHeight;
        // Extends the transition's straight side down to height 0: diameters 4 and 6, th 2 and h0
        // 1 give 6 - 2 * 3 / 2 = 3. The other form avoids dividing by a height near zero.
        const double dc = std::abs(th) > 1e-6 ? t2 - ((t2 - t1) * (th + h0) / th) : t2 - (th + h0);
        const double tmax = std::max(t1, t2);
        if (tmax + t1 < 1e-6)
        {
            // No transition: a plain solid of the connection diameter.
            KTV::TriangleMesh solid;
            const KTV::CoordinateFrame solidFrame(KTV::Vector3(1, 0, 0), KTV::Vector3(0, 0, 1),
                                                  KTV::Vector3(0, -1, 0), KTV::Point3(0, 0, 0));
            KTV::makeCylinderStackMesh(solid, solidFrame, dc, -10.0, dc, 0.0, dc, 0.0, true, true,
                                       kRingPoints);
            auto output = vtkSmartPointer<vtkPolyData>::New();
            KTV::triangleMeshToPolyDataFloat(solid, output);
            setOutput(output);
            return;
        }
        const double rc = parameters.getEmergTransCurveRadius();
        const double alpha = parameters.getEmergAxialAngle() * M_PI / 180.0;
        extraRings.push_back(ring(frame, t1 / 2.0 + 0.001, h0));
        extraRings.push_back(cutRing(frame, h0, t1, tmax, th, rc, alpha));
    }

    std::pair<double, double> previous{0.0, 0.0};
    // Runs from the far end towards the connection, so the transition rings can follow at the end
    // of the list without the loft doubling back.
    for (int station = 5; station >= 0; --station)
    {
        const auto& [height, diameter] = m_implantProfile[std::size_t(station)];
        // A station equal to the one before would add a band of no height to the loft.
        if (std::abs(height - previous.first) < 1e-6 && std::abs(diameter - previous.second) < 1e-6)
            continue;
        previous = {height, diameter};
        // Heights are negated because the frame maps local -z to +y: a station at height 10 lands
        // at y 10.
        m_profileRings.push_back(ring(frame, diameter / 2.0 + 0.001, -height));
    }
    m_profileRings.insert(m_profileRings.end(), extraRings.begin(), extraRings.end());

    if (m_profileRings.size() >= 2)
    {
        KTV::TriangleMesh mesh;
        if (KTV::loftPolylines(m_profileRings, mesh, false) == 0)
        {
            const KTV::Polyline capRing =
                ring(frame, m_implantProfile[5].second / 2.0, -m_implantProfile[5].first);
            std::vector<KTV::Point3> capPoints = capRing.getPoints();
            // The ring's last point repeats its first; the closed polygon needs each corner once.
            capPoints.pop_back();
            const KTV::Vector3 normal = frame.toWorldVector(KTV::Vector3(0, 0, 1));
            KTV::TriangleMesh cap;
            KTV::Polygon(capPoints, true).tesselate(cap, &normal, 1);
            mesh.merge(cap);
            auto output = vtkSmartPointer<vtkPolyData>::New();
            KTV::triangleMeshToPolyDataFloat(mesh, output);
            setOutput(output);
        }
    }
    // Rings are only ever appended above, so leftovers would be lofted into the next build.
    m_profileRings.clear();
}

// Returns the upper edge of the transition, cut by a curved sheet of radius rc tilted by alpha. It
// lays one line per ring point along the cone, finds where the tilted plane meets the cone's two
// sides at y 0, bends an arc through those two points, widens it along y into a sheet and
// intersects each line with it. The work is done in local coordinates, and only the returned ring
// is mapped through the frame.
KTV::Polyline ImplantToolComponent::cutRing(const KTV::CoordinateFrame& frame, double h0, double t1,
                                            double tmax, double th, double rc, double alpha) const
{
    const double r1 = t1 / 2.0 + 0.001;
    // Needs tmax + t1 above zero, which the caller has checked. With t1 4, tmax 6 and th 2, radius
    // and height are 2.6 and h0 + 0.8 before the added 0.001.
    const double r2 = (tmax * tmax + t1 * t1) / (tmax + t1) / 2.0 + 0.001;
    const double z1 = h0 + 0.001;
    const double z2 = h0 + t1 * th / (tmax + t1) + 0.001;

    std::vector<KTV::Line> cutLines;
    std::vector<KTV::Point3> fallback;
    for (int j = 0; j < kRingPoints; ++j)
    {
        const double angle = j * 2.0 * M_PI / (kRingPoints - 1);
        const KTV::Point3 a(r1 * std::cos(angle), r1 * std::sin(angle), z1);
        const KTV::Point3 b(r2 * std::cos(angle), r2 * std::sin(angle), z2);
        const KTV::Vector3 dir = KTV::Vector3(b - a).getNormalized();
        // Each line starts one unit before the base point and ends 20 beyond it, 21 units in all.
        cutLines.emplace_back(KTV::Point3(a - dir), KTV::Point3(a + dir * 20.0));
        // The uncut base points stand in, singly or as a whole ring, wherever the cut cannot be
        // computed.
        fallback.push_back(a);
    }
    auto mapped = [&frame](const std::vector<KTV::Point3>& points)
    {
        std::vector<KTV::Point3> out;
        for (const KTV::Point3& p : points)
            out.push_back(frame.toWorldPoint(p));
        return KTV::Polyline(out, false);
    };

    // Where the tilted cutting plane meets the two generators of the transition cone.
    const KTV::Plane4 plane(KTV::Vector3(std::sin(alpha), 0.0, std::cos(alpha)), KTV::Point3(0.0, 0.0, z2));
    // Radius of the cone carried on to z 20. With r1 2, r2 2.6, z1 1 and z2 1.8 it is 2 + 0.6 * 19
    // / 0.8 = 16.25.
    const double r1Far = std::abs(z2 - z1) > 1e-6 ? r1 + (r2 - r1) * (20.0 - z1) / (z2 - z1) : r1;
    const KTV::LineSegment segmentA(KTV::Point3(r1, 0.0, z1), KTV::Point3(r1Far, 0.0, 20.0));
    const KTV::LineSegment segmentB(KTV::Point3(-r1, 0.0, z1), KTV::Point3(-r1Far, 0.0, 20.0));
    KTV::Point3 pa;
    KTV::Point3 pb;
    // Holds references, so the loop below writes straight into pa and pb.
    const struct
    {
        const KTV::LineSegment& segment;
        KTV::Point3& point;
        const char* problem;
    } ends[] = {{segmentA, pa, "ImplantToolComponent::generateViewData: problem case - on Pa!"},
                {segmentB, pb, "ImplantToolComponent::generateViewData: problem case - on Pb!"}};
    for (const auto& end : ends)
    {
        if (plane.intersect(end.segment, end.point) == 0)
            continue;
        // A plane that passes within 1e-4 of the side's lower end counts as meeting it there;
        // anything further off abandons the cut.
        if (std::abs(plane.distance(end.segment.getStartPoint())) <= 1e-4)
        {
            end.point = end.segment.getStartPoint();
            continue;
        }
        KTV::writeConsoleLine(end.problem);
        return mapped(fallback);
    }

    const KTV::Point3 middle((pa + pb) * 0.5);
    // The centre lies below the cutting plane, so that the arc about it runs through Pa and Pb (turning
    // the chord the other way would put the arc on the far side of its circle, clear of the cone).
    const KTV::Vector3 u = KTV::Vector3(pb - pa).getNormalized().rotate(KTV::Vector3(0, 1, 0), -M_PI / 2.0);
    const double halfChord = pa.distance(pb) / 2.0;
    // Half the angle the chord spans at the centre. A half chord of 3 with rc 5 gives about 36.87
    // degrees and puts the centre 4 from the chord's middle.
    const double beta = std::abs(std::asin(halfChord / rc));
    // asin yields NaN when the half chord is longer than rc, since no circle of that radius
    // reaches both points.
    if (!std::isfinite(beta))
    {
        KTV::writeConsoleLine("ImplantToolComponent::generateViewData: problem case of ruled cutting!");
        return mapped(fallback);
    }
    const KTV::Point3 centre(middle + u * (rc * std::cos(beta)));
    // The arc is centred on the plane's normal and runs 15 degrees past Pa and Pb on each side, so
    // lines near the rim still meet the sheet. With alpha 0 and beta 36.87 it covers 38.13 to
    // 141.87 degrees.
    const double first = (M_PI / 2.0 - alpha) - (beta + M_PI / 12.0);
    const double last = (M_PI / 2.0 - alpha) + (beta + M_PI / 12.0);
    std::vector<KTV::Point3> upper;
    std::vector<KTV::Point3> lower;
    for (int i = 0; i < 60; ++i)
    {
        const double t = first + (last - first) * i / 59.0;
        const KTV::Point3 p(centre + KTV::Vector3(rc * std::cos(t), 0.0, rc * std::sin(t)));
        // Reaching 2 * r2 to either side makes the sheet wider than the cone's radius r2 at height
        // z2.
        upper.push_back(KTV::Point3(p + KTV::Vector3(0.0, 2.0 * r2, 0.0)));
        lower.push_back(KTV::Point3(p - KTV::Vector3(0.0, 2.0 * r2, 0.0)));
    }
    const KTV::RuledSurface surface(KTV::PointVector(upper), KTV::PointVector(lower), 2, nullptr, false,
                                    false);
    std::vector<KTV::Triangle> strip;
    std::vector<KTV::Triangle> parameterStrip;
    surface.sampleAlongDirection(20, strip, parameterStrip);

    std::vector<KTV::Point3> kept;
    for (std::size_t j = 0; j < cutLines.size(); ++j)
    {
        const KTV::Line& line = cutLines[j];
        KTV::Point3 hit;
        double t = 0.0;
        // A miss affects only this point, which drops to the base ring; the others keep their cut.
        if (!KTV::hitTriangles(strip, line, hit, t))
        {
            KTV::writeConsoleLine("ImplantToolComponent::generateViewData: problem case of ruled cutting!");
            kept.push_back(fallback[j]);
        }
        else if (t > 1.000001)
        {
            const KTV::Point3 end = line.getPointAt(1.0);
            const double length = line.getDirection().length();
            // A hit past the line's end is replaced by a point partway along it: length 21, z2 2
            // and an end z of 14 give 3 units from the origin.
            kept.push_back(
                KTV::Point3(line.getOrigin() + line.getDirection().getNormalized() * (length * z2 / end.z)));
        }
        else if (t < -1e-6)
        {
            kept.push_back(fallback[j]);
        }
        else
        {
            kept.push_back(hit);
        }
    }
    // Every branch above adds one point, so the ring keeps its 80 points in angular order for the
    // loft.
    return mapped(kept);
}

} // namespace brandel
