/*
 * Draws one stretch of an arch curve as a coloured tube and turns a drag of it into a change of
 * the arch model. getCustomHandleData fits a curve through the crowns, finds the parameters where
 * neighbouring crowns meet, and samples between two of them for a tooth segment or around one for
 * a gap marker. applyValue takes the displacement from the representation, not from its argument,
 * and either refits the shape coefficients or adjusts one gap. The sign of m_gapIndex, set in the
 * constructor, picks the behaviour in both methods.
 */
#include "editor/3DWidgets/ArchCurveWidget.h"

#include "design/arch/Arch.h"
#include "design/arch/ToothCorners.h"
#include "design/lsmcrown/LSMCrown.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/scene/case/CombinedArchComponentView.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "geometry/nurbs/ApproximatedCurve.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vocabulary/Vector3.h"

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkTubeFilter.h>
#include <vtkUnsignedCharArray.h>

#include <array>
#include <vector>

namespace brandel
{

namespace
{

CombinedArchComponent* combinedOf(ArchComponent* arch)
{
    return arch ? dynamic_cast<CombinedArchComponent*>(arch->getParent()) : nullptr;
}

bool isUpper(ArchComponent* arch)
{
    return arch && arch->getArchModel() && arch->getArchModel()->archId == 107;
}

KTV::XForm archTransform(ArchComponent* arch)
{
    CombinedArchComponent* combined = combinedOf(arch);
    if (!combined)
        return KTV::XForm();
    return isUpper(arch) ? combined->getUpperArchTransform() : combined->getLowerArchTransform();
}

// A control point of the crown, shifted in the crown frame and placed by arch and crown.
KTV::Point3 placedPoint(const KTV::XForm& arch, KTV::LSMCrown& crown, int index, const KTV::Vector3& shift)
{
    KTV::Point3 p;
    crown.getControlPointPosition(p, index, true);
    // The shift is added before the transforms, so it runs along the crown's own axes however the
    // crown is tilted.
    const KTV::Point3 shifted(p.x + shift.x, p.y + shift.y, p.z + shift.z);
    return (arch * crown.getXForm()).transformPoint(shifted);
}

} // namespace

ArchCurveWidget::ArchCurveWidget(ArchComponent* arch, const std::string& viewName, int toothNumber, int type)
    : HandleWidget(arch, viewName), m_tube(vtkTubeFilter::New()), m_arch(arch), m_toothNumber(toothNumber)
{
    // Gap indices count from the first tooth of the arch, 2 above and 18 below: upper tooth 5
    // gives 3, lower tooth 32 gives 14.
    if (type == 1)
        m_gapIndex = toothNumber - (isUpper(arch) ? 2 : 18);
    // placedPoint already applies the arch and crown transforms, so a component transform on top
    // would move the tube twice.
    m_applyComponentTransform = 0;
}

ArchCurveWidget::~ArchCurveWidget()
{
    if (m_tube)
        m_tube->Delete();
    m_tube = nullptr;
}

void ArchCurveWidget::update()
{
    if (isVisible())
    {
        if (m_arch->getArchModel()->isMissingBicuspid(m_toothNumber))
            setVisible(false);
        updateHandle();
    }
    updateInput();
    updateTransform();
}

bool ArchCurveWidget::isVisible()
{
    auto* view = dynamic_cast<CombinedArchComponentView*>(getParent());
    if (!view || !m_arch || !m_arch->getArchModel())
        return false;
    const bool upper = isUpper(m_arch);
    const double opacity = upper ? view->getUpperOpacity() : view->getLowerOpacity();
    const auto& flags = view->getDisplayFlags();
    return opacity >= 0.05 && flags[11] && flags[upper ? 0 : 1];
}

void ArchCurveWidget::updateInput()
{
    if (m_representation)
        m_representation->GetProperty()->SetOpacity(isVisible() ? 0.5 : 0.0);
}

void ArchCurveWidget::movePoints(KTV::Point3 points[4], const KTV::Triplet& displacement)
{
    for (int i = 0; i < 4; ++i)
        points[i] += displacement;
}

void ArchCurveWidget::applyValue(double)
{
    CombinedArchComponent* combined = combinedOf(m_arch);
    KTV::Arch* model = m_arch ? m_arch->getArchModel() : nullptr;
    if (!combined || !model || !m_representation)
        return;
    // The handle's own position is the origin, so the representation's world position serves as
    // the displacement of the drag.
    const double* moved = m_representation->GetWorldPosition();
    const KTV::Vector3 d0(moved[0], moved[1], moved[2]);
    const KTV::XForm arch = archTransform(m_arch);
    if (m_gapIndex < 0)
    {
        // Only the rotation of the inverse applies, because d0 is a displacement and the arch's
        // translation must not enter it.
        const KTV::Vector3 d = KTV::XForm(!arch).rotate(d0);
        std::array<KTV::Point3, 4> points = model->getToothPoints(m_toothNumber);
        movePoints(points.data(), d);
        std::vector<KTV::Point3> shape = model->getShape();
        // The moved corners go into a local copy of the shape, and the arches receive only the
        // coefficients projected from it. The tooth may therefore settle somewhere other than the
        // dragged spot.
        model->putToothCorners(shape, m_toothNumber,
                               KTV::ToothCorners(points[0], points[1], points[2], points[3]));
        // As many as the record holds; entries beyond the model's modes keep their values.
        std::vector<double> coefficients = model->getParameters().getCoefficients();
        const std::vector<double> projected =
            model->coefficientsFromShape(shape, static_cast<unsigned>(coefficients.size()));
        for (std::size_t i = 0; i < projected.size() && i < coefficients.size(); ++i)
            coefficients[i] = projected[i];
        for (ArchComponent* each : {combined->getUpperArch(), combined->getLowerArch()})
            if (each && each->getArchModel())
                each->getArchModel()->getParameters().setCoefficients(coefficients);
        return;
    }
    // The last gap of an arch has no crown of its tooth: the crown before it turns the move.
    KTV::LSMCrown* crown = model->findCrown(m_toothNumber);
    if (!crown && !model->crowns.empty())
        crown = model->crowns.back();
    if (!crown)
        return;
    const KTV::Vector3 d = KTV::XForm(!(arch * crown->getXForm())).rotate(d0);
    // Only the move along the crown's x axis counts, scaled to a fifth: a drag of 2 there passes
    // 0.4 to adjustGap.
    model->adjustGap(m_gapIndex, 0.2 * d.x);
}

void ArchCurveWidget::getHandlePosition(double* position)
{
    position[0] = position[1] = position[2] = 0.0;
}

void ArchCurveWidget::computeValues(const double* position, int axis, int, int& id, std::vector<int>& ids,
                                    std::vector<double>& values)
{
    ids.push_back(id);
    values.push_back(position[axis]);
}

void ArchCurveWidget::getLineEnds(double*, double*) {}

void ArchCurveWidget::getLocalHandlePosition(double*) {}

// The returned data is the output of m_tube and stays owned by the filter, so the next build
// overwrites it.
vtkPolyData* ArchCurveWidget::getCustomHandleData()
{
    auto data = vtkSmartPointer<vtkPolyData>::New();
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto line = vtkSmartPointer<vtkCellArray>::New();
    auto colors = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colors->SetName("Colors");
    colors->SetNumberOfComponents(4);
    auto finish = [&]()
    {
        const vtkIdType count = points->GetNumberOfPoints();
        line->InsertNextCell(count);
        for (vtkIdType i = 0; i < count; ++i)
            line->InsertCellPoint(i);
        data->SetPoints(points);
        data->SetLines(line);
        data->GetPointData()->SetScalars(colors);
        m_tube->SetInputData(data);
        m_tube->SetRadius(0.5);
        m_tube->SetNumberOfSides(50);
        m_tube->Update();
        return m_tube->GetOutput();
    };
    auto addPoint = [&](const KTV::Point3& p, double r, double g, double b)
    {
        points->InsertNextPoint(p.x, p.y, p.z);
        const unsigned char rgba[4] = {
            static_cast<unsigned char>(r * 255), static_cast<unsigned char>(g * 255),
            static_cast<unsigned char>(b * 255), static_cast<unsigned char>(0.75 * 255)};
        colors->InsertNextTypedTuple(rgba);
    };

    KTV::Arch* model = m_arch ? m_arch->getArchModel() : nullptr;
    // Two crowns are the minimum because the extension below needs a neighbour for each end crown.
    // Otherwise a single grey point at the origin is used and m_curve is left as it was.
    if (!combinedOf(m_arch) || !model || model->isMissingBicuspid(m_toothNumber) || model->crowns.size() < 2)
    {
        addPoint(KTV::Point3(0.0, 0.0, 0.0), 0.5, 0.5, 0.5);
        return finish();
    }
    const KTV::XForm arch = archTransform(m_arch);
    std::vector<KTV::Point3> along;
    for (KTV::LSMCrown* crown : model->crowns)
        along.push_back(placedPoint(arch, *crown, 7, KTV::Vector3(0.0, 0.0, -1.5)));
    // Mirrors b through a to continue the line past an end: a at x = 10 and b at x = 7 give 13.
    // The extra points carry the curve beyond the end crowns, where the outermost contacts are
    // looked for.
    const auto extend = [](const KTV::Point3& a, const KTV::Point3& b)
    { return KTV::Point3(2 * a.x - b.x, 2 * a.y - b.y, 2 * a.z - b.z); };
    along.insert(along.begin(), extend(along[0], along[1]));
    along.push_back(extend(along[along.size() - 1], along[along.size() - 2]));
    m_curve = std::make_unique<KTV::ApproximatedCurve>(3, 9, KTV::PointVector(along), nullptr, nullptr);

    // n becomes the index of this tooth's crown in model->crowns, which relies on the crowns being
    // stored in tooth order. Missing bicuspids are not counted: for upper tooth 6 with tooth 4
    // missing, teeth 2, 3 and 5 count and n is 3.
    const int first = isUpper(m_arch) ? 2 : 18;
    int n = 0;
    for (int tooth = first; tooth < m_toothNumber; ++tooth)
        if (!model->isMissingBicuspid(tooth))
            ++n;
    const int crowns = static_cast<int>(model->crowns.size());
    // The parameter of the contact before crown index k.
    auto contact = [&](int k)
    {
        const KTV::Vector3 down(0.0, 0.0, -2.0);
        KTV::Point3 g;
        // An end has a crown on one side only, so a single point of that crown is the contact. The
        // last gap marker arrives with k equal to the number of crowns.
        if (k <= 0)
        {
            g = placedPoint(arch, *model->crowns[0], 10, down);
        }
        else if (k >= crowns)
        {
            g = placedPoint(arch, *model->crowns[static_cast<std::size_t>(crowns - 1)], 9, down);
        }
        else
        {
            const KTV::Point3 a = placedPoint(arch, *model->crowns[static_cast<std::size_t>(k - 1)], 9, down);
            const KTV::Point3 b = placedPoint(arch, *model->crowns[static_cast<std::size_t>(k)], 10, down);
            g = KTV::Point3((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
        }
        KTV::Point3 closest;
        double t = 0.0;
        m_curve->findClosestParameter(g, closest, t);
        return t;
    };
    const double t0 = contact(n);
    if (m_gapIndex >= 0)
    {
        // The marker spans 0.005 either side of the contact, the stretch that the neighbouring
        // segments leave free.
        for (double t : {t0 - 0.005, t0, t0 + 0.005})
            addPoint(m_curve->evaluate(t), 1.0, 1.0, 0.0);
        return finish();
    }
    const double t1 = contact(n + 1);
    addPoint(m_curve->evaluate(t0 + 0.005), 0.5, 0.5, 0.5);
    // With t0 = 0.30 and t1 = 0.345 the samples are 0.305, then 0.315, 0.325 and 0.335, then the
    // end at 0.340. The end is added separately because the steps need not land on it.
    for (double t = t0 + 0.015; t < t1 - 0.005; t += 0.01)
        addPoint(m_curve->evaluate(t), 0.5, 0.5, 0.5);
    addPoint(m_curve->evaluate(t1 - 0.005), 0.5, 0.5, 0.5);
    return finish();
}

void ArchCurveWidget::buildCustomHandle()
{
    HandleWidget::buildCustomHandle();
    if (!m_representation)
        return;
    auto* mapper = vtkPolyDataMapper::SafeDownCast(m_representation->GetActor()->GetMapper());
    if (!mapper)
        return;
    mapper->ScalarVisibilityOn();
    // Selecting an array by name needs field-data mode. The name must match the one set in
    // getCustomHandleData, or the tube loses its per-point colours.
    mapper->SetScalarModeToUsePointFieldData();
    mapper->SelectColorArray("Colors");
}

void ArchCurveWidget::defineHandles() {}

} // namespace brandel
