#include "components/outputs/ConstraintMessageComp.h"

#include "editor/bus/TypeIds.h"
#include "editor/scene/case/ConstraintMessageCatalogue.h"
#include "services/Config.h"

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

void ConstraintMessageComp::setMessage(const Point3& point, const std::string& message)
{
    const std::string text = toDisplayText(message);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_point = point;
        m_text = text;
    }
    updateGeometry();
}

std::string ConstraintMessageComp::toDisplayText(const std::string& message)
{
    const std::string token = brandel::cvmLookupToken(message);
    if (!token.empty())
        return brandel::cvmDisplayText(token);
    if (Config::getString("ConstraintMessage", "ShowMessageList") == "ShowAll")
    {
        m_logger->debug("Constraint violation message could not be tokenized: " + message);
        return message;
    }
    return brandel::cvmDisplayText(std::string());
}

std::string ConstraintMessageComp::getText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
}

Point3 ConstraintMessageComp::getPoint() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_point;
}

} // namespace KTV
