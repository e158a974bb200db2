// Conus abutment parameter records in SQL Server and in the case files.
#include "data/ConusAbutmentParametersDAOs.h"

#include "data/ConnectionManager.h"
#include "data/ConusAbutmentParametersDAOFactory.h"
#include "data/DAOSysException.h"
#include "data/VersionedFamily_p.h"

namespace KTV
{

namespace
{
using Record = ConusAbutmentParameters;
using Exception = ConusAbutmentParametersDAOSysException;

const detail::RecordColumns<Record>& columns()
{
    using namespace detail;
    static const RecordColumns<Record> list = {
        intColumn<Record>(
            "Uf_seq", [](const Record& r) { return r.getSeq(); }, [](Record& r, int v) { r.setSeq(v); }),
        intColumn<Record>(
            "Uf_case_tooth_id", [](const Record& r) { return r.getCaseToothId(); },
            [](Record& r, int v) { r.setCaseToothId(v); }),
        textColumn<Record>(
            "Uf_version", [](const Record& r) { return r.getVersion(); },
            [](Record& r, const std::string& v) { r.setVersion(v); }),
        textColumn<Record>(
            "Uf_operation", [](const Record& r) { return r.getOperation(); },
            [](Record& r, const std::string& v) { r.setOperation(v); }),
        doubleColumn<Record>(
            "Uf_top_diameter", [](const Record& r) { return r.getTopDiameter(); },
            [](Record& r, double v) { r.setTopDiameter(v); }),
        doubleColumn<Record>(
            "Uf_core_height", [](const Record& r) { return r.getCoreHeight(); },
            [](Record& r, double v) { r.setCoreHeight(v); }),
        doubleColumn<Record>(
            "Uf_poi_taper_angle", [](const Record& r) { return r.getPoiTaperAngle(); },
            [](Record& r, double v) { r.setPoiTaperAngle(v); }),
        textColumn<Record>(
            "Uf_site", [](const Record& r) { return r.getSite(); },
            [](Record& r, const std::string& v) { r.setSite(v); }),
        textColumn<Record>(
            "Uf_operator_type", [](const Record& r) { return r.getOperatorType(); },
            [](Record& r, const std::string& v) { r.setOperatorType(v); }),
    };
    return list;
}

const detail::VersionedTable<Record> kTable{"MsSqlConusAbutmentParametersDAO", "ozt_conusabutment_parameters",
                                            "conus abutment parameters", &columns};
} // namespace

MsSqlConusAbutmentParametersDAO::MsSqlConusAbutmentParametersDAO(const std::string& poolName)
    : ConusAbutmentParametersDAO(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.mssqlconusabutmentparametersdao"))
{
}

MsSqlConusAbutmentParametersDAO::~MsSqlConusAbutmentParametersDAO() = default;

Record MsSqlConusAbutmentParametersDAO::create(int caseNumber, int toothNumber, const Record& record)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger)
        .create(caseNumber, toothNumber, record);
}

Record MsSqlConusAbutmentParametersDAO::read(int caseNumber, int toothNumber, const int* seq)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger)
        .read(caseNumber, toothNumber, seq);
}

Record MsSqlConusAbutmentParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return read(caseNumber, toothNumber, &seq);
}

bool MsSqlConusAbutmentParametersDAO::update(const Record& record)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger).update(record);
}

bool MsSqlConusAbutmentParametersDAO::destroy(const Record& record)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger).destroy(record);
}

XmlConusAbutmentParametersDAO::XmlConusAbutmentParametersDAO(const std::string& poolName)
    : ConusAbutmentParametersDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.xmlconusabutmentparametersdao"))
{
    setDirectory(designPoolDirectory(poolName));
}

XmlConusAbutmentParametersDAO::~XmlConusAbutmentParametersDAO() = default;

namespace
{
detail::VersionedFileStore<Record, Exception> fileStore(const XmlCaseMixin& mixin, const std::string& pool,
                                                        const Logger& logger)
{
    return detail::VersionedFileStore<Record, Exception>(kTable, mixin, pool, logger,
                                                         "XmlConusAbutmentParametersDAO");
}
} // namespace

Record XmlConusAbutmentParametersDAO::create(int caseNumber, int toothNumber, const Record& record)
{
    return fileStore(*this, m_poolName, *m_logger).create(caseNumber, toothNumber, record);
}

Record XmlConusAbutmentParametersDAO::read(int caseNumber, int toothNumber, const int* seq)
{
    return fileStore(*this, m_poolName, *m_logger).read(caseNumber, toothNumber, seq);
}

Record XmlConusAbutmentParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return read(caseNumber, toothNumber, &seq);
}

bool XmlConusAbutmentParametersDAO::update(const Record& record)
{
    return fileStore(*this, m_poolName, *m_logger).update(record);
}

bool XmlConusAbutmentParametersDAO::destroy(const Record& record)
{
    return fileStore(*this, m_poolName, *m_logger).destroy(record);
}

QmfConusAbutmentParametersDAO::QmfConusAbutmentParametersDAO(const std::string& poolName)
    : XmlConusAbutmentParametersDAO(poolName)
{
    setEnciphered(true);
}

namespace
{
bool registerBackEnds()
{
    ConusAbutmentParametersDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql,
             [](const std::string& pool, ConnectionManager&) -> ConusAbutmentParametersDAO*
             { return new MsSqlConusAbutmentParametersDAO(pool); })
        .add(DAOBackEnd::Xml,
             [](const std::string& pool, ConnectionManager&) -> ConusAbutmentParametersDAO*
             { return new XmlConusAbutmentParametersDAO(pool); })
        .add(DAOBackEnd::Qmf,
             [](const std::string& pool, ConnectionManager&) -> ConusAbutmentParametersDAO*
             { return new QmfConusAbutmentParametersDAO(pool); });
    return true;
}

const bool registered = registerBackEnds();
} // namespace

} // namespace KTV
