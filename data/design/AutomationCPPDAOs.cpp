// Automation values of a customer from SQL Server; none in the case files.
#include "data/design/AutomationCPPDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/design/AutomationCPPDAOFactory.h"
#include "data/design/DesignRecordStore_p.h"
#include "data/production/Workflow.h"

namespace KTV
{

MsSqlAutomationCPPDAO::MsSqlAutomationCPPDAO(const std::string& poolName)
    : AutomationCPPDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.mssqlautomationcppdao"))
{
}

MsSqlAutomationCPPDAO::~MsSqlAutomationCPPDAO() = default;

bool MsSqlAutomationCPPDAO::valueFor(const AutomationCPPList& entries, int itemId, int tooth,
                                     std::string& value)
{
    const std::string toothText = intToString(tooth);
    for (const AutomationCPP& entry : entries)
    {
        if (entry.getId() != itemId)
            continue;
        const std::string& teeth = entry.getTeethNumbers();
        std::size_t start = 0;
        while (start <= teeth.size())
        {
            std::size_t end = teeth.find('|', start);
            if (end == std::string::npos)
                end = teeth.size();
            if (end > start && teeth.compare(start, end - start, toothText) == 0)
            {
                value = entry.getValue();
                return true;
            }
            start = end + 1;
        }
    }
    return false;
}

AutomationCPPList MsSqlAutomationCPPDAO::read(int caseNumber, int tooth)
{
    Workflow workflow(std::string(), 0, true);
    const int customerId = workflow.getCustomerInfoOfJob(intToString(caseNumber)).getCustomerId();

    AutomationCPPList result;
    PooledConnection connection(m_pool, *m_logger);
    if (!connection.get())
        return result;
    return detail::convertSqlErrors<AutomationCPPDAOSysException>(
        [&]
        {
            AutomationCPPList entries;
            {
                auto values = detail::prepare(*connection.get(), "MsSqlAutomationCPPDAO.readValues");
                values->setInt(1, customerId);
                auto rows = values->executeQuery();
                while (rows->next())
                {
                    AutomationCPP entry;
                    entry.setId(rows->getInt("uf_ezqr_item_id"));
                    entry.setValue(rows->getString("uf_value"));
                    entry.setTeethNumbers(rows->getString("uf_teeth_numbers"));
                    entries.push_back(std::move(entry));
                }
            }
            auto items = detail::prepare(*connection.get(), "MsSqlAutomationCPPDAO.readItems");
            auto rows = items->executeQuery();
            while (rows->next())
            {
                AutomationCPP item;
                item.setId(rows->getInt("uf_id"));
                item.setName(rows->getString("uf_name"));
                item.setType(rows->getString("uf_type"));
                item.setSecondId(tooth);
                std::string value;
                if (valueFor(entries, item.getId(), tooth, value))
                {
                    item.setValue(value);
                    result.push_back(std::move(item));
                }
            }
            return result;
        });
}

XmlAutomationCPPDAO::XmlAutomationCPPDAO(const std::string&) : AutomationCPPDAO("xml") {}

XmlAutomationCPPDAO::~XmlAutomationCPPDAO() = default;

AutomationCPPList XmlAutomationCPPDAO::read(int, int)
{
    return AutomationCPPList();
}

QmfAutomationCPPDAO::QmfAutomationCPPDAO(const std::string& poolName) : XmlAutomationCPPDAO(poolName)
{
    setEnciphered(true);
}

namespace
{
bool registerBackEnds()
{
    AutomationCPPDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql,
             [](const std::string& pool, ConnectionManager&) -> AutomationCPPDAO*
             { return new MsSqlAutomationCPPDAO(pool); })
        .add(DAOBackEnd::Xml,
             [](const std::string& pool, ConnectionManager&) -> AutomationCPPDAO*
             { return new XmlAutomationCPPDAO(pool); })
        .add(DAOBackEnd::Qmf,
             [](const std::string& pool, ConnectionManager&) -> AutomationCPPDAO*
             { return new QmfAutomationCPPDAO(pool); });
    return true;
}

const bool registered = registerBackEnds();
} // namespace

} // namespace KTV
