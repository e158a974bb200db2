#pragma once
// The back ends of the automation values: the customer's automation settings for one tooth.

#include "data/design/AutomationCPPDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/records/AutomationCPP.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Tables "ozt_automation_cpp_items" (the automatic items) and "ozt_automation_cpp" (the values of
// each customer). The customer of the case comes from the workflow system (its errors pass to the
// caller); database errors are thrown as AutomationCPPDAOSysException.
class MsSqlAutomationCPPDAO : public AutomationCPPDAO
{
public:
    explicit MsSqlAutomationCPPDAO(const std::string& poolName);
    ~MsSqlAutomationCPPDAO() override;

    // One record per automatic item, in the items' row order, that one of the customer's entries
    // sets for the tooth: the first such entry gives the value; the record's second id is the
    // tooth. Items without such an entry are left out.
    AutomationCPPList read(int caseNumber, int tooth) override;

    // The value of the first entry for the item whose "|"-separated teeth name the tooth.
    static bool valueFor(const AutomationCPPList& entries, int itemId, int tooth, std::string& value);

private:
    std::shared_ptr<Logger> m_logger;
};

// The case files hold no automation values: read always gives an empty list.
class XmlAutomationCPPDAO : public AutomationCPPDAO, public XmlCaseMixin
{
public:
    explicit XmlAutomationCPPDAO(const std::string& poolName);
    ~XmlAutomationCPPDAO() override;

    AutomationCPPList read(int caseNumber, int tooth) override;
};

class QmfAutomationCPPDAO : public XmlAutomationCPPDAO
{
public:
    explicit QmfAutomationCPPDAO(const std::string& poolName);
};

} // namespace KTV
