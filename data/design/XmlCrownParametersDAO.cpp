/*
 * Stores crown parameter records in the XML case file, with texture and bump map texts beside the
 * ordinary columns. The columns go through a shared list in both directions, while the maps are
 * treated apart because a record may have none. Both create overloads meet in one method that
 * settles the sequence number, and the reads by number or without one meet in another. Update and
 * destroy find their target through the case tooth id and sequence number carried by the record.
 */
#include "data/design/CrownParametersDAOs.h"

#include "data/access/DAOSysException.h"
#include "data/design/DesignRecordColumns_p.h"
#include "data/files/XmlCaseDAO.h"

namespace KTV
{

namespace
{
const char* const table = "ozt_crown_parameters";
// The two map texts are not taken from the column loop, since whether they are written depends on
// the record having the map.
const char* const textureParameter = "Uf_texture_map_data";
const char* const bumpParameter = "Bump_map_data";

// The record's parameters; the map texts when the record has the map, or (withEmptyMaps) as
// empty texts when it has none.
XmlValueMap recordValues(const CrownParameters& record, int seq, int caseToothId, bool withEmptyMaps)
{
    XmlValueMap values = detail::recordValues(detail::crownParameterColumns(), record, seq, caseToothId);
    // Presence is judged by the map itself, and only then is its text form requested. Without a
    // map, the key is either left out or set to an empty text, which readRecord takes as "no map".
    if (!record.getTextureMap().empty())
        values[textureParameter] = record.getTextureMapData();
    else if (withEmptyMaps)
        values[textureParameter] = "";
    if (!record.getBumpMap().empty())
        values[bumpParameter] = record.getBumpMapData();
    else if (withEmptyMaps)
        values[bumpParameter] = "";
    return values;
}

// Reads the plain columns first and the maps afterwards; the bump branch depends on that order.
void readRecord(const XmlRecord& stored, CrownParameters& record)
{
    for (const auto& column : detail::crownParameterColumns())
        column.fromText(record, detail::parameter(stored, column.name));
    const std::string texture = detail::parameter(stored, textureParameter);
    // An empty text clears the map directly, so setTextureMapData is called only with content.
    if (texture.empty())
        record.setTextureMap({});
    else
        record.setTextureMapData(texture);
    const std::string bump = detail::parameter(stored, bumpParameter);
    if (bump.empty())
    {
        // Without a bump map the scale is forced to -1.0. This happens after the column loop, so
        // it wins over a scale that the loop may have set.
        record.setBumpMap({});
        record.setBumpScale(-1.0);
    }
    else
        record.setBumpMapData(bump);
}
} // namespace

XmlCrownParametersDAO::XmlCrownParametersDAO(const std::string& poolName)
    : CrownParametersDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.xmlcrownparametersdao"))
{
    setDirectory(designPoolDirectory(poolName));
}

XmlCrownParametersDAO::~XmlCrownParametersDAO() = default;

CrownParameters XmlCrownParametersDAO::create(int caseNumber, int tooth, const CrownParameters& record)
{
    // An empty optional asks createAt to choose the next free number after the highest.
    return createAt(caseNumber, tooth, record, std::nullopt);
}

CrownParameters XmlCrownParametersDAO::create(int caseNumber, int tooth, const CrownParameters& record,
                                              int seq)
{
    return createAt(caseNumber, tooth, record, seq);
}

// Common path of both create overloads. It returns a default record when the number is refused or
// the insert and save fail, so callers have to check the result rather than wait for an exception
// in these cases.
CrownParameters XmlCrownParametersDAO::createAt(int caseNumber, int tooth, const CrownParameters& record,
                                                std::optional<int> givenSeq)
{
    return detail::createInCaseFile<CrownParametersDAOSysException, CrownParameters>(
        *this, m_poolName, *m_logger, "XmlCrownParametersDAO::create", caseNumber, tooth,
        [&](XmlCaseDAO& file, int caseToothId)
        {
            const int highest = file.getMaxSeq(tooth, table);
            // A highest value of -1 is kept out of the comparison, so it is not mistaken for a
            // stored number that matches the given one.
            if (givenSeq && highest != -1 && highest == *givenSeq)
            {
                m_logger->error("Matching sequence number found: " + file.getPath());
                return CrownParameters();
            }
            // With a highest number of 4, a call without a number gets 5, while a call that gives
            // 9 stores the record under 9.
            const int seq = givenSeq ? *givenSeq : highest + 1;
            // A new record has no earlier map to overwrite, so absent maps are simply left out of
            // the values.
            const XmlValueMap values = recordValues(record, seq, caseToothId, false);
            if (!detail::insertAndSave(file, *m_logger, caseNumber, tooth, table, values))
                return CrownParameters();
            return detail::storedRecord(record, seq, caseToothId);
        });
}

CrownParameters XmlCrownParametersDAO::read(int, int, const std::string&)
{
    return CrownParameters();
}

// Common path of the reads with and without a sequence number. No match gives a default record;
// one match is converted; several raise an error because the choice would be arbitrary.
CrownParameters XmlCrownParametersDAO::readSeq(int caseNumber, int tooth, int seq)
{
    return detail::readFromCaseFile<CrownParametersDAOSysException, CrownParameters>(
        *this, m_poolName, *m_logger, "XmlCrownParametersDAO::read", caseNumber, tooth,
        [&](XmlCaseDAO& file, int)
        {
            CrownParameters result;
            const std::vector<XmlRecord> records = file.getRecordsBySeq(tooth, table, seq);
            if (records.size() > 1)
                throw CrownParametersDAOSysException("XmlCase exception: more than one record found");
            if (records.size() == 1)
                readRecord(records.front(), result);
            return result;
        });
}

CrownParameters XmlCrownParametersDAO::read(int caseNumber, int tooth, int seq)
{
    return readSeq(caseNumber, tooth, seq);
}

CrownParameters XmlCrownParametersDAO::read(int caseNumber, int tooth)
{
    // Passes -1 in place of a sequence number, as the caller has not chosen one.
    return readSeq(caseNumber, tooth, -1);
}

bool XmlCrownParametersDAO::update(const CrownParameters& record)
{
    return detail::changeCaseFile<CrownParametersDAOSysException>(
        *this, m_poolName, *m_logger, "XmlCrownParametersDAO::update", false, false, record.getCaseToothId(),
        [&](XmlCaseDAO& file, int tooth)
        {
            // Here absent maps are written as empty texts, so that a map removed from the record
            // also overwrites the text stored earlier.
            const XmlValueMap values = recordValues(record, record.getSeq(), record.getCaseToothId(), true);
            int updated = 0;
            // Works in two steps: the sequence number selects the matching records, then each
            // record's id leads to the elements in the file whose parameters are changed in place.
            for (const XmlRecord& match : file.getRecordsBySeq(tooth, table, record.getSeq()))
                for (XmlFileProxy::Element* element : file.findRecordsByUuid(nullptr, match.getId()))
                {
                    file.setParameters(element, values, true);
                    // Counts changed elements, not matched records, so one record whose id leads
                    // to two elements gives 2.
                    ++updated;
                }
            // A count other than 1 sets the last argument to true, whether nothing was changed or
            // more than one element was.
            return detail::saveUpdate(file, *m_logger, table, record.getCaseToothId(), updated, updated != 1);
        });
}

bool XmlCrownParametersDAO::destroy(const CrownParameters& record)
{
    return detail::changeCaseFile<CrownParametersDAOSysException>(
        *this, m_poolName, *m_logger, "XmlCrownParametersDAO::delete", true, false, record.getCaseToothId(),
        [&](XmlCaseDAO& file, int tooth)
        {
            file.deleteRecords(tooth, table, record.getSeq());
            detail::saveLogged(file, *m_logger);
            // Looks for the record again instead of relying on a delete count; deleting a number
            // that was never stored therefore also yields true.
            return file.getRecordsBySeq(tooth, table, record.getSeq()).empty();
        });
}

} // namespace KTV
