#pragma once
// The worker side of the order-server link: each slot runs one request to completion through the
// process-wide order-server client and emits its result. Created on the worker thread by
// PelkoOstrelClientThread::run and never destroyed while the process runs.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <string>

namespace KTV
{
class OstrelClient;
}

namespace pelko
{

class PelkoOstrelClient : public QObject
{
    Q_OBJECT

public:
    // Takes the process-wide order-server client (made on first use).
    PelkoOstrelClient();

signals:
    void connectionOk();
    void connectionFailed();
    void proxyAuthRequired();
    void receivedServerVersion(std::string version);
    void receivedOrderXml(uint orderNo, QString xml);
    void receivedDesignXml(uint orderNo, uint caseNo, QByteArray xml);
    void receivedDatafile(uint orderNo, uint caseNo, QString filename);
    void designSaved(uint orderNo, uint caseNo, QString path);
    void designSaveFailed(QString reason);
    void gotFile(QString outFile);
    void commented(uint orderNo, QString subject, QString body);
    void addedImage(uint orderNo, QString imagePath);
    void reverted(uint orderNo);
    void receivedDfd2Xml(uint orderNo, uint caseNo, QString filenamePath);
    void receivedConusStructureFile(uint orderNo, uint caseNo, QString filenamePath);
    void approvedDesign(uint orderNo, QString url);
    void approvedDesignFailed(uint orderNo, QString failedMessage);
    // An order or design request that stored no file, or a request that raised an error.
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

private:
    KTV::OstrelClient* m_ostrelClient = nullptr;
};

} // namespace pelko
