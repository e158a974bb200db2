#include "plugin/PelkoNetworkController.h"

#include "services/Pending.h"

namespace pelko
{

PelkoNetworkController::PelkoNetworkController(const std::string& baseUrl) : m_baseUrl(baseUrl)
{
    KTV_PENDING();
}

PelkoNetworkController::~PelkoNetworkController()
{
    KTV_PENDING();
}

std::string PelkoNetworkController::url() const
{
    return KTV_PENDING();
}

PelkoOstrelClientThread* PelkoNetworkController::workerThread() const
{
    return KTV_PENDING();
}

void PelkoNetworkController::setProxy(const QNetworkProxy&)
{
    KTV_PENDING();
}

void PelkoNetworkController::setSession(const std::string&)
{
    KTV_PENDING();
}

void PelkoNetworkController::proxyAuth(const QNetworkProxy&, QAuthenticator*)
{
    KTV_PENDING();
}

} // namespace pelko
