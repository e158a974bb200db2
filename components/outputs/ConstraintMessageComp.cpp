#include "components/outputs/ConstraintMessageComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

ConstraintMessageComp::ConstraintMessageComp(const std::string& name, const brandel::CaseId& caseId,
                                             int tooth, brandel::Component* parent)
    : brandel::ZPRComponent(name, caseId, tooth, parent),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.constraintmessagecomp"))
{
}

ConstraintMessageComp::~ConstraintMessageComp() = default;

int ConstraintMessageComp::getTypeId() const
{
    return TypeIds::ConstraintMessageComp;
}

bool ConstraintMessageComp::isA(int typeId) const
{
    return typeId == TypeIds::ConstraintMessageComp;
}

void ConstraintMessageComp::setMessage(const Point3&, const std::string&)
{
    KTV_PENDING();
}

std::string ConstraintMessageComp::toDisplayText(const std::string&)
{
    return KTV_PENDING();
}

} // namespace KTV
