#include "editor/case/CastComponent.h"

#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "data/material/RemoteScanType.h"
#include "editor/case/ConusStructureComponent.h"
#include "editor/case/FloAlignmentIndex.h"
#include "editor/case/LowerBoneComponent.h"
#include "editor/case/LowerCastComponent.h"
#include "editor/case/LowerRestorationComponent.h"
#include "editor/case/MirroredCastComponent.h"
#include "editor/case/StoredTransform.h"
#include "editor/case/UpperBoneComponent.h"
#include "editor/case/UpperCastComponent.h"
#include "editor/case/UpperRestorationComponent.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "services/Logger.h"
#include "services/PrivateUserFolder.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>
#include <vtkPolyDataReader.h>
#include <vtkSTLReader.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace brandel
{

namespace fs = std::filesystem;

namespace
{

constexpr int kConusStructure = 9;

bool usesCastCache()
{
    return KTV::Config::getBool("OcclusalEvaluation", "UseLocalCastCaching");
}

// The case's folder of the cast cache, below the private per-user cache folder.
fs::path castCacheFolder(int caseNumber)
{
    return fs::path(KTV::privateUserFolder(KTV::UserFolderKind::Cache)) / "scans" /
           std::to_string(caseNumber);
}

// Creates a missing folder with mode 0700; refuses a symbolic link or anything that is no folder.
void ensurePrivateFolder(const fs::path& folder)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    if (fs::is_symlink(status))
        throw std::runtime_error("cast cache folder is a symbolic link: " + folder.string());
    if (fs::exists(status))
    {
        if (!fs::is_directory(status))
            throw std::runtime_error("cast cache folder is not a folder: " + folder.string());
        return;
    }
    if (!fs::create_directory(folder, error) && error)
        throw std::runtime_error("cannot create cast cache folder " + folder.string() + ": " +
                                 error.message());
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

// Copies source to a fresh file beside target and renames it over target: whatever sits at the
// target path (a file or a planted link) is replaced, never written through.
void copyIntoCache(const fs::path& source, const fs::path& target)
{
    std::string pattern = (target.parent_path() / ".cast-XXXXXX").string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        throw std::runtime_error("cannot create a file in the cast cache " + target.parent_path().string());
    ::close(descriptor);
    const fs::path temporary(pattern);
    try
    {
        fs::copy_file(source, temporary, fs::copy_options::overwrite_existing);
        fs::rename(temporary, target);
    }
    catch (...)
    {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

// True when path names a file whose canonical path lies inside folder.
bool liesInside(const fs::path& path, const fs::path& folder)
{
    std::error_code error;
    const fs::path file = fs::canonical(path, error);
    if (error)
        return false;
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return false;
    const fs::path relative = file.lexically_relative(root);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

struct CastKind
{
    const char* castName;
    CastComponent* (*make)(Component*, const std::string&, const CaseId&, const std::string&, int);
};

template <class Cast>
CastComponent* makeCast(Component* parent, const std::string& name, const CaseId& caseId,
                        const std::string& file, int inInches)
{
    return new Cast(parent, name, caseId, file, inInches);
}

// Kinds 0 to 9; kind 2 is none.
const CastKind* castKind(int kind)
{
    static const CastKind kinds[] = {
        {"upper", makeCast<UpperCastComponent>},
        {"lower", makeCast<LowerCastComponent>},
        {"", nullptr},
        {"upper-restore", makeCast<UpperRestorationComponent>},
        {"lower-restore", makeCast<LowerRestorationComponent>},
        {"upper-bone", makeCast<UpperBoneComponent>},
        {"lower-bone", makeCast<LowerBoneComponent>},
        {"upper", makeCast<UpperCastComponent>},
        {"lower", makeCast<LowerCastComponent>},
        {"ConusStructure", makeCast<ConusStructureComponent>},
    };
    if (kind < 0 || kind > 9 || !kinds[kind].make)
        return nullptr;
    return &kinds[kind];
}

} // namespace

CastComponent::CastComponent(Component* parent, const std::string& name, const CaseId& caseId,
                             const std::string& fileName, int inInches)
    : Component{parent, name, caseId, 0}, m_fileName{fileName}, m_inInches{inInches}
{
    // The reader's and the scaling's outputs go with the filters: the cast keeps the normals
    // filter's output alone, sharing the scaled points.
    vtkNew<vtkPolyDataReader> polyDataReader;
    vtkNew<vtkSTLReader> stlReader;
    vtkNew<vtkTransformPolyDataFilter> transformFilter;
    vtkNew<vtkTransform> transform;
    vtkNew<vtkPolyDataNormals> normals;

    if (m_fileName.find(".stl") != std::string::npos)
    {
        stlReader->SetFileName(m_fileName.c_str());
        transformFilter->SetInputConnection(stlReader->GetOutputPort());
        stlReader->Update();
    }
    else if (m_fileName.find(".vtk") != std::string::npos)
    {
        polyDataReader->SetFileName(m_fileName.c_str());
        transformFilter->SetInputConnection(polyDataReader->GetOutputPort());
        polyDataReader->Update();
    }
    else
        transformFilter->SetInputData(vtkSmartPointer<vtkPolyData>::New());
    if (m_inInches)
        transform->Scale(25.4, 25.4, 25.4);
    transformFilter->SetTransform(transform);
    transformFilter->Update();

    normals->SplittingOff();
    normals->ConsistencyOff();
    normals->AutoOrientNormalsOff();
    normals->NonManifoldTraversalOff();
    normals->SetInputConnection(transformFilter->GetOutputPort());
    normals->Update();
    m_output = vtkSmartPointer<vtkPolyData>::New();
    m_output->ShallowCopy(normals->GetOutput());
    m_output->ComputeBounds();
}

CastComponent::~CastComponent()
{
    try
    {
        if (!usesCastCache())
            return;
        const fs::path folder = castCacheFolder(getCaseId().id);
        std::error_code error;
        if (!fs::is_directory(fs::symlink_status(folder, error)) || !liesInside(m_fileName, folder))
            return;
        fs::remove(m_fileName, error);
        // Fails while other casts of the case are still cached.
        fs::remove(folder, error);
    }
    catch (...)
    {
        // Clean-up failures are ignored.
    }
}

vtkSmartPointer<vtkPolyData> CastComponent::getOutput()
{
    return m_output;
}

std::size_t CastComponent::byteSize(std::unordered_set<const void*>& counted) const
{
    return KTV::polyDataByteSize(m_output, counted);
}

MirroredCastComponent* CastComponent::getMirroredCast(Component* parent)
{
    if (!m_mirroredCast)
        m_mirroredCast = new MirroredCastComponent(parent ? parent : getParent(), this);
    return m_mirroredCast;
}

void CastComponent::placeFromRecord(int item, const char* className)
{
    const std::string failure =
        std::string("ERROR: ") + className + "::getTransformToParent got null value for TransformerDAO. \n";
    std::unique_ptr<KTV::TransformerDAO> dao(KTV::TransformerDAOFactory::getDAO(""));
    if (!dao)
        throw std::runtime_error(failure);
    const KTV::Transformer stored = dao->read(getCaseId().id, item, nullptr, nullptr);
    if (isAllZero(stored))
        throw std::runtime_error(failure);
    vtkMatrix4x4* matrix = getMatrix();
    matrix->Identity();
    matrix->Modified();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (matrix->GetElement(row, column) != stored.get(row, column))
            {
                matrix->SetElement(row, column, stored.get(row, column));
                matrix->Modified();
            }
}

void CastComponent::resetPlacement()
{
    getMatrix()->Identity();
    getMatrix()->Modified();
}

CastComponent* createCastComponent(Component* parent, int kind, int caseNumber,
                                   const std::string& componentName)
{
    const CastKind* castKindEntry = castKind(kind);
    if (!castKindEntry)
        return nullptr;
    std::string castName = castKindEntry->castName;
    if (kind == 7 || kind == 8)
    {
        const KTV::RemoteScanType scan(caseNumber);
        if (scan.isRemote() && !scan.isIntraoral())
        {
            const FloAlignmentIndex index(caseNumber);
            bool isUpper = true;
            const int position = index.findAlignment(componentName, isUpper);
            if (position < 0)
                return nullptr;
            castName = isUpper ? index.upperName(position) : index.lowerName(position);
        }
    }

    const std::string number = std::to_string(caseNumber);
    const std::string base = number + "/" + number + "-" + castName;
    const std::string plain = base + ".stl";
    const std::string legacy = base + ".vtk";
    const std::string cut = base + "-cut.stl";
    const std::string alignment = base + "-flo.stl";
    const bool editorApplication = KTV::getEnv("QUORVANE_APP").find("ZPR") != std::string::npos;

    const std::string scans = KTV::DataPaths::scans();
    const std::string sourceFolder = kind == kConusStructure ? KTV::DataPaths::conusStructure() : scans;
    auto inScans = [&scans](const std::string& variant) { return KTV::DataPaths::join(scans, variant); };
    std::string chosen;
    bool isLegacy = false;
    if (kind == kConusStructure)
    {
        // The conus structure is looked for in its own folder only.
        if (isRegularFile(KTV::DataPaths::join(sourceFolder, plain)))
            chosen = plain;
    }
    else if ((kind == 7 || kind == 8) && isRegularFile(inScans(alignment)))
        chosen = alignment;
    else if (isRegularFile(inScans(cut)))
        chosen = KTV::getEnv("ZPR_APP") == "QUINTOR" ? plain : cut;
    else if (isRegularFile(inScans(plain)))
        chosen = plain;
    else if (isRegularFile(inScans(legacy)))
    {
        chosen = legacy;
        isLegacy = true;
    }
    if (chosen.empty())
        return nullptr;

    std::string file = KTV::DataPaths::join(sourceFolder, chosen);
    if (usesCastCache() && !isLegacy && editorApplication && kind != kConusStructure)
    {
        const fs::path folder = castCacheFolder(caseNumber);
        ensurePrivateFolder(folder.parent_path());
        ensurePrivateFolder(folder);
        const fs::path target = folder / fs::path(chosen).filename();
        copyIntoCache(file, target);
        file = target.string();
    }

    KTV::Logger logger("morvane.brandel.casecomponentfactory");
    logger.info("Creating " + castName + " cast component...");
    CastComponent* cast =
        castKindEntry->make(parent, componentName, CaseId(caseNumber), file, kind == kConusStructure ? 0 : 1);
    logger.info("Creating " + castName + " cast component DONE.");
    cast->getTransformToParent();
    return cast;
}

} // namespace brandel
