#pragma once
// The back ends of the model values of older abutment designs.

#include "data/design/ModelValuesDAO.h"
#include "data/files/XmlCaseMixin.h"
#include "data/records/ModelValues.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Table "ozt_model_values", numbered rows per case tooth; the seq of a new row is taken and the row
// inserted in one transaction. Database errors are thrown as ModelValuesDAOSysException.
class MsSqlModelValuesDAO : public ModelValuesDAO
{
public:
    explicit MsSqlModelValuesDAO(const std::string& poolName);
    ~MsSqlModelValuesDAO() override;

    // A copy of the record with the case-tooth id and the new seq; the default record when nothing
    // was stored (also when the case tooth is not in the index: no row is written for it).
    ModelValues create(int caseNumber, int toothNumber, const ModelValues& record) override;
    // The row of the highest seq; the default record when there is none.
    ModelValues read(int caseNumber, int toothNumber) override;
    // Rewrites the row of the record's seq and case-tooth id; true when exactly one row changed.
    bool update(const ModelValues& record) override;
    // True when no row of the record's seq and case-tooth id is left.
    bool destroy(const ModelValues& record) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// The case files hold no model values: the default record or false for every call.
class XmlModelValuesDAO : public ModelValuesDAO, public XmlCaseMixin
{
public:
    explicit XmlModelValuesDAO(const std::string& poolName);
    ~XmlModelValuesDAO() override;

    ModelValues create(int caseNumber, int toothNumber, const ModelValues& record) override;
    ModelValues read(int caseNumber, int toothNumber) override;
    bool update(const ModelValues& record) override;
    bool destroy(const ModelValues& record) override;
};

class QmfModelValuesDAO : public XmlModelValuesDAO
{
public:
    explicit QmfModelValuesDAO(const std::string& poolName);
};

} // namespace KTV
