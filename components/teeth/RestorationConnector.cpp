// The bridge connector of a restoration: an implicit solid of the crowns, the arch bar and the implant
// connectors, meshed on a grid from a seed.
#include "components/crowns/CementedCrownComp.h"
#include "components/fields/BooleanScalarField.h"
#include "components/fields/Bounds.h"
#include "components/fields/ExtractSeededSurface.h"
#include "components/fields/InterpolatingSpline.h"
#include "components/fields/LazyGridEvaluationsAndGradients.h"
#include "components/fields/MeshConversions.h"
#include "components/fields/NegationScalarField.h"
#include "components/fields/ParitySignedDistanceField.h"
#include "components/fields/RectDistanceField.h"
#include "components/fields/SelectionScalarField.h"
#include "components/fields/SliceScalarField.h"
#include "components/fields/SplineCoordinatesVectorField.h"
#include "components/fields/TransformedScalarField.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/bus/TypeIds.h"
#include "editor/tools/ImplantConnectorComponent.h"
#include "geometry/transforms/PointTransforms.h"
#include "geometry/vtk/VtkConversions.h"
#include "kvtfields/TransformEvaluationSpaceScalarField.h"
#include "kvtfields/TriangleMeshDistanceField.h"
#include "services/ConsoleLine.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace KTV
{

namespace
{

using Mesh = kvt::SimplexMesh<2, 3, float>;
using Field = kvt::IScalarField<3>;

// The component's output triangles in world coordinates; empty without an output.
std::shared_ptr<const Mesh> worldMesh(brandel::Component& component, vtkPolyData* surface)
{
    if (!surface || surface->GetNumberOfPoints() == 0)
        return std::make_shared<const Mesh>();
    vtkNew<vtkMatrix4x4> matrix;
    xformToVtkMatrix(component.getWorldTransform(), matrix);
    vtkNew<vtkTransform> transform;
    transform->SetMatrix(matrix);
    vtkNew<vtkTransformPolyDataFilter> filter;
    filter->SetInputData(surface);
    filter->SetTransform(transform);
    filter->Update();
    return std::make_shared<const Mesh>(kvt::PolyDataToSimplexMesh(filter->GetOutput()));
}

kvt::Rect<3, double> doubleBox(const kvt::Rect<3, float>& box)
{
    if (box.IsEmpty())
        return kvt::Rect<3, double>::CreateEmpty();
    return kvt::Rect<3, double>(box.GetOrigin().cast<double>(), box.GetSize().cast<double>());
}

// A mesh's distance field restricted to its box grown by margin, its box, and an empty box without
// triangles.
struct BoxedPart
{
    std::unique_ptr<Field> field;
    kvt::Rect<3, double> box = kvt::Rect<3, double>::CreateEmpty();
};

BoxedPart boxedDistance(const std::shared_ptr<const Mesh>& mesh, double margin, bool negated)
{
    BoxedPart part;
    part.box = doubleBox(kvt::MeshBounds(*mesh));
    const kvt::TriangleMeshDistanceField distance(mesh);
    const kvt::Rect<3, double> grown = kvt::GrowRect(part.box, margin);
    if (negated)
        part.field = kvt::SelectInsideRect(kvt::NegationScalarField<3>(distance), grown).Clone();
    else
        part.field = kvt::SelectInsideRect(distance, grown).Clone();
    return part;
}

// The statistical crown whose morph point 0 gives the crown's direction.
Crown* crownModel(CementedCrownComp& crown)
{
    if (CementedCrownSolid* solid = crown.getSolid(); solid && solid->crown)
        return solid->crown;
    return crown.getModel();
}

std::vector<const Field*> pointers(const std::vector<std::unique_ptr<Field>>& fields)
{
    std::vector<const Field*> result;
    for (const auto& field : fields)
        result.push_back(field.get());
    return result;
}

std::string number(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

void RestorationComp::buildConnector()
{
    vtkSmartPointer<vtkPolyData> output = vtkSmartPointer<vtkPolyData>::New();
    setOutput(output);

    std::vector<ToothUnitComp*> units;
    for (brandel::Component* child : getChildren())
        if (auto* unit = dynamic_cast<ToothUnitComp*>(child); unit && unit->isA(TypeIds::ToothUnitComp))
            units.push_back(unit);
    std::stable_sort(units.begin(), units.end(),
                     [](ToothUnitComp* a, ToothUnitComp* b)
                     { return a->getToothNumber() < b->getToothNumber(); });

    // 1. The crowns in world coordinates, their boxes, centres, directions and selected distances.
    std::vector<std::unique_ptr<Field>> crownDistances;
    std::vector<std::unique_ptr<Field>> crownSelections;
    std::vector<Eigen::Vector3d> centres;
    std::vector<Eigen::Vector3d> directions;
    std::vector<std::unique_ptr<Field>> connectors;
    std::vector<std::unique_ptr<Field>> clearances;
    kvt::Rect<3, double> box = kvt::Rect<3, double>::CreateEmpty();
    bool upper = false;
    for (ToothUnitComp* unit : units)
    {
        CementedCrownComp* crown = unit->getCementedCrown();
        if (!crown)
            continue;
        writeConsoleLine("Bridge tooth = " + std::to_string(unit->getToothNumber()));
        upper = unit->isUpper();

        Eigen::Vector3d direction = Eigen::Vector3d::Zero();
        if (Crown* model = crownModel(*crown))
        {
            Transformer world;
            xformToTransformer(crown->getWorldTransform(), world);
            const Vector3 rotated = transformVector(world, normalize(model->getFirstReferencePoint()));
            direction = Eigen::Vector3d(rotated.x, rotated.y, rotated.z);
        }
        directions.push_back(direction);

        const std::shared_ptr<const Mesh> mesh = worldMesh(*crown, crown->getOutput());
        const kvt::Rect<3, float> bounds = kvt::MeshBounds(*mesh);
        const kvt::Rect<3, double> crownBox = doubleBox(bounds);
        centres.push_back(crownBox.GetOrigin() + 0.5 * crownBox.GetSize());
        // A fold of the crown's surface turns the distance's sign wherever its pseudo-normal decides,
        // however far away: the sign is the crossings' parity, and no point beyond the crown's box is
        // inside it.
        const kvt::SelectionScalarField<3> distance = kvt::OutsideRectIsOutside(
            kvt::ParitySignedDistanceField(kvt::TriangleMeshDistanceField(mesh), mesh), crownBox);
        crownDistances.push_back(distance.Clone());
        crownSelections.push_back(kvt::SelectInsideRect(distance, kvt::GrowRect(crownBox, 0.5)).Clone());
        kvt::ExtendRect(box, crownBox);

        if (m_includeImplantConnectors)
            if (brandel::ImplantConnectorComponent* implant = getImplantConnector(unit))
            {
                BoxedPart connector = boxedDistance(worldMesh(*implant, implant->getOutput()), 0.5, true);
                kvt::ExtendRect(box, connector.box);
                connectors.push_back(std::move(connector.field));
                clearances.push_back(
                    boxedDistance(worldMesh(*implant, implant->getClearanceOutput()), 0.3, false).field);
            }
    }

    // 2. The meshing region.
    box = kvt::GrowRect(box, 5.0);
    kvt::Range<double> range = kvt::CreateEmptyRange();
    if (centres.empty())
    {
        writeConsoleLine(number(range.GetMin()) + " - " + number(range.GetMax() - range.GetMin()));
        return;
    }
    // The arch's extension points need a first and a last centre-to-centre step; one crown gives a
    // parameter range of length 0, whose bar grid has cells of size 0.
    if (centres.size() < 2)
        throw std::invalid_argument("Specified grid dimension results in zero-size cell.");

    // 3. The arch spline through the centres at their mean height, extended at both ends.
    double meanHeight = 0.0;
    for (const Eigen::Vector3d& centre : centres)
        meanHeight += centre.y() / static_cast<double>(centres.size());
    std::vector<Eigen::Vector3d> flat = centres;
    for (Eigen::Vector3d& centre : flat)
        centre.y() = meanHeight;
    std::vector<Eigen::Vector3d> arch;
    arch.push_back(flat.front() + 5.0 * (flat.front() - flat[1]));
    arch.insert(arch.end(), flat.begin(), flat.end());
    arch.push_back(flat.back() + 5.0 * (flat.back() - flat[flat.size() - 2]));
    const kvt::InterpolatingSpline spline(arch);
    const Eigen::Vector3d up(0.0, 1.0, 0.0);
    const kvt::SplineToCartesianCoordinatesVectorField<2> toWorld(spline, up);
    const kvt::CartesianToSplineCoordinatesVectorField<2> toSpline(spline, up, 30, 20);

    // 4. Each crown's cross-section, cut back, as a slice at its spline position.
    kvt::InterpolationScalarField<3> sections;
    for (std::size_t i = 0; i < centres.size(); ++i)
    {
        // The crown's own centre, not the flattened one.
        const double t = toSpline.Evaluate(centres[i]).z();
        kvt::ExtendRange(range, t);
        const kvt::TransformedScalarField<3> inSpline(*crownDistances[i], toWorld);
        const double s = (!upper && directions[i].y() >= 0.0) ? 1.0 : -1.0;
        const kvt::TransformEvaluationSpaceScalarField facial(
            inSpline, kvt::AffineTransform<double>::CreateTranslation(
                          Eigen::Vector3d(s * m_occlusalCutback, s * m_facialCutback, 0.0)));
        const kvt::TransformEvaluationSpaceScalarField apical(
            inSpline, kvt::AffineTransform<double>::CreateTranslation(
                          Eigen::Vector3d(s * m_occlusalCutback, -s * m_apicalCutback, 0.0)));
        const kvt::BooleanIntersectionScalarField<3> cut(
            inSpline, kvt::BooleanIntersectionScalarField<3>(facial, apical));
        sections.Add(kvt::SliceScalarField<2>(cut, t), t);
    }

    // 5. The bar: the blended sections resampled on a grid in spline coordinates, closed flat at both
    // ends, back in world coordinates.
    const kvt::Rect<3, double> barBox(Eigen::Vector3d(-100.0, -100.0, range.GetMin()),
                                      Eigen::Vector3d(200.0, 200.0, range.GetMax() - range.GetMin()));
    const kvt::Grid::RegularGrid<3, double> barGrid =
        kvt::MakeCheckedRegularGrid(barBox, kvt::Size<3, unsigned int>(100, 100, 15));
    const kvt::GridTricubicInterpolationScalarField resampled =
        kvt::MakeLazyTricubicInterpolation(sections, barGrid);
    const kvt::TransformedScalarField<3> bar(
        kvt::BooleanIntersectionScalarField<3>(kvt::RectDistanceField<3>(barBox), resampled), toSpline);

    // 6. Crowns and bar, rounded; the implant connectors added and their clearances cut away.
    const kvt::RoundedBooleanUnionScalarField<3> crowns(pointers(crownSelections), 0.5);
    const kvt::RoundedBooleanUnionScalarField<3> body(crowns, bar, 0.5);
    std::unique_ptr<Field> final = body.Clone();
    if (m_includeImplantConnectors)
    {
        const kvt::BooleanUnionScalarField<3> added(pointers(connectors));
        const kvt::BooleanUnionScalarField<3> cleared(pointers(clearances));
        final = kvt::RoundedBooleanSubtractionScalarField<3>(
                    kvt::RoundedBooleanUnionScalarField<3>(added, body, 0.5), cleared, 0.3)
                    .Clone();
    }

    // 7. Meshing.
    const auto start = std::chrono::steady_clock::now();
    const auto mesh = std::make_shared<const Mesh>(meshFieldInBox(box, *final, m_connectorCellSize));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    writeConsoleLine(
        "Mesh created in " +
        std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 1000000) +
        "ms.");
    kvt::SimplexMeshToPolyData(mesh, output);
}

} // namespace KTV
