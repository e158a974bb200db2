/*
 * Draws a jaw cast and colours its surface by numbers held per point, taken from the occlusal
 * evaluator or from the virtual articulator's contacts. Either path writes the numbers into the
 * cast's point data, builds a colour table and gives it to both the cast mapper and the clip
 * mapper, so whole and clipped surfaces are coloured alike. Evaluator results are marked as used
 * only after they are drawn: at once for a view outside a scene, otherwise through a shared flag
 * that is collected later.
 */
#include "editor/scene/case/CastComponentView.h"

#include "design/occlusion/ContactList.h"
#include "design/occlusion/Excursion.h"
#include "design/occlusion/OcclusalEvaluator.h"
#include "design/occlusion/VADATA.h"
#include "design/occlusion/VirtArticulator.h"
#include "editor/case/LowerCastComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/model/Component.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"

#include <vtkActor.h>
#include <vtkColorTransferFunction.h>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

namespace brandel
{

namespace
{

// Both mappers colour by the table.
void applyTable(vtkColorTransferFunction* table, vtkPolyDataMapper* castMapper, vtkPolyDataMapper* clipMapper)
{
    // Each mapper holds its own reference to the table, so it outlives the caller's smart pointer.
    castMapper->SetLookupTable(table);
    clipMapper->SetLookupTable(table);
}

// The named point array of data, made and attached when missing or of another size, filled value
// by value and made the active scalars.
void writeCastScalars(vtkPolyData* data, const char* name, const std::vector<double>& values, double missing)
{
    const vtkIdType n = data->GetNumberOfPoints();
    vtkDoubleArray* array = vtkDoubleArray::SafeDownCast(data->GetPointData()->GetArray(name));
    // A changed point count means the array no longer fits the surface; adding the new one
    // replaces the old one of the same name.
    if (!array || array->GetNumberOfTuples() != n || array->GetNumberOfComponents() != 1)
    {
        auto fresh = vtkSmartPointer<vtkDoubleArray>::New();
        fresh->SetName(name);
        fresh->SetNumberOfComponents(1);
        fresh->SetNumberOfTuples(n);
        data->GetPointData()->AddArray(fresh);
        // The raw pointer stays valid after the smart pointer goes, since the point data now holds
        // a reference.
        array = fresh;
    }
    // Points the values do not reach take the value of no information.
    for (vtkIdType i = 0; i < n; ++i)
        array->SetValue(i, std::size_t(i) < values.size() ? values[std::size_t(i)] : missing);
    // SetValue does not mark the array as changed; without this call the mappers could keep
    // showing the old colours.
    array->Modified();
    data->GetPointData()->SetActiveScalars(name);
}

// The articulator whose contacts the views draw: it exists, was built and its colour maps are on.
KTV::VirtArticulator* drawingArticulator()
{
    // Asked first, so that the call with null arguments below only fetches an articulator that
    // already exists.
    if (!KTV::VirtArticulator::exists())
        return nullptr;
    KTV::VirtArticulator* articulator =
        KTV::VirtArticulator::instance(nullptr, nullptr, nullptr, nullptr, nullptr, KTV::XForm(), false);
    if (!articulator || !articulator->valid || !articulator->colorMapOn || !articulator->data())
        return nullptr;
    // The number is used as an index into the excursions by updateArticulatorMap, which relies on
    // this check.
    if (articulator->currentExcursion < 0 || articulator->currentExcursion > 4)
        return nullptr;
    return articulator;
}

} // namespace

CastComponentView::CastComponentView(Component* component, const std::string& name)
    : ClipComponentView(component, name), m_castMapper(vtkPolyDataMapper::New())
{
    auto* actor = vtkActor::SafeDownCast(getProp());
    actor->SetMapper(m_castMapper);
    if (component)
        m_castMapper->SetInputData(component->getOutput());
    setClipSource(m_castMapper);
    vtkProperty* property = actor->GetProperty();
    property->SetInterpolationToGouraud();
    property->SetSpecularColor(0.3, 0.1, 0.1);
    property->SetSpecular(0.1);
    property->SetSpecularPower(1.0);
}

CastComponentView::~CastComponentView()
{
    // Comes before the mapper is released, because the clip view was given it as its source.
    restoreSource();
    m_castMapper->Delete();
}

void CastComponentView::updateColorMap()
{
    // Falls back to the occlusal map when the articulator has nothing to draw, even if its display
    // is asked for.
    if (m_virtualArticulatorShown && drawingArticulator())
        updateArticulatorMap();
    else
        updateOcclusalMap();
}

void CastComponentView::applyOcclusalColorTable()
{
    // The cast's colour is copied into the table's last point, so a later colour change shows
    // there only once the table is rebuilt.
    double rgb[3];
    vtkActor::SafeDownCast(getProp())->GetProperty()->GetColor(rgb);
    auto table = vtkSmartPointer<vtkColorTransferFunction>::New();
    // Values between points are blended and those outside take the nearest end: 0.125 lies midway
    // between green and yellow and gives (0.5, 1, 0), -0.2 gives red, and anything above 0.32 the
    // cast's own colour.
    table->AddRGBPoint(-0.1, 1, 0, 0);
    table->AddRGBPoint(-0.05, 0, 1, 0);
    table->AddRGBPoint(0.05, 0, 1, 0);
    table->AddRGBPoint(0.2, 1, 1, 0);
    table->AddRGBPoint(0.3, 1, 1, 0);
    table->AddRGBPoint(0.32, rgb[0], rgb[1], rgb[2]);
    applyTable(table, m_castMapper, getClipMapper());
}

void CastComponentView::applyArticulatorColorTable(bool upper)
{
    double rgb[3];
    vtkActor::SafeDownCast(getProp())->GetProperty()->GetColor(rgb);
    auto table = vtkSmartPointer<vtkColorTransferFunction>::New();
    table->AddRGBPoint(0.0, 1, 1, 0);
    table->AddRGBPoint(0.6, 1, 1, 0);
    // Only this point differs between the jaws. A value of 0.85, halfway from 0.6 to 1.1, gives
    // (0.5, 0.6, 0.5) on the upper cast and (0.94, 0.5, 0.44) on the lower.
    if (upper)
        table->AddRGBPoint(1.1, 0, 0.2, 1);
    else
        table->AddRGBPoint(1.1, 0.88, 0, 0.88);
    table->AddRGBPoint(1.2, rgb[0], rgb[1], rgb[2]);
    applyTable(table, m_castMapper, getClipMapper());
}

void CastComponentView::applySettingsColor(const std::string& key)
{
    const Color color = KTV::Config::getColor("QuintorUi", key, ",");
    // Only red, green and blue come from the settings; the view keeps its present opacity.
    setColor(color.red(), color.green(), color.blue(), getOpacity());
}

bool CastComponentView::takeFreshEvaluationUsed()
{
    // Reading resets the flag, so a second call returns false until a view has used fresh results
    // again.
    const bool used = s_freshEvaluationUsed;
    s_freshEvaluationUsed = false;
    return used;
}

void CastComponentView::clearFreshEvaluation()
{
    // In a scene the scene manager clears it once all views are updated, so that every cast view
    // of the scene takes the same fresh results.
    if (getSceneManager())
    {
        s_freshEvaluationUsed = true;
        return;
    }
    if (KTV::OcclusalEvaluator* evaluator = KTV::OcclusalEvaluator::existing())
        evaluator->setColorMapDirty(false);
}

void CastComponentView::updateOcclusalMap()
{
    KTV::OcclusalEvaluator* evaluator = KTV::OcclusalEvaluator::existing();
    vtkPolyData* surface = m_castMapper->GetInput();
    // Values and table are rebuilt only for new results; otherwise just the visibility below is
    // set.
    if (m_occlusalMapRequested && evaluator && evaluator->isColorMapDirty())
    {
        const std::vector<double>& clearances = evaluator->getColorMap();
        if (evaluator->isValid() && !clearances.empty() && surface)
        {
            // A point without a clearance value shows the cast's own colour.
            writeCastScalars(surface, "ColorMap", clearances, 1.0);
            applyOcclusalColorTable();
            clearFreshEvaluation();
        }
        else
        {
            // New results that cannot be drawn cancel the request, so the scalar colours go off
            // and stay off until the map is requested again.
            m_occlusalMapRequested = false;
        }
    }
    m_castMapper->SetScalarVisibility(m_occlusalMapRequested);
    getClipMapper()->SetScalarVisibility(m_occlusalMapRequested);
}

void CastComponentView::updateArticulatorMap()
{
    // The component's type picks the contact list and the table; a cast that is neither upper nor
    // lower is left as it is.
    const bool upper = dynamic_cast<UpperCastComponent*>(getComponent()) != nullptr;
    if (!upper && !dynamic_cast<LowerCastComponent*>(getComponent()))
        return;
    KTV::VirtArticulator* articulator = drawingArticulator();
    vtkPolyData* surface = m_castMapper->GetInput();
    if (!articulator || !surface)
        return;
    KTV::Excursion& excursion =
        articulator->data()->excursions()[static_cast<std::size_t>(articulator->currentExcursion)];
    const std::vector<KTV::ContactList>& table =
        upper ? excursion.upperCastContacts : excursion.lowerCastContacts;
    if (table.empty())
        return;
    std::vector<double> values;
    // The fourth view flag chooses the contacts of one step over those of the whole excursion.
    if (articulator->viewFlags[3])
    {
        // The stored contacts belong to another step than the slider shows, for example 3 against
        // 5, so the previous colours stay. An excursion without steps is not held back here.
        if (excursion.currentStep != articulator->sliderStep && !excursion.steps.empty())
        {
            KTV::writeConsoleLine(std::string(upper ? "OOOPS1 Icurrent=" : "OOOPS2 Icurrent=") +
                                  std::to_string(excursion.currentStep) +
                                  " sliderVal=" + std::to_string(articulator->sliderStep));
            return;
        }
        // The first argument is true for the lower cast, and a negative step counts as step 0.
        excursion.getCastScalars(!upper, values, static_cast<unsigned>(std::max(0, excursion.currentStep)));
    }
    else
    {
        KTV::accumulateContactScalars(table, values);
    }
    // Points without a contact value get FLT_MAX, far past the table's end at 1.2, and so show the
    // cast's own colour.
    writeCastScalars(surface, "ColorMapVA", values, double(FLT_MAX));
    applyArticulatorColorTable(upper);
    clearFreshEvaluation();
    // Switched on regardless of the occlusal request; the early returns above leave the visibility
    // unchanged.
    m_castMapper->ScalarVisibilityOn();
    getClipMapper()->ScalarVisibilityOn();
}

} // namespace brandel
