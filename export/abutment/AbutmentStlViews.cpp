// The steps of the abutment STL views: body, base with form tools, core model.

#include "export/abutment/AbutmentBodyStlViewBase.h"
#include "export/abutment/CoreModelStlViewBase.h"
#include "export/abutment/FormToolStlViewBase.h"

#include "services/Pending.h"

namespace KTV
{

AbutmentBodyStlViewBase::AbutmentBodyStlViewBase(const std::string& name, brandel::Component* component,
                                                 const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    KTV_PENDING();
}

bool AbutmentBodyStlViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool AbutmentBodyStlViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

FormToolStlViewBase::FormToolStlViewBase(const std::string& name, brandel::Component* component,
                                         const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    KTV_PENDING();
}

bool FormToolStlViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool FormToolStlViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

int FormToolStlViewBase::addMachiningFormTools(TriangleMesh&)
{
    return KTV_PENDING();
}

int FormToolStlViewBase::buildMachiningPost(TriangleMesh&)
{
    return KTV_PENDING();
}

int FormToolStlViewBase::buildPyramid(TriangleMesh&)
{
    return KTV_PENDING();
}

int FormToolStlViewBase::GenPyramidTop(TriangleMesh&, std::vector<Point3>&, int, bool)
{
    return KTV_PENDING();
}

int FormToolStlViewBase::getPyramidTopCorners(TriangleMesh&, std::vector<Point3>&)
{
    return KTV_PENDING();
}

CoreModelStlViewBase::CoreModelStlViewBase(const std::string& name, brandel::Component* component,
                                           const ExportViewDescription& description)
    : ExportStlView(name, component, description)
{
    KTV_PENDING();
}

bool CoreModelStlViewBase::definition(std::string)
{
    return KTV_PENDING();
}

bool CoreModelStlViewBase::body(std::ostream&)
{
    return KTV_PENDING();
}

} // namespace KTV
