#pragma once
// The front end's only way to the order server: its public slots emit request signals that the
// worker's client handles one at a time in emission order, and the client's results come back as
// queued signals, logged and re-emitted here. Lives on the GUI thread; the worker runs the client.
// Never destroyed while the process runs.

#include <QByteArray>
#include <QString>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <string>

namespace pelko
{

class PelkoOstrelClient;

class PelkoOstrelClientThread : public QThread
{
    Q_OBJECT

public:
    // Starts the worker and waits until its client exists and every connection is made.
    PelkoOstrelClientThread();
    // Ends the worker's loop after the request it runs and waits for the thread.
    ~PelkoOstrelClientThread() override;

signals:
    void doTestConnection();
    void doQueryServerVersion();
    void doSetSessionCookie(QString session);
    void doSetOstrelUrl(QString url);
    void doRequestOrderXml(uint orderNo);
    void doRequestDesignXml(uint orderNo, uint caseNo, bool orig);
    void doRequestDatafile(uint orderNo, uint datafile);
    void doSaveDesign(uint orderNo, uint caseNo, QString path);
    void doGetFile(QString path, QString outFile);
    void doComment(uint orderNo, QString subject, QString body);
    void doAddImage(uint orderNo, QString path);
    void doRevert(uint orderNo);
    void doRequestDfd2Xml(uint orderNo, uint caseNo);
    void doRequestConusStructureFile(uint orderNo, uint caseNo);
    void doApproveDesign(uint orderNo);

    void connectionOk();
    void connectionFailed();
    void proxyAuthRequired();
    void receivedServerVersion(std::string version);
    void receivedOrderXml(uint orderNo, QString xml);
    void receivedDesignXml(uint orderNo, uint caseNo, QByteArray xml);
    void receivedDatafile(uint orderNo, uint datafile, QString filename);
    void receivedDfd2Xml(uint orderNo, uint datafile, QString path);
    void receivedConusStructureFile(uint orderNo, uint datafile, QString path);
    void designSaved(uint orderNo, uint caseNo);
    void gotFile(QString outFile);
    void commented(uint orderNo, QString subject, QString body);
    void addedImage(uint orderNo, QString imagePath);
    void reverted(uint orderNo);
    void designSaveFailed(QString reason);
    void designApproved(uint orderNo, QString url);
    void designApproveFailed(uint orderNo, QString failedMessage);
    // The client's requestFailed, connected signal to signal: an order or design request that
    // stored no file, or any request that raised an error.
    void requestFailed(uint orderNo, QString reason);

public slots:
    void testConnection();
    void queryServerVersion();
    void setSessionCookie(QString session);
    void setOstrelUrl(QString url);
    void requestOrderXml(uint orderNo);
    void requestDesignXml(uint orderNo, uint caseNo, bool orig = false);
    void requestDatafile(uint orderNo, uint datafile);
    void saveDesign(uint orderNo, uint caseNo, QString path);
    void getFile(QString path, QString outFile);
    void comment(uint order, QString subject, QString body);
    void addImage(uint order, QString imagePath);
    void revert(uint orderNo);
    void requestDfd2Xml(uint orderNo, uint caseNo);
    void requestConusStructureFile(uint orderNo, uint caseNo);
    void approveDesign(uint orderNo);

protected slots:
    void doConnectionOk();
    void doConnectionFailed();
    void doProxyAuthRequired();
    void doReceiveServerVersion(std::string version);
    void doReceiveOrderXml(uint orderNo, QString xml);
    void doReceiveDesignXml(uint orderNo, uint caseNo, QByteArray xml);
    void doReceiveDatafile(uint orderNo, uint caseNo, QString filename);
    void doDesignSaved(uint orderNo, uint caseNo, QString path);
    void doGotFile(QString outFile);
    void doCommented(uint orderNo, QString subject, QString body);
    void doAddedImage(uint orderNo, QString imagePath);
    void doReverted(uint orderNo);
    void doReceiveDfd2Xml(uint orderNo, uint caseNo, QString filenamePath);
    void doReceiveConusStructureFile(uint orderNo, uint caseNo, QString filenamePath);
    void doApprovedDesign(uint orderNo, QString url);
    void doApprovedDesignFailed(uint orderNo, QString failedMessage);

protected:
    // Creates the client on the worker, connects both ways, releases the constructor, runs the loop.
    void run() override;

private:
    PelkoOstrelClient* m_client = nullptr;
    // Set by run() once the client is made and connected; the constructor waits for it. A standard
    // lock and condition: ThreadSanitizer sees the order they give (a Qt semaphore's it does not).
    std::mutex m_startMutex;
    std::condition_variable m_startCondition;
    bool m_started = false;
};

} // namespace pelko
