/*
 * Keeps one 4 by 4 matrix per tooth in the XML case file, as sixteen named numbers in a record
 * with the fixed sequence number 0. The operations first ask for the case tooth id and give up
 * when it is -1, then load the case file and work on that single record. Creating refuses a tooth
 * that already has a record, updating expects one, and the bulk create accepts both cases. Changes
 * are made to the loaded file first and reach storage with the save that follows.
 */
#include "data/design/TransformerDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordStore_p.h"
#include "data/files/XmlCaseDAO.h"

namespace KTV
{

namespace
{
const char* const table = "ozt_transformer";

// Turns a flat index into a row and column digit: index 6 gives 6 / 4 = 1 and 6 % 4 = 2, so
// "Uf_m12", and index 15 gives "Uf_m33". Reading and writing share it, so the element order must
// match on both sides.
std::string elementName(int i)
{
    return "Uf_m" + std::to_string(i / 4) + std::to_string(i % 4);
}

// Builds 17 values, the version text and sixteen elements. The case tooth id and sequence number
// are left to the callers that insert a record, as updates do not need to set them.
XmlValueMap matrixValues(const Transformer& transform)
{
    XmlValueMap values{{"Uf_version", "12.7.3-1"}};
    for (int i = 0; i < 16; ++i)
        values[elementName(i)] = toString(transform.m[i]);
    return values;
}
} // namespace

XmlTransformerDAO::XmlTransformerDAO(const std::string& poolName)
    : TransformerDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.xmltransformerdao"))
{
    setDirectory(designPoolDirectory(poolName));
}

XmlTransformerDAO::~XmlTransformerDAO() = default;

// Returns the case tooth id on success and -1 otherwise. The two text arguments are not used.
int XmlTransformerDAO::create(int caseNumber, int toothNumber, const Transformer& transform,
                              const std::string&, const std::string&)
{
    return detail::convertFileErrors<TransformerDAOSysException>(
        *m_logger, "XmlTransformerDAO::create", -1,
        [&]
        {
            const int id = getCaseToothId(m_poolName, caseNumber, toothNumber, true);
            if (id == -1)
                return -1;
            XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), caseFilePath(caseNumber).c_str());
            // A record with number 0 already present ends the call, so an existing matrix is not
            // replaced or doubled.
            if (!detail::loadOrStart(*file, *m_logger) ||
                !file->getRecordsBySeq(toothNumber, table, 0).empty())
                return -1;
            XmlValueMap values = matrixValues(transform);
            values["Uf_case_tooth_id"] = intToString(id);
            values["Uf_seq"] = "0";
            bool failed = false;
            // The insert reports how many values it stored, and this must match the whole map: 17
            // from matrixValues plus the id and sequence number, so 19.
            if (file->insertRecord(toothNumber, table, values) != int(values.size()))
            {
                m_logger->error(std::string("Not all parameters created for: ") + table + " " +
                                intToString(caseNumber) + " " + intToString(toothNumber));
                failed = true;
            }
            // The conditional applies to the whole && expression: the id is returned only if the
            // save succeeded and the insert was complete.
            return detail::saveLogged(*file, *m_logger) && !failed ? id : -1;
        });
}

// Writes the matrices of several teeth with one load and one save, updating records that exist and
// inserting the others.
bool XmlTransformerDAO::createAll(int caseNumber, const std::vector<TransformerEntry>& entries,
                                  const std::string&, const std::string&)
{
    return detail::convertFileErrors<TransformerDAOSysException>(
        *m_logger, "XmlTransformerDAO::createAll", false,
        [&]
        {
            std::vector<int> ids;
            // Collects the ids before the file is loaded, so one tooth without an id ends the call
            // before any matrix is changed. The ids stay in the order of the entries, which lets
            // ids[k] belong to entries[k] below.
            for (const TransformerEntry& entry : entries)
            {
                ids.push_back(getCaseToothId(m_poolName, caseNumber, entry.toothNumber, true));
                if (ids.back() == -1)
                    return false;
            }
            XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), caseFilePath(caseNumber).c_str());
            if (!detail::loadOrStart(*file, *m_logger))
                return false;
            for (std::size_t k = 0; k < entries.size(); ++k)
            {
                const int tooth = entries[k].toothNumber;
                XmlValueMap values = matrixValues(entries[k].transform);
                if (!file->getRecordsBySeq(tooth, table, 0).empty())
                {
                    // An update returns a count of records, so 1 is expected here, while the
                    // insert below returns a count of values and is compared with the map size.
                    if (file->updateRecords(tooth, table, values, 0) != 1)
                        return false;
                    continue;
                }
                values["Uf_case_tooth_id"] = intToString(ids[k]);
                values["Uf_seq"] = "0";
                if (file->insertRecord(tooth, table, values) != int(values.size()))
                    return false;
            }
            // Reached only when each entry went through; the early returns in the loop skip this
            // save.
            return detail::saveLogged(*file, *m_logger);
        });
}

bool XmlTransformerDAO::destroy(int caseNumber, int toothNumber)
{
    return detail::convertFileErrors<TransformerDAOSysException>(
        *m_logger, "XmlTransformerDAO::destroy", false,
        [&]
        {
            // The id is needed only to confirm that the tooth is known; the delete itself goes by
            // tooth number and sequence number 0.
            if (getCaseToothId(m_poolName, caseNumber, toothNumber, true) == -1)
                return false;
            XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), caseFilePath(caseNumber).c_str());
            if (!detail::loadOrStart(*file, *m_logger))
                return false;
            file->deleteRecords(toothNumber, table, 0);
            detail::saveLogged(*file, *m_logger);
            // Success means that no record is left under number 0, so a tooth that had no matrix
            // also yields true.
            return file->getRecordsBySeq(toothNumber, table, 0).empty();
        });
}

void XmlTransformerDAO::destroyHistory(int) {}

bool XmlTransformerDAO::update(int caseNumber, int toothNumber, const Transformer& transform, bool)
{
    return detail::convertFileErrors<TransformerDAOSysException>(
        *m_logger, "XmlTransformerDAO::update", false,
        [&]
        {
            const int id = getCaseToothId(m_poolName, caseNumber, toothNumber, true);
            if (id == -1)
                return false;
            XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), caseFilePath(caseNumber).c_str());
            if (!detail::loadOrStart(*file, *m_logger))
                return false;
            // The search uses number 0, and the map holds only the version and the elements, so it
            // brings no new id or sequence number.
            const int updated = file->updateRecords(toothNumber, table, matrixValues(transform), 0);
            if (updated != 1)
                m_logger->error(std::string("Not all parameters updated for: ") + table + " " +
                                intToString(id));
            // The save has its own statement so that it runs whatever the update count is; written
            // inside the && below, it would be skipped after a count other than 1.
            const bool saved = detail::saveLogged(*file, *m_logger);
            return updated == 1 && saved;
        });
}

bool XmlTransformerDAO::updateStatus(int, int, int, const std::string&)
{
    return false;
}

void XmlTransformerDAO::readRows(int, int, const std::string*, std::vector<TransformerRow>&, const int*) {}

// Returns a default Transformer when the tooth has no id. The two pointer arguments are not used.
Transformer XmlTransformerDAO::read(int caseNumber, int toothNumber, const std::string*, const int*)
{
    return detail::convertFileErrors<TransformerDAOSysException>(
        *m_logger, "XmlTransformerDAO::read", Transformer(),
        [&]
        {
            Transformer transform;
            if (getCaseToothId(m_poolName, caseNumber, toothNumber, true) == -1)
                return transform;
            XmlCaseDAO* file = XmlCaseDAO::getInstance(isEnciphered(), caseFilePath(caseNumber).c_str());
            file->LoadFile();
            const std::vector<XmlRecord> records = file->getRecordsBySeq(toothNumber, table, 0);
            // Only a single record is read. None or several leave the default matrix, where the
            // abutment and crown reads raise an error for several.
            if (records.size() == 1)
                for (int i = 0; i < 16; ++i)
                    transform.m[i] = toDouble(detail::parameter(records.front(), elementName(i)));
            return transform;
        });
}

int XmlTransformerDAO::maxSeq(int, int)
{
    return -1;
}

} // namespace KTV
