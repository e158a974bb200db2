#include "export/writers/ExportManager.h"

#include "services/Pending.h"

namespace brandel
{

ExportManager::ExportManager(const std::string& name) : BrandelObject(name)
{
    KTV_PENDING();
}

ExportManager::~ExportManager()
{
    KTV_PENDING();
}

void ExportManager::setProperty(const std::string&, boost::any)
{
    KTV_PENDING();
}

std::pair<bool, std::pair<std::string, std::string>> ExportManager::getProperty(const std::string&,
                                                                                boost::any&)
{
    return KTV_PENDING();
}

} // namespace brandel
