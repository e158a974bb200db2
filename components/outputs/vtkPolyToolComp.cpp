#include "components/outputs/vtkPolyToolComp.h"

#include "services/Pending.h"

namespace KTV
{

// The VTK reader, filter, filter chain and writers the component holds.
struct vtkPolyToolComp::Impl
{
};

vtkPolyToolComp::vtkPolyToolComp()
    : m_logger(std::make_shared<Logger>("morvane.zpr.components.vtkpolytoolcomp"))
{
    KTV_PENDING();
}

vtkPolyToolComp::~vtkPolyToolComp() = default;

vtkAlgorithmOutput* vtkPolyToolComp::getOutputPort(int)
{
    return KTV_PENDING();
}

vtkDataObject* vtkPolyToolComp::getOutput()
{
    return KTV_PENDING();
}

void vtkPolyToolComp::setInputFrom(Component*)
{
    KTV_PENDING();
}

void vtkPolyToolComp::updateFilters()
{
    KTV_PENDING();
}

void vtkPolyToolComp::write()
{
    KTV_PENDING();
}

void vtkPolyToolComp::updateReader()
{
    KTV_PENDING();
}

void vtkPolyToolComp::updateGeometry()
{
    KTV_PENDING();
}

void vtkPolyToolComp::selectFilter(int)
{
    KTV_PENDING();
}

void vtkPolyToolComp::selectWriter(int)
{
    KTV_PENDING();
}

void vtkPolyToolComp::connectWriter(vtkPolyData*)
{
    KTV_PENDING();
}

int vtkPolyToolComp::readStl(TriangleMesh&, const std::string&)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::filterMeshFile(const std::string&, int, const std::string&, int, int, double, double,
                                    double, int, int, int, double, int)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::convertMeshFile(MeshFileConversion)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::reduceMesh(TriangleMesh&, double, double, double, int, int, int, double, int, int)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::ruledSurface(std::vector<Polyline>&, TriangleMesh&, const int subdivisions[2], bool,
                                  bool)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::ruledSurface(std::vector<Polyline>&, TriangleMesh&, bool)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::pipeAlongCurve(const std::vector<Point3>&, double, double, int, bool, TriangleMesh&, int,
                                    bool)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::pipeAlongCurveWithRadii(const std::vector<Point3>&, const std::vector<double>&, double,
                                             int, bool, TriangleMesh&, int, bool)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::buildPipe(const std::vector<Point3>&, double, bool, TriangleMesh&, int, bool,
                               const std::vector<double>&)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::writeStl(const TriangleMesh&, const std::string&)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::writeVtk(const TriangleMesh&, const std::string&)
{
    return KTV_PENDING();
}

int vtkPolyToolComp::writeVtp(const TriangleMesh&, const std::string&)
{
    return KTV_PENDING();
}

} // namespace KTV
