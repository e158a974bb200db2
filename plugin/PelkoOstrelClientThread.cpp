#include "plugin/PelkoOstrelClientThread.h"

#include "plugin/PelkoOstrelClient.h"
#include "services/ConsoleLine.h"

#include <QMetaType>

namespace pelko
{
namespace
{

const char* const threadTag = "PelkoOstrelClientThread";

void threadLine(const QString& text)
{
    KTV::writeConsoleLine((threadTag + text).toStdString());
}

} // namespace

PelkoOstrelClientThread::PelkoOstrelClientThread() : QThread(nullptr)
{
    qRegisterMetaType<std::string>("std::string");
    KTV::writeConsoleLine("Starting PelkoOstrelClientThread");
    start(QThread::InheritPriority);
    std::unique_lock<std::mutex> lock(m_startMutex);
    m_startCondition.wait(lock, [this] { return m_started; });
}

// The plug-in keeps its worker for the process; a worker that is destroyed ends its loop first
// (destroying a running QThread ends the process). The client stays with the finished thread.
PelkoOstrelClientThread::~PelkoOstrelClientThread()
{
    quit();
    wait();
}

void PelkoOstrelClientThread::run()
{
    auto* client = new PelkoOstrelClient();
    m_client = client;

    connect(this, &PelkoOstrelClientThread::doTestConnection, client, &PelkoOstrelClient::testConnection);
    connect(this, &PelkoOstrelClientThread::doQueryServerVersion, client,
            &PelkoOstrelClient::queryServerVersion);
    connect(this, &PelkoOstrelClientThread::doSetSessionCookie, client, &PelkoOstrelClient::setSessionCookie);
    connect(this, &PelkoOstrelClientThread::doSetOstrelUrl, client, &PelkoOstrelClient::setOstrelUrl);
    connect(this, &PelkoOstrelClientThread::doRequestOrderXml, client, &PelkoOstrelClient::requestOrderXml);
    connect(this, &PelkoOstrelClientThread::doRequestDesignXml, client, &PelkoOstrelClient::requestDesignXml);
    connect(this, &PelkoOstrelClientThread::doRequestDatafile, client, &PelkoOstrelClient::requestDatafile);
    connect(this, &PelkoOstrelClientThread::doSaveDesign, client, &PelkoOstrelClient::saveDesign);
    connect(this, &PelkoOstrelClientThread::doGetFile, client, &PelkoOstrelClient::getFile);
    connect(this, &PelkoOstrelClientThread::doComment, client, &PelkoOstrelClient::comment);
    connect(this, &PelkoOstrelClientThread::doAddImage, client, &PelkoOstrelClient::addImage);
    connect(this, &PelkoOstrelClientThread::doRevert, client, &PelkoOstrelClient::revert);
    connect(this, &PelkoOstrelClientThread::doRequestDfd2Xml, client, &PelkoOstrelClient::requestDfd2Xml);
    connect(this, &PelkoOstrelClientThread::doRequestConusStructureFile, client,
            &PelkoOstrelClient::requestConusStructureFile);
    connect(this, &PelkoOstrelClientThread::doApproveDesign, client, &PelkoOstrelClient::approveDesign);

    connect(client, &PelkoOstrelClient::connectionOk, this, &PelkoOstrelClientThread::doConnectionOk);
    connect(client, &PelkoOstrelClient::connectionFailed, this, &PelkoOstrelClientThread::doConnectionFailed);
    connect(client, &PelkoOstrelClient::proxyAuthRequired, this,
            &PelkoOstrelClientThread::doProxyAuthRequired);
    connect(client, &PelkoOstrelClient::receivedServerVersion, this,
            &PelkoOstrelClientThread::doReceiveServerVersion);
    connect(client, &PelkoOstrelClient::receivedOrderXml, this, &PelkoOstrelClientThread::doReceiveOrderXml);
    connect(client, &PelkoOstrelClient::receivedDesignXml, this,
            &PelkoOstrelClientThread::doReceiveDesignXml);
    connect(client, &PelkoOstrelClient::receivedDatafile, this, &PelkoOstrelClientThread::doReceiveDatafile);
    connect(client, &PelkoOstrelClient::designSaved, this, &PelkoOstrelClientThread::doDesignSaved);
    connect(client, &PelkoOstrelClient::gotFile, this, &PelkoOstrelClientThread::doGotFile);
    connect(client, &PelkoOstrelClient::commented, this, &PelkoOstrelClientThread::doCommented);
    connect(client, &PelkoOstrelClient::addedImage, this, &PelkoOstrelClientThread::doAddedImage);
    connect(client, &PelkoOstrelClient::reverted, this, &PelkoOstrelClientThread::doReverted);
    connect(client, &PelkoOstrelClient::designSaveFailed, this, &PelkoOstrelClientThread::designSaveFailed);
    connect(client, &PelkoOstrelClient::receivedDfd2Xml, this, &PelkoOstrelClientThread::doReceiveDfd2Xml);
    connect(client, &PelkoOstrelClient::receivedConusStructureFile, this,
            &PelkoOstrelClientThread::doReceiveConusStructureFile);
    connect(client, &PelkoOstrelClient::approvedDesign, this, &PelkoOstrelClientThread::doApprovedDesign);
    connect(client, &PelkoOstrelClient::approvedDesignFailed, this,
            &PelkoOstrelClientThread::doApprovedDesignFailed);
    connect(client, &PelkoOstrelClient::requestFailed, this, &PelkoOstrelClientThread::requestFailed);

    KTV::writeConsoleLine("PelkoOstrelClientThread ready to go");
    {
        const std::lock_guard<std::mutex> lock(m_startMutex);
        m_started = true;
    }
    m_startCondition.notify_one();
    exec();
}

void PelkoOstrelClientThread::testConnection()
{
    threadLine("::testConnection()");
    emit doTestConnection();
}

void PelkoOstrelClientThread::queryServerVersion()
{
    threadLine("::queryServerVersion()");
    emit doQueryServerVersion();
}

void PelkoOstrelClientThread::setSessionCookie(QString session)
{
    emit doSetSessionCookie(session);
}

void PelkoOstrelClientThread::setOstrelUrl(QString url)
{
    emit doSetOstrelUrl(url);
}

void PelkoOstrelClientThread::requestOrderXml(uint orderNo)
{
    emit doRequestOrderXml(orderNo);
}

void PelkoOstrelClientThread::requestDesignXml(uint orderNo, uint caseNo, bool orig)
{
    emit doRequestDesignXml(orderNo, caseNo, orig);
}

void PelkoOstrelClientThread::requestDatafile(uint orderNo, uint datafile)
{
    threadLine(": request datafile " + QString::number(datafile));
    emit doRequestDatafile(orderNo, datafile);
}

void PelkoOstrelClientThread::saveDesign(uint orderNo, uint caseNo, QString path)
{
    threadLine(": saving design");
    emit doSaveDesign(orderNo, caseNo, path);
}

void PelkoOstrelClientThread::getFile(QString path, QString outFile)
{
    threadLine(": getting file" + path);
    emit doGetFile(path, outFile);
}

void PelkoOstrelClientThread::comment(uint order, QString subject, QString body)
{
    threadLine(": commenting");
    emit doComment(order, subject, body);
}

void PelkoOstrelClientThread::addImage(uint order, QString imagePath)
{
    threadLine(": adding image from " + imagePath);
    emit doAddImage(order, imagePath);
}

void PelkoOstrelClientThread::revert(uint orderNo)
{
    threadLine(": reverting " + QString::number(orderNo));
    emit doRevert(orderNo);
}

void PelkoOstrelClientThread::requestDfd2Xml(uint orderNo, uint caseNo)
{
    threadLine(": request DFD2 XML " + QString::number(caseNo));
    emit doRequestDfd2Xml(orderNo, caseNo);
}

void PelkoOstrelClientThread::requestConusStructureFile(uint orderNo, uint caseNo)
{
    threadLine(": request conus structure file " + QString::number(caseNo));
    emit doRequestConusStructureFile(orderNo, caseNo);
}

void PelkoOstrelClientThread::approveDesign(uint orderNo)
{
    threadLine(": approving " + QString::number(orderNo));
    emit doApproveDesign(orderNo);
}

void PelkoOstrelClientThread::doConnectionOk()
{
    threadLine(": connection ok");
    emit connectionOk();
}

void PelkoOstrelClientThread::doConnectionFailed()
{
    threadLine(": connection failed");
    emit connectionFailed();
}

void PelkoOstrelClientThread::doProxyAuthRequired()
{
    threadLine(": proxy auth required");
    emit proxyAuthRequired();
}

void PelkoOstrelClientThread::doReceiveServerVersion(std::string version)
{
    threadLine("::doReceiveServerVersion(" + QString::fromStdString(version) + ")");
    emit receivedServerVersion(version);
}

void PelkoOstrelClientThread::doReceiveOrderXml(uint orderNo, QString xml)
{
    threadLine(": got XML: \n" + xml);
    emit receivedOrderXml(orderNo, xml);
}

void PelkoOstrelClientThread::doReceiveDesignXml(uint orderNo, uint caseNo, QByteArray xml)
{
    threadLine(": got design XML of length " + QString::number(xml.size()));
    emit receivedDesignXml(orderNo, caseNo, xml);
}

void PelkoOstrelClientThread::doReceiveDatafile(uint orderNo, uint caseNo, QString filename)
{
    threadLine(": got datafile at " + filename);
    emit receivedDatafile(orderNo, caseNo, filename);
}

void PelkoOstrelClientThread::doDesignSaved(uint orderNo, uint caseNo, QString)
{
    threadLine(": saved xml");
    emit designSaved(orderNo, caseNo);
}

void PelkoOstrelClientThread::doGotFile(QString outFile)
{
    threadLine(": got file " + outFile);
    emit gotFile(outFile);
}

void PelkoOstrelClientThread::doCommented(uint orderNo, QString subject, QString body)
{
    threadLine(": commented");
    emit commented(orderNo, subject, body);
}

void PelkoOstrelClientThread::doAddedImage(uint orderNo, QString imagePath)
{
    threadLine(": doAddedImage");
    emit addedImage(orderNo, imagePath);
}

void PelkoOstrelClientThread::doReverted(uint orderNo)
{
    threadLine(": reverted " + QString::number(orderNo));
    emit reverted(orderNo);
}

void PelkoOstrelClientThread::doReceiveDfd2Xml(uint orderNo, uint caseNo, QString filenamePath)
{
    threadLine(": got dfd2 xml at " + filenamePath);
    emit receivedDfd2Xml(orderNo, caseNo, filenamePath);
}

void PelkoOstrelClientThread::doReceiveConusStructureFile(uint orderNo, uint caseNo, QString filenamePath)
{
    threadLine(": got conus structure file at " + filenamePath);
    emit receivedConusStructureFile(orderNo, caseNo, filenamePath);
}

void PelkoOstrelClientThread::doApprovedDesign(uint orderNo, QString url)
{
    threadLine(": design approved " + QString::number(orderNo));
    emit designApproved(orderNo, url);
}

void PelkoOstrelClientThread::doApprovedDesignFailed(uint orderNo, QString failedMessage)
{
    threadLine(": failed design approved " + QString::number(orderNo) + " " + failedMessage);
    emit designApproveFailed(orderNo, failedMessage);
}

} // namespace pelko
