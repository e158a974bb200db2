#include "design/occlusion/ExcursionManager.h"

#include "design/occlusion/Excursion.h"
#include "services/Pending.h"

namespace KTV
{

ExcursionManager::ExcursionManager(CObj3D*, CObj3D*, CObj3D*, CObj3D*, JawKinematics*, const XForm&,
                                   ObstructionList*, ObstructionList*, bool, int)
{
    KTV_PENDING();
}

ExcursionManager::~ExcursionManager() = default;

double ExcursionManager::updateContacts()
{
    return KTV_PENDING();
}

void ExcursionManager::obstructionContacts(Point3&, double&, int&)
{
    KTV_PENDING();
}

void ExcursionManager::moveClosePoints(const XForm&)
{
    KTV_PENDING();
}

void ExcursionManager::moveObstructions(const XForm&)
{
    KTV_PENDING();
}

double ExcursionManager::closeJaw()
{
    return KTV_PENDING();
}

void ExcursionManager::goToStep(Excursion&, int)
{
    KTV_PENDING();
}

int ExcursionManager::startExcursion(Excursion&)
{
    return KTV_PENDING();
}

int ExcursionManager::rerunExcursion(Excursion&)
{
    return KTV_PENDING();
}

void ExcursionManager::recordStepContacts(Excursion&, int)
{
    KTV_PENDING();
}

} // namespace KTV
