// Margin templates in SQL Server and in "margintemplates" files; the family's factory.
#include "data/catalogues/MarginTemplatesDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/access/DAOSysException.h"
#include "data/access/PooledConnection.h"
#include "data/catalogues/MarginTemplatesDAOFactory.h"
#include "data/catalogues/ReferenceTableText_p.h"
#include "data/records/Preference.h"
#include "data/sql/SqlCatalogue.h"
#include "odbc/SQLException.h"
#include "services/Conversions.h"
#include "services/Logger.h"

namespace KTV
{

namespace
{
// Entry i here belongs to entry i of kContourFields; reordering one array without the other would
// put values into the wrong members.
const char* const kContourColumns[] = {"Uf_contour_face_bias", "Uf_contour_face_left_weight",
                                       "Uf_contour_face_right_weight", "Uf_contour_ling_left_weight",
                                       "Uf_contour_ling_right_weight"};

float MarginTemplateItem::*const kContourFields[] = {
    &MarginTemplateItem::contourFaceBias, &MarginTemplateItem::contourFaceLeftWeight,
    &MarginTemplateItem::contourFaceRightWeight, &MarginTemplateItem::contourLingLeftWeight,
    &MarginTemplateItem::contourLingRightWeight};

// The five values through read (column name to double), narrowed to float.
template <class Read> void fillContour(MarginTemplateItem& item, int kind, int toothNumber, Read read)
{
    // Tooth and kind are taken from the request, not from the stored data. Setting the tooth is
    // also what marks the item as found, since isNone looks for tooth 0.
    item.toothNumber = toothNumber;
    item.kind = kind;
    // The bound has to match the length of both arrays.
    for (int i = 0; i < 5; ++i)
        item.*kContourFields[i] = static_cast<float>(read(kContourColumns[i]));
}
} // namespace

MarginTemplatesDAO::~MarginTemplatesDAO() = default;

// The text is the search key of both back ends, so it has to equal the stored template type
// exactly. Kind 3 has no prefix of its own: with tooth 11 it gives "default_11".
std::string MarginTemplatesDAO::typeText(int kind, int toothNumber)
{
    const char* prefix = kind == 0 ? "square_" : kind == 2 ? "round_" : kind == 4 ? "init_" : "default_";
    return prefix + intToString(toothNumber);
}

MsSqlMarginTemplatesDAO::MsSqlMarginTemplatesDAO(const std::string& poolName)
    : MarginTemplatesDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.mssqlmargintemplatesdao"))
{
}

MsSqlMarginTemplatesDAO::~MsSqlMarginTemplatesDAO() = default;

MarginTemplateItem MsSqlMarginTemplatesDAO::read(int kind, int toothNumber, const Preference* preference)
{
    MarginTemplateItem item;
    PooledConnection connection(m_pool, *m_logger);
    // Without a connection the default item goes back, which MarginTemplatesSingleton::getItem
    // treats as no template.
    if (!connection)
        return item;
    // Both conditions are needed: kind 4 without a preference uses the plain query, and for the
    // other kinds a preference has no effect.
    const bool byWidthOption = kind == 4 && preference;
    try
    {
        auto statement = connection->prepareStatement(
            SqlCatalogue::get(byWidthOption ? "MsSqlMarginTemplatesDAO.readForWidthOption"
                                            : "MsSqlMarginTemplatesDAO.read")
                .text);
        // The type text is the first parameter of both statements; the width option is bound only
        // for the statement that has a second one.
        statement->setString(1, typeText(kind, toothNumber));
        if (byWidthOption)
            statement->setString(2, preference->getMarginWidthOptionText());
        auto rows = statement->executeQuery();
        // Each further row overwrites all five values, so the last one remains; with no row at all
        // the item keeps its defaults.
        while (rows->next())
            fillContour(item, kind, toothNumber,
                        [&rows](const char* column) { return rows->getDouble(column); });
    }
    catch (const odbc::SQLException& e)
    {
        throw MarginTemplatesDAOSysException(std::string("SQLException: ") + e.what());
    }
    return item;
}

XmlMarginTemplatesDAO::XmlMarginTemplatesDAO(const std::string& poolName)
    : MarginTemplatesDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.xmlmargintemplatesdao"))
{
    // Stored once for all later reads, which name only the file.
    setDirectory(designPoolDirectory(poolName));
}

XmlMarginTemplatesDAO::~XmlMarginTemplatesDAO() = default;

// Does the same lookup as the SQL back end on a loaded document: first the records of the tooth,
// then those with the right type text and, for kind 4 with a preference, the right width option.
MarginTemplateItem XmlMarginTemplatesDAO::read(int kind, int toothNumber, const Preference* preference)
{
    MarginTemplateItem item;
    try
    {
        XmlCaseDAO* document = detail::referenceDocument(
            isEnciphered(), filePath(isEnciphered() ? "margintemplates.qmf" : "margintemplates.xml"));
        document->LoadFile();
        const std::string type = typeText(kind, toothNumber);
        const bool byWidthOption = kind == 4 && preference;
        // Fetched once before the loop. When no option applies, the condition below skips the
        // comparison, so the value left here plays no part.
        const std::string widthOption =
            byWidthOption ? preference->getMarginWidthOptionText() : std::string();
        std::vector<XmlRecord> kept;
        for (const XmlRecord& record : document->getRecords(toothNumber, "ozt_margin_templates"))
            if (detail::parameter(record, "Uf_type") == type &&
                (!byWidthOption || detail::parameter(record, "Uf_MarginWidthOption") == widthOption))
                kept.push_back(record);
        // No match is an ordinary outcome and gives the default item, not an exception.
        if (kept.empty())
            return item;
        // Two matches are refused here, while the SQL back end accepts them and keeps the last.
        if (kept.size() > 1)
            throw MarginTemplatesDAOSysException("XmlCase exception: more than one record found");
        const XmlRecord& found = kept.front();
        fillContour(item, kind, toothNumber,
                    [&found](const char* column) { return toDouble(detail::parameter(found, column)); });
    }
    catch (const MarginTemplatesDAOSysException&)
    {
        // The message thrown above already begins with "XmlCase exception: "; rethrowing it here
        // keeps the next handler from adding that prefix again.
        throw;
    }
    catch (const std::exception& e)
    {
        throw MarginTemplatesDAOSysException(std::string("XmlCase exception: ") + e.what());
    }
    catch (...)
    {
        // Anything that is not a std::exception ends as a log entry, and the item is still
        // returned.
        m_logger->error("Unexpected Exception XmlMarginTemplatesDAO::read");
    }
    return item;
}

QmfMarginTemplatesDAO::QmfMarginTemplatesDAO(const std::string& poolName) : XmlMarginTemplatesDAO(poolName)
{
    // The base constructor does not consult the flag, so it can be set afterwards; read uses it to
    // choose the file name and the document type.
    setEnciphered(true);
}

// Registers one creator for each of the SQL Server, XML and qmf back ends. The creators use only
// the pool name and ignore the connection manager; each returns a new object that the receiver
// must delete. A further back end needs its own entry here.
DAOBackEnds<MarginTemplatesDAO> MarginTemplatesDAOFactory::initialBackEnds()
{
    DAOBackEnds<MarginTemplatesDAO> t;
    t.add(DAOBackEnd::MsSql,
          [](const std::string& pool, ConnectionManager&) -> MarginTemplatesDAO*
          { return new MsSqlMarginTemplatesDAO(pool); });
    t.add(DAOBackEnd::Xml,
          [](const std::string& pool, ConnectionManager&) -> MarginTemplatesDAO*
          { return new XmlMarginTemplatesDAO(pool); });
    t.add(DAOBackEnd::Qmf,
          [](const std::string& pool, ConnectionManager&) -> MarginTemplatesDAO*
          { return new QmfMarginTemplatesDAO(pool); });
    return t;
}

} // namespace KTV
