/*
 * Turns a cast kind and a case number into a placed mesh component. castSourceOf picks the scan
 * file by a fixed order of name variants and may copy it into a private cache folder; the
 * constructor of the matching class then reads it into m_output, either at once or on a thread of
 * its own. The thread-local t_readOnThread tells the constructor which way to go, and awaitSurface
 * is the gate to pass before m_output is used. Placement is a separate step after construction,
 * because getTransformToParent is virtual. The destructor first ends the read and then removes the
 * cached copy.
 */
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
#include "geometry/vtk/ExactPointMerging.h"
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
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace brandel
{

namespace fs = std::filesystem;

namespace
{

// Index of the last row in the table of castKind. This kind has its own source folder, is not
// scaled from inches and is not cached.
constexpr int kConusStructure = 9;

bool usesCastCache()
{
    return KTV::Config::getBool("OcclusalEvaluation", "UseLocalCastCaching");
}

// The case's folder of the cast cache, below the private per-user cache folder.
fs::path castCacheFolder(int caseNumber)
{
    // Case 42 gives scans/42 below the cache folder. The destructor builds the same path again to
    // tell a cached copy from an original scan, so both uses must keep going through here.
    return fs::path(KTV::privateUserFolder(KTV::UserFolderKind::Cache)) / "scans" /
           std::to_string(caseNumber);
}

// Creates a missing folder with mode 0700; refuses a symbolic link or anything that is no folder.
void ensurePrivateFolder(const fs::path& folder)
{
    std::error_code error;
    // symlink_status looks at the entry itself; status would follow a link and report its target,
    // and the link check below could not succeed. A missing folder comes back as a status for
    // which exists is false, so error is not tested here.
    const fs::file_status status = fs::symlink_status(folder, error);
    if (fs::is_symlink(status))
        throw std::runtime_error("cast cache folder is a symbolic link: " + folder.string());
    if (fs::exists(status))
    {
        if (!fs::is_directory(status))
            throw std::runtime_error("cast cache folder is not a folder: " + folder.string());
        return;
    }
    // create_directory returns false without an error when the folder has appeared since the check
    // above, and that counts as success.
    if (!fs::create_directory(folder, error) && error)
        throw std::runtime_error("cannot create cast cache folder " + folder.string() + ": " +
                                 error.message());
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

// Copies source to a fresh file beside target and renames it over target: whatever sits at the
// target path (a file or a planted link) is replaced, never written through.
void copyIntoCache(const fs::path& source, const fs::path& target)
{
    // mkstemp replaces the six X in place, hence the writable string, and creates the file itself,
    // so two copies running at once get different names. The file lies in the target's own folder
    // because rename cannot cross file systems.
    std::string pattern = (target.parent_path() / ".cast-XXXXXX").string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        throw std::runtime_error("cannot create a file in the cast cache " + target.parent_path().string());
    ::close(descriptor);
    const fs::path temporary(pattern);
    try
    {
        // mkstemp has already made the empty file, so without overwrite_existing this copy would
        // fail. The rename comes after the copy has ended, so target is not seen half written.
        fs::copy_file(source, temporary, fs::copy_options::overwrite_existing);
        fs::rename(temporary, target);
    }
    catch (...)
    {
        // The error_code overload keeps a failed removal from throwing in place of the exception
        // being passed on.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

// True when path names a file whose canonical path lies inside folder.
bool liesInside(const fs::path& path, const fs::path& folder)
{
    std::error_code error;
    // canonical resolves links and needs an existing path, so a missing file gives false rather
    // than an exception.
    const fs::path file = fs::canonical(path, error);
    if (error)
        return false;
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return false;
    // Compares whole path parts, not characters: scans/12/a.stl against the folder scans/1 gives
    // ../12/a.stl and is refused, though the text starts the same. The folder itself gives "." and
    // does not count as inside.
    const fs::path relative = file.lexically_relative(root);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

bool isRegularFile(const std::string& path)
{
    // With the error_code overload a missing or unreadable path is a plain false instead of an
    // exception.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// One row of the kind table: the name part of the scan file and the function that makes the
// component. A null make marks a kind without a cast.
struct CastKind
{
    const char* castName;
    CastComponent* (*make)(Component*, const std::string&, const CaseId&, const std::string&, int);
};

// Gives the constructors of the different cast classes one common function type; the address of a
// constructor cannot be taken, and the table needs a plain pointer.
template <class Cast>
CastComponent* makeCast(Component* parent, const std::string& name, const CaseId& caseId,
                        const std::string& file, int inInches)
{
    return new Cast(parent, name, caseId, file, inInches);
}

// Kinds 0 to 9; kind 2 is none.
const CastKind* castKind(int kind)
{
    // The position of a row is its kind number, so rows cannot be moved or dropped; the null row
    // keeps 3 and up in place. Kinds 7 and 8 repeat the name and class of 0 and 1 and differ in
    // how castSourceOf looks for their file.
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

namespace
{

// Set while createCastComponents makes a cast whose surface a thread of its own reads.
thread_local bool t_readOnThread = false;

// The surface of the file (STL or legacy VTK; else empty), scaled by 25.4 when inInches, with its
// point normals. The reader's and the scaling's outputs go with the filters: the surface is the
// normals filter's output alone, sharing the scaled points.
vtkSmartPointer<vtkPolyData> readSurface(const std::string& fileName, int inInches)
{
    vtkNew<vtkPolyDataReader> polyDataReader;
    vtkNew<vtkSTLReader> stlReader;
    vtkNew<vtkTransformPolyDataFilter> transformFilter;
    vtkNew<vtkTransform> transform;
    vtkNew<vtkPolyDataNormals> normals;

    // The branches differ in what feeds the transform filter. A name with neither extension gets
    // an empty mesh, so the rest of the pipeline still has an input.
    if (fileName.find(".stl") != std::string::npos)
    {
        stlReader->SetFileName(fileName.c_str());
        transformFilter->SetInputConnection(stlReader->GetOutputPort());
        KTV::updateMergingExactly(*stlReader);
    }
    else if (fileName.find(".vtk") != std::string::npos)
    {
        polyDataReader->SetFileName(fileName.c_str());
        transformFilter->SetInputConnection(polyDataReader->GetOutputPort());
        polyDataReader->Update();
    }
    else
        transformFilter->SetInputData(vtkSmartPointer<vtkPolyData>::New());
    // A coordinate of 2 inches becomes 50.8 mm. Without the scale the transform stays the identity
    // and the coordinates pass through unchanged.
    if (inInches)
        transform->Scale(25.4, 25.4, 25.4);
    transformFilter->SetTransform(transform);
    transformFilter->Update();

    // Splitting would duplicate points along sharp edges; with it off the points keep their number
    // and order. With the other switches off the polygons keep the winding they have in the file.
    normals->SplittingOff();
    normals->ConsistencyOff();
    normals->AutoOrientNormalsOff();
    normals->NonManifoldTraversalOff();
    normals->SetInputConnection(transformFilter->GetOutputPort());
    normals->Update();
    auto surface = vtkSmartPointer<vtkPolyData>::New();
    surface->ShallowCopy(normals->GetOutput());
    surface->ComputeBounds();
    return surface;
}

} // namespace

// The thread reading the surface into m_output and what it threw; joined once, under the mutex.
struct CastComponent::SurfaceRead
{
    // Several waiters may come at once, and joining a thread twice would throw. The first one
    // joins while the others block; those then find the thread no longer joinable.
    std::mutex mutex;
    std::thread thread;
    // Written by the reading thread alone and read after the join, so it needs no lock of its own.
    // It is not cleared, so each later wait throws it again.
    std::exception_ptr failure;
};

CastComponent::CastComponent(Component* parent, const std::string& name, const CaseId& caseId,
                             const std::string& fileName, int inInches)
    : Component{parent, name, caseId, 0}, m_fileName{fileName}, m_inInches{inInches}
{
    if (t_readOnThread)
    {
        // Has to exist before the thread starts, since the thread may store its failure in it.
        m_read = std::make_unique<SurfaceRead>();
        try
        {
            // Until the join, the thread alone touches m_output and the failure.
            m_read->thread = std::thread(
                [this, file = m_fileName, inInches]
                {
                    // An exception leaving a thread's function would end the program, so it is
                    // kept for awaitSurface to rethrow.
                    try
                    {
                        m_output = readSurface(file, inInches);
                    }
                    catch (...)
                    {
                        m_read->failure = std::current_exception();
                    }
                });
            return;
        }
        catch (const std::system_error&)
        {
            m_read.reset(); // no thread to be had: read here
        }
    }
    // A read that fails here leaves the constructor as an exception, whereas one that fails on a
    // thread shows up first in awaitSurface.
    m_output = readSurface(m_fileName, m_inInches);
}

void CastComponent::awaitSurface() const
{
    // Without m_read the constructor has finished the read itself, so there is nothing to join or
    // rethrow.
    if (!m_read)
        return;
    {
        const std::lock_guard<std::mutex> lock(m_read->mutex);
        if (m_read->thread.joinable())
            m_read->thread.join();
    }
    if (m_read->failure)
        std::rethrow_exception(m_read->failure);
}

CastComponent::~CastComponent()
{
    // The read ends before its file may go.
    if (m_read)
    {
        // Destroying a thread that is still joinable calls std::terminate, and the thread writes
        // m_output, which is destroyed right after this body. A stored failure is dropped, since a
        // destructor must not throw.
        const std::lock_guard<std::mutex> lock(m_read->mutex);
        if (m_read->thread.joinable())
            m_read->thread.join();
    }
    try
    {
        if (!usesCastCache())
            return;
        const fs::path folder = castCacheFolder(getCaseId().id);
        std::error_code error;
        // The folder must be a real directory, not a link, and the file must lie inside it. A cast
        // read straight from the scans folder fails the second test and keeps its file.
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
    awaitSurface();
    return m_output;
}

std::size_t CastComponent::byteSize(std::unordered_set<const void*>& counted) const
{
    awaitSurface();
    return KTV::polyDataByteSize(m_output, counted);
}

MirroredCastComponent* CastComponent::getMirroredCast(Component* parent)
{
    // parent matters on the first call alone; later calls return the same copy, whatever parent
    // they pass.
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
    // An all-zero record is treated like a missing one: used as a matrix it would collapse the
    // mesh instead of placing it.
    if (isAllZero(stored))
        throw std::runtime_error(failure);
    // Starts from the identity and then writes just the elements that differ. For a pure shift by
    // (5, 0, 2) these are (0,3) and (2,3).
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

namespace
{

// What a cast of a kind reads: its class, its name in the log, its file and whether in inches.
struct CastSource
{
    const CastKind* kind = nullptr;
    std::string castName;
    std::string file;
    int inInches = 0;
};

// The source of the case's cast of the kind, its file copied into the cache where caching is on;
// false when no scan file exists for the kind.
bool castSourceOf(int kind, int caseNumber, const std::string& componentName, CastSource& out)
{
    const CastKind* castKindEntry = castKind(kind);
    if (!castKindEntry)
        return false;
    std::string castName = castKindEntry->castName;
    if (kind == 7 || kind == 8)
    {
        // For a remote scan that is not intraoral the file name comes from the index entry found
        // under the component name, not from the kind table. Without such an entry there is no
        // source.
        const KTV::RemoteScanType scan(caseNumber);
        if (scan.isRemote() && !scan.isIntraoral())
        {
            const FloAlignmentIndex index(caseNumber);
            bool isUpper = true;
            const int position = index.findAlignment(componentName, isUpper);
            if (position < 0)
                return false;
            castName = isUpper ? index.upperName(position) : index.lowerName(position);
        }
    }

    const std::string number = std::to_string(caseNumber);
    // Case 42 with the name upper gives 42/42-upper, and from it the variants 42-upper.stl,
    // 42-upper.vtk, 42-upper-cut.stl and 42-upper-flo.stl in the same folder.
    const std::string base = number + "/" + number + "-" + castName;
    const std::string plain = base + ".stl";
    const std::string legacy = base + ".vtk";
    const std::string cut = base + "-cut.stl";
    const std::string alignment = base + "-flo.stl";
    const bool editorApplication = KTV::getEnv("QUORVANE_APP").find("ZPR") != std::string::npos;

    const std::string scans = KTV::DataPaths::scans();
    const std::string sourceFolder = kind == kConusStructure ? KTV::DataPaths::conusStructure() : scans;
    auto inScans = [&scans](const std::string& variant) { return KTV::DataPaths::join(scans, variant); };
    // The first match in the chain below decides, so its order is the order of preference: for
    // kinds 7 and 8 the -flo file, then the -cut file, the plain one and last the .vtk one. If it
    // is still empty afterwards, nothing was found.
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
        return false;

    std::string file = KTV::DataPaths::join(sourceFolder, chosen);
    if (usesCastCache() && !isLegacy && editorApplication && kind != kConusStructure)
    {
        const fs::path folder = castCacheFolder(caseNumber);
        // The parent comes first, because ensurePrivateFolder creates a single level and would
        // fail below a missing one.
        ensurePrivateFolder(folder.parent_path());
        ensurePrivateFolder(folder);
        // filename drops the leading case folder, as the cache folder is already per case:
        // 42/42-upper.stl ends up as scans/42/42-upper.stl in the cache.
        const fs::path target = folder / fs::path(chosen).filename();
        copyIntoCache(file, target);
        file = target.string();
    }

    // out is filled on success alone; a caller that gets false finds it untouched.
    out.kind = castKindEntry;
    out.castName = castName;
    out.file = file;
    out.inInches = kind == kConusStructure ? 0 : 1;
    return true;
}

const KTV::Logger& castFactoryLog()
{
    static const KTV::Logger logger("morvane.brandel.casecomponentfactory");
    return logger;
}

} // namespace

CastComponent* createCastComponent(Component* parent, int kind, int caseNumber,
                                   const std::string& componentName)
{
    CastSource source;
    if (!castSourceOf(kind, caseNumber, componentName, source))
        return nullptr;
    castFactoryLog().info("Creating " + source.castName + " cast component...");
    // t_readOnThread is false outside createCastComponents, so the file is read within this call
    // and a failed read is thrown from it.
    CastComponent* cast =
        source.kind->make(parent, componentName, CaseId(caseNumber), source.file, source.inInches);
    castFactoryLog().info("Creating " + source.castName + " cast component DONE.");
    cast->getTransformToParent();
    return cast;
}

std::vector<CastComponent*>
createCastComponents(Component* parent, const std::vector<std::pair<int, std::string>>& casts, int caseNumber)
{
    const bool onThreads = KTV::Config::getBool("Multithreading", "Enable");
    // Slots follow the order of casts: kinds 0, 2 and 1 give upper, null and lower when both scan
    // files exist.
    std::vector<CastComponent*> placed(casts.size(), nullptr);
    for (std::size_t k = 0; k < casts.size(); ++k)
    {
        CastSource source;
        if (!castSourceOf(casts[k].first, caseNumber, casts[k].second, source))
            continue;
        castFactoryLog().info("Creating " + source.castName + " cast component...");
        // A guard object rather than two assignments, so the flag falls back to false at the end
        // of the pass even when the constructor or the placement throws. Left set, it would make
        // later casts of this thread read on threads too.
        struct ReadOnThread
        {
            explicit ReadOnThread(bool on) { t_readOnThread = on; }
            ~ReadOnThread() { t_readOnThread = false; }
        } scope(onThreads);
        // The constructor may already have started the read, which then goes on while this cast is
        // placed and the next ones are made.
        std::unique_ptr<CastComponent> cast(
            source.kind->make(nullptr, casts[k].second, CaseId(caseNumber), source.file, source.inInches));
        castFactoryLog().info("Creating " + source.castName + " cast component DONE.");
        placed[k] = cast.release();
        // Added before it is placed, so a cast whose placement throws already belongs to parent.
        parent->addChild(placed[k]);
        placed[k]->getTransformToParent();
    }
    return placed;
}

void awaitCastSurfaces(Component* parent)
{
    // Failures are held back until the loop has ended. When this returns or throws, the reads of
    // these casts are over, even if an early one failed.
    std::exception_ptr failure;
    bool waited = false;
    for (Component* child : parent->getChildren())
        if (auto* cast = dynamic_cast<CastComponent*>(child))
        {
            waited = true;
            try
            {
                cast->awaitSurface();
            }
            catch (...)
            {
                if (!failure)
                    failure = std::current_exception();
            }
        }
    // The readers' scratch memory, freed on their threads' heaps, goes back to the system rather
    // than staying with those heaps.
    if (waited)
        malloc_trim(0);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace brandel
