#include "editor/scene/case/CastComponentView.h"

#include "editor/model/Component.h"
#include "services/Config.h"
#include "services/Pending.h"

#include <vtkActor.h>
#include <vtkColorTransferFunction.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>

namespace brandel
{

namespace
{

// Both mappers colour by the table.
void applyTable(vtkColorTransferFunction* table, vtkPolyDataMapper* castMapper, vtkPolyDataMapper* clipMapper)
{
    castMapper->SetLookupTable(table);
    clipMapper->SetLookupTable(table);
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
    restoreSource();
    m_castMapper->Delete();
}

void CastComponentView::updateColorMap()
{
    KTV_PENDING();
}

void CastComponentView::applyOcclusalColorTable()
{
    double rgb[3];
    vtkActor::SafeDownCast(getProp())->GetProperty()->GetColor(rgb);
    auto table = vtkSmartPointer<vtkColorTransferFunction>::New();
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
    setColor(color.red(), color.green(), color.blue(), getOpacity());
}

void CastComponentView::updateOcclusalMap()
{
    KTV_PENDING();
}

void CastComponentView::updateArticulatorMap()
{
    KTV_PENDING();
}

} // namespace brandel
