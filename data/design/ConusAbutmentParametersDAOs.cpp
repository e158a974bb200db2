// Conus abutment parameter records in SQL Server and in the case files.
#include "data/design/ConusAbutmentParametersDAOs.h"

#include "data/access/ConnectionManager.h"
#include "data/design/ConusAbutmentParametersDAOFactory.h"

namespace KTV
{

namespace
{
using Record = ConusAbutmentParameters;

const detail::RecordColumns<Record>& tableColumns()
{
    using namespace detail;
    static const RecordColumns<Record> list = joinColumns<Record>({
        keyColumns<Record>(),
        versionColumns<Record>(),
        {
            doubleColumn<Record>(
                "Uf_top_diameter", [](const Record& r) { return r.getTopDiameter(); },
                [](Record& r, double v) { r.setTopDiameter(v); }),
            doubleColumn<Record>(
                "Uf_core_height", [](const Record& r) { return r.getCoreHeight(); },
                [](Record& r, double v) { r.setCoreHeight(v); }),
            doubleColumn<Record>(
                "Uf_poi_taper_angle", [](const Record& r) { return r.getPoiTaperAngle(); },
                [](Record& r, double v) { r.setPoiTaperAngle(v); }),
        },
        siteColumns<Record>(),
    });
    return list;
}

} // namespace

const detail::VersionedTable<Record> detail::ConusAbutmentParametersFamily::table{
    "MsSqlConusAbutmentParametersDAO",
    "ozt_conusabutment_parameters",
    "conus abutment parameters",
    "morvane.data.mssqlconusabutmentparametersdao",
    "morvane.data.xmlconusabutmentparametersdao",
    "XmlConusAbutmentParametersDAO",
    &tableColumns};

namespace
{
const bool registered =
    detail::registerVersionedBackEnds<ConusAbutmentParametersDAOFactory, MsSqlConusAbutmentParametersDAO,
                                      XmlConusAbutmentParametersDAO, QmfConusAbutmentParametersDAO>();
} // namespace

} // namespace KTV
