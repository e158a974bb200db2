/*
 * Sets up a restoration as a ZPRComponent with its own logger and a number derived from its index.
 * Name, case and tooth go straight to the base class, which also receives a null pointer as its
 * last argument.
 */
#include "components/RestorationComp.h"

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
    return KTV_PENDING();
}

void RestorationComp::handleEvent(Command&)
{
    KTV_PENDING();
}

// The smart pointer holds its own reference to the poly data, so a caller keeps the data alive by
// keeping the pointer and must not call Delete on it.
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

bool RestorationComp::isA(int) const
{
    return KTV_PENDING();
}

int RestorationComp::getCaseItemId() const
{
    return KTV_PENDING();
}

int RestorationComp::getTypeId() const
{
    return KTV_PENDING();
}

ToothUnitComp* RestorationComp::getToothUnit(int)
{
    return KTV_PENDING();
}

// Returned by value: changing the result does not change the component.
Vector3 RestorationComp::getPoi() const
{
    return KTV_PENDING();
}

void RestorationComp::setPoi(const Vector3&, bool)
{
    KTV_PENDING();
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
