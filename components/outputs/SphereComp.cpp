#include "components/outputs/SphereComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"
#include "services/names/ComponentNames.h"

namespace KTV
{

// The VTK source of the shape.
struct SphereComp::Impl
{
};

SphereComp::SphereComp(const brandel::CaseId& caseId, int tooth, double radius, const Point3& centre)
    : brandel::ZPRComponent(std::string(brandel::kSphere), caseId, tooth, nullptr), m_radius(radius),
      m_centre(centre)
{
    KTV_PENDING();
}

SphereComp::~SphereComp() = default;

int SphereComp::getTypeId() const
{
    return TypeIds::SphereComp;
}

bool SphereComp::isA(int typeId) const
{
    return typeId == TypeIds::SphereComp;
}

int SphereComp::getId() const
{
    return KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> SphereComp::getOutput()
{
    return KTV_PENDING();
}

} // namespace KTV
