/*
 * Holds the settings of an export request and the results per unit. Flags and numbers are reached
 * through checked positions that start at 1, and settings are stored through change. Both copying
 * and resetting start from a newly constructed record, which keeps the defaults in one place.
 * Results and revisions are maps keyed by unit and are written directly.
 */
#include "data/production/ExportData.h"

#include "services/DataPaths.h"

#include <stdexcept>

namespace KTV
{

ExportData::ExportData()
    : m_exportDir(DataPaths::exportDir()), m_viewerDir(DataPaths::viewer()),
      m_labExportDir(DataPaths::labExport())
{
}

// Delegating to the default constructor means the base part starts as in a new record and is not
// copied. Assignment is defaulted and so does take over flag 1 and the output name.
ExportData::ExportData(const ExportData& other) : ExportData()
{
    for (int position = 2; position <= 15; ++position)
        if (position != 12)
            setFlag(position, other.getFlag(position));
    for (int position = 1; position <= numberCount; ++position)
        setNumber(position, other.getNumber(position));
    setViewFileFormat(other.m_viewFileFormat);
    setFileFormat(other.m_fileFormat);
    setUnits(other.m_units);
    setExportDir(other.m_exportDir);
    setViewerDir(other.m_viewerDir);
    setLabExportDir(other.m_labExportDir);
    m_revisions = other.m_revisions;
    m_results = other.m_results;
    // Completes the first loop: flags 2 to 17 are now copied, and flag 1 stays false.
    for (int position : {12, 16, 17})
        setFlag(position, other.getFlag(position));
    setFurtherNumber(other.m_furtherNumber);
}

ExportData::~ExportData() = default;

void ExportData::setDefaults()
{
    // A fresh record supplies the values, with its folders asked from DataPaths again at this
    // moment.
    const ExportData defaults;
    for (int position = 1; position <= flagCount; ++position)
        setFlag(position, false);
    for (int position = 1; position <= numberCount; ++position)
        setNumber(position, defaults.getNumber(position));
    setViewFileFormat(defaults.m_viewFileFormat);
    setFileFormat(defaults.m_fileFormat);
    setExportDir(defaults.m_exportDir);
    setViewerDir(defaults.m_viewerDir);
    setLabExportDir(defaults.m_labExportDir);
    setFurtherNumber(defaults.m_furtherNumber);
}

bool ExportData::getFlag(int position) const
{
    // Tested before 1 is subtracted, so position 0 cannot become index -1; position 17 is the last
    // and maps to index 16.
    if (position < 1 || position > flagCount)
        throw std::out_of_range("ExportData flag " + std::to_string(position));
    return m_flags[position - 1];
}

void ExportData::setFlag(int position, bool value)
{
    if (position < 1 || position > flagCount)
        throw std::out_of_range("ExportData flag " + std::to_string(position));
    change(m_flags[position - 1], value);
}

int ExportData::getNumber(int position) const
{
    if (position < 1 || position > numberCount)
        throw std::out_of_range("ExportData number " + std::to_string(position));
    return m_numbers[position - 1];
}

void ExportData::setNumber(int position, int value)
{
    if (position < 1 || position > numberCount)
        throw std::out_of_range("ExportData number " + std::to_string(position));
    change(m_numbers[position - 1], value);
}

int ExportData::getExportResult(int unit) const
{
    // Uses find because indexing the map would add an entry for the unit. A unit without a result
    // reads as 0, just like a success; getExportResults shows the difference.
    auto it = m_results.find(unit);
    return it == m_results.end() ? 0 : it->second;
}

void ExportData::setExportResult(int unit, int result)
{
    // Replaces an earlier result of the unit.
    m_results[unit] = result;
}

std::string ExportData::getRevision(int unit) const
{
    auto it = m_revisions.find(unit);
    return it == m_revisions.end() ? std::string() : it->second;
}

void ExportData::setRevision(int unit, const std::string& revision)
{
    m_revisions[unit] = revision;
}

bool ExportData::allExportsSucceeded() const
{
    for (const auto& entry : m_results)
        if (entry.second != 0)
            return false;
    return true;
}

} // namespace KTV
