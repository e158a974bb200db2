#include "design/occlusion/VirtArticulator.h"

#include "design/occlusion/VADATA.h"
#include "design/occlusion/VADATALoader.h"
#include "services/Pending.h"

#include <vtkPolyData.h>

namespace KTV
{

VirtArticulator* VirtArticulator::instance(QuorvaneCaseComp*, void*, vtkSmartPointer<vtkPolyData>,
                                           vtkSmartPointer<vtkPolyData>, const XForm*, XForm, bool)
{
    return KTV_PENDING();
}

bool VirtArticulator::exists()
{
    return KTV_PENDING();
}

VirtArticulator::VirtArticulator(QuorvaneCaseComp*, void*, vtkSmartPointer<vtkPolyData>,
                                 vtkSmartPointer<vtkPolyData>, const XForm*, XForm)
{
    KTV_PENDING();
}

VirtArticulator::~VirtArticulator() = default;

void VirtArticulator::init(QuorvaneCaseComp*, void*, vtkSmartPointer<vtkPolyData>,
                           vtkSmartPointer<vtkPolyData>, const XForm*, XForm)
{
    KTV_PENDING();
}

bool VirtArticulator::crownChanged(int)
{
    return KTV_PENDING();
}

int VirtArticulator::rigidUpdate(int)
{
    return KTV_PENDING();
}

CObj3D* makeObj3D(vtkSmartPointer<vtkPolyData>)
{
    return KTV_PENDING();
}

} // namespace KTV
