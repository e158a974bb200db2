// Crown offset parameter records in SQL Server and in the case files.
#include "data/design/CrownOffsetParametersDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/design/CrownOffsetParametersDAOFactory.h"

namespace KTV
{

namespace
{
using Record = CrownOffsetParameters;

const detail::RecordColumns<Record>& tableColumns()
{
    using namespace detail;
    static const RecordColumns<Record> list = joinColumns<Record>({
        keyColumns<Record>(),
        versionColumns<Record>(),
        {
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
        },
        siteColumns<Record>(),
        {
            controlPointsColumn<Record>("Uf_control_points_full_crown_left", 0),
            controlPointsColumn<Record>("Uf_control_points_full_crown_right", 1),
            controlPointsColumn<Record>("Uf_control_points_cutback_crown_left", 2),
            controlPointsColumn<Record>("Uf_control_points_cutback_crown_right", 3),
            doubleColumn<Record>(
                "Uf_lingual_asa_angle", [](const Record& r) { return r.getLingualAsaAngle(); },
                [](Record& r, double v) { r.setLingualAsaAngle(v); }),
            doubleColumn<Record>(
                "Uf_vertical_asa_angle", [](const Record& r) { return r.getVerticalAsaAngle(); },
                [](Record& r, double v) { r.setVerticalAsaAngle(v); }),
        },
    });
    return list;
}

} // namespace

const detail::VersionedTable<Record> detail::CrownOffsetParametersFamily::table{
    "MsSqlCrownOffsetParametersDAO",
    "ozt_srcrown_parameters",
    "crown offset parameters",
    "morvane.data.mssqlsrcrownoffsetparametersdao",
    "morvane.data.xmlcrownoffsetparametersdao",
    "XmlSRCrownParametersDAO",
    &tableColumns};

namespace
{
const bool registered =
    detail::registerVersionedBackEnds<CrownOffsetParametersDAOFactory, MsSqlCrownOffsetParametersDAO,
                                      XmlCrownOffsetParametersDAO, QmfCrownOffsetParametersDAO>();
} // namespace

} // namespace KTV
