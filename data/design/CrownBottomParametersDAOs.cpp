// Crown bottom records in SQL Server and in the plain case files.
#include "data/design/CrownBottomParametersDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/design/CrownBottomParametersDAOFactory.h"

namespace KTV
{

namespace
{
using Record = CrownBottomParameters;

const detail::RecordColumns<Record>& tableColumns()
{
    using namespace detail;
    static const RecordColumns<Record> list = joinColumns<Record>({
        keyColumns<Record>(),
        {
            controlPointsColumn<Record>("Uf_control_points_facial_bottom", 0),
            controlPointsColumn<Record>("Uf_control_points_lingual_bottom", 1),
            controlPointsColumn<Record>("Uf_control_points_left_bottom", 2),
            controlPointsColumn<Record>("Uf_control_points_right_bottom", 3),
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
        },
    });
    return list;
}

} // namespace

const detail::VersionedTable<Record> detail::CrownBottomParametersFamily::table{
    "MsSqlCrownBottomParametersDAO",
    "ozt_crown_root_parameters",
    "crown bottom parameters",
    "morvane.data.mssqlsrcrownbottomdataparametersdao",
    "morvane.data.XmlCrownBottomParametersDAO",
    "XmlCrownBottomParametersDAO",
    &tableColumns};

namespace
{
// Crown bottoms have no enciphered case-file back end.
const bool registered =
    detail::registerVersionedBackEnds<CrownBottomParametersDAOFactory, MsSqlCrownBottomParametersDAO,
                                      XmlCrownBottomParametersDAO>();
} // namespace

} // namespace KTV
