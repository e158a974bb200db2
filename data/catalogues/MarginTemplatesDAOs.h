#pragma once
// The back ends of the margin templates.

#include "data/catalogues/MarginTemplatesDAO.h"
#include "data/files/XmlCaseMixin.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Table "ozt_margin_templates". When several rows match, the last row the server gives wins.
class MsSqlMarginTemplatesDAO : public MarginTemplatesDAO
{
public:
    explicit MsSqlMarginTemplatesDAO(const std::string& poolName);
    ~MsSqlMarginTemplatesDAO() override;

    MarginTemplateItem read(int kind, int toothNumber, const Preference* preference) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// "margintemplates.xml" in the pool's folder (QmfMarginTemplatesDAO: "margintemplates.qmf"); the
// templates of tooth N are the RECORDs "ozt_margin_templates" under TOOTH N. Several matching
// templates throw MarginTemplatesDAOSysException "XmlCase exception: more than one record found".
class XmlMarginTemplatesDAO : public MarginTemplatesDAO, public XmlCaseMixin
{
public:
    explicit XmlMarginTemplatesDAO(const std::string& poolName);
    ~XmlMarginTemplatesDAO() override;

    MarginTemplateItem read(int kind, int toothNumber, const Preference* preference) override;

private:
    std::shared_ptr<Logger> m_logger;
};

class QmfMarginTemplatesDAO : public XmlMarginTemplatesDAO
{
public:
    explicit QmfMarginTemplatesDAO(const std::string& poolName);
};

} // namespace KTV
