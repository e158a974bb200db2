/*
 * Keeps transform parameters as records in the case files, numbered per tooth. Shared helpers
 * locate the file from the pool and case, and turn errors into the DAO exception; the lambdas
 * given to them do the work on the file. The column table converts both ways, from record to text
 * values when writing and from text to record when reading.
 */
#include "data/XmlTransformParametersDAO.h"

#include "data/DAOSysException.h"
#include "data/DesignRecordColumns_p.h"
#include "data/XmlCaseDAO.h"

namespace KTV
{

namespace
{
const char* const table = "ozt_transform_parameters";

// Every column is set from its stored text, so how an absent parameter is treated rests with
// parameter and fromText.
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
    // Points the file access at the pool's directory before any of the methods can run.
    setDirectory(designPoolDirectory(poolName));
}

XmlTransformParametersDAO::~XmlTransformParametersDAO() = default;

TransformParameters XmlTransformParametersDAO::create(int caseNumber, int toothNumber,
                                                      const TransformParameters& record)
{
    return detail::createInCaseFile<TransformParametersDAOSysException, TransformParameters>(
        *this, m_poolName, *m_logger, "XmlTransformParametersDAO::create", caseNumber, toothNumber,
        [&](XmlCaseDAO& file, int caseToothId)
        {
            TransformParameters result;
            // Numbering looks at all records of this table under the tooth. A highest seq of 3
            // gives the new record 4.
            const int seq = file.getMaxSeq(toothNumber, table) + 1;
            const XmlValueMap values =
                detail::recordValues(detail::transformParameterColumns(), record, seq, caseToothId);
            // The result is filled in after the file has been saved, so a failed insert or save
            // returns a default record.
            if (!detail::insertAndSave(file, *m_logger, caseNumber, toothNumber, table, values))
                return result;
            result.assign(record);
            result.setCaseToothId(caseToothId);
            result.setSeq(seq);
            return result;
        });
}

// Opens no file: the answer is a default record whatever the arguments are.
TransformParameters XmlTransformParametersDAO::read(int, int, const std::string&)
{
    return TransformParameters();
}

TransformParameters XmlTransformParametersDAO::readSeq(int caseNumber, int toothNumber, int seq)
{
    return detail::readFromCaseFile<TransformParametersDAOSysException, TransformParameters>(
        *this, m_poolName, *m_logger, "XmlTransformParametersDAO::read", caseNumber, toothNumber,
        [&](XmlCaseDAO& file, int caseToothId)
        {
            TransformParameters result;
            // Sequence numbers alone do not tie a record to its case tooth, so the id is checked
            // as well. When several records match, the first is used.
            const auto records = detail::recordsOfCaseTooth(file, toothNumber, table, seq, caseToothId);
            if (!records.empty())
                readRecord(records.front(), result);
            return TransformParameters(result);
        });
}

TransformParameters XmlTransformParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return readSeq(caseNumber, toothNumber, seq);
}

TransformParameters XmlTransformParametersDAO::read(int caseNumber, int toothNumber)
{
    // No sequence is named by this caller; the -1 goes to the record lookup in its place.
    return readSeq(caseNumber, toothNumber, -1);
}

bool XmlTransformParametersDAO::update(const TransformParameters& record)
{
    return detail::changeCaseFile<TransformParametersDAOSysException>(
        *this, m_poolName, *m_logger, "XmlTransformParametersDAO::update", false, false,
        record.getCaseToothId(),
        [&](XmlCaseDAO& file, int tooth)
        {
            const XmlValueMap values = detail::recordValues(detail::transformParameterColumns(), record,
                                                            record.getSeq(), record.getCaseToothId());
            // The seq is passed separately as well as inside values, because it selects the
            // records to change. The count returned, and whether it is zero, decide how saveUpdate
            // reports the outcome.
            const int updated = file.updateRecords(tooth, table, values, record.getSeq());
            return detail::saveUpdate(file, *m_logger, table, record.getCaseToothId(), updated, updated == 0);
        });
}

} // namespace KTV
