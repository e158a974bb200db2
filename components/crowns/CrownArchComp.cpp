#include "components/crowns/CrownArchComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

CrownArchComp::CrownArchComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.crownarchcomp"))
{
    KTV_PENDING();
}

CrownArchComp::~CrownArchComp() = default;

int CrownArchComp::getTypeId() const
{
    return TypeIds::CrownArchComp;
}

bool CrownArchComp::isA(int typeId) const
{
    return typeId == TypeIds::CrownArchComp || brandel::ZPRComponent::isA(typeId);
}

int CrownArchComp::getId() const
{
    return KTV_PENDING();
}

bool CrownArchComp::load(const std::string&)
{
    return KTV_PENDING();
}

void CrownArchComp::scaleTooth(int, CrownParameters&, MarginParameters&, double, double, double)
{
    KTV_PENDING();
}

int CrownArchComp::getIndex(int)
{
    return KTV_PENDING();
}

} // namespace KTV
