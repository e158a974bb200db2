#pragma once
// The window's network side: the order-server base URL, the worker thread that carries every
// order-server request, the access manager that asks for the system proxy, and the session text.
// Made by the window's constructor on the GUI thread; the worker thread outlives it.

#include <QNetworkProxy>
#include <QObject>

#include <string>

class QAuthenticator;
class QNetworkAccessManager;

namespace pelko
{

class PelkoOstrelClientThread;

class PelkoNetworkController : public QObject
{
    Q_OBJECT

public:
    // Creates the worker thread and gives it the URL; returns once the worker's client is connected.
    explicit PelkoNetworkController(const std::string& baseUrl);
    // Deletes the access manager; the worker thread stays.
    ~PelkoNetworkController() override;

    std::string url() const;
    PelkoOstrelClientThread* workerThread() const;
    void setProxy(const QNetworkProxy& proxy);
    // Stores the session and hands it to the worker as its session cookie.
    void setSession(const std::string& session);

public slots:
    // Writes "Proxy auth" and supplies no credentials.
    void proxyAuth(const QNetworkProxy& proxy, QAuthenticator* auth);

private:
    std::string m_baseUrl;
    PelkoOstrelClientThread* m_workerThread = nullptr;
    QNetworkAccessManager* m_accessManager = nullptr;
    QNetworkProxy m_proxy;
    std::string m_session;
};

} // namespace pelko
