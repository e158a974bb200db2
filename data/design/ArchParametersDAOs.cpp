// Arch fit records in SQL Server and in the case files; the family's factory.
#include "data/design/ArchParametersDAOs.h"
#include "data/design/ArchParametersDAOFactory.h"

#include "data/access/ConnectionManager.h"

#include <cmath>

namespace KTV
{

namespace
{
using Record = ArchParameters;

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

const detail::RecordColumns<Record>& tableColumns()
{
    using namespace detail;
    static const RecordColumns<Record> list = joinColumns<Record>({
        keyColumns<Record>(),
        versionColumns<Record>(),
        {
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
        },
        siteColumns<Record>(),
    });
    return list;
}

// The case files keep neither the number of teeth nor the cost per tooth.
const detail::RecordColumns<Record>& caseFileColumns()
{
    static const detail::RecordColumns<Record> list =
        detail::withoutColumns(tableColumns(), {"Uf_num_teeth", "Uf_cost_per_tooth"});
    return list;
}

} // namespace

const detail::VersionedTable<Record> detail::ArchParametersFamily::table{
    "MsSqlArchParametersDAO",
    "ozt_arch_parameters",
    "arch parameters",
    "morvane.data.mssqlArchparametersdao",
    "morvane.data.xmlArchparametersdao",
    "XmlArchParametersDAO",
    &tableColumns,
    &caseFileColumns};

ArchParametersDAO::~ArchParametersDAO() = default;

namespace
{
const bool registered = detail::registerVersionedBackEnds<ArchParametersDAOFactory, MsSqlArchParametersDAO,
                                                          XmlArchParametersDAO, QmfArchParametersDAO>();
} // namespace

} // namespace KTV
