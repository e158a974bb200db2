/*
 * Takes one tooth's export from the first checks to the finished package. exportViews drives it:
 * prepare, an optional check of a deferred record, archiving, recording, writing into a fresh
 * folder, zipping and marking the record as packaged. The steps report through the result code
 * that ExportData keeps for the tooth, and any code but 0 ends the run. writeFileSet matches views
 * to table rows, runs them and fills the component's file lists, from which exportViews takes the
 * files to zip. Views may finish their files on threads, so the set waits for them before it
 * answers.
 */
#include "export/writers/GenExport.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/material/RemoteScanType.h"
#include "data/production/CreateExportModel.h"
#include "data/production/ExportData.h"
#include "data/production/ExportValueDAOFactory.h"
#include "design/models/ModelBase.h"
#include "export/views/ExportStlView.h"
#include "export/views/ExportView.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vocabulary/BoundingBox.h"
#include "net/commands/ArchiveEarlierZipCmd.h"
#include "net/commands/FolderZipCmd.h"
#include "services/Config.h"
#include "services/CrLfStream.h"
#include "services/DataPaths.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>

namespace KTV
{

namespace
{

// A type without an entry cannot be exported: prepare answers it with code 1 and
// normalizeExportType turns it into 0. The name also selects the settings that hold the type's
// prefix. The array size has to follow the number of entries, since a spare slot would be type 0
// with an empty name.
const std::array<std::pair<int, std::string_view>, 13> kExportTypeNames{{
    {1, "TitaniumExport"},
    {2, "ZirconiaExport"},
    {6, "SunveilExport"},
    {7, "ZirconiaSRCrownExport"},
    {8, "ConusOverdentureExport"},
    {9, "ConusBridgeExport"},
    {10, "TitaniumSRCrownExport"},
    {11, "ZirconiaCRCrownExport"},
    {12, "ZirconiaDigitalCRCrownExport"},
    {13, "DovrenZirconiaCrownExport"},
    {14, "DovrenDigitalCrownExport"},
    {15, "TempCrownExport"},
    {16, "HealingAbutmentExport"},
}};

// The export-value id and the package list live on the abutment or on the crown.
void giveExportValueId(AbutmentComp* component, int id)
{
    component->setExportId(id);
}

void giveExportValueId(SRCrownComp* component, int id)
{
    component->setExportValueId(id);
}

const std::vector<std::string>& packageFiles(AbutmentComp* component)
{
    return component->exportedFilesSecondary();
}

const std::vector<std::string>& packageFiles(SRCrownComp* component)
{
    return component->packageFileNames;
}

// The export base name and the viewer-model format: on the abutment itself, or for a crown the
// name on its unit's abutment (when there is one) and the format on the crown.
void storeExportNames(AbutmentComp* component, const std::string& baseName, const std::string& viewerFormat)
{
    component->setExportBaseName(baseName);
    component->setViewFileFormat(viewerFormat);
}

void storeExportNames(SRCrownComp* component, const std::string& baseName, const std::string& viewerFormat)
{
    if (auto* unit = dynamic_cast<ToothUnitComp*>(component->getParent()))
        if (AbutmentComp* abutment = unit->getAbutment())
            abutment->setExportBaseName(baseName);
    component->setExportName(viewerFormat);
}

// References into the component's own lists, so what is cleared or added through them is what
// packageFiles returns later.
struct FileLists
{
    std::vector<std::string>& package;
    std::vector<std::string>& lab;
};

FileLists fileLists(AbutmentComp* component)
{
    return {component->exportedFilesSecondary(), component->exportedFiles()};
}

FileLists fileLists(SRCrownComp* component)
{
    return {component->packageFileNames, component->labFileNames};
}

// Runs the view on its road; a stream the writer cannot open or close fails like the view. The
// writer's stream is a text stream: its lines end in CR LF.
bool runView(ExportView& view, const std::string& path)
{
    if (view.selfWriting)
        return view.run(path);
    // Binary mode keeps the platform from translating the line ends that CrLfStream writes.
    std::ofstream out(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out.is_open())
        return false;
    CrLfStream text(out);
    const bool answered = view.runOnStream(text);
    // Closing flushes the buffered bytes, so an error on the last write, such as a full disk,
    // still shows in the test below.
    out.close();
    return answered && !text.fail() && !out.fail();
}

// Replaces folder by an empty one when it is a direct child of exportDir; false otherwise.
bool makeFreshFolder(const std::string& exportDir, const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Both paths are resolved before they are compared, so links and ".." cannot make a folder
    // elsewhere look like a child. The weak form also accepts a target that does not exist yet.
    const fs::path parent = fs::weakly_canonical(fs::path(exportDir), error);
    if (error)
        return false;
    const fs::path target = fs::weakly_canonical(fs::path(folder), error);
    // remove_all below deletes the whole tree, so exportDir itself, deeper folders and folders
    // outside it are refused.
    if (error || target.parent_path() != parent || target.filename().empty() || target.filename() == "." ||
        target.filename() == "..")
        return false;
    if (fs::exists(target, error))
    {
        if (fs::is_symlink(target, error) || !fs::is_directory(target, error))
            return false;
        fs::remove_all(target, error);
        if (error)
            return false;
    }
    // create_directory answers false for a folder that already exists, so one that reappears after
    // the removal counts as a failure.
    return fs::create_directory(target, error) && !error;
}

// Errors are ignored: the export does not fail over a folder that could not be tidied up.
void removeIfEmptyFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(folder, error) && fs::is_empty(folder, error) && !error)
        fs::remove(folder, error);
}

} // namespace

// Both pointers are required, as the later steps use them without a test.
template <class Comp>
GenExport<Comp>::GenExport(Comp* component, ExportData* data) : m_component(component), m_exportData(data)
{
    if (!data)
        throw std::runtime_error("GenExport: empty export data passed to constructor");
    if (!component)
        throw std::runtime_error("GenExport: null component passed to constructor");
}

// By default no views are added, so with ownViews set write receives an empty list unless a
// subclass overrides this.
template <class Comp> void GenExport<Comp>::appendViews(std::vector<ExportView*>&) {}

// Has to run before the other steps, which take the tooth, case, revision and prefix from the
// members set here. On success the code is reset to 0, so a code left from an earlier run does not
// stop this one.
template <class Comp> void GenExport<Comp>::prepare()
{
    m_toothNumber = m_component->getToothNumber();
    m_caseNumber = m_component->getCaseIdNumber();
    m_revision = m_exportData->getRevision(m_toothNumber);
    coreViews = m_exportData->getFlag(ExportData::kCoreViews);
    const std::string name = getExportTypeName(getExportType());
    if (name.empty())
    {
        m_exportData->setExportResult(m_toothNumber, 1);
        return;
    }
    m_prefix = Config::getString(name, "Prefix");
    m_exportData->setExportResult(m_toothNumber, 0);
}

template <class Comp> int GenExport<Comp>::getExportType()
{
    // 0 means not determined yet. A type set beforehand wins over the material lookup, and a found
    // one is kept for later calls.
    if (exportType != 0)
        return exportType;
    DetermineMaterial material(m_component->getCaseIdNumber(), m_component->getToothNumber());
    brandel::Component* component = m_component;
    // A temporary crown is told apart inside the cemented crown branch, because the two take
    // different material ids. A component that fits neither branch keeps type 0, which has no name
    // and so ends in prepare with code 1.
    if (dynamic_cast<CementedCrownComp*>(component))
        exportType = dynamic_cast<TempCrownComp*>(component) ? material.getTempCrownMaterialId()
                                                             : material.getCrownMaterialId();
    else if (dynamic_cast<TitaniumAbutmentComp*>(component) ||
             dynamic_cast<ZirconiaAbutmentComp*>(component) || dynamic_cast<SRCrownComp*>(component))
        exportType = material.getMaterialId();
    return exportType;
}

// Looks for a recorded export whose files are still to be made. False with the code still 0 means
// there is nothing to do: no record of this type, or one already posted or packaged. False with a
// code means the check itself failed or the order has changed.
template <class Comp> bool GenExport<Comp>::checkDeferredExport(ExportValue& record)
{
    std::unique_ptr<ExportValueDAO> store(ExportValueDAOFactory::getDAO(""));
    if (!store)
    {
        m_exportData->setExportResult(m_toothNumber, 4);
        return false;
    }
    std::optional<ExportValue> last;
    // Later matches replace earlier ones, so the last in the store's order counts. Unknown stored
    // types become 0 and never match, since prepare has already refused a type without a name.
    for (const ExportValue& stored : store->read(m_caseNumber, m_toothNumber, -1))
        if (normalizeExportType(stored.getMaterialId()) == getExportType())
            last = stored;
    if (!last || last->getFilePosted() || last->getPackageCreated())
        return false;
    // The record is computed anew from the present order data and compared with the stored one; a
    // difference gives code 5, so files are not written for values that no longer hold.
    ExportValue fresh;
    CreateExportModel model(m_caseNumber, m_toothNumber, getExportType());
    if (!model.compute(fresh, 2))
    {
        m_exportData->setExportResult(m_toothNumber, 6);
        return false;
    }
    if (!fresh.equals(*last))
    {
        m_exportData->setExportResult(m_toothNumber, 5);
        return false;
    }
    record = *last;
    return true;
}

template <class Comp> void GenExport<Comp>::archiveEarlierRevision()
{
    ArchiveEarlierZipCmd archive(m_caseNumber, m_toothNumber, m_revision, m_prefix);
    archive.execute();
    if (archive.failed)
        m_exportData->setExportResult(m_toothNumber, 3);
}

// Fills a new record and stores it, handing back what the store returns. Revision and blank
// measures are set before the model computes the rest. On failure record stays as it was and the
// code tells why.
template <class Comp> void GenExport<Comp>::createExportValue(ExportValue& record)
{
    ExportValue value;
    value.setRevision(m_revision);
    const std::pair<double, double> measures = getBlankMeasures();
    value.setHeight(measures.first);
    value.setDiameter(measures.second);
    CreateExportModel model(m_caseNumber, m_toothNumber, getExportType());
    if (!model.compute(value, 2))
    {
        m_exportData->setExportResult(m_toothNumber, 6);
        return;
    }
    // Stays false until the files exist; exportViews sets it to true at its end.
    value.setPackageCreated(false);
    std::unique_ptr<ExportValueDAO> store(ExportValueDAOFactory::getDAO(""));
    if (!store)
    {
        m_exportData->setExportResult(m_toothNumber, 4);
        return;
    }
    record = store->create(value);
}

template <class Comp> void GenExport<Comp>::exportViews(std::vector<ExportView*>& views)
{
    ExportData& data = *m_exportData;
    const auto stopped = [&] { return data.getExportResult(m_toothNumber) != 0; };
    prepare();
    if (stopped())
        return;
    ExportValue record;
    // A false answer ends the run even with code 0, which is how an export with nothing left to do
    // finishes without an error.
    if (data.getFlag(ExportData::kCheckDeferral) && (!checkDeferredExport(record) || stopped()))
        return;
    archiveEarlierRevision();
    if (stopped())
        return;
    // Recording without writing leaves an unpackaged record, the kind checkDeferredExport looks
    // for in a later run.
    const bool recordValues = data.getFlag(ExportData::kRecordValues);
    const bool writeFiles = data.getFlag(ExportData::kWriteFiles);
    if (recordValues)
    {
        createExportValue(record);
        if (stopped())
            return;
    }
    if (writeFiles)
    {
        // Writing can change the component's mode, as writeFileSet and updateExportSolid do, so it
        // is noted here and put back after a successful write.
        const int resolution = m_component->getMode();
        // Comes before the folder is replaced, so a violated blank leaves the files of an earlier
        // run untouched.
        checkBlankConstraint();
        if (stopped())
            return;
        // Without recording or a deferral check this is the id of a default-constructed record.
        giveExportValueId(m_component, record.getExportValuesId());
        const std::string exportDir = DataPaths::exportDir();
        const std::string folder =
            DataPaths::join(exportDir, makeExportName(m_caseNumber, m_toothNumber, m_prefix, m_revision));
        if (!makeFreshFolder(exportDir, folder))
        {
            data.setExportResult(m_toothNumber, 8);
            return;
        }
        if (ownViews)
        {
            // Views made here are deleted once write returns, whatever its result. Views passed in
            // are left to the caller.
            std::vector<ExportView*> own;
            appendViews(own);
            write(folder, DataPaths::viewer(), own);
            deleteViews(own);
        }
        else
            write(folder, DataPaths::viewer(), views);
        if (stopped())
            return;
        m_component->setMode(resolution);
        // The list was filled during write, so it must not be read earlier. With no package files
        // there is no archive to make and the step is skipped.
        const std::vector<std::string>& files = packageFiles(m_component);
        if (data.getFlag(ExportData::kProductionFiles) && data.getFlag(ExportData::kZipPackage) &&
            !files.empty())
        {
            FolderZipCmd zip(folder, files, std::nullopt, true);
            zip.execute();
            if (zip.failed)
            {
                data.setExportResult(m_toothNumber, 12);
                return;
            }
        }
        // The rows may have sent every file to other folders, in which case no empty export folder
        // is left behind.
        removeIfEmptyFolder(folder);
    }
    // Only reached once files and archive have succeeded. A run that stops earlier leaves the
    // record marked as not packaged.
    if (recordValues && writeFiles)
    {
        record.setPackageCreated(true);
        std::unique_ptr<ExportValueDAO> store(ExportValueDAOFactory::getDAO(""));
        if (!store)
        {
            data.setExportResult(m_toothNumber, 7);
            return;
        }
        store->update(record);
    }
    data.setExportResult(m_toothNumber, 0);
}

// For each view: choose a row, build name and folder, let the row adjust both view and name, run
// the view and list the file. Views without a matching row are passed over. Every return waits for
// the views already started, so no thread is still writing when the caller deletes them.
template <class Comp>
bool GenExport<Comp>::writeFileSet(const std::vector<FileSetRow>& rows, const std::string& exportFolder,
                                   const std::string& viewerFolder, std::vector<ExportView*>& views)
{
    ExportData& data = *m_exportData;
    const std::string baseName = makeExportName(m_caseNumber, m_toothNumber, m_prefix, m_revision);
    const std::string requested = data.getViewFileFormat();
    // A requested format other than "vtk" or "stl", including an empty one, falls back to the
    // setting.
    const std::string viewerFormat =
        requested == "vtk" || requested == "stl" ? requested : Config::getString("Export", "ViewFileFormat");
    storeExportNames(m_component, baseName, viewerFormat);
    preparePlacement();
    FileLists lists = fileLists(m_component);
    // Cleared so that a repeated export does not list files of the run before.
    lists.package.clear();
    lists.lab.clear();
    const int stlFileType = data.getFileFormat() == "binary" ? 2 : 1;
    const std::string caseFolder = std::to_string(m_caseNumber);
    // The views run so far, whose files a thread of theirs may still be writing: every one is
    // finished before the set answers. False when one of them failed.
    std::vector<ExportView*> running;
    const auto finishRunning = [&running]
    {
        bool finished = true;
        for (ExportView* view : running)
        {
            // finishRun stands left of && so that it is called for every view; the other way
            // round, the first failure would leave the remaining threads unwaited for.
            finished = view->finishRun() && finished;
            view->mayFinishLater = false;
        }
        running.clear();
        return finished;
    };
    for (ExportView* view : views)
    {
        // A view or a row's prepare may have set a code in the previous pass. It is kept as it is,
        // and the remaining views are not started.
        if (data.getExportResult(m_toothNumber) != 0)
        {
            finishRunning();
            return false;
        }
        if (!view)
            continue;
        view->selfWriting = false;
        view->exportName = baseName;
        const FileSetRow* row = nullptr;
        // The first match wins, so a row for a special view has to stand before one for a type it
        // also answers to. The condition is asked last, only when type and flag already fit.
        for (const FileSetRow& candidate : rows)
            if (view->isA(candidate.typeId) && data.getFlag(candidate.flag) &&
                (!candidate.applies || candidate.applies()))
            {
                row = &candidate;
                break;
            }
        if (!row)
            continue;
        std::string fileName;
        switch (row->naming)
        {
        case FileSetRow::Naming::Suffix:
            fileName = baseName + row->text;
            break;
        case FileSetRow::Naming::ViewerModel:
            fileName = baseName + row->text + viewerFormat;
            m_component->setMode(2);
            break;
        case FileSetRow::Naming::CaseTooth:
            fileName = makeCaseToothName(m_caseNumber, m_toothNumber) + row->text;
            break;
        case FileSetRow::Naming::Named:
            fileName = row->text;
            break;
        }
        std::string folder;
        switch (row->folder)
        {
        case FileSetRow::Folder::Export:
            folder = exportFolder;
            break;
        case FileSetRow::Folder::Viewer:
            folder = DataPaths::join(viewerFolder, caseFolder);
            break;
        case FileSetRow::Folder::Lab:
        {
            // Export data that names no lab folder writes below the data root's, never into the
            // working folder.
            const std::string labFolder = data.getLabExportDir();
            folder = DataPaths::join(labFolder.empty() ? DataPaths::labExport() : labFolder, caseFolder);
            break;
        }
        case FileSetRow::Folder::Tolvek:
            folder = data.getOutputName();
            break;
        }
        // The row's settings are applied before prepare, so prepare can still override them.
        view->selfWriting = row->selfWriting;
        if (row->stlType)
            if (auto* stlView = dynamic_cast<ExportStlView*>(view))
                stlView->stlFileType = stlFileType;
        if (row->prepare)
            row->prepare(*view, fileName);
        view->mayFinishLater = true;
        running.push_back(view);
        // The path is joined only after prepare, so a changed name reaches both the file and the
        // lists. The view is already in running here, so one that fails is finished too.
        if (!runView(*view, DataPaths::join(folder, fileName)))
        {
            finishRunning();
            data.setExportResult(m_toothNumber, 8);
            return false;
        }
        // The file may still be being written when its name is listed. If it fails later,
        // finishRunning reports it and the whole set is answered as failed.
        if (row->package)
        {
            lists.package.push_back(fileName);
            if (row->extra)
                if (std::string extra = row->extra(fileName); !extra.empty())
                    lists.package.push_back(std::move(extra));
        }
        if (row->lab)
            lists.lab.push_back(fileName);
    }
    // A failure on a writer thread gets the same code 8 as one reported at once.
    if (!finishRunning())
    {
        data.setExportResult(m_toothNumber, 8);
        return false;
    }
    return true;
}

// The pointers stay in the vector and dangle afterwards, so the caller must not use them again.
// Null entries do no harm.
template <class Comp> void GenExport<Comp>::deleteViews(std::vector<ExportView*>& views)
{
    for (ExportView* view : views)
        delete view;
}

template <class Comp> bool GenExport<Comp>::isITeroCase()
{
    return RemoteScanType(m_caseNumber).isITero();
}

// The member bodies are defined in this source file, so a further component type needs its own
// line here or it will not link.
template class GenExport<AbutmentComp>;
template class GenExport<CementedCrownComp>;
template class GenExport<ConusAbutmentComp>;
template class GenExport<SRCrownComp>;
template class GenExport<TempCrownComp>;
template class GenExport<TitaniumAbutmentComp>;
template class GenExport<ZirconiaAbutmentComp>;

// The mode is set before the solid is updated and stays at 1 afterwards. A null solid counts as an
// invalid one: both give code 2 and false.
bool updateExportSolid(ToothPartComp& part, ModelBase* solid, ExportData& data, int tooth)
{
    part.setMode(1);
    if (solid)
        solid->update();
    if (solid && solid->valid)
        return true;
    data.setExportResult(tooth, 2);
    return false;
}

std::pair<double, double> measureAlongAxis(const TriangleMesh& mesh, const Transformer& placement, int axis)
{
    // The placement is applied to a copy, so the caller's mesh keeps its position.
    TriangleMesh placed = mesh;
    placed.transform(placement);
    return measurePlaced(placed, axis);
}

// Answers (extent along the axis, diameter), the order in which createExportValue reads its
// measures as height and diameter. An extent of 12 and a radius of 5 give (12, 10); if the bounds
// cannot be determined, both are 0.
std::pair<double, double> measurePlaced(const TriangleMesh& placed, int axis)
{
    BoundingBox box;
    double radius = 0.0;
    if (placed.getBounds(box, &radius, nullptr, axis) != 0)
        return {0.0, 0.0};
    return {box.getAbsExtent(axis), 2.0 * radius};
}

// Case 1234, prefix "Z", tooth 8 and revision "A" give "1234Z-8A". The result names both the
// export folder and the files in it, so exportViews and writeFileSet have to pass the same parts.
std::string makeExportName(int caseNumber, int toothNumber, const std::string& prefix,
                           const std::string& revision)
{
    return std::to_string(caseNumber) + prefix + "-" + std::to_string(toothNumber) + revision;
}

std::string makeCaseToothName(int caseNumber, int toothNumber)
{
    return std::to_string(caseNumber) + "-" + std::to_string(toothNumber);
}

std::string getExportTypeName(int exportType)
{
    for (const auto& [type, name] : kExportTypeNames)
        if (type == exportType)
            return std::string(name);
    return {};
}

// For example, 6 stays 6, while 3, which has no name, becomes 0.
int normalizeExportType(int exportType)
{
    return getExportTypeName(exportType).empty() ? 0 : exportType;
}

// Codes without a case, such as 10 and 11, get the default text instead of an error.
std::string getExportResultText(int code)
{
    switch (code)
    {
    case 0:
        return "Export_Ok";
    case 1:
        return "Export_NotSupportedExportType";
    case 2:
        return "Export_InvalidModel";
    case 3:
        return "Export_FailedArchivingEarlierRevision";
    case 4:
        return "Export_DatabaseError";
    case 5:
        return "Export_OutdatedDeferral (order item was changed since last export)";
    case 6:
        return "Export_FailedRecordCreation";
    case 7:
        return "Export_FailedRecordUpdate";
    case 8:
        return "Export_FailedFileCreation";
    case 9:
        return "Export_ViolateBlank";
    case 12:
        return "Export_IncompleteExport";
    default:
        return "Export_ASSERT_UNKNOWN_STATE_CODE";
    }
}

} // namespace KTV
