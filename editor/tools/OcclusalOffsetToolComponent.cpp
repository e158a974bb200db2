#include "editor/tools/OcclusalOffsetToolComponent.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace brandel
{

OcclusalOffsetToolComponent::OcclusalOffsetToolComponent(const std::string& name, const CaseId& caseId,
                                                         int toothNumber, int kind, Component* parent,
                                                         Component* owner)
    : ToolComponent(name, caseId, toothNumber, parent, owner), m_kind(kind),
      m_logger(std::make_shared<KTV::Logger>("morvane.brandel.tools.occlusaloffsettoolcomponent"))
{
}

OcclusalOffsetToolComponent::~OcclusalOffsetToolComponent() = default;

int OcclusalOffsetToolComponent::getId() const
{
    return KTV_PENDING();
}

void OcclusalOffsetToolComponent::dbselect(KTV::Command&)
{
    KTV_PENDING();
}

void OcclusalOffsetToolComponent::buildGeometry()
{
    KTV_PENDING();
}

std::vector<KTV::Point3> OcclusalOffsetToolComponent::shiftDown(const std::vector<KTV::Point3>&, double)
{
    return KTV_PENDING();
}

std::vector<KTV::Point3> OcclusalOffsetToolComponent::offsetInPlane(const std::vector<KTV::Point3>&, double)
{
    return KTV_PENDING();
}

std::vector<KTV::Point3> OcclusalOffsetToolComponent::offsetAlongNormals(const std::vector<KTV::Point3>&,
                                                                         const std::vector<KTV::Vector3>&,
                                                                         double)
{
    return KTV_PENDING();
}

void OcclusalOffsetToolComponent::buildOffsetLines(double)
{
    KTV_PENDING();
}

} // namespace brandel
