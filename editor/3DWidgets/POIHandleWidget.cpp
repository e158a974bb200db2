/*
 * Builds the geometry of the insertion-direction marker, a rod with a ring at its far end, and
 * turns it to follow the abutment. A VTK pipeline is made once, pointing down the negative y axis
 * from the origin: cylinder and ring tube are appended and then sent through a transform. Later
 * requests change only the rotation in that transform, and only when the direction has moved.
 * After the base class has built the handle, its actor is registered with the scene's handle
 * picker.
 */
#include "editor/3DWidgets/POIHandleWidget.h"

#include "components/abutments/AbutmentComp.h"
#include "editor/3DWidgets/SetRotationFromAxisAngle.h"
#include "editor/scene/HandleWidgetPicker.h"
#include "editor/scene/SceneManager.h"
#include "editor/scene/vtkPolygonalHandleRepresentation3D1.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vtk/VtkConversions.h"

#include <vtkActor.h>
#include <vtkAppendPolyData.h>
#include <vtkCylinderSource.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>
#include <vtkTubeFilter.h>

#include <cmath>
#include <vector>

namespace brandel
{

// A zero vector is no unit direction, so the first request with a real direction differs from it
// and sets the rotation.
POIHandleWidget::POIHandleWidget(Component* component, const std::string& viewName)
    : AbutmentHandleWidget(component, viewName), m_lastDirection(0.0, 0.0, 0.0)
{
}

POIHandleWidget::~POIHandleWidget()
{
    // The members are null until geometry is first requested, hence the test. Each holds the one
    // reference from its New().
    for (vtkObjectBase* owned : std::vector<vtkObjectBase*>{m_cylinder, m_ringTube, m_append,
                                                            m_transformFilter, m_transform, m_matrix})
        if (owned)
            owned->Delete();
    m_cylinder = nullptr;
    m_ringTube = nullptr;
    m_append = nullptr;
    m_transformFilter = nullptr;
    m_transform = nullptr;
    m_matrix = nullptr;
}

vtkPolyData* POIHandleWidget::getCustomHandleData()
{
    // The marker points against the abutment's local direction: (0, 0, 2) gives p = (0, 0, -1).
    // Without an abutment it points down negative y. A zero vector is left as it is, to avoid
    // dividing by zero.
    KTV::Vector3 p(0.0, -1.0, 0.0);
    if (m_abutment)
    {
        const KTV::Vector3 poi = m_abutment->getLocalPoi();
        p = KTV::Vector3(-poi.x, -poi.y, -poi.z);
        const double l = p.length();
        if (l > 0.0)
            p = KTV::Vector3(p.x / l, p.y / l, p.z / l);
    }
    // The transform filter is the last member created, so its pointer tells whether the whole
    // pipeline exists.
    if (!m_transformFilter)
    {
        m_cylinder = vtkCylinderSource::New();
        m_cylinder->SetHeight(m_rodLength);
        m_cylinder->SetRadius(m_rodRadius);
        // VTK centres a cylinder on its centre point, along y. Moving the centre down by half the
        // length, -10 for a rod of 20, puts one end at the origin, so the later rotation swings
        // the rod about that end.
        m_cylinder->SetCenter(0.0, -m_rodLength / 2.0, 0.0);
        m_cylinder->SetResolution(m_resolution);
        m_cylinder->CappingOff();
        std::vector<KTV::Point3> ring;
        // The loop includes m_resolution so that the last point falls on the first and closes the
        // ring: 37 points, 10 degrees apart, for a resolution of 36.
        for (int i = 0; i <= m_resolution; ++i)
        {
            const double a = i * 2.0 * M_PI / m_resolution;
            ring.emplace_back(m_rodRadius * std::cos(a), -m_rodLength, m_rodRadius * std::sin(a));
        }
        // The local reference ends with this block; the tube filter's input keeps the data alive.
        vtkNew<vtkPolyData> ringData;
        KTV::appendPolylineToPolyData(ring, ringData);
        m_ringTube = vtkTubeFilter::New();
        m_ringTube->SetInputData(ringData);
        m_ringTube->SetRadius(0.04);
        m_ringTube->SetNumberOfSides(12);
        m_append = vtkAppendPolyData::New();
        m_append->AddInputConnection(m_cylinder->GetOutputPort());
        m_append->AddInputConnection(m_ringTube->GetOutputPort());
        m_matrix = vtkMatrix4x4::New();
        m_transform = vtkTransform::New();
        m_transform->SetMatrix(m_matrix);
        m_transformFilter = vtkTransformPolyDataFilter::New();
        m_transformFilter->SetInputConnection(m_append->GetOutputPort());
        m_transformFilter->SetTransform(m_transform);
        m_transformFilter->Update();
    }
    // A direction unchanged to within 1e-6 in each component reuses the existing output without
    // running the pipeline.
    if (std::fabs(p.x - m_lastDirection.x) <= 1e-6 && std::fabs(p.y - m_lastDirection.y) <= 1e-6 &&
        std::fabs(p.z - m_lastDirection.z) <= 1e-6)
        return m_transformFilter->GetOutput();
    m_lastDirection = p;
    // The rotation turning (0, -1, 0) onto p.
    const KTV::Vector3 axis(-p.z, 0.0, p.x);
    // For p = (1, 0, 0) the axis is (0, 0, 1) and the angle atan2(1, 0), a quarter turn, which
    // takes (0, -1, 0) to (1, 0, 0).
    const double angle = std::fabs(std::atan2(axis.length(), -p.y));
    double axisAngle[4] = {axis.x, axis.y, axis.z, angle};
    // When p lies on the y axis the computed axis has no length, so one is chosen. Straight down
    // needs no turn and any axis will do; straight up is a half turn and needs an axis at right
    // angles to y, here x.
    if (angle == 0.0)
    {
        axisAngle[0] = 0.0;
        axisAngle[1] = 1.0;
        axisAngle[2] = 0.0;
    }
    else if (angle == M_PI)
    {
        axisAngle[0] = 1.0;
        axisAngle[1] = 0.0;
        axisAngle[2] = 0.0;
    }
    double rotation[16];
    // The current elements are copied first because setRotationFromAxisAngle writes only the
    // upper-left 3 x 3 of the array.
    for (int i = 0; i < 16; ++i)
        rotation[i] = m_matrix->GetElement(i / 4, i % 4);
    KTV::setRotationFromAxisAngle(rotation, axisAngle);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (m_matrix->GetElement(r, c) != rotation[4 * r + c])
                m_matrix->SetElement(r, c, rotation[4 * r + c]);
    // vtkTransform takes a copy of the elements, so a change in m_matrix reaches the filter only
    // when it is set again.
    m_transform->SetMatrix(m_matrix);
    m_transformFilter->Update();
    return m_transformFilter->GetOutput();
}

void POIHandleWidget::buildCustomHandle()
{
    // The base class builds first, since the representation whose actor is registered is asked for
    // afterwards.
    AbutmentHandleWidget::buildCustomHandle();
    // Picked only where nothing else is.
    if (SceneManager* scene = getSceneManager())
        if (HandleWidgetPicker* picker = scene->getHandlePicker())
            if (vtkPolygonalHandleRepresentation3D1* representation = getRepresentation())
                picker->addHandleProp(representation->GetActor());
}

} // namespace brandel
