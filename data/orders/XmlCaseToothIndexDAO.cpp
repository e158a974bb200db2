/*
 * Keeps the index that ties a case tooth id to an order number and tooth, as records in the case
 * file of that order. The create overloads meet in store, which refuses a duplicate, settles the
 * id, inserts and saves. The find and read methods open the one file that the order number names,
 * whereas readById knows no order and has to search the folder. Standard exceptions leave as
 * CaseToothIndexDAOSysException.
 */
#include "data/orders/CaseToothIndexDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/files/XmlCaseDAO.h"
#include "data/options/CoOptionDAO.h"
#include "services/Conversions.h"
#include "services/Logger.h"

#include <stdexcept>

namespace KTV
{

namespace
{
const char* const recordName = "ccg_co_tooth_index";
const char* const multipleRecords = "XmlCaseToothIndexDAO::create multiple records for case tooth index.";

using detail::parameter;

CaseToothIndex toEntry(const XmlRecord& record)
{
    CaseToothIndex entry;
    entry.setCaseToothId(toInt(parameter(record, "case_tooth_id")));
    entry.setCoNum(toInt(parameter(record, "co_num")));
    entry.setToothNum(toInt(parameter(record, "tooth_num")));
    return entry;
}

[[noreturn]] void rethrow(const std::exception& e)
{
    throw CaseToothIndexDAOSysException(std::string("XmlCase exception: ") + e.what());
}
} // namespace

XmlCaseToothIndexDAO::XmlCaseToothIndexDAO(const std::string& poolName)
    : CaseToothIndexDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.xmlcasetoothindexdao"))
{
    setDirectory(designPoolDirectory(poolName));
    setEnciphered(false);
}

XmlCaseToothIndexDAO::~XmlCaseToothIndexDAO() = default;

QmfCaseToothIndexDAO::QmfCaseToothIndexDAO(const std::string& poolName) : XmlCaseToothIndexDAO(poolName)
{
    setEnciphered(true);
}

int XmlCaseToothIndexDAO::create(const std::string& orderNumber, int tooth)
{
    // Null tells store to choose the id itself.
    return store(orderNumber, tooth, nullptr);
}

int XmlCaseToothIndexDAO::create(const std::string& orderNumber, int tooth, int caseToothId)
{
    return store(orderNumber, tooth, &caseToothId);
}

int XmlCaseToothIndexDAO::create(int orderNumber, int tooth, int caseToothId)
{
    // The order number is stored and compared as text, so its padding takes part in the duplicate
    // check in store.
    return create(CoOptionDAO::blankPadded(orderNumber), tooth, caseToothId);
}

int XmlCaseToothIndexDAO::store(const std::string& orderNumber, int tooth, const int* givenId)
{
    // Remains the return value when a non-standard exception strikes before an id is settled.
    int id = -1;
    try
    {
        int caseNumber = toInt(orderNumber);
        std::string path = caseFilePath(caseNumber);
        XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), path.c_str());
        file->LoadFile();
        // The check runs before an id is drawn or anything is written, so a refused create leaves
        // the file as it was. The comparison is on the exact text, blanks included.
        for (const XmlRecord& record : file->getRecords(tooth, recordName))
            if (parameter(record, "co_num") == orderNumber)
                throw std::runtime_error(multipleRecords);
        // A given id is taken as it is. Otherwise the next one follows the highest known: after
        // 23456 comes 23457.
        id = givenId ? *givenId : maxCaseToothId() + 1;
        XmlValueMap values = {{"case_tooth_id", std::to_string(id)},
                              {"co_num", orderNumber},
                              {"tooth_num", std::to_string(tooth)}};
        int written = file->insertRecord(tooth, recordName, values);
        // Dropped after the insert so that the next create does not draw its id from a maximum
        // that predates this record.
        forgetMaxCaseToothId(getDirectory());
        // Three is the number of values in the map above. A different count is logged and the file
        // is saved all the same.
        if (written != 3)
            m_logger->error(std::string("Not all parameters created for: ") + recordName + " " +
                            std::to_string(caseNumber) + " " + std::to_string(tooth));
        detail::saveLogged(*file, *m_logger);
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        m_logger->error("Unexpected Exception XmlCaseToothIndexDAO::create");
    }
    return id;
}

int XmlCaseToothIndexDAO::find(const std::string& orderNumber, int tooth)
{
    try
    {
        XmlCaseDAO* file = loadCaseFile(toInt(orderNumber), *m_logger);
        if (!file)
            return -1;
        std::vector<XmlRecord> records = file->getRecords(tooth, recordName);
        // No file and no record for the tooth both give -1; more than one record is an error,
        // because nothing here could choose between their ids.
        if (records.empty())
            return -1;
        if (records.size() > 1)
            throw std::runtime_error(multipleRecords);
        return toInt(parameter(records.front(), "case_tooth_id"));
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        m_logger->error("Unexpected Exception XmlCaseToothIndexDAO::read");
    }
    return -1;
}

std::vector<CaseToothIndex> XmlCaseToothIndexDAO::read(const std::string& orderNumber)
{
    std::vector<CaseToothIndex> entries;
    try
    {
        XmlCaseDAO* file = loadCaseFile(toInt(orderNumber), *m_logger);
        if (!file)
            return entries;
        for (const XmlRecord& record : file->getAllRecords(recordName))
            entries.push_back(toEntry(record));
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        m_logger->error("Unexpected Exception XmlCaseToothIndexDAO::read");
    }
    return entries;
}

// Loads case files one after another until the id turns up, so the cost grows with the number of
// cases in the folder and is highest for an unknown id.
CaseToothIndex XmlCaseToothIndexDAO::readById(int caseToothId)
{
    try
    {
        // The first case file in the folder's order that holds the id answers.
        for (int caseNumber : listCaseFiles())
        {
            XmlCaseDAO* file = loadCaseFile(caseNumber, *m_logger);
            // One file that cannot be loaded does not end the search.
            if (!file)
                continue;
            for (const XmlRecord& record : file->allRecords(recordName))
                if (toInt(parameter(record, "case_tooth_id")) == caseToothId)
                    return toEntry(record);
        }
    }
    catch (const CaseToothIndexDAOSysException&)
    {
        // Already of the type callers expect; passing it on unchanged keeps the handler below from
        // adding the message prefix a second time.
        throw;
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        m_logger->error("Unexpected Exception XmlCaseToothIndexDAO::read");
    }
    // An unknown id is answered with a default entry and not with an exception.
    return CaseToothIndex();
}

} // namespace KTV
