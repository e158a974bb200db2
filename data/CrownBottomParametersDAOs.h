#pragma once
// The back ends of the crown bottom records (bottom control points and bridge indents of a crown).

#include "data/CrownBottomParameters.h"
#include "data/CrownBottomParametersDAO.h"
#include "data/XmlCaseMixin.h"

#include <memory>
#include <string>

namespace KTV
{

class Logger;

// Table "ozt_crown_root_parameters": every create appends a numbered row of the case tooth
// (the seq taken and the row inserted in one transaction); reads take the newest row or the row of
// a seq. Returned records carry no site and operator type. Database errors are thrown as
// CrownBottomParametersDAOSysException.
class MsSqlCrownBottomParametersDAO : public CrownBottomParametersDAO
{
public:
    explicit MsSqlCrownBottomParametersDAO(const std::string& poolName);
    ~MsSqlCrownBottomParametersDAO() override;

    // A copy of the record with the stored seq and case-tooth id; the default record when nothing
    // was stored.
    CrownBottomParameters create(int caseNumber, int toothNumber,
                                 const CrownBottomParameters& record) override;
    // The record of the seq, or the newest when seq is null; the default record when there is none.
    CrownBottomParameters read(int caseNumber, int toothNumber, const int* seq) override;
    CrownBottomParameters read(int caseNumber, int toothNumber, int seq) override;
    // Rewrites the row of the record's seq and case-tooth id; true when exactly one row changed.
    bool update(const CrownBottomParameters& record) override;
    // True when no row of the record's seq and case-tooth id is left.
    bool destroy(const CrownBottomParameters& record) override;

private:
    std::shared_ptr<Logger> m_logger;
};

// RECORDs "ozt_crown_root_parameters" under the tooth in the case's XML file
// (there is no enciphered form). Several records of the case tooth sharing
// the asked seq throw "XmlCase exception: more than one record found".
class XmlCrownBottomParametersDAO : public CrownBottomParametersDAO, public XmlCaseMixin
{
public:
    explicit XmlCrownBottomParametersDAO(const std::string& poolName);
    ~XmlCrownBottomParametersDAO() override;

    CrownBottomParameters create(int caseNumber, int toothNumber,
                                 const CrownBottomParameters& record) override;
    CrownBottomParameters read(int caseNumber, int toothNumber, const int* seq) override;
    CrownBottomParameters read(int caseNumber, int toothNumber, int seq) override;
    bool update(const CrownBottomParameters& record) override;
    bool destroy(const CrownBottomParameters& record) override;

private:
    std::string m_poolName;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
