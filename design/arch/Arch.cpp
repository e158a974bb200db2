#include "design/arch/Arch.h"

#include "services/Pending.h"

namespace KTV
{

Arch::Arch(int /*archId*/, const NeighborLoader* /*loader*/, bool /*updatesDisabled*/)
{
    KTV_PENDING();
}

Arch::Arch(int /*archId*/, int /*flag*/)
{
    KTV_PENDING();
}

Arch::~Arch()
{
    KTV_PENDING();
}

int Arch::update()
{
    return KTV_PENDING();
}

bool Arch::needsUpdate()
{
    return KTV_PENDING();
}

void Arch::setParameters(const ArchParameters& /*parameters*/)
{
    KTV_PENDING();
}

void Arch::alignToMeanShape()
{
    KTV_PENDING();
}

void Arch::alignToCoefficients(const std::vector<double>& /*coefficients*/, bool /*ownHalfOnly*/)
{
    KTV_PENDING();
}

std::vector<Point3> Arch::shapeFromCoefficients(const std::vector<double>& /*coefficients*/)
{
    return KTV_PENDING();
}

std::vector<double> Arch::coefficientsFromShape(const std::vector<Point3>& /*shape*/, unsigned /*count*/)
{
    return KTV_PENDING();
}

std::vector<double> Arch::getEigenvalues()
{
    return KTV_PENDING();
}

std::vector<Point3> Arch::getShape()
{
    return KTV_PENDING();
}

void Arch::putToothCorners(std::vector<Point3>& /*shape*/, int /*tooth*/, const ToothCorners& /*corners*/)
{
    KTV_PENDING();
}

LSMCrown* Arch::findCrown(int /*tooth*/)
{
    return KTV_PENDING();
}

void Arch::adjustGap(int /*index*/, double /*delta*/)
{
    KTV_PENDING();
}

bool Arch::isMissingBicuspid(int /*tooth*/)
{
    return KTV_PENDING();
}

void Arch::recompute()
{
    KTV_PENDING();
}

void Arch::clearChanges()
{
    KTV_PENDING();
}

} // namespace KTV
