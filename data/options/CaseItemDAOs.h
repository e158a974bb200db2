#pragma once
// The back ends of the case items.

#include "data/files/XmlCaseMixin.h"
#include "data/options/CaseItemDAO.h"
#include "data/options/CoOption.h"
#include "data/options/CoOptionDAO.h"

#include <memory>
#include <vector>

namespace KTV
{

class CoItem;
class Logger;

namespace detail
{
// Sets the case-item field of the first of the tests the option passes (implant, interface,
// zirconia, zirconia shade, parallel group, Parvex, healing abutment diameter, neighbours, remote
// scan and its type, connection reference, Ostrel order); true when that test qualifies the tooth
// (implant or neighbour of kind 2 or 3). Implant ids may follow a three-character prefix.
bool applyCaseItemOption(CaseItem& item, const CoOption& option, const std::vector<CoOptionPredicate>& tests,
                         bool implantAfterThreeCharacters);
} // namespace detail

// Case items built from the order options and order items of a case tooth: what the DB2, SQL
// Server and case-file back ends share.
// A tooth qualifies when one of its options is an implant or a neighbour of kind 2 or 3; its item
// then carries the case text as given and the tooth. Each option sets the field of the first of
// the back end's tests it passes. Zirconia order items mark the item zirconia where the back end
// reads order items. Whole-case reads keep the qualifying teeth and count the parallel groups.
// Never writes.
class OptionCaseItemDAO : public CaseItemDAO
{
public:
    ~OptionCaseItemDAO() override;

    CaseItem read(int caseNumber, int tooth) override;
    CaseItem read(const std::string& caseNumber, int tooth) override;
    std::vector<CaseItem> read(int caseNumber) override;
    // Teeth 1 to 32 in order (the DB2 back end asks the ERP for the implant teeth).
    std::vector<CaseItem> read(const std::string& caseNumber) override;

    // Gives every item of a parallel group the number of items in that group.
    static void fillParallelGroupSizes(std::vector<CaseItem>& items);

protected:
    struct Family
    {
        std::vector<CoOptionPredicate> tests; // in the order they are asked
        const char* warning;                  // WARN line of every tooth read; null for none
        bool zeroPaddedNumbers;               // int case numbers in the zero-padded text
        bool readsOrderItems;
        bool orderItemErrorsAreExpected;  // CoItemDAOSysException only logged
        bool implantAfterThreeCharacters; // implant ids follow a three-character prefix
    };

    OptionCaseItemDAO(const std::string& poolName, Family family, const char* loggerName);
    // The pool looked up in the given manager.
    OptionCaseItemDAO(const std::string& poolName, ConnectionManager* manager, Family family,
                      const char* loggerName);

    virtual std::vector<std::shared_ptr<CoOption>> readOptions(const std::string& caseNumber, int tooth) = 0;
    virtual std::vector<CoItem> readOrderItems(int caseNumber, int tooth);
    virtual std::vector<int> teethOf(const std::string& caseNumber);

    std::shared_ptr<Logger> m_logger;
    std::string m_poolName;

private:
    // Sets the field of the first passing test; true when that test qualifies the tooth.
    bool apply(CaseItem& item, const CoOption& option) const;

    Family m_family;
};

// Case items of the business side from the ERP on DB2.
// Options from Db2BusinessOptionsCoOptionDAO, zirconia lines from Db2BusinessOptionsCoItemDAO;
// the whole case covers the implant positions the ERP lists for the order. Int case numbers are
// zero-padded. The pool is one of the business manager (whose reference the object holds).
class Db2BusinessOptionsCaseItemDAO : public OptionCaseItemDAO
{
public:
    explicit Db2BusinessOptionsCaseItemDAO(const std::string& poolName);
    ~Db2BusinessOptionsCaseItemDAO() override;

protected:
    std::vector<std::shared_ptr<CoOption>> readOptions(const std::string& caseNumber, int tooth) override;
    std::vector<CoItem> readOrderItems(int caseNumber, int tooth) override;
    // The teeth of the order's implant positions; those found before a database error.
    std::vector<int> teethOf(const std::string& caseNumber) override;
};

// Case items of the business side from the production workflow server.
// A tooth qualifies through its implant option (or as a tooth of a suprastructure bridge); its
// item carries the case text with leading zeros blanked. The whole case covers the suprastructure
// items of a bridge, then the teeth of the workflow's crown and abutment items, falling back to
// the case's old case for a tooth that does not qualify. Options from
// TqdBusinessOptionsCoOptionDAO on the same pool, core-file items from CoItemHelper; their
// errors and those of the workflow facade pass to the caller.
class TqdBusinessOptionsCaseItemDAO : public CaseItemDAO
{
public:
    TqdBusinessOptionsCaseItemDAO(const std::string& poolName, ConnectionManager* manager);
    ~TqdBusinessOptionsCaseItemDAO() override;

    CaseItem read(int caseNumber, int tooth) override;
    CaseItem read(const std::string& caseNumber, int tooth) override;
    std::vector<CaseItem> read(int caseNumber) override;
    std::vector<CaseItem> read(const std::string& caseNumber) override;
    // One item per tooth of the bridge.
    virtual std::vector<CaseItem> readSuprastructure(const std::string& caseNumber);
    // The suprastructure values of a case's options.
    virtual CaseItem suprastructureItem(const CoOptionList& options);

private:
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

// Case items of the business side from the plain case files.
// Options and order items from the business-options records of the case files (the enciphered ones
// when the mixin says so); folder: the business manager's folder of the pool name.
class XmlBusinessOptionsCaseItemDAO : public OptionCaseItemDAO, public XmlCaseMixin
{
public:
    explicit XmlBusinessOptionsCaseItemDAO(const std::string& poolName);
    ~XmlBusinessOptionsCaseItemDAO() override;

protected:
    std::vector<std::shared_ptr<CoOption>> readOptions(const std::string& caseNumber, int tooth) override;
    std::vector<CoItem> readOrderItems(int caseNumber, int tooth) override;
};

// Case items of the business side from the enciphered case files.
// As XmlBusinessOptionsCaseItemDAO over the ".qmf" case files.
class QmfBusinessOptionsCaseItemDAO : public XmlBusinessOptionsCaseItemDAO
{
public:
    explicit QmfBusinessOptionsCaseItemDAO(const std::string& poolName);
};

// Case items of the design side from the SQL Server design options.
// Options from MsSqlDesignOptionsCoOptionDAO on the same pool; no order items.
class MsSqlDesignOptionsCaseItemDAO : public OptionCaseItemDAO
{
public:
    explicit MsSqlDesignOptionsCaseItemDAO(const std::string& poolName);
    ~MsSqlDesignOptionsCaseItemDAO() override;

protected:
    std::vector<std::shared_ptr<CoOption>> readOptions(const std::string& caseNumber, int tooth) override;
};

// Case items of the design side from the plain case files.
// Options and order items from the design-options records of the case files (the enciphered ones
// when the mixin says so); folder: the design manager's folder of the pool name.
class XmlDesignOptionsCaseItemDAO : public OptionCaseItemDAO, public XmlCaseMixin
{
public:
    explicit XmlDesignOptionsCaseItemDAO(const std::string& poolName);
    ~XmlDesignOptionsCaseItemDAO() override;

protected:
    std::vector<std::shared_ptr<CoOption>> readOptions(const std::string& caseNumber, int tooth) override;
    std::vector<CoItem> readOrderItems(int caseNumber, int tooth) override;
};

// Case items of the design side from the enciphered case files.
// As XmlDesignOptionsCaseItemDAO over the ".qmf" case files.
class QmfDesignOptionsCaseItemDAO : public XmlDesignOptionsCaseItemDAO
{
public:
    explicit QmfDesignOptionsCaseItemDAO(const std::string& poolName);
};

// Case items of mock pools.
// A tooth read gives an item on implant 57 and interface 57 in parallel group 1 of size 1, with
// the plain decimal case number; the whole case reads the teeth 1 to 32 of the case-tooth index of
// the default pool (none without such an index).
class MockCaseItemDAO : public CaseItemDAO
{
public:
    explicit MockCaseItemDAO(const std::string& poolName);
    ~MockCaseItemDAO() override;

    CaseItem read(int caseNumber, int tooth) override;
    CaseItem read(const std::string& caseNumber, int tooth) override;
    std::vector<CaseItem> read(int caseNumber) override;
    std::vector<CaseItem> read(const std::string& caseNumber) override;
};

} // namespace KTV
