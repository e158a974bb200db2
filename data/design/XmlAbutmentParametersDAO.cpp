/*
 * Stores abutment parameter records as named text values in the XML case file of a tooth. A shared
 * column list drives both directions: writing collects each column's text into a value map, and
 * reading feeds the stored texts back into a record, with a few exceptions for file spelling and
 * defaults. The public methods pass lambdas with the table-specific work to shared helpers that
 * deal with the case file and the case tooth id. A record is addressed by its case tooth id and
 * sequence number, so the record returned by a create must be the one later given to update or
 * destroy.
 */
#include "data/design/AbutmentParametersDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordColumns_p.h"
#include "data/files/XmlCaseDAO.h"

namespace KTV
{

namespace
{
const char* const table = "ozt_abutment_parameters";

// The case files spell the facial emergence profile radius "Uf_eps_facial_radisu".
std::string fileName(const std::string& column)
{
    // Applied when writing and when reading, so both sides agree on the key; changing only one of
    // them would leave the stored radius unread.
    return column == "Uf_eps_facial_radius" ? "Uf_eps_facial_radisu" : column;
}

// Expects the column name, not the file spelling. The rfind call with position 0 is a starts-with
// test, so it covers each column whose name begins with the healing height prefix.
bool keepsDefaultWhenEmpty(const std::string& column)
{
    return column.rfind("Uf_healing_height_", 0) == 0 || column == "Uf_height_facial" ||
           column == "Uf_height_lingual" || column == "Uf_height_left" || column == "Uf_height_right";
}

// Takes the column texts from the helper of the same name and stores them again under their file
// spelling; the other names pass through unchanged.
XmlValueMap recordValues(const AbutmentParameters& record, int seq, int caseToothId)
{
    XmlValueMap values;
    for (const auto& [name, value] :
         detail::recordValues(detail::abutmentParameterColumns(), record, seq, caseToothId))
        values[fileName(name)] = value;
    return values;
}

// Fills the record column by column. A skipped column keeps what the record already holds, so
// callers pass a freshly constructed record to get its defaults.
void readRecord(const XmlRecord& stored, AbutmentParameters& record)
{
    for (const auto& column : detail::abutmentParameterColumns())
    {
        const std::string name = fileName(column.name);
        const std::string text = detail::parameter(stored, name);
        // An empty text here means "not set": an empty Uf_height_left leaves the default height,
        // while an empty text in a column outside this group still goes to fromText.
        if (keepsDefaultWhenEmpty(column.name) && text.empty())
            continue;
        // This group is tested for presence, not for content: a missing emergence height keeps the
        // default, but one that is stored with an empty text is converted.
        if (column.name.rfind("Uf_emerg_height_", 0) == 0 && !detail::hasParameter(stored, name))
            continue;
        column.fromText(record, text);
    }
    // Reduces the bevel to a 0 or 1 flag after the columns are read, so a stored 2 becomes 1 and 0
    // stays 0.
    record.setGingivalBevel(record.getGingivalBevel() != 0 ? 1 : 0);
}
} // namespace

XmlAbutmentParametersDAO::XmlAbutmentParametersDAO(const std::string& poolName)
    : AbutmentParametersDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.xmlabutmentparametersdao"))
{
    setDirectory(designPoolDirectory(poolName));
}

XmlAbutmentParametersDAO::~XmlAbutmentParametersDAO() = default;

AbutmentParameters XmlAbutmentParametersDAO::create(int caseNumber, int toothNumber,
                                                    const AbutmentParameters& record)
{
    return detail::createInCaseFile<AbutmentParametersDAOSysException, AbutmentParameters>(
        *this, m_poolName, *m_logger, "XmlAbutmentParametersDAO::create", caseNumber, toothNumber,
        [&](XmlCaseDAO& file, int caseToothId)
        {
            // The new record goes after the highest sequence number in use for this tooth: a
            // maximum of 2 gives 3, and a maximum of -1 gives 0.
            const int seq = file.getMaxSeq(toothNumber, table) + 1;
            const XmlValueMap values = recordValues(record, seq, caseToothId);
            if (!detail::insertAndSave(file, *m_logger, caseNumber, toothNumber, table, values))
                return AbutmentParameters();
            // The caller's record is left as it was; the returned copy carries the new id and
            // sequence number, which update and destroy need to find the stored record.
            AbutmentParameters result(record);
            result.setCaseToothId(caseToothId);
            result.setSeq(seq);
            return result;
        });
}

AbutmentParameters XmlAbutmentParametersDAO::readSeq(int caseNumber, int toothNumber, int seq)
{
    return detail::readCaseToothRecord<AbutmentParametersDAOSysException, AbutmentParameters>(
        *this, m_poolName, *m_logger, "XmlAbutmentParametersDAO::read", caseNumber, toothNumber, table, seq,
        true, readRecord);
}

AbutmentParameters XmlAbutmentParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return readSeq(caseNumber, toothNumber, seq);
}

AbutmentParameters XmlAbutmentParametersDAO::read(int caseNumber, int toothNumber)
{
    return readSeq(caseNumber, toothNumber, -1);
}

// Reads the abutment record and also fills margin and transform from values held in that same
// record. Both stay untouched when the file cannot be loaded or has no matching record.
AbutmentParameters XmlAbutmentParametersDAO::read(int caseNumber, int toothNumber, MarginParameters& margin,
                                                  TransformParameters& transform)
{
    return detail::convertFileErrors<AbutmentParametersDAOSysException>(
        *m_logger, "XmlAbutmentParametersDAO::read", AbutmentParameters(),
        [&]
        {
            AbutmentParameters result;
            XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), caseFilePath(caseNumber).c_str());
            if (!detail::loadExisting(*file, *m_logger))
                return result;
            const auto records = file->getRecordsBySeq(toothNumber, table, -1);
            // More than one match is ambiguous, so it raises an error instead of picking the
            // first.
            if (records.size() > 1)
                throw AbutmentParametersDAOSysException("XmlCase exception: more than one record found");
            if (records.size() == 1)
            {
                readRecord(records.front(), result);
                // The lambda gives the helper access by name to the one record found, with each
                // text converted to a double.
                detail::readLegacyAbutmentValues(
                    [&](const std::string& name)
                    { return toDouble(detail::parameter(records.front(), name)); },
                    toothNumber, margin, transform);
            }
            return AbutmentParameters(result);
        });
}

bool XmlAbutmentParametersDAO::update(const AbutmentParameters& record)
{
    return detail::changeCaseFile<AbutmentParametersDAOSysException>(
        *this, m_poolName, *m_logger, "XmlAbutmentParametersDAO::update", false, false,
        record.getCaseToothId(),
        [&](XmlCaseDAO& file, int tooth)
        {
            const XmlValueMap values = recordValues(record, record.getSeq(), record.getCaseToothId());
            const int updated = file.updateRecords(tooth, table, values, record.getSeq());
            // Exactly one record should match, so both 0 and 2 updated records set the last
            // argument to true.
            return detail::saveUpdate(file, *m_logger, table, record.getCaseToothId(), updated, updated != 1);
        });
}

bool XmlAbutmentParametersDAO::destroy(const AbutmentParameters& record)
{
    return detail::changeCaseFile<AbutmentParametersDAOSysException>(
        *this, m_poolName, *m_logger, "XmlAbutmentParametersDAO::delete", false, false,
        record.getCaseToothId(),
        [&](XmlCaseDAO& file, int tooth)
        {
            detail::deleteLogged(file, *m_logger, tooth, table, record.getSeq(), record.getCaseToothId());
            detail::saveLogged(file, *m_logger);
            // The answer comes from looking the record up again after the delete, so a sequence
            // number that had no record also yields true here.
            return file.getRecordsBySeq(tooth, table, record.getSeq()).empty();
        });
}

} // namespace KTV
