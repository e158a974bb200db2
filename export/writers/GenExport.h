#pragma once
// Base of the product writers: the export of one tooth part.

#include "export/writers/FileSetRow.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class ExportData;
class ExportValue;
class ExportView;
class ModelBase;
class ToothPartComp;
class Transformer;
class TriangleMesh;

// One instance exports one tooth part of component class Comp: settings, export type and prefix,
// deferral check, archive of the earlier revision, export-value record, the tooth's folder, the
// writer's file set, zip package and final record update. The outcome is the tooth's result code
// in the export data. Neither the component nor the export data is owned. The tooth's folder is
// replaced only when it is a direct child of the export directory; any other folder, or one that
// cannot be made, gives code 8 before a view runs.
template <class Comp> class GenExport
{
public:
    // Throws std::runtime_error when data or component is null.
    GenExport(Comp* component, ExportData* data);
    virtual ~GenExport() = default;

    // Validates the part; records result code 2 or 9.
    virtual void checkBlankConstraint() = 0;
    // Adds the writer's own views; the base adds nothing.
    virtual void appendViews(std::vector<ExportView*>& views);
    // Writes the file set; the tooth's result code is the outcome.
    virtual bool write(const std::string& exportFolder, const std::string& viewerFolder,
                       std::vector<ExportView*>& views) = 0;
    // (height, diameter) of the milling blank.
    virtual std::pair<double, double> getBlankMeasures() = 0;
    virtual void preparePlacement() = 0;
    // The writer's complete own views for the component command road; the caller deletes them.
    virtual std::vector<ExportView*>* makeViews() = 0;

    void exportViews(std::vector<ExportView*>& views);
    void prepare();
    // Determined once and cached; 0 is asked again.
    int getExportType();
    // True when a deferred record matches the design; it is copied into record.
    bool checkDeferredExport(ExportValue& record);
    void archiveEarlierRevision();
    void createExportValue(ExportValue& record);
    // Deletes every view; the owner clears the list.
    void deleteViews(std::vector<ExportView*>& views);
    // True when the case's remote scanner is iTero.
    bool isITeroCase();

protected:
    // The shared write procedure: base name and viewer format stored, placement prepared, both
    // file lists emptied, then every view dispatched by rows in list order. A false answer, a
    // file the writer cannot open or close, records code 8 and stops; false then.
    bool writeFileSet(const std::vector<FileSetRow>& rows, const std::string& exportFolder,
                      const std::string& viewerFolder, std::vector<ExportView*>& views);

    Comp* m_component = nullptr;
    ExportData* m_exportData = nullptr;
    int m_toothNumber = 0;
    int m_caseNumber = 0;
    std::string m_revision;
    std::string m_prefix;

public:
    bool coreViews = false;
    bool ownViews = false;
    // Preset to 16 for the healing abutment writer.
    int exportType = 0;
};

// The members are instantiated once, in GenExport.cpp, for the seven component classes.

// The model check of the writers: the part at export resolution (1), then its solid brought up to
// date; code 2 for the tooth when the solid is missing or invalid. True when it is valid.
bool updateExportSolid(ToothPartComp& part, ModelBase* solid, ExportData& data, int tooth);

// The blank measures of a part's solid mesh mapped by its export placement: (the largest absolute
// coordinate along axis 0, 1 or 2, twice the largest distance of a vertex from that axis) in mm;
// (0, 0) for a mesh without vertices.
std::pair<double, double> measureAlongAxis(const TriangleMesh& mesh, const Transformer& placement, int axis);
// The same measures of a mesh already placed (no copy made).
std::pair<double, double> measurePlaced(const TriangleMesh& placed, int axis);

// Case number, prefix, "-", tooth number and revision: 123456Z-8a.
std::string makeExportName(int caseNumber, int toothNumber, const std::string& prefix,
                           const std::string& revision);
// Case number, "-" and tooth number: 123456-11.
std::string makeCaseToothName(int caseNumber, int toothNumber);
// The settings section of an export type; empty for an unnamed type.
std::string getExportTypeName(int exportType);
// Keeps 1, 2 and 6 to 16; anything else becomes 0.
int normalizeExportType(int exportType);
// "Export_Ok" … "Export_IncompleteExport", "Export_ASSERT_UNKNOWN_STATE_CODE" for others.
std::string getExportResultText(int code);

} // namespace KTV
