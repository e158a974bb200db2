#include "plugin/PelkoOstrelClient.h"

#include "services/Pending.h"

namespace pelko
{

PelkoOstrelClient::PelkoOstrelClient()
{
    KTV_PENDING();
}

void PelkoOstrelClient::testConnection()
{
    KTV_PENDING();
}

void PelkoOstrelClient::queryServerVersion()
{
    KTV_PENDING();
}

void PelkoOstrelClient::setSessionCookie(QString)
{
    KTV_PENDING();
}

void PelkoOstrelClient::setOstrelUrl(QString)
{
    KTV_PENDING();
}

void PelkoOstrelClient::requestOrderXml(uint)
{
    KTV_PENDING();
}

void PelkoOstrelClient::requestDesignXml(uint, uint, bool)
{
    KTV_PENDING();
}

void PelkoOstrelClient::requestDatafile(uint, uint)
{
    KTV_PENDING();
}

void PelkoOstrelClient::saveDesign(uint, uint, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClient::getFile(QString, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClient::comment(uint, QString, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClient::addImage(uint, QString)
{
    KTV_PENDING();
}

void PelkoOstrelClient::revert(uint)
{
    KTV_PENDING();
}

void PelkoOstrelClient::requestDfd2Xml(uint, uint)
{
    KTV_PENDING();
}

void PelkoOstrelClient::requestConusStructureFile(uint, uint)
{
    KTV_PENDING();
}

void PelkoOstrelClient::approveDesign(uint)
{
    KTV_PENDING();
}

} // namespace pelko
