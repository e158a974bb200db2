#include "design/setup/MLClient.h"

#include "design/features/CObj3D.h"
#include "services/Pending.h"

namespace KTV
{

MLClient::MLClient(int caseNumber, int toothNumber) : m_caseNumber(caseNumber), m_toothNumber(toothNumber)
{
    KTV_PENDING();
}

MLClient::~MLClient() = default;

void MLClient::loadCasts()
{
    KTV_PENDING();
}

void MLClient::estimate(const InterfaceParameters&, MLParameters&)
{
    KTV_PENDING();
}

std::string MLClient::buildPreferenceVector(const InterfaceParameters&, bool)
{
    return KTV_PENDING();
}

std::string MLClient::sampleOccupancy()
{
    return KTV_PENDING();
}

} // namespace KTV
