#pragma once
// The back ends of the case-tooth index.

#include "data/files/XmlCaseMixin.h"
#include "data/orders/CaseToothIndexDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// Case-tooth index in the SQL Server table "ccg_co_tooth_index".
// The database gives the ids. One pooled connection per operation. A pair stored twice raises
// std::runtime_error; database errors raise CaseToothIndexDAOSysException ("SQLException: ").
class MsSqlCaseToothIndexDAO : public CaseToothIndexDAO
{
public:
    explicit MsSqlCaseToothIndexDAO(const std::string& poolName);
    ~MsSqlCaseToothIndexDAO() override;

    // The id of the pair; inserts a row first when there is none. -1 without a connection.
    int create(const std::string& orderNumber, int tooth) override;
    int create(int orderNumber, int tooth) override { return CaseToothIndexDAO::create(orderNumber, tooth); }
    int find(const std::string& orderNumber, int tooth) override;
    int find(int orderNumber, int tooth) override { return CaseToothIndexDAO::find(orderNumber, tooth); }
    std::vector<CaseToothIndex> read(const std::string& orderNumber) override;
    std::vector<CaseToothIndex> read(int orderNumber) override
    {
        return CaseToothIndexDAO::read(orderNumber);
    }
    // An id without a row fails as a database error.
    CaseToothIndex readById(int caseToothId) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// Case-tooth index kept in the plain case files of a pool's folder.
// A new id is one above the highest id of every case file of the folder. The pair is found by
// tooth alone inside the order's file. Folder: the design manager's folder of the pool name.
class XmlCaseToothIndexDAO : public CaseToothIndexDAO, public XmlCaseMixin
{
public:
    explicit XmlCaseToothIndexDAO(const std::string& poolName);
    ~XmlCaseToothIndexDAO() override;

    using CaseToothIndexDAO::getCaseToothId;
    using XmlCaseMixin::getCaseToothId;

    int create(const std::string& orderNumber, int tooth) override;
    int create(int orderNumber, int tooth) override { return CaseToothIndexDAO::create(orderNumber, tooth); }
    // Stores the pair under the given id; gives that id.
    virtual int create(const std::string& orderNumber, int tooth, int caseToothId);
    virtual int create(int orderNumber, int tooth, int caseToothId);
    int find(const std::string& orderNumber, int tooth) override;
    int find(int orderNumber, int tooth) override { return CaseToothIndexDAO::find(orderNumber, tooth); }
    std::vector<CaseToothIndex> read(const std::string& orderNumber) override;
    std::vector<CaseToothIndex> read(int orderNumber) override
    {
        return CaseToothIndexDAO::read(orderNumber);
    }
    // Searches the case files of the folder in listing order.
    CaseToothIndex readById(int caseToothId) override;

private:
    int store(const std::string& orderNumber, int tooth, const int* givenId);

    std::shared_ptr<Logger> m_logger;
};

// Case-tooth index kept in the enciphered case files of a pool's folder.
// The same over the enciphered (".qmf") case files.
class QmfCaseToothIndexDAO : public XmlCaseToothIndexDAO
{
public:
    explicit QmfCaseToothIndexDAO(const std::string& poolName);
};

} // namespace KTV
