#include "design/occlusion/VADATALoader.h"

#include "services/Pending.h"

namespace KTV
{

VADATALoader::VADATALoader(int caseId, QuorvaneCaseComp* root, void* context, CObj3D* upperCast,
                           CObj3D* lowerCast)
    : m_upperCast(upperCast), m_lowerCast(lowerCast), m_context(context), m_caseId(caseId), m_root(root)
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
