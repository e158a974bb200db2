#include "components/outputs/Dfd2OutputComp.h"

#include "editor/TypeIds.h"
#include "services/Pending.h"

namespace KTV
{

Dfd2OutputComp::Dfd2OutputComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                               Dfd2Features* features, int outputType)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr), m_outputType(outputType), m_features(features)
{
}

Dfd2OutputComp::~Dfd2OutputComp() = default;

int Dfd2OutputComp::getId() const
{
    return getToothNumber();
}

bool Dfd2OutputComp::isA(int typeId) const
{
    return typeId == TypeIds::Dfd2OutputComp;
}

int Dfd2OutputComp::getTypeId() const
{
    return 0;
}

Feature* Dfd2OutputComp::getCastFeature(const std::string&)
{
    return KTV_PENDING();
}

Feature* Dfd2OutputComp::getGapFeature(const std::string&)
{
    return KTV_PENDING();
}

std::vector<Feature*> Dfd2OutputComp::getGapFeatures()
{
    return KTV_PENDING();
}

bool Dfd2OutputComp::hasAdjacentTooth(int)
{
    return KTV_PENDING();
}

bool Dfd2OutputComp::hasInterstices()
{
    return KTV_PENDING();
}

bool Dfd2OutputComp::hasRestoration()
{
    return KTV_PENDING();
}

bool Dfd2OutputComp::isRestorationUsed()
{
    return KTV_PENDING();
}

bool Dfd2OutputComp::isRestorationUnused()
{
    return KTV_PENDING();
}

bool Dfd2OutputComp::hasSoftTissue()
{
    return KTV_PENDING();
}

bool Dfd2OutputComp::containsTooth(int) const
{
    return KTV_PENDING();
}

bool Dfd2OutputComp::isFirstTooth(int) const
{
    return KTV_PENDING();
}

bool Dfd2OutputComp::isLastTooth(int) const
{
    return KTV_PENDING();
}

std::size_t Dfd2OutputComp::indexOfTooth(int) const
{
    return KTV_PENDING();
}

SoftTissueComp* Dfd2OutputComp::getSoftTissue()
{
    return KTV_PENDING();
}

OpposingTeethComp* Dfd2OutputComp::getOpposingTeeth()
{
    return KTV_PENDING();
}

RestorationTargetComp* Dfd2OutputComp::getRestorationTarget()
{
    return KTV_PENDING();
}

AdjacentToothComp* Dfd2OutputComp::getAdjacentTooth(int)
{
    return KTV_PENDING();
}

AdjacentToothComp* Dfd2OutputComp::getAdjacentToothOnSide(int, int)
{
    return KTV_PENDING();
}

brandel::ZPRComponent* Dfd2OutputComp::getGingivalMargin(int)
{
    return KTV_PENDING();
}

brandel::ZPRComponent* Dfd2OutputComp::getGingivalSulcus(int)
{
    return KTV_PENDING();
}

bool Dfd2OutputComp::hasGingivalData(int)
{
    return KTV_PENDING();
}

Plane4 Dfd2OutputComp::getTrailingContactPlane(int, bool)
{
    return KTV_PENDING();
}

Plane4 Dfd2OutputComp::getLeadingContactPlane(int, bool)
{
    return KTV_PENDING();
}

void Dfd2OutputComp::transformCastFeatures(const XForm&)
{
    KTV_PENDING();
}

void Dfd2OutputComp::transformGapFeatures(const XForm&)
{
    KTV_PENDING();
}

void Dfd2OutputComp::transformOpposingTeeth(const XForm&)
{
    KTV_PENDING();
}

std::vector<Dfd2OutputComp*> createDfd2Outputs(const brandel::CaseId&, int, Dfd2Features*)
{
    return KTV_PENDING();
}

Dfd2OutputComp* createCastOutput(const brandel::CaseId&, int, int, Dfd2Features*)
{
    return KTV_PENDING();
}

std::vector<Dfd2OutputComp*> createGapOutputs(const brandel::CaseId&, int, Dfd2Features*)
{
    return KTV_PENDING();
}

void buildGapContext(Dfd2OutputComp*, int, int, Dfd2Features*)
{
    KTV_PENDING();
}

Dfd2OutputComp* createGeneralOutput(const brandel::CaseId&, int, Dfd2Features*)
{
    return KTV_PENDING();
}

} // namespace KTV
