#pragma once
// The back ends of the order lines.

#include "data/files/XmlCaseMixin.h"
#include "data/orders/CoItemDAO.h"

#include <memory>

namespace KTV
{

class Logger;

// The order item records of the case files: what the business- and design-options file back
// ends share.
// One record per order item under the TOOTH of its tooth. Reads take every record of the case
// file (or of one TOOTH) whatever its "co_num"; create and update find the case and tooth through
// the item's case-tooth id. A std::exception becomes CoItemDAOSysException ("XmlCase exception: "
// and its text); other failures are logged and answered with the result so far.
class XmlCaseCoItemDAO : public CoItemDAO, public XmlCaseMixin
{
public:
    ~XmlCaseCoItemDAO() override;

    std::vector<CoItem> read(int caseNumber, int tooth) override;
    std::vector<CoItem> read(int caseNumber) override;
    // Adds the item under the case and tooth of its case-tooth id; false when the id is unknown,
    // not every field was written or the file was not saved.
    virtual bool create(const CoItem& item);
    // Sets the quantities, order number, tooth, item code and manufacturing numbers of the item
    // records under that case tooth; false only when the id is unknown or the file does not load.
    virtual bool update(const CoItem& item);

protected:
    struct Family
    {
        const char* recordName;
        const char* className;
        const char* loggerName;
        bool hasQuickChangeVersion;
    };

    XmlCaseCoItemDAO(const std::string& poolName, Family family, std::string directory);

private:
    std::vector<CoItem> readRecords(int caseNumber, const int* tooth);
    [[noreturn]] void rethrow(const std::exception& e) const;

    Family m_family;
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

// Order items of an implant position from the ERP order lines on DB2.
// The lines of the order whose attribute number is the implant position of the tooth (ISO
// number). The whole-case read is not available and always throws. The pool is one of the
// business manager (whose reference the object holds). Database errors raise
// CoItemDAOSysException.
class Db2BusinessOptionsCoItemDAO : public CoItemDAO
{
public:
    explicit Db2BusinessOptionsCoItemDAO(const std::string& poolName);
    ~Db2BusinessOptionsCoItemDAO() override;

    std::vector<CoItem> read(int caseNumber, int tooth) override;
    std::vector<CoItem> read(int caseNumber) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// Order items from the production workflow server.
// The workflow's order items of a case or case tooth, order numbers with leading zeros blanked.
// A tooth of a suprastructure bridge gets its connections from the order of the case's first
// item; a bridge case as a whole gives no items. Errors of the material rules, the workflow facade
// and the workflow-server client pass to the caller; a case the workflow system does not know
// throws std::runtime_error.
class TqdBusinessOptionsCoItemDAO : public CoItemDAO
{
public:
    TqdBusinessOptionsCoItemDAO(const std::string& poolName, ConnectionManager* manager);
    ~TqdBusinessOptionsCoItemDAO() override;

    std::vector<CoItem> read(int caseNumber, int tooth) override;
    std::vector<CoItem> read(int caseNumber) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// Order items of the business side in the plain case files.
// Records "business_options_coitem"; folder: the business manager's folder of the pool name.
class XmlBusinessOptionsCoItemDAO : public XmlCaseCoItemDAO
{
public:
    explicit XmlBusinessOptionsCoItemDAO(const std::string& poolName);
    ~XmlBusinessOptionsCoItemDAO() override;
};

// Order items of the business side in the enciphered case files.
// As XmlBusinessOptionsCoItemDAO over the ".qmf" case files.
class QmfBusinessOptionsCoItemDAO : public XmlBusinessOptionsCoItemDAO
{
public:
    explicit QmfBusinessOptionsCoItemDAO(const std::string& poolName);
};

// Order items of the design side in the plain case files.
// Records "design_options_coitem"; folder: the design manager's folder of the pool name.
class XmlDesignOptionsCoItemDAO : public XmlCaseCoItemDAO
{
public:
    explicit XmlDesignOptionsCoItemDAO(const std::string& poolName);
    ~XmlDesignOptionsCoItemDAO() override;
};

// Order items of the design side in the enciphered case files.
// As XmlDesignOptionsCoItemDAO over the ".qmf" case files.
class QmfDesignOptionsCoItemDAO : public XmlDesignOptionsCoItemDAO
{
public:
    explicit QmfDesignOptionsCoItemDAO(const std::string& poolName);
};

// Order items of mock pools.
// Every read gives one item: order "100", tooth 10, item "PRI-1000", case-tooth id 23456.
class MockCoItemDAO : public CoItemDAO
{
public:
    MockCoItemDAO();
    ~MockCoItemDAO() override;

    std::vector<CoItem> read(int caseNumber, int tooth) override;
    std::vector<CoItem> read(int caseNumber) override;
};

} // namespace KTV
