#pragma once
// Case items built from the order options and order items of a case tooth: what the DB2, SQL
// Server and case-file back ends share.

#include "data/options/CaseItemDAO.h"
#include "data/options/CoOption.h"

#include <memory>
#include <vector>

namespace KTV
{

class CoItem;
class Logger;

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

} // namespace KTV
