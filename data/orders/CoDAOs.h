#pragma once
// The back ends of the customer orders.

#include "data/files/XmlCaseMixin.h"
#include "data/orders/CoDAO.h"

#include <chrono>
#include <memory>

namespace KTV
{

class Logger;
class XmlDAO;

// Orders in the SQL Server order table "co".
// Order numbers are the blank-padded ten-character texts. create inserts a placeholder order and
// reads back the number the database gave it; create and update wait settleTime() after writing.
// Every value travels as a bound parameter. The pool is one of the business manager (whose
// reference the object holds). Database errors raise CoDAOSysException; two orders of one number
// raise std::runtime_error.
class MsSqlCoDAO : public CoDAO
{
public:
    explicit MsSqlCoDAO(const std::string& poolName);
    ~MsSqlCoDAO() override;

    bool create(CoPtr order) override;
    CoPtr read(const std::string& orderNumber) override;
    // The order numbers of that status, ascending.
    void read(const std::string& status, std::vector<int>& caseNumbers) override;
    CoPtr read(int caseNumber) override;
    // Writes every field but the number; true when exactly one order changed.
    bool update(CoPtr order) override;
    bool destroy(CoPtr order) override;

    // The pause after a write (3 s).
    static std::chrono::milliseconds& settleTime();

private:
    std::shared_ptr<Logger> m_logger;
};

// Orders in the M3 order tables on DB2.
// Reads the order head (number, status), the customer material (ZORECV), the image e-mail and the
// old order number; writes nothing. Order numbers are zero-padded. The pool is one of the
// business manager (whose reference the object holds). Database errors raise CoDAOSysException;
// two heads of one number raise std::runtime_error.
class Db2CoDAO : public CoDAO
{
public:
    explicit Db2CoDAO(const std::string& poolName);
    ~Db2CoDAO() override;

    bool create(CoPtr order) override;
    CoPtr read(const std::string& orderNumber) override;
    // The orders with an open dental line, whatever the status asked.
    void read(const std::string& status, std::vector<int>& caseNumbers) override;
    CoPtr read(int caseNumber) override;
    bool update(CoPtr order) override;
    bool destroy(CoPtr order) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// Orders from the production workflow server.
// Reads an order's information and customer material from the workflow server and lists the
// work in process; writes nothing. Built in net/workflow on the workflow-server client and
// entered in the factory by registerTqdBackEnds.
class TqdCoDAO : public CoDAO
{
public:
    TqdCoDAO(const std::string& poolName, ConnectionManager* manager);
    ~TqdCoDAO() override;

    bool create(CoPtr order) override;
    CoPtr read(const std::string& orderNumber) override;
    void read(const std::string& status, std::vector<int>& caseNumbers) override;
    CoPtr read(int caseNumber) override;
    bool update(CoPtr order) override;
    bool destroy(CoPtr order) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// Orders in the orders file ("orders.xml") of a data folder.
// TABLE "orders", one RECORD per order keyed by "id" (the plain decimal number). Reads an order's
// type, status, patient, contact, old number, hold flag, articulator, bite registration, outside
// product flag and cast counts; update rewrites the type, status, contact, patient, old number and
// hold flag (nothing else is stored). create and destroy are not supported.
class XmlCoDAO : public CoDAO, public XmlCaseMixin
{
public:
    explicit XmlCoDAO(const std::string& directory);
    ~XmlCoDAO() override;

    bool create(CoPtr order) override;
    // The first record of the number; a new order of status "C" when there is none.
    CoPtr read(const std::string& orderNumber) override;
    void read(const std::string& status, std::vector<int>& caseNumbers) override;
    CoPtr read(int caseNumber) override;
    // Replaces the one record of the number (blanks around it ignored); false when not exactly one
    // matched or the file was not saved.
    bool update(CoPtr order) override;
    bool destroy(CoPtr order) override;

    std::string ordersFilePath() const;

private:
    XmlDAO* loadedFile() const;

    std::shared_ptr<Logger> m_logger;
};

// Orders in the enciphered orders file ("orders.qmf") of a data folder.
// As XmlCoDAO over "orders.qmf".
class QmfCoDAO : public XmlCoDAO
{
public:
    explicit QmfCoDAO(const std::string& directory);
};

} // namespace KTV
