#pragma once
// Data access interface of the order options, with the process-wide option cache.

#include "data/access/DAO.h"
#include "data/options/CoOption.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

using CoOptionPtr = std::shared_ptr<CoOption>;
using CoOptionList = std::vector<CoOptionPtr>;

// Reads and writes the option rows of an order from one back end (DB2, workflow server, SQL
// Server design options, XML or qmf case files, mock). Made by the business- or design-options
// factory and deleted by the caller. Order numbers in text are used exactly as the source stores
// them; the int overloads pad them (see blankPadded / zeroPadded). Database and file errors are
// thrown as CoOptionDAOSysException. Not thread-safe: the cache is shared and unlocked.
class CoOptionDAO : public DAO
{
public:
    using DAO::DAO;
    ~CoOptionDAO() override;

    // The interface body creates each record in order and stops at the first failure (true for an
    // empty list).
    virtual bool create(const CoOptionList& options) = 0;
    virtual bool create(CoOptionPtr option) = 0;
    // The interface body reads the blank-padded order number text.
    virtual CoOptionList read(int orderNumber, int tooth) = 0;
    virtual CoOptionList read(const std::string& orderNumber, int tooth) = 0;
    // All teeth of the order.
    virtual CoOptionList read(const std::string& orderNumber) = 0;
    // The interface body reads the blank-padded order number text.
    virtual CoOptionList read(int orderNumber) = 0;
    // The option of that code; what comes back when none matches depends on the back end.
    virtual CoOptionPtr read(const std::string& orderNumber, int tooth, const std::string& code) = 0;
    virtual bool update(CoOptionPtr option) = 0;
    // Number of rows removed.
    virtual int destroy(const std::string& orderNumber) = 0;
    virtual int destroy(const std::string& orderNumber, int tooth, const std::string& code) = 0;
    // Drops the entries keyed by the zero-padded and the blank-padded text of the number.
    virtual void clearCache(int orderNumber);
    // Drops the entry of that key.
    virtual void clearCache(const std::string& orderNumber);

    // Order number text -> options read for that order, shared by every option reader.
    static std::map<std::string, CoOptionList>& cache();

    // The decimal digits right-aligned in ten characters filled with blanks / with '0'; a longer
    // text keeps its last ten characters.
    static std::string blankPadded(int orderNumber);
    static std::string zeroPadded(int orderNumber);
};

} // namespace KTV
