// Arch fit records in SQL Server and in the case files; the family's factory.
#include "data/ArchParametersDAOs.h"
#include "data/ArchParametersDAOFactory.h"

#include "data/ConnectionManager.h"
#include "data/DAOSysException.h"
#include "data/VersionedFamily_p.h"

#include <cmath>

namespace KTV
{

namespace
{
using Record = ArchParameters;
using Exception = ArchParametersDAOSysException;

// The cost per tooth, bound as 9999999999 when it is not a number or larger (a warning logged).
detail::RecordColumn<Record> costColumn()
{
    auto column = detail::doubleColumn<Record>(
        "Uf_cost_per_tooth", [](const Record& r) { return r.getCostPerTooth(); },
        [](Record& r, double v) { r.setCostPerTooth(v); });
    column.bind = [](odbc::PreparedStatement& s, int i, const Record& r)
    {
        const double cost = r.getCostPerTooth();
        if (std::isnan(cost) || cost > 9999999999.0)
        {
            Logger("morvane.data.mssqlArchparametersdao")
                .warn("INF or NAN value for cost per tooth. Using 9999999999 instead.");
            s.setDouble(i, 9999999999.0);
        }
        else
            s.setDouble(i, cost);
    };
    return column;
}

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
        intColumn<Record>(
            "Uf_num_teeth", [](const Record& r) { return r.getNumTeeth(); },
            [](Record& r, int v) { r.setNumTeeth(v); }),
        costColumn(),
        textColumn<Record>(
            "Uf_pca_coef", [](const Record& r) { return std::string(r.getCoefficientsText()); },
            [](Record& r, const std::string& v) { r.setCoefficientsFromText(ArrayString(v)); }),
        doubleColumn<Record>(
            "Uf_teeth_fl_angle", [](const Record& r) { return r.getTeethFlAngle(); },
            [](Record& r, double v) { r.setTeethFlAngle(v); }),
        doubleColumn<Record>(
            "Uf_teeth_height", [](const Record& r) { return r.getTeethHeight(); },
            [](Record& r, double v) { r.setTeethHeight(v); }),
        doubleColumn<Record>(
            "Uf_teeth_sharpness", [](const Record& r) { return r.getTeethSharpness(); },
            [](Record& r, double v) { r.setTeethSharpness(v); }),
        textColumn<Record>(
            "Uf_site", [](const Record& r) { return r.getSite(); },
            [](Record& r, const std::string& v) { r.setSite(v); }),
        textColumn<Record>(
            "Uf_operator_type", [](const Record& r) { return r.getOperatorType(); },
            [](Record& r, const std::string& v) { r.setOperatorType(v); }),
    };
    return list;
}

const detail::RecordColumns<Record>& fileColumns()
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
        textColumn<Record>(
            "Uf_pca_coef", [](const Record& r) { return std::string(r.getCoefficientsText()); },
            [](Record& r, const std::string& v) { r.setCoefficientsFromText(ArrayString(v)); }),
        doubleColumn<Record>(
            "Uf_teeth_fl_angle", [](const Record& r) { return r.getTeethFlAngle(); },
            [](Record& r, double v) { r.setTeethFlAngle(v); }),
        doubleColumn<Record>(
            "Uf_teeth_height", [](const Record& r) { return r.getTeethHeight(); },
            [](Record& r, double v) { r.setTeethHeight(v); }),
        doubleColumn<Record>(
            "Uf_teeth_sharpness", [](const Record& r) { return r.getTeethSharpness(); },
            [](Record& r, double v) { r.setTeethSharpness(v); }),
        textColumn<Record>(
            "Uf_site", [](const Record& r) { return r.getSite(); },
            [](Record& r, const std::string& v) { r.setSite(v); }),
        textColumn<Record>(
            "Uf_operator_type", [](const Record& r) { return r.getOperatorType(); },
            [](Record& r, const std::string& v) { r.setOperatorType(v); }),
    };
    return list;
}

const detail::VersionedTable<Record> kTable{"MsSqlArchParametersDAO", "ozt_arch_parameters",
                                            "arch parameters", &columns, &fileColumns};
} // namespace

MsSqlArchParametersDAO::MsSqlArchParametersDAO(const std::string& poolName)
    : ArchParametersDAO(poolName), m_logger(std::make_shared<Logger>("morvane.data.mssqlArchparametersdao"))
{
}

MsSqlArchParametersDAO::~MsSqlArchParametersDAO() = default;

Record MsSqlArchParametersDAO::create(int caseNumber, int toothNumber, const Record& record)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger)
        .create(caseNumber, toothNumber, record);
}

Record MsSqlArchParametersDAO::read(int caseNumber, int toothNumber, const int* seq)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger)
        .read(caseNumber, toothNumber, seq);
}

Record MsSqlArchParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return read(caseNumber, toothNumber, &seq);
}

bool MsSqlArchParametersDAO::update(const Record& record)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger).update(record);
}

bool MsSqlArchParametersDAO::destroy(const Record& record)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger).destroy(record);
}

XmlArchParametersDAO::XmlArchParametersDAO(const std::string& poolName)
    : ArchParametersDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.xmlArchparametersdao"))
{
    setDirectory(designPoolDirectory(poolName));
}

XmlArchParametersDAO::~XmlArchParametersDAO() = default;

namespace
{
detail::VersionedFileStore<Record, Exception> fileStore(const XmlCaseMixin& mixin, const std::string& pool,
                                                        const Logger& logger)
{
    return detail::VersionedFileStore<Record, Exception>(kTable, mixin, pool, logger, "XmlArchParametersDAO");
}
} // namespace

Record XmlArchParametersDAO::create(int caseNumber, int toothNumber, const Record& record)
{
    return fileStore(*this, m_poolName, *m_logger).create(caseNumber, toothNumber, record);
}

Record XmlArchParametersDAO::read(int caseNumber, int toothNumber, const int* seq)
{
    return fileStore(*this, m_poolName, *m_logger).read(caseNumber, toothNumber, seq);
}

Record XmlArchParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return read(caseNumber, toothNumber, &seq);
}

bool XmlArchParametersDAO::update(const Record& record)
{
    return fileStore(*this, m_poolName, *m_logger).update(record);
}

bool XmlArchParametersDAO::destroy(const Record& record)
{
    return fileStore(*this, m_poolName, *m_logger).destroy(record);
}

QmfArchParametersDAO::QmfArchParametersDAO(const std::string& poolName) : XmlArchParametersDAO(poolName)
{
    setEnciphered(true);
}

ArchParametersDAO::~ArchParametersDAO() = default;

const DAOFactoryRule& ArchParametersDAOFactory::rule()
{
    static const DAOFactoryRule rule{DAOFactoryRule::Side::Design, false, true};
    return rule;
}

DAOBackEnds<ArchParametersDAO>& ArchParametersDAOFactory::backEnds()
{
    static DAOBackEnds<ArchParametersDAO> table;
    return table;
}

ArchParametersDAO* ArchParametersDAOFactory::getDAO(const std::string& poolName)
{
    return backEnds().getDAO(rule(), poolName);
}

namespace
{
bool registerBackEnds()
{
    ArchParametersDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql,
             [](const std::string& pool, ConnectionManager&) -> ArchParametersDAO*
             { return new MsSqlArchParametersDAO(pool); })
        .add(DAOBackEnd::Xml,
             [](const std::string& pool, ConnectionManager&) -> ArchParametersDAO*
             { return new XmlArchParametersDAO(pool); })
        .add(DAOBackEnd::Qmf,
             [](const std::string& pool, ConnectionManager&) -> ArchParametersDAO*
             { return new QmfArchParametersDAO(pool); });
    return true;
}

const bool registered = registerBackEnds();
} // namespace

} // namespace KTV
