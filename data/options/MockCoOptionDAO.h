#pragma once
// Order options made up from the case number: one IMPLANT option per tooth.

#include "data/options/CoOptionDAO.h"

#include <functional>

namespace KTV
{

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
