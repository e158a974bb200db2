#include "data/options/CoOptionDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordStore_p.h"
#include "data/files/XmlCaseDAO.h"
#include "services/Conversions.h"
#include "services/Logger.h"

namespace KTV
{

using detail::parameter;

XmlCaseCoOptionDAO::XmlCaseCoOptionDAO(const std::string& poolName, Family family, std::string directory)
    : CoOptionDAO(poolName), m_family(std::move(family)), m_poolName(poolName),
      m_logger(std::make_shared<Logger>(m_family.loggerName))
{
    setDirectory(directory);
    setEnciphered(false);
}

XmlCaseCoOptionDAO::~XmlCaseCoOptionDAO() = default;

XmlCaseDAO* XmlCaseCoOptionDAO::loadedFile(int caseNumber, bool& loaded) const
{
    XmlCaseDAO* file = caseFile(caseNumber);
    loaded = detail::loadLogged(*file, *m_logger);
    return file;
}

void XmlCaseCoOptionDAO::fill(CoOption& option, const XmlRecord& stored) const
{
    option.setCoNum(parameter(stored, "co_num"));
    option.setToothNum(toInt(parameter(stored, "tooth_num")));
    option.setCaseToothId(toInt(parameter(stored, "case_tooth_id")));
    option.setOptCode(parameter(stored, "opt_code"));
    option.setOptValue(parameter(stored, "opt_value"));
}

CoOptionPtr XmlCaseCoOptionDAO::toRecord(const XmlRecord& stored) const
{
    CoOptionPtr option = m_family.newRecord();
    fill(*option, stored);
    return option;
}

void XmlCaseCoOptionDAO::rethrow(const std::exception& e) const
{
    throw CoOptionDAOSysException(std::string("XmlCase exception: ") + e.what());
}

void XmlCaseCoOptionDAO::unexpected(const char* operation) const
{
    m_logger->error(std::string("Unexpected Exception ") + m_family.className + "::" + operation);
}

bool XmlCaseCoOptionDAO::create(CoOptionPtr option)
{
    bool result = true;
    try
    {
        int caseToothId = getCaseToothId(m_poolName, option->getCoNum(), option->getToothNum(), false);
        if (caseToothId == -1)
            return false;
        int caseNumber = toInt(option->getCoNum());
        bool loaded = false;
        XmlCaseDAO* file = loadedFile(caseNumber, loaded);
        if (!loaded)
            return false;
        XmlValueMap values = {{"co_num", option->getCoNum()},
                              {"tooth_num", std::to_string(option->getToothNum())},
                              {"case_tooth_id", std::to_string(caseToothId)},
                              {"opt_code", option->getOptCode()},
                              {"opt_value", option->getOptValue()}};
        result = detail::insertAndSave(*file, *m_logger, caseNumber, option->getToothNum(),
                                       m_family.recordName, values);
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        unexpected("create");
    }
    return result;
}

CoOptionList XmlCaseCoOptionDAO::read(const std::string& orderNumber, int tooth)
{
    CoOptionList options;
    try
    {
        bool loaded = false;
        XmlCaseDAO* file = loadedFile(toInt(orderNumber), loaded);
        if (!loaded)
            return options;
        for (const XmlRecord& stored : file->getRecords(tooth, m_family.recordName))
            options.push_back(toRecord(stored));
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        unexpected("read");
    }
    return options;
}

CoOptionList XmlCaseCoOptionDAO::read(const std::string& orderNumber)
{
    CoOptionList options;
    try
    {
        if (m_family.refusesNegativeNumbers && toInt(orderNumber) < 0)
        {
            m_logger->info("Could not load file: Valid case number not provided.");
            return options;
        }
        bool loaded = false;
        XmlCaseDAO* file = loadedFile(toInt(orderNumber), loaded);
        if (!loaded)
            return options;
        for (const XmlRecord& stored : file->getAllRecords(m_family.recordName))
            if (parameter(stored, "co_num") == orderNumber)
                options.push_back(toRecord(stored));
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        unexpected("read");
    }
    return options;
}

CoOptionPtr XmlCaseCoOptionDAO::read(const std::string& orderNumber, int tooth, const std::string& code)
{
    CoOptionPtr option = m_family.newRecord();
    try
    {
        bool loaded = false;
        XmlCaseDAO* file = loadedFile(toInt(orderNumber), loaded);
        if (!loaded)
            return option;
        for (const XmlRecord& stored : file->getRecords(tooth, m_family.recordName))
            if (parameter(stored, "opt_code") == code)
                fill(*option, stored);
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        unexpected("read");
    }
    return option;
}

bool XmlCaseCoOptionDAO::update(CoOptionPtr option)
{
    bool result = true;
    try
    {
        if (getCaseToothId(m_poolName, option->getCoNum(), option->getToothNum(), true) == -1)
            return false;
        int caseNumber = toInt(option->getCoNum());
        bool loaded = false;
        XmlCaseDAO* file = loadedFile(caseNumber, loaded);
        if (!loaded)
            return false;
        int count = 0;
        std::string id;
        for (const XmlRecord& stored : file->getRecords(option->getToothNum(), m_family.recordName))
            if (parameter(stored, "opt_code") == option->getOptCode())
            {
                ++count;
                id = stored.getId();
            }
        if (count != 1)
        {
            m_logger->error(std::string("more than one record found ") + m_family.recordName + " " +
                            std::to_string(caseNumber));
            result = false;
        }
        if (file->updateRecord(id, XmlValueMap{{"opt_value", option->getOptValue()}}) != 1)
        {
            m_logger->error(std::string("Not all parameters updated for: ") + m_family.recordName + " " +
                            std::to_string(caseNumber));
            result = false;
        }
        if (!detail::saveLogged(*file, *m_logger))
            result = false;
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        unexpected("update");
    }
    return result;
}

int XmlCaseCoOptionDAO::destroy(const std::string& orderNumber)
{
    int count = 0;
    try
    {
        bool loaded = false;
        XmlCaseDAO* file = loadedFile(toInt(orderNumber), loaded);
        if (!loaded)
            return 0;
        count = file->deleteRecordsByName(-1, m_family.recordName);
        detail::saveLogged(*file, *m_logger);
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        unexpected("destroy");
    }
    return count;
}

int XmlCaseCoOptionDAO::destroy(const std::string& orderNumber, int tooth, const std::string& code)
{
    int count = 0;
    try
    {
        bool loaded = false;
        XmlCaseDAO* file = loadedFile(toInt(orderNumber), loaded);
        if (!loaded)
            return 0;
        int teeth = tooth < 1 ? -1 : tooth;
        if (code.empty())
            count = file->deleteRecordsByName(teeth, m_family.recordName);
        else
        {
            std::vector<XmlRecord> stored = teeth < 0 ? file->getAllRecords(m_family.recordName)
                                                      : file->getRecords(teeth, m_family.recordName);
            for (const XmlRecord& record : stored)
                if (parameter(record, "opt_code") == code)
                    count += file->deleteRecord(record.getId());
        }
        detail::saveLogged(*file, *m_logger);
    }
    catch (const std::exception& e)
    {
        rethrow(e);
    }
    catch (...)
    {
        unexpected("destroy");
    }
    return count;
}

} // namespace KTV
