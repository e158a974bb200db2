#pragma once
// Fills the export-value record of one exported unit from the design database and the production
// workflow.

#include "data/records/ExportValue.h"

#include <memory>

namespace KTV
{

class Logger;

// Made by the export framework for one unit (order number, tooth 1 to 32) and one compute, then
// destroyed; keeps no data access object between calls. compute reads the newest stored
// abutment, conus abutment, crown (tooth + 200), crown offset (tooth + 800, else + 700, else +
// 200), margin (tooth + 400), transform (tooth and tooth + 200), unit-to-parent transform and
// restoration rows through the default design pool, and takes the manufacturing order number
// from the first active order item of the workflow that the export material code applies to.
class CreateExportModel
{
public:
    // exportMaterialCode: the export material id the unit is made of (see ExportCodes.h).
    CreateExportModel(int orderNumber, int toothNumber, int exportMaterialCode);
    ~CreateExportModel();

    CreateExportModel(const CreateExportModel&) = delete;
    CreateExportModel& operator=(const CreateExportModel&) = delete;

    // Fills out; exportType 1 sets the format "IGES", 2 "STL", any other keeps out's format.
    // True when the record was filled. On a failure the error is logged, out keeps the values
    // set so far and false is returned; nothing is thrown.
    bool compute(ExportValue& out, int exportType);

private:
    void fill(ExportValue& out, int exportType);
    void setOrderItem(ExportValue& out);

    std::shared_ptr<Logger> m_logger;
    int m_orderNumber;
    int m_toothNumber;
    int m_exportMaterialCode;
};

} // namespace KTV
