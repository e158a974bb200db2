// quorvane-run CASE_FOLDER OUTPUT_FOLDER
// Runs the editor's main job on one case folder, as far as this build can take it: reads the
// scanned casts ("<N>/<N>-lower.stl" and "-upper.stl", inches), welds them, builds and caches
// their octrees and measures the occlusal clearance between the arches (millimetres; the
// casts' y axis points from the lower arch to the upper one).

#include "geometry/mesh/MeshView.h"
#include "geometry/mesh/Stl.h"
#include "geometry/octree/Octree.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/AtomicFiles.h"
#include "services/DataPaths.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

constexpr double kMillimetresPerInch = 25.4;

// A welded cast in millimetres: the STL's points and faces in the form the octree reads.
class CastMesh : public KTV::MeshView
{
public:
    explicit CastMesh(const fs::path& file)
    {
        KTV::Stl stl;
        stl.readFile(file.string());
        m_vertices.reserve(stl.getPoints().size());
        for (const KTV::XYZ& p : stl.getPoints())
            m_vertices.emplace_back(p.x * kMillimetresPerInch, p.y * kMillimetresPerInch,
                                    p.z * kMillimetresPerInch);
        m_faces = stl.getFaces();
    }

    const std::vector<KTV::Point3>& getVertexList() const override { return m_vertices; }
    const std::vector<KTV::IndexTriple>& getFaceList() const override { return m_faces; }

private:
    std::vector<KTV::Point3> m_vertices;
    std::vector<KTV::IndexTriple> m_faces;
};

struct Cast
{
    std::unique_ptr<CastMesh> mesh;
    std::unique_ptr<KTV::Octree> octree;
};

// The order number: the name of the case folder's subfolder "<N>" that holds "<N>-lower.stl".
std::string findOrder(const fs::path& caseFolder)
{
    for (const auto& entry : fs::directory_iterator(caseFolder))
    {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.empty() ||
            name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (fs::exists(fs::symlink_status(entry.path() / (name + "-lower.stl"))))
            return name;
    }
    throw std::runtime_error("no \"<N>/<N>-lower.stl\" cast in " + caseFolder.string());
}

Cast loadCast(const fs::path& file, const fs::path& cacheFile, std::ostream& report)
{
    Cast cast;
    cast.mesh = std::make_unique<CastMesh>(file);
    // The constructor builds the octree (100 points a leaf, depth 7).
    cast.octree = std::make_unique<KTV::Octree>(*cast.mesh);
    if (!cast.octree->Save(cacheFile.string()))
        throw std::runtime_error("cannot write " + cacheFile.string());
    KTV::Octree reloaded;
    if (!reloaded.Load(cacheFile.string()))
        throw std::runtime_error("cannot read back " + cacheFile.string());
    report << file.filename().string() << ": " << cast.mesh->getVertexList().size() << " points, "
           << cast.mesh->getFaceList().size() << " triangles; octree cache " << cacheFile.filename().string()
           << " (" << fs::file_size(cacheFile) << " bytes)\n";
    return cast;
}

// Smallest vertical distance from the lower cast's points up to the upper cast.
double occlusalClearance(const Cast& lower, const Cast& upper)
{
    double best = std::numeric_limits<double>::infinity();
    const KTV::Vector3 up(0, 1, 0);
    for (const KTV::Point3& p : lower.mesh->getVertexList())
    {
        KTV::Point3 hit;
        double distance = 0;
        int triangle = -1;
        bool behind = false;
        if (upper.octree->intersectRay(p, up, hit, distance, triangle, false, behind, false, 0))
            best = std::min(best, distance);
    }
    return best;
}

// Flushes a file's or a folder's contents to disk. False on failure.
bool syncPath(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The mode mkdir gives a new folder under the process's umask.
mode_t newFolderMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0777 & ~mask;
}

// The run's files, written into a folder of their own beside the output folder; the whole folder
// takes the output folder's place only when the whole run succeeded. A run that fails removes it.
class StagedOutput
{
public:
    explicit StagedOutput(const fs::path& target) : m_target(target)
    {
        restoreOldFolder();
        KTV::removeStaleTemporaries(m_target.string());
        fs::create_directories(parent());
        m_folder = KTV::createTemporaryFolder(m_target.string());
        if (m_folder.empty())
            throw std::runtime_error("cannot make a folder beside " + m_target.string() + ": " +
                                     std::strerror(errno));
    }
    ~StagedOutput()
    {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    fs::path operator/(const std::string& name) const { return m_folder / name; }

    // Puts the staged folder in the output folder's place in one step: the output folder is whole
    // old or whole new at every instant. Files of the old folder that the run did not write are
    // carried over (as hard links where the file system allows).
    void commit()
    {
        const bool replacing = fs::exists(m_target);
        if (replacing && !fs::is_directory(m_target))
            throw std::runtime_error("the output " + m_target.string() + " is not a folder");
        mode_t mode = newFolderMode();
        if (replacing)
        {
            mode = mode_t(fs::status(m_target).permissions()) & 07777;
            carryOver();
        }
        for (const auto& entry : fs::directory_iterator(m_folder))
            if (entry.is_regular_file() && !syncPath(entry.path()))
                throw std::runtime_error("cannot flush " + entry.path().string() + ": " +
                                         std::strerror(errno));
        if (::chmod(m_folder.c_str(), mode) != 0 || !KTV::syncFolder(m_folder.string()))
            throw std::runtime_error("cannot prepare " + m_folder.string() + ": " + std::strerror(errno));
        if (!replacing)
            fs::rename(m_folder, m_target);
        else if (::renameat2(AT_FDCWD, m_folder.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) != 0)
        {
            if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
                throw std::runtime_error("cannot put " + m_target.string() +
                                         " in place: " + std::strerror(errno));
            replaceInTwoSteps();
        }
        // After the exchange the staged name holds the old folder; the destructor removes it.
        KTV::syncFolder(parent().string());
    }

private:
    fs::path parent() const { return m_target.has_parent_path() ? m_target.parent_path() : fs::path("."); }
    // Where the old folder waits while a file system without exchanging renames swaps the folders.
    std::string asideName() const { return m_target.string() + ".old"; }

    void carryOver()
    {
        for (const auto& entry : fs::directory_iterator(m_target))
        {
            const fs::path copy = m_folder / entry.path().filename();
            if (fs::exists(fs::symlink_status(copy)))
                continue;
            std::error_code linked;
            fs::copy(entry.path(), copy,
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks |
                         fs::copy_options::create_hard_links,
                     linked);
            if (linked)
            {
                fs::remove_all(copy);
                fs::copy(entry.path(), copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
            }
        }
    }

    void replaceInTwoSteps()
    {
        std::cerr << "quorvane-run: the file system of " << m_target.string()
                  << " cannot exchange folders in one step; the old output folder is kept aside until the "
                     "new one is in place\n";
        KTV::removeStaleTemporaries(asideName());
        const std::string aside = KTV::createTemporaryFolder(asideName());
        if (aside.empty())
            throw std::runtime_error("cannot make a folder beside " + m_target.string() + ": " +
                                     std::strerror(errno));
        fs::rename(m_target, aside); // over the empty folder just made
        KTV::syncFolder(parent().string());
        std::error_code moved;
        fs::rename(m_folder, m_target, moved);
        if (moved)
        {
            fs::rename(aside, m_target);
            throw std::runtime_error("cannot put " + m_target.string() + " in place: " + moved.message());
        }
        KTV::syncFolder(parent().string());
        fs::remove_all(aside);
    }

    // A run killed between the two steps above left no output folder and the old one aside.
    void restoreOldFolder()
    {
        if (fs::exists(fs::symlink_status(m_target)))
            return;
        const std::string prefix = "." + m_target.filename().string() + ".old.ktv-";
        std::error_code error;
        for (fs::directory_iterator it(parent(), error); !error && it != fs::directory_iterator();
             it.increment(error))
        {
            const std::string name = it->path().filename().string();
            if (name.compare(0, prefix.size(), prefix) != 0 || !it->is_directory())
                continue;
            // Only a folder whose process has ended: a running one may be mid-swap.
            const pid_t pid = pid_t(std::strtol(name.c_str() + prefix.size(), nullptr, 10));
            if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH)
                continue;
            fs::rename(it->path(), m_target);
            KTV::syncFolder(parent().string());
            return;
        }
    }

    fs::path m_target;
    fs::path m_folder;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: quorvane-run CASE_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    const fs::path caseFolder = argv[1];
    const fs::path output = argv[2];
    try
    {
        if (fs::is_regular_file(KTV::DataPaths::loggingConfigFile()))
            KTV::configureLogging();
        if (!fs::is_directory(caseFolder))
            throw std::runtime_error("case folder not found: " + caseFolder.string());
        const std::string order = findOrder(caseFolder);
        StagedOutput staged(output);

        std::ostringstream report;
        report << "Case " << order << " (" << caseFolder.string() << ")\n";
        const fs::path casts = caseFolder / order;
        const Cast lower =
            loadCast(casts / (order + "-lower.stl"), staged / (order + "-lower-octree.bin"), report);
        const Cast upper =
            loadCast(casts / (order + "-upper.stl"), staged / (order + "-upper-octree.bin"), report);
        const double clearance = occlusalClearance(lower, upper);
        report.setf(std::ios::fixed);
        report.precision(3);
        if (std::isfinite(clearance))
            report << "Smallest occlusal clearance between the arches: " << clearance << " mm\n";
        else
            report << "The arches do not face each other.\n";
        report << "Not yet done by this build: design proposal, 3D view, manufacturing files.\n";

        {
            std::ofstream out(staged / (order + "-summary.txt"));
            out << report.str();
            if (!out.flush())
                throw std::runtime_error("cannot write the summary of " + order);
        }
        staged.commit();
        std::cout << report.str() << "Written to " << output.string() << "\n";
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "quorvane-run: " << e.what() << "\n";
        std::cerr << "quorvane-run: nothing was written to " << output.string() << "\n";
        return 1;
    }
}
