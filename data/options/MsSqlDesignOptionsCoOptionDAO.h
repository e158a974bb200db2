#pragma once
// Design options in the SQL Server table "ccg_co_options", joined with the case-tooth index.

#include "data/options/CoOptionDAO.h"

#include <memory>

namespace KTV
{

class Logger;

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

} // namespace KTV
