// Crown bottom records in SQL Server and in the plain case files.
#include "data/CrownBottomParametersDAOs.h"

#include "data/ConnectionManager.h"
#include "data/CrownBottomParametersDAOFactory.h"
#include "data/DAOSysException.h"
#include "data/VersionedFamily_p.h"

namespace KTV
{

namespace
{
using Record = CrownBottomParameters;
using Exception = CrownBottomParametersDAOSysException;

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
            "Uf_control_points_facial_bottom", [](const Record& r) { return r.getControlPointsText(0); },
            [](Record& r, const std::string& v) { r.setControlPointsText(v, 0); }),
        textColumn<Record>(
            "Uf_control_points_lingual_bottom", [](const Record& r) { return r.getControlPointsText(1); },
            [](Record& r, const std::string& v) { r.setControlPointsText(v, 1); }),
        textColumn<Record>(
            "Uf_control_points_left_bottom", [](const Record& r) { return r.getControlPointsText(2); },
            [](Record& r, const std::string& v) { r.setControlPointsText(v, 2); }),
        textColumn<Record>(
            "Uf_control_points_right_bottom", [](const Record& r) { return r.getControlPointsText(3); },
            [](Record& r, const std::string& v) { r.setControlPointsText(v, 3); }),
        doubleColumn<Record>(
            "Uf_bridge_tooth_bottom_indent_facial",
            [](const Record& r) { return r.getBridgeToothBottomIndentFacial(); },
            [](Record& r, double v) { r.setBridgeToothBottomIndentFacial(v); }),
        doubleColumn<Record>(
            "Uf_bridge_tooth_bottom_indent_lingual",
            [](const Record& r) { return r.getBridgeToothBottomIndentLingual(); },
            [](Record& r, double v) { r.setBridgeToothBottomIndentLingual(v); }),
        doubleColumn<Record>(
            "Uf_bridge_tooth_bottom_indent_MD",
            [](const Record& r) { return r.getBridgeToothBottomIndentMd(); },
            [](Record& r, double v) { r.setBridgeToothBottomIndentMd(v); }),
        doubleColumn<Record>(
            "Uf_bridge_tooth_bottom_extent_facial",
            [](const Record& r) { return r.getBridgeToothBottomExtentFacial(); },
            [](Record& r, double v) { r.setBridgeToothBottomExtentFacial(v); }),
        doubleColumn<Record>(
            "Uf_bridge_tooth_bottom_extent_lingual",
            [](const Record& r) { return r.getBridgeToothBottomExtentLingual(); },
            [](Record& r, double v) { r.setBridgeToothBottomExtentLingual(v); }),
        doubleColumn<Record>(
            "Uf_bridge_tooth_bottom_extent_MD",
            [](const Record& r) { return r.getBridgeToothBottomExtentMd(); },
            [](Record& r, double v) { r.setBridgeToothBottomExtentMd(v); }),
    };
    return list;
}

const detail::VersionedTable<Record> kTable{"MsSqlCrownBottomParametersDAO", "ozt_crown_root_parameters",
                                            "crown bottom parameters", &columns};
} // namespace

MsSqlCrownBottomParametersDAO::MsSqlCrownBottomParametersDAO(const std::string& poolName)
    : CrownBottomParametersDAO(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.mssqlsrcrownbottomdataparametersdao"))
{
}

MsSqlCrownBottomParametersDAO::~MsSqlCrownBottomParametersDAO() = default;

Record MsSqlCrownBottomParametersDAO::create(int caseNumber, int toothNumber, const Record& record)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger)
        .create(caseNumber, toothNumber, record);
}

Record MsSqlCrownBottomParametersDAO::read(int caseNumber, int toothNumber, const int* seq)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger)
        .read(caseNumber, toothNumber, seq);
}

Record MsSqlCrownBottomParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return read(caseNumber, toothNumber, &seq);
}

bool MsSqlCrownBottomParametersDAO::update(const Record& record)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger).update(record);
}

bool MsSqlCrownBottomParametersDAO::destroy(const Record& record)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger).destroy(record);
}

XmlCrownBottomParametersDAO::XmlCrownBottomParametersDAO(const std::string& poolName)
    : CrownBottomParametersDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.XmlCrownBottomParametersDAO"))
{
    setDirectory(designPoolDirectory(poolName));
}

XmlCrownBottomParametersDAO::~XmlCrownBottomParametersDAO() = default;

namespace
{
detail::VersionedFileStore<Record, Exception> fileStore(const XmlCaseMixin& mixin, const std::string& pool,
                                                        const Logger& logger)
{
    return detail::VersionedFileStore<Record, Exception>(kTable, mixin, pool, logger,
                                                         "XmlCrownBottomParametersDAO");
}
} // namespace

Record XmlCrownBottomParametersDAO::create(int caseNumber, int toothNumber, const Record& record)
{
    return fileStore(*this, m_poolName, *m_logger).create(caseNumber, toothNumber, record);
}

Record XmlCrownBottomParametersDAO::read(int caseNumber, int toothNumber, const int* seq)
{
    return fileStore(*this, m_poolName, *m_logger).read(caseNumber, toothNumber, seq);
}

Record XmlCrownBottomParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return read(caseNumber, toothNumber, &seq);
}

bool XmlCrownBottomParametersDAO::update(const Record& record)
{
    return fileStore(*this, m_poolName, *m_logger).update(record);
}

bool XmlCrownBottomParametersDAO::destroy(const Record& record)
{
    return fileStore(*this, m_poolName, *m_logger).destroy(record);
}

namespace
{
bool registerBackEnds()
{
    CrownBottomParametersDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql,
             [](const std::string& pool, ConnectionManager&) -> CrownBottomParametersDAO*
             { return new MsSqlCrownBottomParametersDAO(pool); })
        .add(DAOBackEnd::Xml,
             [](const std::string& pool, ConnectionManager&) -> CrownBottomParametersDAO*
             { return new XmlCrownBottomParametersDAO(pool); });
    return true;
}

const bool registered = registerBackEnds();
} // namespace

} // namespace KTV
