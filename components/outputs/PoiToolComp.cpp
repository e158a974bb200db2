#include "components/outputs/PoiToolComp.h"

#include "editor/bus/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

// The arrow pipeline: cylinder, transform and transform filter.
struct PoiToolComp::Impl
{
};

PoiToolComp::PoiToolComp(const std::string& name, const brandel::CaseId& caseId, int tooth, bool visible)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.poitoolcomp")), m_number(tooth + 500),
      m_visible(visible)
{
    KTV_PENDING();
}

PoiToolComp::~PoiToolComp() = default;

int PoiToolComp::getTypeId() const
{
    return TypeIds::PoiToolComp;
}

bool PoiToolComp::isA(int typeId) const
{
    return typeId == TypeIds::PoiToolComp;
}

int PoiToolComp::getId() const
{
    return getToothNumber() + 500;
}

void PoiToolComp::handleEvent(Command&)
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> PoiToolComp::getOutput()
{
    return KTV_PENDING();
}

void PoiToolComp::dbselect(Command&)
{
    KTV_PENDING();
}

void PoiToolComp::refresh()
{
    KTV_PENDING();
}

} // namespace KTV
