#pragma once
// The order option records of the case files: what the business- and design-options file back
// ends share.

#include "data/CoOptionDAO.h"
#include "data/XmlCaseMixin.h"

#include <functional>
#include <memory>

namespace KTV
{

class Logger;
class XmlCaseDAO;
class XmlRecord;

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

} // namespace KTV
