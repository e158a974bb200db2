#include "plugin/PelkoNetworkController.h"

#include "plugin/PelkoOstrelClientThread.h"
#include "services/ConsoleLine.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>

namespace pelko
{

PelkoNetworkController::PelkoNetworkController(const std::string& baseUrl)
    : QObject(nullptr), m_baseUrl(baseUrl), m_workerThread(new PelkoOstrelClientThread()),
      m_accessManager(new QNetworkAccessManager())
{
    m_workerThread->setOstrelUrl(QString::fromStdString(m_baseUrl));
    connect(m_accessManager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &PelkoNetworkController::proxyAuth);
}

PelkoNetworkController::~PelkoNetworkController()
{
    delete m_accessManager;
}

std::string PelkoNetworkController::url() const
{
    return m_baseUrl;
}

PelkoOstrelClientThread* PelkoNetworkController::workerThread() const
{
    return m_workerThread;
}

void PelkoNetworkController::setProxy(const QNetworkProxy& proxy)
{
    m_proxy = proxy;
    m_accessManager->setProxy(proxy);
}

void PelkoNetworkController::setSession(const std::string& session)
{
    m_session = session;
    m_workerThread->setSessionCookie(QString::fromStdString(session));
}

void PelkoNetworkController::proxyAuth(const QNetworkProxy&, QAuthenticator*)
{
    KTV::writeConsoleLine("Proxy auth");
}

} // namespace pelko
