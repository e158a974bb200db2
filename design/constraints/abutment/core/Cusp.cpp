#include "design/constraints/abutment/core/Cusp.h"

#include "services/Logger.h"
#include "services/Pending.h"

#include <memory>

namespace KTV
{

Cusp::Cusp(int mode, const OptWeightConfig* weights) : AbutmentDesign("Cusp", mode, weights)
{
    runAfterInterrupt = true;
    parallelSafe = false;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.cusp");
    KTV_PENDING();
}

Cusp::Cusp() : AbutmentDesign("Cusp")
{
    runAfterInterrupt = true;
    parallelSafe = false;
    cuspBuffer = 0.2;
    logger = std::make_shared<Logger>("morvane.zpr.constraints.cusp");
}

Cusp::~Cusp() = default;

void Cusp::solve()
{
    KTV_PENDING();
}

void Cusp::compareSaved()
{
    KTV_PENDING();
}

void Cusp::findMinZ(const std::vector<Point3>&, double&, int&)
{
    KTV_PENDING();
}

void Cusp::findMaxZ(const std::vector<Point3>&, double&, int&)
{
    KTV_PENDING();
}

double Cusp::cornerOffset(const Point3&, const Point3&, double)
{
    return KTV_PENDING();
}

bool Cusp::computeFossaGeometry(const AbutmentParameters&, Point3&, Point3&, Point3&, Point3&, Vector3&,
                                Vector3&, Point3&, Vector3&)
{
    return KTV_PENDING();
}

bool Cusp::fossaFits(const AbutmentParameters&, const Vector3&, const Vector3&, double, double)
{
    return KTV_PENDING();
}

bool Cusp::restingFossa(const AbutmentParameters&, double&, double&)
{
    return KTV_PENDING();
}

} // namespace KTV
