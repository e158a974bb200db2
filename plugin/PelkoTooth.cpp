#include "plugin/PelkoTooth.h"

#include "services/Pending.h"

namespace pelko
{

int toUniversalNumber(int)
{
    return KTV_PENDING();
}

int toFdiNumber(int)
{
    return KTV_PENDING();
}

PelkoTooth::PelkoTooth(int tooth) : m_toothNumber(tooth)
{
    KTV_PENDING();
}

PelkoTooth::~PelkoTooth() = default;

void PelkoTooth::stopParameterSetter()
{
    KTV_PENDING();
}

double PelkoTooth::getParamValue(const std::string&)
{
    return KTV_PENDING();
}

double PelkoTooth::getParamOffset(const std::string&)
{
    return KTV_PENDING();
}

double PelkoTooth::refreshParamOffset(const std::string&)
{
    return KTV_PENDING();
}

std::map<std::string, double> PelkoTooth::collectOffsets()
{
    return KTV_PENDING();
}

double PelkoTooth::updateCoreHeightFromCusps(double, double, double, double)
{
    return KTV_PENDING();
}

std::string PelkoTooth::changesText()
{
    return KTV_PENDING();
}

void PelkoTooth::applyCrownViewState()
{
    KTV_PENDING();
}

void PelkoTooth::resetCrownViewState()
{
    KTV_PENDING();
}

void PelkoTooth::updateValidity()
{
    KTV_PENDING();
}

void PelkoTooth::setSRCrown(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setConusOverdenture(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setConusBridge(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setCutbackCrown(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setFullContourCrown(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setCoreFileDovren(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setDovrenCrown(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setAbutment(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setAnatomicalCrownLoaded(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setAngulatedScrewAccess(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setHardCrown(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setTempCrown(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setInOcclusionTempCrown(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setOutOfOcclusionTempCrown(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setHealingAbutment(bool)
{
    KTV_PENDING();
}

bool PelkoTooth::isTempCrownOnAbutment() const
{
    return KTV_PENDING();
}

bool PelkoTooth::isHealingAbutmentOnly() const
{
    return KTV_PENDING();
}

void PelkoTooth::setVisibility(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setImplantVisibility(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setCrownVisibility(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setCrownTranslucency(int)
{
    KTV_PENDING();
}

void PelkoTooth::setCementedCrownTranslucency(int)
{
    KTV_PENDING();
}

void PelkoTooth::setTempCrownTranslucency(int)
{
    KTV_PENDING();
}

void PelkoTooth::setParamOffset(double)
{
    KTV_PENDING();
}

void PelkoTooth::setParam(double)
{
    KTV_PENDING();
}

void PelkoTooth::setCoreHeightOffset(double)
{
    KTV_PENDING();
}

double PelkoTooth::getCoreHeightOffset()
{
    return KTV_PENDING();
}

void PelkoTooth::setHighResolution(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setInitialValues()
{
    KTV_PENDING();
}

void PelkoTooth::setHardCrownVisibility(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setTempCrownVisibility(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setHealingAbutmentSelected(bool)
{
    KTV_PENDING();
}

void PelkoTooth::setAbutmentSelected(bool)
{
    KTV_PENDING();
}

std::string PelkoTooth::mapParameterKey(const std::string&) const
{
    return KTV_PENDING();
}

void PelkoTooth::apply(const std::string&, double)
{
    KTV_PENDING();
}

void PelkoTooth::sendParameter(const std::string&, int, const std::string&, double)
{
    KTV_PENDING();
}

std::map<std::string, double> PelkoTooth::readCurrentValues()
{
    return KTV_PENDING();
}

} // namespace pelko
