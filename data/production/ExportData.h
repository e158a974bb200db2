#pragma once
// The settings of one export request and the outcome per unit.

#include "data/records/DataObject.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace KTV
{

// Carried from the editor through the export command to the export framework and back: which
// units to export, in which formats and folders, each unit's revision text and result code
// (0 success). Flags and numbers are addressed 1 to 17 and 1 to 6; what they select is decided
// by their users (flag 13 records export values, 14 writes the files, 6 and 12 together pack
// them into a zip archive, 4 marks a screw-retained crown). A new record is modified.
class ExportData : public DataObject
{
public:
    static constexpr int flagCount = 17;
    static constexpr int numberCount = 6;

    // Flag positions read by the export framework; 8 and 10 are read by nobody.
    static constexpr int kTolvekOutput = 1;
    static constexpr int kAbutmentFiles = 2;
    static constexpr int kCementedCrownFiles = 3;
    static constexpr int kSRCrownFiles = 4;
    static constexpr int kViewerFiles = 5;
    static constexpr int kProductionFiles = 6;
    static constexpr int kCrownModelFiles = 7;
    static constexpr int kCopingFiles = 9;
    static constexpr int kLabFiles = 11;
    static constexpr int kZipPackage = 12;
    static constexpr int kRecordValues = 13;
    static constexpr int kWriteFiles = 14;
    static constexpr int kCheckDeferral = 15;
    static constexpr int kCoreViews = 16;
    static constexpr int kAnatomicalCrownModel = 17;

    ExportData();
    // The defaults, then everything of other except flag 1 and the output name.
    ExportData(const ExportData& other);
    ExportData& operator=(const ExportData& other) = default;
    ~ExportData() override;

    // Flags 1 to 7 of the data model's rows: flags, numbers, formats and the three folders, and
    // the further number back to their defaults; output name, units, results and revisions kept.
    void setDefaults();

    // Out-of-range positions throw std::out_of_range.
    bool getFlag(int position) const;
    void setFlag(int position, bool value);
    int getNumber(int position) const;
    void setNumber(int position, int value);

    std::string getViewFileFormat() const { return m_viewFileFormat; }
    std::string getFileFormat() const { return m_fileFormat; }
    std::string getExportDir() const { return m_exportDir; }
    std::string getViewerDir() const { return m_viewerDir; }
    std::string getLabExportDir() const { return m_labExportDir; }
    std::string getOutputName() const { return m_outputName; }
    // Each setter stores a different text and marks the record; an equal text changes nothing.
    void setViewFileFormat(const std::string& text) { change(m_viewFileFormat, text); }
    void setFileFormat(const std::string& text) { change(m_fileFormat, text); }
    void setExportDir(const std::string& text) { change(m_exportDir, text); }
    void setViewerDir(const std::string& text) { change(m_viewerDir, text); }
    void setLabExportDir(const std::string& text) { change(m_labExportDir, text); }
    void setOutputName(const std::string& text) { change(m_outputName, text); }

    const std::vector<int>& getUnits() const { return m_units; }
    void setUnits(const std::vector<int>& units) { change(m_units, units); }

    std::map<int, int> getExportResults() const { return m_results; }
    std::map<int, std::string> getRevisions() const { return m_revisions; }
    // 0 when the unit has no result.
    int getExportResult(int unit) const;
    void setExportResult(int unit, int result);
    // Empty when the unit has no revision.
    std::string getRevision(int unit) const;
    void setRevision(int unit, const std::string& revision);
    // True when every result is 0, also when there is none.
    bool allExportsSucceeded() const;

    int getFurtherNumber() const { return m_furtherNumber; }
    void setFurtherNumber(int value) { change(m_furtherNumber, value); }

private:
    std::array<bool, flagCount> m_flags{};
    std::array<int, numberCount> m_numbers{{20, 20, 40, 12, 0, 2}};
    std::string m_viewFileFormat = "unknown";
    std::string m_fileFormat = "binary";
    std::string m_exportDir;
    std::string m_viewerDir;
    std::string m_labExportDir;
    std::string m_outputName;
    std::vector<int> m_units;
    std::map<int, int> m_results;
    std::map<int, std::string> m_revisions;
    int m_furtherNumber = -1;
};

} // namespace KTV
