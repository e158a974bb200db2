/*
 * Stores order items as records in per-case files, with one implementation for the business and
 * the design side. A Family value given at construction supplies the record name, the names used
 * for logging and whether the quick-change version is kept. The enciphered variants run the plain
 * constructor first and then switch the flag that create passes on when it opens a file. Writes
 * start from the item's case tooth id, which the case tooth index turns into the case number and
 * tooth that locate the record. Standard exceptions leave as CoItemDAOSysException, while others
 * are logged.
 */
#include "data/orders/CoItemDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordStore_p.h"
#include "data/files/XmlCaseDAO.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <cstdint>

namespace KTV
{

using detail::parameter;

XmlCaseCoItemDAO::XmlCaseCoItemDAO(const std::string& poolName, Family family, std::string directory)
    : CoItemDAO(poolName), m_family(family), m_poolName(poolName),
      m_logger(std::make_shared<Logger>(family.loggerName))
{
    setDirectory(directory);
    setEnciphered(false);
}

XmlCaseCoItemDAO::~XmlCaseCoItemDAO() = default;

// Meant for the catch handlers: it throws on every call, so nothing after it in a handler runs.
// Only the message text survives, not the type of the original exception.
void XmlCaseCoItemDAO::rethrow(const std::exception& e) const
{
    throw CoItemDAOSysException(std::string("XmlCase exception: ") + e.what());
}

std::vector<CoItem> XmlCaseCoItemDAO::read(int caseNumber, int tooth)
{
    return readRecords(caseNumber, &tooth);
}

std::vector<CoItem> XmlCaseCoItemDAO::read(int caseNumber)
{
    return readRecords(caseNumber, nullptr);
}

// A null tooth asks for the records of the whole case. The pointer leaves every int usable as a
// tooth number, with no value reserved for "all teeth".
std::vector<CoItem> XmlCaseCoItemDAO::readRecords(int caseNumber, const int* tooth)
{
    std::vector<CoItem> items;
    try
    {
        XmlCaseDAO* file = loadCaseFile(caseNumber, *m_logger);
        // A file that could not be loaded gives an empty list, the same answer as a case without
        // order items.
        if (!file)
            return items;
        std::vector<XmlRecord> stored =
            tooth ? file->getRecords(*tooth, m_family.recordName) : file->getAllRecords(m_family.recordName);
        for (const XmlRecord& record : stored)
        {
            CoItem item;
            // Reads back a subset of what create writes; the other fields, such as stat or whse,
            // keep the values of a new CoItem.
            item.setCoNum(parameter(record, "co_num"));
            item.setToothNum(toInt(parameter(record, "tooth_num")));
            item.setItem(parameter(record, "item"));
            item.setCaseToothId(toInt(parameter(record, "Uf_case_tooth_id")));
            item.setQtyOrdered(toInt(parameter(record, "qty_ordered")));
            item.setQtyOrderedConv(toInt(parameter(record, "qty_ordered_conv")));
            item.setManufacturingOrderNumber(toInt(parameter(record, "ManufacturingOrderNumber")));
            if (m_family.hasQuickChangeVersion)
                item.setQuickChangeVersion(toInt(parameter(record, "QuickChangeVersion")));
            items.push_back(std::move(item));
        }
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        // Items gathered before a non-standard exception are still returned.
        m_logger->error(std::string("Unexpected Exception ") + m_family.className + "::read");
    }
    return items;
}

bool XmlCaseCoItemDAO::create(const CoItem& item)
{
    bool result = true;
    try
    {
        CaseToothIndex entry = getCaseToothIndex(m_poolName, item.getCaseToothId());
        // An id of -1 marks an entry that was not found. The check comes before any file is
        // opened, because the case number below would mean nothing.
        if (entry.getCaseToothId() == -1)
            return false;
        int caseNumber = entry.getCoNum();
        int tooth = entry.getToothNum();
        // Read and update give up when loadCaseFile returns null; create opens the file itself and
        // goes on to the insert unless something throws.
        XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), caseFilePath(caseNumber).c_str());
        file->LoadFile();
        // Values are stored as text. The cast holds co_line to the signed 16-bit range, so 40000
        // would be written as -25536.
        XmlValueMap values = {
            {"co_num", item.getCoNum()},
            {"tooth_num", std::to_string(item.getToothNum())},
            {"item", item.getItem()},
            {"Uf_case_tooth_id", std::to_string(item.getCaseToothId())},
            {"qty_ordered", std::to_string(item.getQtyOrdered())},
            {"qty_ordered_conv", std::to_string(item.getQtyOrderedConv())},
            {"co_line", std::to_string(static_cast<std::int16_t>(item.getCoLine()))},
            {"co_release", std::to_string(item.getCoRelease())},
            {"ManufacturingOrderNumber", std::to_string(item.getManufacturingOrderNumber())},
            {"disc", toString(item.getDisc())},
            {"ref_type", item.getRefType()},
            {"reprice", std::to_string(item.getReprice())},
            {"cust_item", item.getCustItem()},
            {"feat_str", item.getFeatStr()},
            {"stat", item.getStat()},
            {"whse", item.getWhse()},
            {"tax_code1", item.getTaxCode1()},
            {"tax_code2", item.getTaxCode2()},
            {"pricecode", item.getPricecode()},
            {"u_m", toString(item.getUM())},
            {"co_cust_num", item.getCoCustNum()},
            {"ship_site", item.getShipSite()},
            {"co_orig_site", item.getCoOrigSite()},
            {"rp", item.getRp()},
            {"description", item.getDescription()},
        };
        // The key is left out altogether for a family without the version, matching readRecords,
        // which then does not look for it.
        if (m_family.hasQuickChangeVersion)
            values["QuickChangeVersion"] = std::to_string(item.getQuickChangeVersion());
        // Case number and tooth come from the index entry; the item's own order and tooth numbers
        // are only stored as values.
        result = detail::insertAndSave(*file, *m_logger, caseNumber, tooth, m_family.recordName, values);
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        m_logger->error(std::string("Unexpected Exception ") + m_family.className + "::create");
        return false;
    }
    return result;
}

bool XmlCaseCoItemDAO::update(const CoItem& item)
{
    try
    {
        CaseToothIndex entry = getCaseToothIndex(m_poolName, item.getCaseToothId());
        if (entry.getCaseToothId() == -1)
            return false;
        int caseNumber = entry.getCoNum();
        int tooth = entry.getToothNum();
        XmlCaseDAO* file = loadCaseFile(caseNumber, *m_logger);
        if (!file)
            return false;
        // Only these fields are rewritten. The case tooth id is not among them, since it is the
        // key that led to the record.
        XmlValueMap values = {
            {"qty_ordered", std::to_string(item.getQtyOrdered())},
            {"qty_ordered_conv", std::to_string(item.getQtyOrderedConv())},
            {"co_num", item.getCoNum()},
            {"tooth_num", std::to_string(item.getToothNum())},
            {"item", item.getItem()},
            {"ManufacturingOrderNumber", std::to_string(item.getManufacturingOrderNumber())},
        };
        if (m_family.hasQuickChangeVersion)
            values["QuickChangeVersion"] = std::to_string(item.getQuickChangeVersion());
        int count = 0;
        for (const XmlRecord& record : file->getRecords(tooth, m_family.recordName))
            count += file->updateRecord(record.getId(), values);
        // The counts of the tooth's records are summed and compared with the size of the map: 6
        // values, or 7 with the quick-change version. A difference is logged and does not stop the
        // save.
        if (count != int(values.size()))
            m_logger->error(std::string("Not all parameters updated for: ") + m_family.recordName + " " +
                            std::to_string(item.getCaseToothId()));
        detail::saveLogged(*file, *m_logger);
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        m_logger->error(std::string("Unexpected Exception ") + m_family.className + "::update");
        return false;
    }
    return true;
}

// The final true in the family makes read, create and update carry QuickChangeVersion.
XmlBusinessOptionsCoItemDAO::XmlBusinessOptionsCoItemDAO(const std::string& poolName)
    : XmlCaseCoItemDAO(poolName,
                       Family{"business_options_coitem", "XmlBusinessOptionsCoItemDAO",
                              "morvane.data.xmlbusinessoptionscoitemdao", true},
                       businessPoolDirectory(poolName))
{
}

XmlBusinessOptionsCoItemDAO::~XmlBusinessOptionsCoItemDAO() = default;

QmfBusinessOptionsCoItemDAO::QmfBusinessOptionsCoItemDAO(const std::string& poolName)
    : XmlBusinessOptionsCoItemDAO(poolName)
{
    // Has to follow the base constructor, which sets the flag to false. Record name, folder and
    // logger stay those of the plain class, so log messages carry its name too.
    setEnciphered(true);
}

// With false as the last family value, QuickChangeVersion is neither written nor read, and items
// read here keep the default of CoItem.
XmlDesignOptionsCoItemDAO::XmlDesignOptionsCoItemDAO(const std::string& poolName)
    : XmlCaseCoItemDAO(poolName,
                       Family{"design_options_coitem", "XmlDesignOptionsCoItemDAO",
                              "morvane.data.xmldesignoptionscoitemdao", false},
                       designPoolDirectory(poolName))
{
}

XmlDesignOptionsCoItemDAO::~XmlDesignOptionsCoItemDAO() = default;

QmfDesignOptionsCoItemDAO::QmfDesignOptionsCoItemDAO(const std::string& poolName)
    : XmlDesignOptionsCoItemDAO(poolName)
{
    setEnciphered(true);
}

MockCoItemDAO::MockCoItemDAO() : CoItemDAO("mock") {}

MockCoItemDAO::~MockCoItemDAO() = default;

// Both arguments are ignored: the same single item for tooth 10 comes back whatever tooth is asked
// for.
std::vector<CoItem> MockCoItemDAO::read(int, int)
{
    CoItem item;
    item.setCoNum("100");
    item.setToothNum(10);
    item.setItem("PRI-1000");
    item.setCaseToothId(23456);
    return {item};
}

std::vector<CoItem> MockCoItemDAO::read(int caseNumber)
{
    // The -1 is only a filler that selects the two-argument overload.
    return read(caseNumber, -1);
}

} // namespace KTV
