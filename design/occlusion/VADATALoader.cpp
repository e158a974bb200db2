#include "design/occlusion/VADATALoader.h"

#include "services/Pending.h"

namespace KTV
{

VADATALoader::VADATALoader(int, QuorvaneCaseComp*, void*, CObj3D*, CObj3D*)
{
    KTV_PENDING();
}

VADATALoader::~VADATALoader()
{
    KTV_PENDING();
}

std::vector<int> VADATALoader::getTeeth() const
{
    return KTV_PENDING();
}

CObj3D* VADATALoader::getCrownObj(int)
{
    return KTV_PENDING();
}

CObj3D* VADATALoader::loadCrownObj(int, int&)
{
    return KTV_PENDING();
}

bool VADATALoader::crownChanged(int)
{
    return KTV_PENDING();
}

bool VADATALoader::updateCrowns()
{
    return KTV_PENDING();
}

XForm VADATALoader::caseToWork()
{
    return KTV_PENDING();
}

XForm VADATALoader::workToArticulatorTransform()
{
    return KTV_PENDING();
}

} // namespace KTV
