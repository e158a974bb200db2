#pragma once
// The back ends of the order options.

#include "data/files/XmlCaseMixin.h"
#include "data/options/CoOptionDAO.h"

#include <functional>
#include <memory>

namespace KTV
{

class Logger;
class XmlCaseDAO;
class XmlRecord;

// The order option records of the case files: what the business- and design-options file back
// ends share.
// One record per option under the TOOTH of its tooth (0 for the order), with the parameters
// "case_tooth_id", "co_num", "opt_code", "opt_value" and "tooth_num". The order number text names
// the file through its leading integer; reads of the whole order keep the records whose "co_num"
// equals the text exactly. Neither reads nor fills the option cache. Failures are logged and
// answered with the result so far; a std::exception becomes CoOptionDAOSysException
// ("XmlCase exception: " and its text).
class XmlCaseCoOptionDAO : public CoOptionDAO, public XmlCaseMixin
{
public:
    ~XmlCaseCoOptionDAO() override;

    bool create(const CoOptionList& options) override { return CoOptionDAO::create(options); }
    // Ties the record to its case tooth (made when missing) and adds it to the order's file.
    bool create(CoOptionPtr option) override;
    CoOptionList read(int orderNumber, int tooth) override { return CoOptionDAO::read(orderNumber, tooth); }
    // The records under the tooth, whatever their "co_num".
    CoOptionList read(const std::string& orderNumber, int tooth) override;
    CoOptionList read(const std::string& orderNumber) override;
    CoOptionList read(int orderNumber) override { return CoOptionDAO::read(orderNumber); }
    // A record filled from the last stored record of that code under the tooth; a default record
    // when there is none.
    CoOptionPtr read(const std::string& orderNumber, int tooth, const std::string& code) override;
    // Sets the value of the one stored record of the option's code under its tooth; false (and
    // logged) unless exactly one matched.
    bool update(CoOptionPtr option) override;
    int destroy(const std::string& orderNumber) override;
    // An empty code removes every option record of the tooth (of all teeth below tooth 1).
    int destroy(const std::string& orderNumber, int tooth, const std::string& code) override;
    void clearCache(int orderNumber) override { CoOptionDAO::clearCache(orderNumber); }
    void clearCache(const std::string&) override {}

protected:
    struct Family
    {
        const char* recordName; // record name in the case file
        const char* className;  // class name of the "Unexpected Exception" lines
        const char* loggerName;
        bool refusesNegativeNumbers; // whole-order reads of a negative number read nothing
        std::function<CoOptionPtr()> newRecord;
    };

    XmlCaseCoOptionDAO(const std::string& poolName, Family family, std::string directory);

private:
    XmlCaseDAO* loadedFile(int caseNumber, bool& loaded) const;
    CoOptionPtr toRecord(const XmlRecord& stored) const;
    void fill(CoOption& option, const XmlRecord& stored) const;
    [[noreturn]] void rethrow(const std::exception& e) const;
    void unexpected(const char* operation) const;

    Family m_family;
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

// Business options from the ERP attribute tables on DB2.
// Reads the "OPTN" attributes of each implant position of an order (tooth from the ISO location)
// once per order text and keeps them in the option cache; tooth and code reads filter the cached
// list. Writes nothing: create and update empty the cache and answer false, destroy answers 0.
// The pool is one of the business manager (whose reference the object holds). Hands out
// Db2CoOption records; database errors raise CoOptionDAOSysException.
class Db2BusinessOptionsCoOptionDAO : public CoOptionDAO
{
public:
    explicit Db2BusinessOptionsCoOptionDAO(const std::string& poolName);
    ~Db2BusinessOptionsCoOptionDAO() override;

    bool create(const CoOptionList& options) override;
    bool create(CoOptionPtr option) override;
    // The zero-padded order number text.
    CoOptionList read(int orderNumber, int tooth) override;
    CoOptionList read(const std::string& orderNumber, int tooth) override;
    CoOptionList read(const std::string& orderNumber) override;
    CoOptionList read(int orderNumber) override;
    // The first option of that code, or null.
    CoOptionPtr read(const std::string& orderNumber, int tooth, const std::string& code) override;
    bool update(CoOptionPtr option) override;
    int destroy(const std::string& orderNumber) override;
    int destroy(const std::string& orderNumber, int tooth, const std::string& code) override;
    void clearCache(int orderNumber) override { CoOptionDAO::clearCache(orderNumber); }
    void clearCache(const std::string&) override {}

private:
    std::shared_ptr<Logger> m_logger;
};

// Business options from the production workflow server.
// Reads the options of an order from the workflow server's order data, through the option cache;
// writes nothing (create and update empty the cache and answer false, destroy drops the order's
// cache entry and answers 0). Hands out TqdCoOption records. Built in net/workflow on the
// workflow-server client and entered in the factory by registerTqdBackEnds. A read that fails
// throws CoOptionDAOSysException and caches nothing.
class TqdBusinessOptionsCoOptionDAO : public CoOptionDAO
{
public:
    // The pool of that name in the design manager.
    explicit TqdBusinessOptionsCoOptionDAO(const std::string& poolName);
    TqdBusinessOptionsCoOptionDAO(const std::string& poolName, ConnectionManager* manager);
    ~TqdBusinessOptionsCoOptionDAO() override;

    bool create(const CoOptionList& options) override;
    bool create(CoOptionPtr option) override;
    CoOptionList read(int orderNumber, int tooth) override;
    CoOptionList read(const std::string& orderNumber, int tooth) override;
    CoOptionList read(const std::string& orderNumber) override;
    CoOptionList read(int orderNumber) override;
    CoOptionPtr read(const std::string& orderNumber, int tooth, const std::string& code) override;
    bool update(CoOptionPtr option) override;
    int destroy(const std::string& orderNumber) override;
    int destroy(const std::string& orderNumber, int tooth, const std::string& code) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// Order options of the business options (the workflow server's vocabulary) in the plain case files.
// Records "ccg_business_options_co_options"; folder: the business manager's folder of the pool name. Hands
// out XmlBusinessCoOption records.
class XmlBusinessOptionsCoOptionDAO : public XmlCaseCoOptionDAO
{
public:
    explicit XmlBusinessOptionsCoOptionDAO(const std::string& poolName);
    ~XmlBusinessOptionsCoOptionDAO() override;
};

// Order options of the business options (the workflow server's vocabulary) in the enciphered case files.
// As XmlBusinessOptionsCoOptionDAO over the ".qmf" case files.
class QmfBusinessOptionsCoOptionDAO : public XmlBusinessOptionsCoOptionDAO
{
public:
    explicit QmfBusinessOptionsCoOptionDAO(const std::string& poolName);
};

// Design options in the SQL Server table "ccg_co_options", joined with the case-tooth index.
// Reads go through the option cache: a whole-order read is cached under its order number text,
// tooth and code reads are answered from a cached order. Every write empties the whole cache.
// Case teeth are found (and for create made) through MsSqlCaseToothIndexDAO on the same pool.
// Hands out MsSqlCoOption records; database errors raise CoOptionDAOSysException.
class MsSqlDesignOptionsCoOptionDAO : public CoOptionDAO
{
public:
    explicit MsSqlDesignOptionsCoOptionDAO(const std::string& poolName);
    ~MsSqlDesignOptionsCoOptionDAO() override;

    bool create(const CoOptionList& options) override;
    bool create(CoOptionPtr option) override;
    CoOptionList read(int orderNumber, int tooth) override { return CoOptionDAO::read(orderNumber, tooth); }
    CoOptionList read(const std::string& orderNumber, int tooth) override;
    CoOptionList read(const std::string& orderNumber) override;
    CoOptionList read(int orderNumber) override { return CoOptionDAO::read(orderNumber); }
    // The first option of that code; a default record when there is none.
    CoOptionPtr read(const std::string& orderNumber, int tooth, const std::string& code) override;
    bool update(CoOptionPtr option) override;
    int destroy(const std::string& orderNumber) override;
    // Below tooth 1 every case tooth of the order; an empty code every option of the case tooth.
    int destroy(const std::string& orderNumber, int tooth, const std::string& code) override;
    void clearCache(int orderNumber) override { CoOptionDAO::clearCache(orderNumber); }
    // Empties the whole option cache.
    void clearCache(const std::string& orderNumber) override;

private:
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

// Order options of the design options (the design vocabulary) in the plain case files.
// Records "ccg_design_options_co_options"; folder: the design manager's folder of the pool name. Hands out
// XmlDesignCoOption records.
class XmlDesignOptionsCoOptionDAO : public XmlCaseCoOptionDAO
{
public:
    explicit XmlDesignOptionsCoOptionDAO(const std::string& poolName);
    ~XmlDesignOptionsCoOptionDAO() override;
};

// Order options of the design options (the design vocabulary) in the enciphered case files.
// As XmlDesignOptionsCoOptionDAO over the ".qmf" case files.
class QmfDesignOptionsCoOptionDAO : public XmlDesignOptionsCoOptionDAO
{
public:
    explicit QmfDesignOptionsCoOptionDAO(const std::string& poolName);
};

// Order options made up from the case number: one IMPLANT option per tooth.
// The mock back end of the order options (pool kind 5). Writes fail and the cache operations are
// the interface's. The case read asks, per tooth, whether the design side holds export values
// for it; that question goes to the check the export-value back ends register (without one the
// case has no options).
class MockCoOptionDAO : public CoOptionDAO
{
public:
    // Whether at least one export value exists for the case number and tooth (any revision).
    using ExportValuesCheck = std::function<bool(int caseNumber, int tooth)>;

    explicit MockCoOptionDAO(const std::string& poolName);
    ~MockCoOptionDAO() override;

    static void setExportValuesCheck(ExportValuesCheck check);

    bool create(const CoOptionList& options) override;
    bool create(CoOptionPtr option) override;
    // Teeth 1 to 32: one option (order number the decimal case number, code "IMPLANT", value "1").
    CoOptionList read(int caseNumber, int tooth) override;
    CoOptionList read(const std::string& orderNumber, int tooth) override;
    CoOptionList read(const std::string& orderNumber) override;
    // The options of read(case, tooth) of every tooth 1 to 32 that has export values.
    CoOptionList read(int caseNumber) override;
    // A new empty option.
    CoOptionPtr read(const std::string& orderNumber, int tooth, const std::string& code) override;
    bool update(CoOptionPtr option) override;
    int destroy(const std::string& orderNumber) override;
    int destroy(const std::string& orderNumber, int tooth, const std::string& code) override;
};

} // namespace KTV
