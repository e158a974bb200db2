/*
 * Shows the blank of a tooth as a cylinder that stands on the plane y = 0 of its source. The
 * constructor sets up the VTK objects with initial sizes, dbselect replaces these with the sizes
 * of the configured blank, and getOutput runs the filters and returns the result.
 */
#include "editor/tools/BlankComponent.h"

#include "data/catalogues/Blank.h"
#include "data/catalogues/ScrewData.h"
#include "data/material/ConfigureParameters.h"
#include "data/records/InterfaceParameters.h"
#include "editor/tools/BlankPipeline_p.h"

#include <vtkCylinderSource.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

namespace brandel
{

BlankComponent::BlankComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                               Component* parent)
    : ToolComponent{name, caseId, toothNumber, parent, nullptr},
      m_transformFilter(vtkTransformPolyDataFilter::New()), m_transform(vtkTransform::New()),
      m_cylinder(vtkCylinderSource::New())
{
    detail::setUpBlankPipeline(*m_cylinder, *m_transform, *m_transformFilter, m_height, m_diameter / 2.0);
    // VTK centres a cylinder on this point along y, so half the height puts its foot at zero: a
    // height of 14 spans 0 to 14.
    m_cylinder->SetCenter(0.0, m_height / 2.0, 0.0);
}

BlankComponent::~BlankComponent()
{
    // Each object came from New() and is held by a raw pointer, so the reference taken there is
    // given back here exactly once.
    m_transformFilter->Delete();
    m_transform->Delete();
    m_cylinder->Delete();
}

int BlankComponent::getId() const
{
    return -1;
}

void BlankComponent::dbselect(KTV::Command&)
{
    KTV::InterfaceParameters interface;
    KTV::ScrewData screw;
    KTV::Blank blank;
    // compute fills all three records together, but only the blank's height and diameter are used.
    KTV::ConfigureParameters(getCaseItemId(), getToothNumber(), "").compute(interface, screw, blank);
    m_height = blank.height;
    m_diameter = blank.dia;
    m_cylinder->SetHeight(m_height);
    m_cylinder->SetRadius(m_diameter / 2.0);
    // The centre depends on the height and must be set again with it, or the foot would leave y =
    // 0.
    m_cylinder->SetCenter(0.0, m_height / 2.0, 0.0);
}

vtkSmartPointer<vtkPolyData> BlankComponent::getOutput()
{
    m_cylinder->Update();
    m_transformFilter->Update();
    return m_transformFilter->GetOutput();
}

} // namespace brandel
