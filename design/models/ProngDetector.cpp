#include "design/models/ProngDetector.h"

#include "services/Logger.h"
#include "services/Pending.h"

namespace KTV
{

ProngDetector::ProngDetector(const std::vector<Point3>& /*points*/, const Transformer& /*transform*/)
{
    KTV_PENDING();
}

ProngDetector::~ProngDetector() = default;

void ProngDetector::detectProngs(double /*minDepth*/, double /*maxWidth*/, std::vector<int>& /*prongMinima*/,
                                 std::vector<int>& /*prongLeft*/, std::vector<int>& /*prongRight*/,
                                 std::vector<int>& /*prongPrevMax*/, std::vector<int>& /*prongNextMax*/)
{
    KTV_PENDING();
}

void ProngDetector::getExtrema(std::vector<int>& /*minima*/, std::vector<int>& /*prevMaxOfMin*/,
                               std::vector<int>& /*nextMaxOfMin*/, std::vector<int>& /*maxima*/,
                               std::vector<int>& /*prevMinOfMax*/, std::vector<int>& /*nextMinOfMax*/)
{
    KTV_PENDING();
}

void ProngDetector::detectExtrema()
{
    KTV_PENDING();
}

std::vector<int> ProngDetector::makeIndexRange(int /*n*/, int /*from*/, int /*to*/)
{
    return KTV_PENDING();
}

bool ProngDetector::findProng(int /*m*/, int /*left*/, int /*right*/, double /*minDepth*/,
                              double /*maxWidth*/, int& /*leftPosition*/, int& /*rightPosition*/)
{
    return KTV_PENDING();
}

} // namespace KTV
