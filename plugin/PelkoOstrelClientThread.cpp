#include "plugin/PelkoOstrelClientThread.h"

#include "services/Pending.h"

namespace pelko
{

PelkoOstrelClientThread::PelkoOstrelClientThread()
{
    KTV_PENDING();
}

PelkoOstrelClientThread::~PelkoOstrelClientThread() = default;

void PelkoOstrelClientThread::testConnection()
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::queryServerVersion()
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::setSessionCookie(QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::setOstrelUrl(QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::requestOrderXml(uint)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::requestDesignXml(uint, uint, bool)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::requestDatafile(uint, uint)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::saveDesign(uint, uint, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::getFile(QString, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::comment(uint, QString, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::addImage(uint, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::revert(uint)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::requestDfd2Xml(uint, uint)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::requestConusStructureFile(uint, uint)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::approveDesign(uint)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doConnectionOk()
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doConnectionFailed()
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doProxyAuthRequired()
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doReceiveServerVersion(std::string)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doReceiveOrderXml(uint, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doReceiveDesignXml(uint, uint, QByteArray)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doReceiveDatafile(uint, uint, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doDesignSaved(uint, uint, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doGotFile(QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doCommented(uint, QString, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doAddedImage(uint, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doReverted(uint)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doReceiveDfd2Xml(uint, uint, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doReceiveConusStructureFile(uint, uint, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doApprovedDesign(uint, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::doApprovedDesignFailed(uint, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClientThread::run()
{
    KTV_PENDING();
}

} // namespace pelko
