// Crown offset parameter records in SQL Server and in the case files.
#include "data/CrownOffsetParametersDAOs.h"

#include "data/ConnectionManager.h"
#include "data/CrownOffsetParametersDAOFactory.h"
#include "data/DAOSysException.h"
#include "data/VersionedFamily_p.h"

namespace KTV
{

namespace
{
using Record = CrownOffsetParameters;
using Exception = CrownOffsetParametersDAOSysException;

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
            "Uf_shoulder_facial", [](const Record& r) { return r.getShoulderFacial(); },
            [](Record& r, double v) { r.setShoulderFacial(v); }),
        doubleColumn<Record>(
            "Uf_shoulder_lingual", [](const Record& r) { return r.getShoulderLingual(); },
            [](Record& r, double v) { r.setShoulderLingual(v); }),
        doubleColumn<Record>(
            "Uf_shoulder_left", [](const Record& r) { return r.getShoulderLeft(); },
            [](Record& r, double v) { r.setShoulderLeft(v); }),
        doubleColumn<Record>(
            "Uf_shoulder_right", [](const Record& r) { return r.getShoulderRight(); },
            [](Record& r, double v) { r.setShoulderRight(v); }),
        doubleColumn<Record>(
            "Uf_offset_facial", [](const Record& r) { return r.getOffsetFacial(); },
            [](Record& r, double v) { r.setOffsetFacial(v); }),
        doubleColumn<Record>(
            "Uf_offset_lingual", [](const Record& r) { return r.getOffsetLingual(); },
            [](Record& r, double v) { r.setOffsetLingual(v); }),
        doubleColumn<Record>(
            "Uf_offset_left", [](const Record& r) { return r.getOffsetLeft(); },
            [](Record& r, double v) { r.setOffsetLeft(v); }),
        doubleColumn<Record>(
            "Uf_offset_right", [](const Record& r) { return r.getOffsetRight(); },
            [](Record& r, double v) { r.setOffsetRight(v); }),
        doubleColumn<Record>(
            "Uf_offset_occlusal", [](const Record& r) { return r.getOffsetOcclusal(); },
            [](Record& r, double v) { r.setOffsetOcclusal(v); }),
        doubleColumn<Record>(
            "Uf_sharpness", [](const Record& r) { return r.getSharpness(); },
            [](Record& r, double v) { r.setSharpness(v); }),
        doubleColumn<Record>(
            "Uf_incisaledge", [](const Record& r) { return r.getIncisaledge(); },
            [](Record& r, double v) { r.setIncisaledge(v); }),
        doubleColumn<Record>(
            "Uf_lineangle", [](const Record& r) { return r.getLineangle(); },
            [](Record& r, double v) { r.setLineangle(v); }),
        textColumn<Record>(
            "Uf_site", [](const Record& r) { return r.getSite(); },
            [](Record& r, const std::string& v) { r.setSite(v); }),
        textColumn<Record>(
            "Uf_operator_type", [](const Record& r) { return r.getOperatorType(); },
            [](Record& r, const std::string& v) { r.setOperatorType(v); }),
        textColumn<Record>(
            "Uf_control_points_full_crown_left", [](const Record& r) { return r.getControlPointsText(0); },
            [](Record& r, const std::string& v) { r.setControlPointsText(v, 0); }),
        textColumn<Record>(
            "Uf_control_points_full_crown_right", [](const Record& r) { return r.getControlPointsText(1); },
            [](Record& r, const std::string& v) { r.setControlPointsText(v, 1); }),
        textColumn<Record>(
            "Uf_control_points_cutback_crown_left", [](const Record& r) { return r.getControlPointsText(2); },
            [](Record& r, const std::string& v) { r.setControlPointsText(v, 2); }),
        textColumn<Record>(
            "Uf_control_points_cutback_crown_right",
            [](const Record& r) { return r.getControlPointsText(3); },
            [](Record& r, const std::string& v) { r.setControlPointsText(v, 3); }),
        doubleColumn<Record>(
            "Uf_lingual_asa_angle", [](const Record& r) { return r.getLingualAsaAngle(); },
            [](Record& r, double v) { r.setLingualAsaAngle(v); }),
        doubleColumn<Record>(
            "Uf_vertical_asa_angle", [](const Record& r) { return r.getVerticalAsaAngle(); },
            [](Record& r, double v) { r.setVerticalAsaAngle(v); }),
    };
    return list;
}

const detail::VersionedTable<Record> kTable{"MsSqlCrownOffsetParametersDAO", "ozt_srcrown_parameters",
                                            "crown offset parameters", &columns};
} // namespace

MsSqlCrownOffsetParametersDAO::MsSqlCrownOffsetParametersDAO(const std::string& poolName)
    : CrownOffsetParametersDAO(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.mssqlsrcrownoffsetparametersdao"))
{
}

MsSqlCrownOffsetParametersDAO::~MsSqlCrownOffsetParametersDAO() = default;

Record MsSqlCrownOffsetParametersDAO::create(int caseNumber, int toothNumber, const Record& record)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger)
        .create(caseNumber, toothNumber, record);
}

Record MsSqlCrownOffsetParametersDAO::read(int caseNumber, int toothNumber, const int* seq)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger)
        .read(caseNumber, toothNumber, seq);
}

Record MsSqlCrownOffsetParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return read(caseNumber, toothNumber, &seq);
}

bool MsSqlCrownOffsetParametersDAO::update(const Record& record)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger).update(record);
}

bool MsSqlCrownOffsetParametersDAO::destroy(const Record& record)
{
    return detail::VersionedSqlStore<Record, Exception>(kTable, m_pool, *m_logger).destroy(record);
}

XmlCrownOffsetParametersDAO::XmlCrownOffsetParametersDAO(const std::string& poolName)
    : CrownOffsetParametersDAO(poolName), m_poolName(poolName),
      m_logger(std::make_shared<Logger>("morvane.data.xmlcrownoffsetparametersdao"))
{
    setDirectory(designPoolDirectory(poolName));
}

XmlCrownOffsetParametersDAO::~XmlCrownOffsetParametersDAO() = default;

namespace
{
detail::VersionedFileStore<Record, Exception> fileStore(const XmlCaseMixin& mixin, const std::string& pool,
                                                        const Logger& logger)
{
    return detail::VersionedFileStore<Record, Exception>(kTable, mixin, pool, logger,
                                                         "XmlSRCrownParametersDAO");
}
} // namespace

Record XmlCrownOffsetParametersDAO::create(int caseNumber, int toothNumber, const Record& record)
{
    return fileStore(*this, m_poolName, *m_logger).create(caseNumber, toothNumber, record);
}

Record XmlCrownOffsetParametersDAO::read(int caseNumber, int toothNumber, const int* seq)
{
    return fileStore(*this, m_poolName, *m_logger).read(caseNumber, toothNumber, seq);
}

Record XmlCrownOffsetParametersDAO::read(int caseNumber, int toothNumber, int seq)
{
    return read(caseNumber, toothNumber, &seq);
}

bool XmlCrownOffsetParametersDAO::update(const Record& record)
{
    return fileStore(*this, m_poolName, *m_logger).update(record);
}

bool XmlCrownOffsetParametersDAO::destroy(const Record& record)
{
    return fileStore(*this, m_poolName, *m_logger).destroy(record);
}

QmfCrownOffsetParametersDAO::QmfCrownOffsetParametersDAO(const std::string& poolName)
    : XmlCrownOffsetParametersDAO(poolName)
{
    setEnciphered(true);
}

namespace
{
bool registerBackEnds()
{
    CrownOffsetParametersDAOFactory::backEnds()
        .add(DAOBackEnd::MsSql,
             [](const std::string& pool, ConnectionManager&) -> CrownOffsetParametersDAO*
             { return new MsSqlCrownOffsetParametersDAO(pool); })
        .add(DAOBackEnd::Xml,
             [](const std::string& pool, ConnectionManager&) -> CrownOffsetParametersDAO*
             { return new XmlCrownOffsetParametersDAO(pool); })
        .add(DAOBackEnd::Qmf,
             [](const std::string& pool, ConnectionManager&) -> CrownOffsetParametersDAO*
             { return new QmfCrownOffsetParametersDAO(pool); });
    return true;
}

const bool registered = registerBackEnds();
} // namespace

} // namespace KTV
