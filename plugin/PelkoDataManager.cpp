#include "plugin/PelkoDataManager.h"

#include "services/Pending.h"

namespace pelko
{

PelkoDataManager::PelkoDataManager(PelkoNetworkController* networkController)
    : m_networkController(networkController)
{
    KTV_PENDING();
}

PelkoDataManager::~PelkoDataManager() = default;

QString PelkoDataManager::dataFolder() const
{
    return KTV_PENDING();
}

QString PelkoDataManager::castFolder() const
{
    return KTV_PENDING();
}

void PelkoDataManager::cleanCaches()
{
    KTV_PENDING();
}

void PelkoDataManager::updateCaches()
{
    KTV_PENDING();
}

void PelkoDataManager::i18nLoaded()
{
    KTV_PENDING();
}

void PelkoDataManager::baseXmlLoaded()
{
    KTV_PENDING();
}

void PelkoDataManager::loadFailed(QNetworkReply::NetworkError)
{
    KTV_PENDING();
}

void PelkoDataManager::sslError(QList<QSslError>)
{
    KTV_PENDING();
}

} // namespace pelko
