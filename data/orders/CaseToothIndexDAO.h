#pragma once
// Data access interface of the case-tooth index: (order number, tooth) to case-tooth id and back.

#include "data/access/DAO.h"
#include "data/orders/CaseToothIndex.h"

#include <string>
#include <vector>

namespace KTV
{

// Back ends: SQL Server table "ccg_co_tooth_index", and the "ccg_co_tooth_index" records of the
// plain or enciphered case files. The int order-number overloads use the blank-padded ten
// character text, so an entry made through one overload is found through the other and by every
// back end. Made by CaseToothIndexDAOFactory or directly; owned by the caller. Errors are thrown
// as CaseToothIndexDAOSysException (the SQL Server back end throws a plain std::runtime_error for
// duplicate pairs).
class CaseToothIndexDAO : public DAO
{
public:
    using DAO::DAO;
    ~CaseToothIndexDAO() override;

    // The id of the pair, made when missing (SQL Server) or made anew (file back ends).
    virtual int create(const std::string& orderNumber, int tooth) = 0;
    virtual int create(int orderNumber, int tooth);
    // The id of the pair, or -1.
    virtual int find(const std::string& orderNumber, int tooth) = 0;
    virtual int find(int orderNumber, int tooth);
    // The entries of an order.
    virtual std::vector<CaseToothIndex> read(const std::string& orderNumber) = 0;
    virtual std::vector<CaseToothIndex> read(int orderNumber);
    // The entry of a case-tooth id.
    virtual CaseToothIndex readById(int caseToothId) = 0;

    // find, then create when that gives -1 and creating is allowed.
    int getCaseToothId(int orderNumber, int tooth, bool mayCreate);
};

} // namespace KTV
