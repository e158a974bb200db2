#pragma once
// The product export manager: owns the export list and runs the product writer per item.

#include "export/writers/ExportManager.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KTV
{
class ExportData;
class ExportView;
class TitaniumAbutmentComp;
class ConusAbutmentComp;
class ZirconiaAbutmentComp;
} // namespace KTV

namespace brandel
{

class CaseEditor;

// Created by the case editor under "QuorvaneExportManager". The export list groups the views by
// (component name, tooth number); the manager owns every view in it and deletes them when the
// list is replaced or the manager is destroyed. GUI thread only.
class QuorvaneExportManager : public ExportManager
{
public:
    using ExportKey = std::pair<std::string, int>;
    using ExportList = std::map<ExportKey, std::vector<Export*>>;
    using Result = std::pair<bool, std::pair<std::string, std::string>>;

    QuorvaneExportManager(const std::string& name, CaseEditor* caseEditor);
    ~QuorvaneExportManager() override;

    // Takes the KTV::ExportData out of data (boost::bad_any_cast otherwise) and runs a copy.
    Result exportItems(std::vector<std::pair<std::string, int>>& items, boost::any data) override;
    // Replaces the export list; the manager takes the views.
    void setExports(const std::vector<Export*>& exports) override;
    // "ExportList", "ExportResolution"; other keys go to the base.
    void setProperty(const std::string& key, boost::any value) override;
    // "ExportResolution", "ExportValidity", "ExportTeeth", "IsGoodToFinalize".
    Result getProperty(const std::string& key, boost::any& value) override;
    // Writes every item's file set with the writer its class and order choose; per-tooth codes and
    // revisions go into data. With Tolvek output one private temporary folder per case (the data's
    // output name) is packaged as the case's design package and removed; a failure there ends the
    // run with ("Error", its text). Answers (no failure, (severity, summary "\n\n" details)).
    virtual Result runExport(std::vector<std::pair<std::string, int>>& items, KTV::ExportData& data);
    // Tooth -> export code of the last exportItems run (its copy's results); empty before the first.
    const std::map<int, int>& lastExportResults() const { return m_lastExportResults; }

    // Case number of the first entry's component; 0 for an empty list.
    int getCaseNumber() const;
    // Distinct tooth numbers, first seen first.
    std::vector<int> getExportTeeth() const;
    // The level shared by every tooth part, -1 when they differ or the list is empty.
    int getExportResolution() const;
    // Throws std::runtime_error for mixed resolutions; else false when a part is not shift-valid.
    bool getExportValidity() const;
    // Sets level 0 or 1 on every part (a cemented crown's unit abutment too), then solves the
    // process-wide design synchronously with every rule.
    void setExportResolution(bool high);
    // Deletes every view and the list.
    void clearExportList();

private:
    std::unique_ptr<ExportList> m_exportList;
    std::map<int, int> m_lastExportResults;
    CaseEditor* m_caseEditor = nullptr;
};

// The abutment runners: the writer runs unless the order is a healing abutment without an
// abutment, which is written without its export-value record.
void exportAsaTiAbutment(KTV::TitaniumAbutmentComp* component, KTV::ExportData& data,
                         std::vector<KTV::ExportView*>& views);
void exportConusAbutment(KTV::ConusAbutmentComp* component, KTV::ExportData& data,
                         std::vector<KTV::ExportView*>& views);
void exportTitaniumAbutment(KTV::TitaniumAbutmentComp* component, KTV::ExportData& data,
                            std::vector<KTV::ExportView*>& views);
void exportZirconiaAbutment(KTV::ZirconiaAbutmentComp* component, KTV::ExportData& data,
                            std::vector<KTV::ExportView*>& views);

} // namespace brandel
