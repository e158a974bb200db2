#include "plugin/PelkoOstrelClient.h"

#include "http/HttpRequest.h"
#include "ostrel/OstrelClient.h"
#include "ostrel/OstrelClientCommentCmd.h"
#include "ostrel/OstrelClientDesignApprovalCmd.h"
#include "ostrel/OstrelClientDesignUploadCmd.h"
#include "ostrel/OstrelClientGetConusStructureCmd.h"
#include "ostrel/OstrelClientGetDatafileCmd.h"
#include "ostrel/OstrelClientGetDesignCmd.h"
#include "ostrel/OstrelClientGetDfd2Cmd.h"
#include "ostrel/OstrelClientGetFileCmd.h"
#include "ostrel/OstrelClientGrellanOrderCmd.h"
#include "ostrel/OstrelClientRevertDesignCmd.h"
#include "ostrel/OstrelClientUploadCmd.h"
#include "services/ConsoleLine.h"
#include "services/PrivateUserFolder.h"
#include "services/UrlEncoding.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>

#include <exception>

namespace pelko
{
namespace
{

const char* const clientTag = "PelkoOstrelClient";

void clientLine(const std::string& text)
{
    KTV::writeConsoleLine(std::string(clientTag) + text);
}

// Where downloads land: the program's private per-user cache folder, asked afresh on every call.
QString downloadFolder()
{
    return QString::fromStdString(KTV::privateUserFolder(KTV::UserFolderKind::Cache));
}

QString downloadPath(const QString& name)
{
    return downloadFolder() + "/" + name;
}

void cutOut(std::string& text, const std::string& secret)
{
    if (secret.empty())
        return;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
        text.replace(at, secret.size(), "***");
}

// An error text with the key and the session cut out, so it can be shown and logged.
QString withoutSecrets(const KTV::OstrelClient& client, std::string text)
{
    cutOut(text, client.getAuthKey());
    cutOut(text, KTV::urlFormEncode(client.getAuthKey()));
    if (const KTV::OstrelClient::Session* session = client.getSession())
    {
        cutOut(text, session->sessionId);
        cutOut(text, KTV::urlFormEncode(session->sessionId));
    }
    return QString::fromStdString(text);
}

QString errorText(const KTV::OstrelClient& client, const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        return withoutSecrets(client, e.what());
    }
    catch (...)
    {
        return QStringLiteral("Unknown error");
    }
}

bool isHttpUrl(const QString& text)
{
    return text.startsWith("http://") || text.startsWith("https://");
}

} // namespace

PelkoOstrelClient::PelkoOstrelClient() : m_ostrelClient(KTV::OstrelClient::getInstance()) {}

void PelkoOstrelClient::testConnection()
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    try
    {
        if (m_ostrelClient->getVersion().empty())
        {
            clientLine(": no version in the answer on /api");
            emit connectionFailed();
            return;
        }
    }
    catch (const KTV::HttpRequest::ProxyAuthException&)
    {
        clientLine(": proxy auth required");
        emit proxyAuthRequired();
        return;
    }
    catch (...)
    {
        clientLine(": connection test failed: " +
                   errorText(*m_ostrelClient, std::current_exception()).toStdString());
        emit connectionFailed();
        return;
    }
    emit connectionOk();
}

void PelkoOstrelClient::queryServerVersion()
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    try
    {
        emit receivedServerVersion(m_ostrelClient->getVersion());
    }
    catch (...)
    {
        emit requestFailed(0, errorText(*m_ostrelClient, std::current_exception()));
    }
}

void PelkoOstrelClient::setSessionCookie(QString session)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    try
    {
        const std::string version = m_ostrelClient->getVersion();
        m_ostrelClient->setSession(session.toStdString(), version);
    }
    catch (...)
    {
        emit requestFailed(0, errorText(*m_ostrelClient, std::current_exception()));
    }
}

void PelkoOstrelClient::setOstrelUrl(QString url)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    m_ostrelClient->setServerUrl(url.toStdString());
}

void PelkoOstrelClient::requestOrderXml(uint orderNo)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    const QString path = downloadPath(QString::number(orderNo) + "-order.xml");
    try
    {
        KTV::OstrelClientGrellanOrderCmd command(orderNo, path.toStdString());
        command.execute();
    }
    catch (...)
    {
        QFile::remove(path);
        emit requestFailed(orderNo, "Order " + QString::number(orderNo) + ": " +
                                        errorText(*m_ostrelClient, std::current_exception()));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        emit requestFailed(orderNo, "No order XML for order " + QString::number(orderNo));
        return;
    }
    const QString xml = QString::fromUtf8(file.readAll());
    file.close();
    file.remove();
    emit receivedOrderXml(orderNo, xml);
}

void PelkoOstrelClient::requestDesignXml(uint orderNo, uint caseNo, bool orig)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    const QString path = downloadPath(QString::number(caseNo) + "-user.qmf");
    try
    {
        KTV::OstrelClientGetDesignCmd command(int(orderNo), int(caseNo), downloadFolder().toStdString(),
                                              orig);
        command.execute();
    }
    catch (...)
    {
        QFile::remove(path);
        emit requestFailed(orderNo, "Design of order " + QString::number(orderNo) + ": " +
                                        errorText(*m_ostrelClient, std::current_exception()));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        emit requestFailed(orderNo, "No design file for order " + QString::number(orderNo));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    file.remove();
    emit receivedDesignXml(orderNo, caseNo, bytes);
}

void PelkoOstrelClient::requestDatafile(uint orderNo, uint datafile)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    const QString path = downloadPath(QString::number(datafile));
    // A small file left over is an error page or a cut download: fetch it again.
    const QFileInfo existing(path);
    if (existing.exists() && existing.size() <= 1000)
        QFile::remove(path);
    try
    {
        KTV::OstrelClientGetDatafileCmd command(int(orderNo), int(datafile), downloadFolder().toStdString());
        command.execute();
    }
    catch (...)
    {
        clientLine(": datafile " + std::to_string(datafile) +
                   " failed: " + errorText(*m_ostrelClient, std::current_exception()).toStdString());
    }
    emit receivedDatafile(orderNo, datafile, path);
}

void PelkoOstrelClient::saveDesign(uint orderNo, uint caseNo, QString path)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    try
    {
        KTV::OstrelClientDesignUploadCmd command(orderNo, caseNo, path.toStdString());
        command.execute();
    }
    catch (const std::exception& e)
    {
        emit designSaveFailed(withoutSecrets(*m_ostrelClient, e.what()));
        return;
    }
    catch (...)
    {
        emit designSaveFailed("Unknown error while saving case");
        return;
    }
    emit designSaved(orderNo, caseNo, path);
}

void PelkoOstrelClient::getFile(QString path, QString outFile)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    try
    {
        KTV::OstrelClientGetFileCmd command(path.toStdString(), outFile.toStdString());
        command.execute();
    }
    catch (...)
    {
        clientLine(": getting " + path.toStdString() +
                   " failed: " + errorText(*m_ostrelClient, std::current_exception()).toStdString());
    }
    emit gotFile(outFile);
}

void PelkoOstrelClient::comment(uint order, QString subject, QString body)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    try
    {
        KTV::OstrelClientCommentCmd command(int(order), false);
        command.setComment(subject.toStdString(), body.toStdString(), "", true);
        command.execute();
    }
    catch (const std::exception& e)
    {
        emit designSaveFailed(withoutSecrets(*m_ostrelClient, e.what()));
        return;
    }
    catch (...)
    {
        emit designSaveFailed("Unknown error while posting a comment");
        return;
    }
    emit commented(order, subject, body);
}

void PelkoOstrelClient::addImage(uint order, QString imagePath)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    try
    {
        KTV::OstrelClientUploadCmd command{int(order)};
        command.addFile(imagePath.toStdString(), "image/png", true);
        command.execute();
    }
    catch (const std::exception& e)
    {
        emit designSaveFailed(withoutSecrets(*m_ostrelClient, e.what()));
        return;
    }
    catch (...)
    {
        emit designSaveFailed("Unknown error while adding an image");
        return;
    }
    emit addedImage(order, imagePath);
}

void PelkoOstrelClient::revert(uint orderNo)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    try
    {
        KTV::OstrelClientRevertDesignCmd command(orderNo);
        command.execute();
    }
    catch (...)
    {
        emit requestFailed(orderNo, "Revert of order " + QString::number(orderNo) + ": " +
                                        errorText(*m_ostrelClient, std::current_exception()));
        return;
    }
    emit reverted(orderNo);
}

void PelkoOstrelClient::requestDfd2Xml(uint orderNo, uint caseNo)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    const QString path = downloadPath(QString::number(caseNo) + "-dfd2.xml");
    try
    {
        KTV::OstrelClientGetDfd2Cmd command(int(orderNo), int(caseNo), downloadFolder().toStdString());
        command.execute();
    }
    catch (...)
    {
        clientLine(": cast features of order " + std::to_string(orderNo) +
                   " failed: " + errorText(*m_ostrelClient, std::current_exception()).toStdString());
    }
    emit receivedDfd2Xml(orderNo, caseNo, path);
}

void PelkoOstrelClient::requestConusStructureFile(uint orderNo, uint caseNo)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    const QString path = downloadPath(QString::number(caseNo) + "-ConusStructure.stl");
    try
    {
        KTV::OstrelClientGetConusStructureCmd command(int(orderNo), int(caseNo),
                                                      downloadFolder().toStdString());
        command.execute();
    }
    catch (...)
    {
        clientLine(": conus structure of order " + std::to_string(orderNo) +
                   " failed: " + errorText(*m_ostrelClient, std::current_exception()).toStdString());
    }
    emit receivedConusStructureFile(orderNo, caseNo, path);
}

void PelkoOstrelClient::approveDesign(uint orderNo)
{
    const std::lock_guard<std::recursive_mutex> turn(KTV::OstrelClient::sessionMutex());
    QString answer;
    try
    {
        KTV::OstrelClientDesignApprovalCmd command{int(orderNo)};
        answer = QString::fromStdString(command.execute());
    }
    catch (...)
    {
        answer = errorText(*m_ostrelClient, std::current_exception());
    }
    // Only an address counts as approval: the command answers its failure text in place of one.
    if (isHttpUrl(answer))
        emit approvedDesign(orderNo, answer);
    else
        emit approvedDesignFailed(orderNo, answer.isEmpty()
                                               ? QStringLiteral("Failed to approve design.")
                                               : withoutSecrets(*m_ostrelClient, answer.toStdString()));
}

} // namespace pelko
