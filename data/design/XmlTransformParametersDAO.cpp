/*
 * Stores transform parameter records in the XML case file and reads them back, with the shared
 * column list as the only mapping between fields and stored names. Creating appends a record under
 * a number supplied by a helper, and updating rewrites the values found under the record's own
 * number. The reads with and without a sequence number share one path.
 */
#include "data/design/TransformParametersDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordColumns_p.h"
#include "data/files/XmlCaseDAO.h"

namespace KTV
{

namespace
{
const char* const table = "ozt_transform_parameters";

// Has no exceptions for missing or empty values: each column receives whatever the lookup returns,
// so a default in the record survives only if fromText leaves it alone.
void readRecord(const XmlRecord& stored, TransformParameters& record)
{
    for (const auto& column : detail::transformParameterColumns())
        column.fromText(record, detail::parameter(stored, column.name));
}
} // namespace

XmlTransformParametersDAO::XmlTransformParametersDAO(const std::string& poolName)
    : TransformParametersDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.xmltransformparametersdao"))
{
    setDirectory(designPoolDirectory(poolName));
}

XmlTransformParametersDAO::~XmlTransformParametersDAO() = default;

TransformParameters XmlTransformParametersDAO::create(int caseNumber, int toothNumber,
                                                      const TransformParameters& record)
{
    // The record is passed for the helper's result, while the lambda turns it into stored values
    // once the sequence number and case tooth id are known.
    return detail::appendToCaseFile<TransformParametersDAOSysException>(
        *this, m_poolName, *m_logger, "XmlTransformParametersDAO::create", caseNumber, toothNumber, table,
        record,
        [&](int seq, int caseToothId)
        { return detail::recordValues(detail::transformParameterColumns(), record, seq, caseToothId); });
}

TransformParameters XmlTransformParametersDAO::read(int, int, const std::string&)
{
    return TransformParameters();
}

// Hands readRecord to the helper as the conversion step, so the lookup by tooth, table and number
// stays in the helper.
TransformParameters XmlTransformParametersDAO::readSeq(int caseNumber, int toothNumber, int seq)
{
    return detail::readCaseToothRecord<TransformParametersDAOSysException, TransformParameters>(
        *this, m_poolName, *m_logger, "XmlTransformParametersDAO::read", caseNumber, toothNumber, table, seq,
        false, readRecord);
}

TransformParameters XmlTransformParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return readSeq(caseNumber, toothNumber, seq);
}

TransformParameters XmlTransformParametersDAO::read(int caseNumber, int toothNumber)
{
    // The value -1 takes the place of a sequence number that the caller did not give.
    return readSeq(caseNumber, toothNumber, -1);
}

bool XmlTransformParametersDAO::update(const TransformParameters& record)
{
    return detail::changeCaseFile<TransformParametersDAOSysException>(
        *this, m_poolName, *m_logger, "XmlTransformParametersDAO::update", false, false,
        record.getCaseToothId(),
        [&](XmlCaseDAO& file, int tooth)
        {
            // The record's number serves both as the search key below and as a stored value, so
            // the record keeps its place.
            const XmlValueMap values = detail::recordValues(detail::transformParameterColumns(), record,
                                                            record.getSeq(), record.getCaseToothId());
            const int updated = file.updateRecords(tooth, table, values, record.getSeq());
            // The last argument is true only when nothing was updated; one or several updated
            // records count alike.
            return detail::saveUpdate(file, *m_logger, table, record.getCaseToothId(), updated, updated == 0);
        });
}

} // namespace KTV
