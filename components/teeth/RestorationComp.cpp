#include "components/teeth/RestorationComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

RestorationComp::RestorationComp(const std::string& name, const brandel::CaseId& caseId, int tooth, int index)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.restoration")), m_number(300 + index)
{
    KTV_PENDING();
}

RestorationComp::~RestorationComp() = default;

int RestorationComp::getId() const
{
    return getToothNumber() + 300;
}

void RestorationComp::handleEvent(Command&)
{
    KTV_PENDING();
}

vtkSmartPointer<vtkPolyData> RestorationComp::getOutput()
{
    return KTV_PENDING();
}

void RestorationComp::dbselect(Command&)
{
    KTV_PENDING();
}

void RestorationComp::dbinsert()
{
    KTV_PENDING();
}

void RestorationComp::dbupdate()
{
    KTV_PENDING();
}

brandel::ZPRComponent* RestorationComp::findByNumber(int)
{
    return KTV_PENDING();
}

bool RestorationComp::isA(int typeId) const
{
    return typeId == TypeIds::RestorationComp;
}

int RestorationComp::getCaseItemId() const
{
    return KTV_PENDING();
}

int RestorationComp::getTypeId() const
{
    return TypeIds::RestorationComp;
}

ToothUnitComp* RestorationComp::getToothUnit(int)
{
    return KTV_PENDING();
}

Vector3 RestorationComp::getPoi() const
{
    return Vector3(m_record.getPoiX(), m_record.getPoiY(), m_record.getPoiZ());
}

void RestorationComp::setPoi(const Vector3& poi, bool)
{
    m_record.setPathOfInsertion(poi.x, poi.y, poi.z);
    // A copy: refitting may change the tree.
    const auto children = getChildren();
    for (brandel::Component* child : children)
    {
        auto* unit = dynamic_cast<ToothUnitComp*>(child);
        if (unit && unit->isA(TypeIds::ToothUnitComp))
        {
            if (AbutmentComp* abutment = unit->getAbutment())
                abutment->updateRestorationPoi(poi);
            if (CrownComp* crown = unit->getCrown())
                crown->updateGeometry();
        }
        else if (auto* component = dynamic_cast<brandel::ZPRComponent*>(child);
                 component && component->isA(TypeIds::PoiToolComp))
            component->updateGeometry();
    }
}

Vector3 RestorationComp::computeAveragePoi()
{
    return KTV_PENDING();
}

int RestorationComp::countAbutments()
{
    return KTV_PENDING();
}

bool RestorationComp::hasConusAbutments(bool)
{
    return KTV_PENDING();
}

brandel::ImplantConnectorComponent* RestorationComp::getImplantConnector(ToothUnitComp*)
{
    return KTV_PENDING();
}

void RestorationComp::buildConnector()
{
    KTV_PENDING();
}

bool RestorationComp::unitParametersChanged()
{
    return KTV_PENDING();
}

void RestorationComp::storeUnitParameters()
{
    KTV_PENDING();
}

void RestorationComp::alignConusDimples()
{
    KTV_PENDING();
}

void RestorationComp::setPoiMatched(bool)
{
    KTV_PENDING();
}

} // namespace KTV
