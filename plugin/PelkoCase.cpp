#include "plugin/PelkoCase.h"

#include "services/Pending.h"

namespace pelko
{

PelkoCase::PelkoCase(uint orderNumber, PelkoNetworkController* networkController,
                     PelkoDataManager* dataManager, bool fdiNumbering, bool originalDesign)
    : m_orderNumber(orderNumber), m_fdiNumbering(fdiNumbering), m_networkController(networkController),
      m_dataManager(dataManager), m_originalDesign(originalDesign)
{
    KTV_PENDING();
}

PelkoCase::~PelkoCase() = default;

PelkoCast* PelkoCase::addCast(int, int)
{
    return KTV_PENDING();
}

PelkoTooth* PelkoCase::addTooth(int, bool)
{
    return KTV_PENDING();
}

PelkoCast* PelkoCase::getCast(int) const
{
    return KTV_PENDING();
}

PelkoTooth* PelkoCase::getTooth(int) const
{
    return KTV_PENDING();
}

std::map<int, PelkoTooth*> PelkoCase::getTeeth() const
{
    return KTV_PENDING();
}

std::map<int, PelkoTooth*> PelkoCase::getAbutmentTeeth() const
{
    return KTV_PENDING();
}

bool PelkoCase::hasDesignFile() const
{
    return KTV_PENDING();
}

QString PelkoCase::castFolder() const
{
    return KTV_PENDING();
}

QString PelkoCase::designFolder() const
{
    return KTV_PENDING();
}

int PelkoCase::caseNumber() const
{
    return KTV_PENDING();
}

uint PelkoCase::orderNumber() const
{
    return KTV_PENDING();
}

PelkoNetworkController* PelkoCase::networkController() const
{
    return KTV_PENDING();
}

bool PelkoCase::castFeaturesReceived() const
{
    return KTV_PENDING();
}

bool PelkoCase::conusStructureReceived() const
{
    return KTV_PENDING();
}

bool PelkoCase::crownMorphed() const
{
    return KTV_PENDING();
}

void PelkoCase::setCrownMorphed(bool)
{
    KTV_PENDING();
}

void PelkoCase::upload()
{
    KTV_PENDING();
}

void PelkoCase::caseReceived(uint, QString)
{
    KTV_PENDING();
}

void PelkoCase::caseXmlReceived(uint, uint, QByteArray)
{
    KTV_PENDING();
}

void PelkoCase::datafileLoaded()
{
    KTV_PENDING();
}

void PelkoCase::datafileLoadFailed()
{
    KTV_PENDING();
}

void PelkoCase::caseDfd2XmlReceived(uint, uint, QString)
{
    KTV_PENDING();
}

void PelkoCase::caseConusStructureReceived(uint, uint, QString)
{
    KTV_PENDING();
}

void PelkoCase::caseXmlUploaded()
{
    KTV_PENDING();
}

void PelkoCase::abutmentInvalid()
{
    KTV_PENDING();
}

void PelkoCase::abutmentValid()
{
    KTV_PENDING();
}

void PelkoCase::abutmentModified()
{
    KTV_PENDING();
}

} // namespace pelko
