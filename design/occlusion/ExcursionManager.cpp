#include "design/occlusion/ExcursionManager.h"

#include "design/occlusion/Excursion.h"
#include "services/Pending.h"

namespace KTV
{

ExcursionManager::ExcursionManager(CObj3D* upperWork, CObj3D* lowerWork, CObj3D* upperCase, CObj3D* lowerCase,
                                   JawKinematics* kinematics, const XForm& caseToWork,
                                   ObstructionList* upperObstructions, ObstructionList* lowerObstructions,
                                   bool castsGiven, int)
    : m_kinematics(kinematics), m_upperWork(upperWork), m_lowerWork(lowerWork), m_upperCase(upperCase),
      m_lowerCase(lowerCase), m_upperObstructions(upperObstructions), m_lowerObstructions(lowerObstructions),
      m_caseToWork(caseToWork), m_castsGiven(castsGiven)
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
