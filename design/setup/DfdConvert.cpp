#include "design/setup/DfdConvert.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

int DfdConvert::s_setupStartClock = 0;

DfdConvert::DfdConvert(int caseId, CrownArchComp* crownArch, int* initialisedFlags, bool enabled,
                       bool runPhases, bool useRestoration, bool useZeroSizeRestoration, bool useArch,
                       bool fromSavedDesign, int timeLimit)
    : m_crownArch(crownArch), m_caseId(caseId), m_enabled(enabled), m_runPhases(runPhases),
      m_useRestoration(useRestoration), m_useZeroSizeRestoration(useZeroSizeRestoration), m_useArch(useArch),
      m_fromSavedDesign(fromSavedDesign), m_initialisedFlags(initialisedFlags), m_timeLimit(timeLimit)
{
    logger = std::make_shared<Logger>("morvane.zpr.constraints.dfdconvert");
}

DfdConvert::~DfdConvert() = default;

void DfdConvert::init(brandel::Component*, brandel::Component*)
{
    KTV_PENDING();
}

bool DfdConvert::isFor(brandel::Component*)
{
    return KTV_PENDING();
}

void DfdConvert::solve()
{
    KTV_PENDING();
}

bool DfdConvert::needsSolve()
{
    return KTV_PENDING();
}

bool DfdConvert::allowDuplicate()
{
    return KTV_PENDING();
}

void DfdConvert::afterSolve()
{
    KTV_PENDING();
}

void DfdConvert::addToothUnit(ToothUnitComp*)
{
    KTV_PENDING();
}

bool DfdConvert::convert(bool, bool, const std::string&)
{
    return KTV_PENDING();
}

void DfdConvert::runPhase(int, SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseFirst(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseFirstB(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseSecond(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseThird(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseFourth(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseFifth(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::runPhaseSixth(SetupOptions&, SnapshotMap&, int*)
{
    KTV_PENDING();
}

void DfdConvert::deriveOptions(SetupOptions&)
{
    KTV_PENDING();
}

bool DfdConvert::isFreeEndSingleUnit()
{
    return KTV_PENDING();
}

bool DfdConvert::loadBox(std::vector<Point3>&)
{
    return KTV_PENDING();
}

bool DfdConvert::checkValidBox(const std::vector<Point3>&)
{
    return KTV_PENDING();
}

void DfdConvert::setUpImplantMargin(int, ToothPartSnapshot&, ToothUnitComp*)
{
    KTV_PENDING();
}

} // namespace KTV
