#pragma once
// The column tables of the transform, margin and abutment parameter records: SQL binding and
// reading by name, case-file texts. Only the design-record back ends include this header.

#include "data/design/DesignRecordStore_p.h"
#include "data/records/AbutmentParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"

namespace KTV::detail
{

// The eleven columns of "ozt_transform_parameters" in table order.
const RecordColumns<TransformParameters>& transformParameterColumns();
// The 34 columns of "ozt_margin_parameters" in table order.
const RecordColumns<MarginParameters>& marginParameterColumns();
// The 70 columns of "ozt_abutment_parameters" in table order (SQL names).
const RecordColumns<AbutmentParameters>& abutmentParameterColumns();

// The columns 1 to 57 of "ozt_crown_parameters" (the map ids and map texts left out).
const RecordColumns<CrownParameters>& crownParameterColumns();

// Spreads the values an older abutment row held into the margin and the transform: value(name)
// gives a column's number (0 when missing). Asks the margin template store for the row's margin
// kind.
void readLegacyAbutmentValues(const std::function<double(const std::string&)>& value, int toothNumber,
                              MarginParameters& margin, TransformParameters& transform);

// Column names of a table.
template <class Record> std::vector<std::string> columnNames(const RecordColumns<Record>& columns)
{
    std::vector<std::string> names;
    for (const RecordColumn<Record>& column : columns)
        names.push_back(column.name);
    return names;
}

// The names without Uf_seq and Uf_case_tooth_id (the values an update sets).
std::vector<std::string> withoutKeyNames(const std::vector<std::string>& names);

} // namespace KTV::detail
