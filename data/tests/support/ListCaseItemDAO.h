#pragma once
// A business back end of case items that answers one list for every case (test helper).

#include "data/access/ConnectionManager.h"
#include "data/options/BusinessOptionsCaseItemDAOFactory.h"
#include "data/options/CaseItemDAO.h"

#include <string>
#include <vector>

namespace KTV::test
{

// The mock back end of BusinessOptionsCaseItemDAOFactory once useAsMockBackEnd ran; every case
// number read answers items(), single items are default records.
class ListCaseItemDAO : public CaseItemDAO
{
public:
    using CaseItemDAO::CaseItemDAO;

    // The list of the process, set by the test.
    static std::vector<CaseItem>& items()
    {
        static std::vector<CaseItem> list;
        return list;
    }

    static void useAsMockBackEnd()
    {
        BusinessOptionsCaseItemDAOFactory::backEnds().add(DAOBackEnd::Mock,
                                                          [](const std::string& pool, ConnectionManager&)
                                                          { return new ListCaseItemDAO(pool); });
    }

    CaseItem read(int, int) override { return CaseItem(); }
    CaseItem read(const std::string&, int) override { return CaseItem(); }
    std::vector<CaseItem> read(int) override { return items(); }
    std::vector<CaseItem> read(const std::string&) override { return items(); }
};

} // namespace KTV::test
