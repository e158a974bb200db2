/*
 * Stores margin parameter records in the XML case file, using one shared column list to turn a
 * record into named texts and back. Shared helpers take the case and tooth, or the record's case
 * tooth id, and call back into this code for the conversion or the change itself. Update and
 * destroy rely on the sequence number in the record, so it has to be that of the stored one.
 */
#include "data/design/MarginParametersDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordColumns_p.h"
#include "data/files/XmlCaseDAO.h"

namespace KTV
{

namespace
{
const char* const table = "ozt_margin_parameters";

// A missing margin height keeps the value already in the record. If the height is stored, even as
// an empty text, it is converted like the other columns.
void readRecord(const XmlRecord& stored, MarginParameters& record)
{
    for (const auto& column : detail::marginParameterColumns())
        if (column.name != "Uf_margin_height" || detail::hasParameter(stored, column.name))
            column.fromText(record, detail::parameter(stored, column.name));
}
} // namespace

XmlMarginParametersDAO::XmlMarginParametersDAO(const std::string& poolName)
    : MarginParametersDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.xmlmarginparametersdao"))
{
    setDirectory(designPoolDirectory(poolName));
}

XmlMarginParametersDAO::~XmlMarginParametersDAO() = default;

MarginParameters XmlMarginParametersDAO::create(int caseNumber, int toothNumber,
                                                const MarginParameters& record)
{
    // The helper supplies the sequence number and case tooth id, so the values can only be built
    // inside the lambda, once both are known.
    return detail::appendToCaseFile<MarginParametersDAOSysException>(
        *this, m_poolName, *m_logger, "XmlMarginParametersDAO::create", caseNumber, toothNumber, table,
        record,
        [&](int seq, int caseToothId)
        { return detail::recordValues(detail::marginParameterColumns(), record, seq, caseToothId); });
}

MarginParameters XmlMarginParametersDAO::readSeq(int caseNumber, int toothNumber, int seq)
{
    return detail::readCaseToothRecord<MarginParametersDAOSysException, MarginParameters>(
        *this, m_poolName, *m_logger, "XmlMarginParametersDAO::read", caseNumber, toothNumber, table, seq,
        false, readRecord);
}

MarginParameters XmlMarginParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return readSeq(caseNumber, toothNumber, seq);
}

MarginParameters XmlMarginParametersDAO::read(int caseNumber, int toothNumber)
{
    // Without a chosen sequence number, -1 is passed on and the shared read method does the rest.
    return readSeq(caseNumber, toothNumber, -1);
}

bool XmlMarginParametersDAO::update(const MarginParameters& record)
{
    return detail::changeCaseFile<MarginParametersDAOSysException>(
        *this, m_poolName, *m_logger, "XmlMarginParametersDAO::update", false, false, record.getCaseToothId(),
        [&](XmlCaseDAO& file, int tooth)
        {
            // The values repeat the record's own sequence number and id, so the update does not
            // move the record to another key.
            const XmlValueMap values = detail::recordValues(detail::marginParameterColumns(), record,
                                                            record.getSeq(), record.getCaseToothId());
            const int updated = file.updateRecords(tooth, table, values, record.getSeq());
            // Only a count of 0 sets the last argument to true; 2 updated records pass as false, a
            // looser test than the one for abutment and crown records.
            return detail::saveUpdate(file, *m_logger, table, record.getCaseToothId(), updated, updated == 0);
        });
}

bool XmlMarginParametersDAO::destroy(const MarginParameters& record)
{
    return detail::changeCaseFile<MarginParametersDAOSysException>(
        *this, m_poolName, *m_logger, "XmlMarginParametersDAO::destroy", false, true, record.getCaseToothId(),
        [&](XmlCaseDAO& file, int tooth)
        {
            detail::deleteLogged(file, *m_logger, tooth, table, record.getSeq(), record.getCaseToothId());
            // Looked up between the delete and the save, so the answer describes the loaded file
            // right after the removal. A number without a record also yields true.
            const bool gone = file.getRecordsBySeq(tooth, table, record.getSeq()).empty();
            detail::saveLogged(file, *m_logger);
            return gone;
        });
}

} // namespace KTV
