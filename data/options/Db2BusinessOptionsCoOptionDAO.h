#pragma once
// Business options from the ERP attribute tables on DB2.

#include "data/options/CoOptionDAO.h"

#include <memory>

namespace KTV
{

class Logger;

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

} // namespace KTV
