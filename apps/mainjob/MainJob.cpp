#include "apps/mainjob/MainJob.h"

#include "apps/mainjob/CaseFiles.h"
#include "apps/mainjob/Casts.h"
#include "apps/mainjob/ExportRefusals.h"
#include "apps/mainjob/HeldMemory.h"
#include "apps/mainjob/InspectionLines.h"
#include "apps/mainjob/RunCaseEditor.h"
#include "apps/mainjob/RunLog.h"
#include "apps/mainjob/RunLogFile.h"
#include "apps/mainjob/StagedOutput.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/teeth/ToothPartComp.h"
#include "data/catalogues/ToothDataDAO.h"
#include "data/catalogues/ToothDataDAOFactory.h"
#include "data/files/Crypto.h"
#include "data/files/XmlCaseDAO.h"
#include "data/material/DetermineMaterial.h"
#include "data/production/ExportData.h"
#include "design/constraints/CSolver.h"
#include "design/setup/DfdConvert.h"
#include "editor/base/OpenCaseCommand.h"
#include "editor/base/SaveCaseCommand.h"
#include "editor/base/SetPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/bus/ExportUiProp.h"
#include "editor/bus/SessionData.h"
#include "editor/bus/TypeIds.h"
#include "editor/caseeditor/ExportCaseCommand.h"
#include "export/views/ExportClock.h"
#include "export/views/FacialPicture.h"
#include "export/writers/GenExport.h"
#include "geometry/octree/Octree.h"
#include "services/AtomicFiles.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Environment.h"
#include "services/Logger.h"
#include "services/ParallelHandOver.h"
#include "services/Pending.h"
#include "services/ProgramLog.h"
#include "services/TimingManager.h"
#include "services/names/ComponentNames.h"
#include "services/names/PropertyNames.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace KTV::mainjob
{
namespace
{

struct StepText
{
    Step step;
    const char* name;
    bool untilTarget;
};
constexpr StepText kSteps[] = {
    {Step::Start, "start", false}, {Step::CaseFiles, "case-files", true}, {Step::Casts, "casts", true},
    {Step::Open, "open", true},    {Step::Propose, "propose", false},     {Step::Solve, "solve", true},
    {Step::Save, "save", true},    {Step::Export, "export", true},        {Step::Summary, "summary", false},
};

// How far (mm) a unit's placement may lie from its cast's surface: an implant's platform below the
// tissue, a pontic's ridge on it.
constexpr double kPlacementReach = 6.0;

const std::string kViolationPrefix = "VIOLATION (Tooth ";
const std::string kFallbackPrefix = "Crown parameters (Tooth ";
const std::string kNoTemplatePrefix = KTV::kNoMarginTemplatePrefix;
// The statistical crown's reader names a template file it could not read so.
const std::string kUnreadPrefix = "failed to read ";

// Strips "<file>: " from a reader's message naming the file.
std::string reasonOf(const std::exception& e, const fs::path& file)
{
    const std::string text = e.what();
    const std::string prefix = file.string() + ": ";
    return text.compare(0, prefix.size(), prefix) == 0 ? text.substr(prefix.size()) : text;
}

// What a technician calls the exported part of the name.
std::string partKind(const std::string& part)
{
    static const std::map<std::string, std::string> kinds = {
        {std::string(brandel::kTitaniumAbutment), "titanium abutment"},
        {std::string(brandel::kZirconiaAbutment), "zirconia abutment"},
        {std::string(brandel::kConusAbutment), "conus abutment"},
        {std::string(brandel::kAnatomicalCementedCrown), "cement-retained crown"},
        {std::string(brandel::kScrewRetainedCrown), "screw-retained crown"},
        {std::string(brandel::kAnatomicalScrewRetainedCrown), "screw-retained crown"},
    };
    const auto found = kinds.find(part);
    return found == kinds.end() ? part : found->second;
}

// The group of the output's file by its first folder, in the report's order: the production files
// (export/, and a suprastructure bridge's ssExport/), the viewer's, the lab's, the saved case, the
// casts' octree caches and anything else.
int fileGroup(const std::string& relative, std::string& title)
{
    const std::string top = relative.substr(0, relative.find('/'));
    const struct
    {
        const char* top;
        const char* title;
    } groups[] = {{"export", "production"},
                  {"ssExport", "production"},
                  {"viewer", "viewer"},
                  {"labExport", "lab"},
                  {"case", "saved case"}};
    for (std::size_t k = 0; k < std::size(groups); ++k)
        if (top == groups[k].top)
        {
            title = groups[k].title;
            return int(k < 2 ? 0 : k - 1);
        }
    const bool octree = relative.find('/') == std::string::npos && relative.size() > 11 &&
                        relative.compare(relative.size() - 11, 11, "-octree.bin") == 0;
    title = octree ? "octree caches of the casts" : "other";
    return octree ? 4 : 5;
}

// The system's reason why nothing more can be written into the folder (a full disk, a quota):
// a probe of a few MiB written there, flushed and removed; empty when it could be written.
std::string writeFault(const fs::path& folder)
{
    std::string probe;
    const int descriptor = KTV::createTemporaryFile((folder / "space").string(), probe);
    if (descriptor < 0)
        return std::strerror(errno);
    const std::vector<char> block(std::size_t(1) << 20, '\0');
    int error = 0;
    for (int k = 0; k < 8 && error == 0; ++k)
        for (std::size_t done = 0; done < block.size() && error == 0;)
        {
            const ssize_t written = ::write(descriptor, block.data() + done, block.size() - done);
            if (written < 0 && errno != EINTR)
                error = errno;
            else if (written > 0)
                done += std::size_t(written);
        }
    if (error == 0 && ::fsync(descriptor) != 0)
        error = errno;
    ::close(descriptor);
    ::unlink(probe.c_str());
    return error == 0 ? std::string() : std::strerror(error);
}

// The solver's text of a cemented crown whose tooth the toothdata table has no record of.
const std::string kNoToothData = "CrownToCementedCrownConvert::solve()-- tooth data not found.";

// Mesa keeps the shaders it compiled in the user's cache, where it looks by default; the run's
// private cache folder would have it compile them afresh every run.
void keepUserShaderCache()
{
    if (const char* set = std::getenv("MESA_SHADER_CACHE_DIR"); set && *set)
        return;
    fs::path cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        cache = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        cache = fs::path(home) / ".cache";
    else
        return;
    KTV::setEnv("MESA_SHADER_CACHE_DIR", (cache / "mesa_shader_cache").string());
}

// One run of the job: the steps' shared state.
class Run
{
public:
    Run(const RunOptions& options, std::ostream& report) : m_options(options), m_report(report) {}
    ~Run()
    {
        // The window readied for the pictures may still be drawing when no picture was asked
        // after it (a bridge's export writes none), and the process must not end under it.
        KTV::waitForFacialPictures();
        m_editor.reset();
        brandel::CommandManager::setCurrent(nullptr);
        KTV::XmlCaseDAO::clearCache();
        KTV::deferFlushes(false);
        KTV::ProgramLog::removeOnFatalSignal({});
        std::error_code ignored;
        if (!m_work.empty())
            fs::remove_all(m_work, ignored);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The steps; a failure keeps the run's log beside the output before the staged folder goes.
    void execute()
    {
        runKeepingLog(
            m_options.output, m_logFile, [this] { steps(); }, [this] { release(); });
    }

    // A failed run's editor and private work folder go before its log is kept: on a full disk
    // the space they free takes the log's last lines.
    void release()
    {
        m_editor.reset();
        std::error_code ignored;
        if (!m_work.empty())
            fs::remove_all(m_work, ignored);
    }

private:
    void steps()
    {
        timed(Step::Start, [this] { start(); });
        timed(Step::CaseFiles, [this] { caseFiles(); });
        if (m_options.until >= Step::Open)
        {
            castsAndOpen();
            // A new order is designed as a technician does: each implant margin fitted to the soft
            // tissue, then each abutment to its crown. A saved case keeps the design it was saved with.
            if (!m_description.empty())
            {
                if (m_options.beforePropose)
                    m_options.beforePropose(*m_editor);
                timed(Step::Propose, [this] { propose(); });
            }
        }
        else if (m_options.until >= Step::Casts)
            timed(Step::Casts, [this] { casts(m_text); });
        if (m_options.until >= Step::Solve)
        {
            if (m_options.beforeSolve)
                m_options.beforeSolve(*m_editor);
            timed(Step::Solve, [this] { solve(); });
            if (m_options.afterSolve)
                m_options.afterSolve(*m_editor);
        }
        // The pictures' window is made while the case saves and the design solves at the export
        // resolution: the first picture need not wait for it.
        if (m_options.until >= Step::Export)
            KTV::prepareFacialPictures();
        if (m_options.until >= Step::Save)
            timed(Step::Save, [this] { save(); });
        if (m_options.until >= Step::Export)
        {
            timed(Step::Export, [this] { exportTeeth(); });
            if (m_options.afterExport)
                m_options.afterExport(*m_editor);
        }
        // What the run holds at its end: the editor's parts, or the casts when no case was opened.
        if (m_editor)
        {
            m_held = heldByEditor(*m_editor);
            m_inspection = inspectionOutcome();
        }
        // The editor closes before the summary: its teardown may reach pending members too.
        m_editor.reset();
        timed(Step::Summary, [this] { summary(); });
        try
        {
            m_staged->commit();
        }
        catch (const std::exception& e)
        {
            throw StepError(Step::Summary, m_options.output.string(), e.what());
        }
        m_report << m_summary << "Written to " << m_options.output.string() << "\n";
    }

    static double secondsSince(std::chrono::steady_clock::time_point began)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }

    // Runs the step's body; its seconds. A failure other than a StepError becomes one of the step.
    template <class F> double timedBody(Step step, F&& body)
    {
        const auto began = std::chrono::steady_clock::now();
        try
        {
            body();
        }
        catch (const StepError&)
        {
            throw;
        }
        catch (const std::exception& e)
        {
            throw StepError(step, m_options.caseFolder.string(), e.what());
        }
        return secondsSince(began);
    }

    template <class F> void timed(Step step, F&& body)
    {
        const double seconds = timedBody(step, std::forward<F>(body));
        m_times.emplace_back(stepName(step), seconds);
    }

    // The casts and open steps. With multithreading on, the casts step runs on a thread of its own
    // beside the open (neither reads what the other makes); its failure is told before the open's,
    // as the serial order would. Each step's time is its own; "casts and open" is the pair's.
    void castsAndOpen()
    {
        const auto began = std::chrono::steady_clock::now();
        double castsSeconds = 0, openSeconds = 0;
        std::ostringstream castsText, openText;
        std::exception_ptr castsFailure, openFailure;
        std::thread beside;
        if (KTV::Config::getBool("Multithreading", "Enable"))
        {
            try
            {
                beside = std::thread(
                    [&]
                    {
                        try
                        {
                            castsSeconds = timedBody(Step::Casts, [&] { casts(castsText); });
                        }
                        catch (...)
                        {
                            castsFailure = std::current_exception();
                        }
                    });
            }
            catch (const std::system_error&)
            {
                // No thread to be had: the steps run one after the other.
            }
        }
        if (!beside.joinable())
        {
            castsSeconds = timedBody(Step::Casts, [&] { casts(castsText); });
            openSeconds = timedBody(Step::Open, [&] { open(openText); });
        }
        else
        {
            try
            {
                openSeconds = timedBody(Step::Open, [&] { open(openText); });
            }
            catch (...)
            {
                openFailure = std::current_exception();
            }
            beside.join();
            if (castsFailure)
                std::rethrow_exception(castsFailure);
            if (openFailure)
                std::rethrow_exception(openFailure);
        }
        const double pairSeconds = secondsSince(began);
        m_text << castsText.str() << openText.str();
        m_times.emplace_back(stepName(Step::Casts), castsSeconds);
        m_times.emplace_back(stepName(Step::Open), openSeconds);
        m_times.emplace_back("casts and open", pairSeconds);
    }

    void start()
    {
        // The export draws its pictures in an X window: without a display it could only fail
        // once every step before it had run, and VTK's window ends the process without one.
        if (m_options.until >= Step::Export)
            if (const std::string fault = KTV::xDisplayFault(); !fault.empty())
                throw StepError(Step::Start, "DISPLAY",
                                fault + ": the export's pictures need an X display (run under Xvfb, "
                                        "as scripts/xvfb.sh does)");
        try
        {
            m_staged = std::make_unique<StagedOutput>(m_options.output);
        }
        catch (const std::exception& e)
        {
            throw StepError(Step::Start, m_options.output.string(), e.what());
        }
        const std::string work = m_options.output.string() + "-work";
        KTV::removeStaleTemporaries(work);
        m_work = KTV::createTemporaryFolder(work);
        if (m_work.empty())
            throw StepError(Step::Start, work,
                            std::string("cannot make a private folder: ") + std::strerror(errno));
        fs::permissions(m_work, fs::perms::owner_all, fs::perm_options::replace);
        // A fatal signal or a request to stop leaves neither folder behind.
        KTV::ProgramLog::removeOnFatalSignal({m_staged->folder(), m_work});
        // What the run writes lives in the private folder and the staged output until the
        // commit flushes the output as a whole.
        KTV::deferFlushes(true);
        m_pool = m_work / "pool";
        fs::create_directories(m_pool);
        KTV::setEnv("QUORVANE_DATA_DIR", (m_work / "data").string());
        keepUserShaderCache();
        KTV::setEnv("XDG_CACHE_HOME", (m_work / "cache").string());
        useCaseFilePools(m_pool);
        checkCaseFileKey();
        // The order's design side (a pontic's neighbour option) is read only under "TQD". No
        // workflow implementation is registered in this program, so no server is reached: a
        // workflow question fails with its error and its caller goes on without the answer.
        if (KTV::Config::overrideItem("Workflow", "System", "TQD") != 0)
            throw StepError(Step::Start, "Workflow", "the workflow system cannot be set");
        // A fixed export clock for reproducible files; an empty value counts as none.
        if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch)
        {
            char* end = nullptr;
            errno = 0;
            const long long seconds = std::strtoll(epoch, &end, 10);
            if (*end != '\0' || errno == ERANGE || seconds < 0)
                throw StepError(Step::Start, "SOURCE_DATE_EPOCH",
                                std::string("\"") + epoch + "\" is not a time");
            // The files date themselves in local time with a year of four digits.
            const std::time_t time = std::time_t(seconds);
            std::tm local{};
            if (!localtime_r(&time, &local) || local.tm_year + 1900 > 9999)
                throw StepError(Step::Start, "SOURCE_DATE_EPOCH",
                                std::string("\"") + epoch +
                                    "\" is past the year 9999, which the export's files cannot date");
            KTV::setExportClock([seconds] { return std::time_t(seconds); });
        }
    }

    // The case files are enciphered with the installation's key: without it the first case file
    // would fail with the missing setting's name.
    void checkCaseFileKey()
    {
        try
        {
            KTV::getCipherKeyText();
            KTV::getCipherIvText();
        }
        catch (const std::exception& e)
        {
            const char* root = std::getenv("QUORVANE_ROOT");
            const char* application = std::getenv("QUORVANE_APP");
            if (!root || !*root)
                throw StepError(Step::Start, "QUORVANE_ROOT",
                                "not set: it must name the installation, whose " +
                                    (application && *application ? std::string(application) + "/" : "") +
                                    "conf/secrets.txt holds the case files' key (\"*Crypto*Key\"; "
                                    "scripts/install-sample.sh installs one)");
            throw StepError(Step::Start, (fs::path(KTV::DataPaths::conf()) / "secrets.txt").string(),
                            std::string("gives no key for the case files: ") + e.what());
        }
    }

    // Where the output folder will hold a file the run writes: a file of the staged folder by its
    // place there, the data root's by the place its folder takes (its export folders, the case's
    // casts and features in case/), the pool's case files in case/; anything else of the private
    // work folder as the output folder itself.
    fs::path shownInOutput(const fs::path& file) const
    {
        const auto below = [&file](const fs::path& folder, fs::path& rest)
        {
            if (folder.empty())
                return false;
            rest = file.lexically_normal().lexically_relative(folder.lexically_normal());
            return !rest.empty() && *rest.begin() != "..";
        };
        const fs::path& output = m_options.output;
        fs::path rest;
        if (m_staged && below(m_staged->folder(), rest))
            return output / rest;
        if (below(m_pool, rest))
            return output / "case" / rest;
        if (!m_work.empty())
        {
            const fs::path root = KTV::DataPaths::root();
            for (const char* name : {"export", "viewer", "labExport", "ssExport"})
                if (below(root / name, rest))
                    return output / name / rest;
            if (below(KTV::DataPaths::scans(), rest))
                return output / "case" / rest;
            if (below(KTV::DataPaths::models(""), rest))
                return output / "case" / rest.filename();
        }
        return output;
    }

    // The system's reason why the output's disk takes nothing more (it is full); empty when it does.
    std::string outputWriteFault() const { return m_staged ? writeFault(m_staged->folder()) : std::string(); }

    // Ends the step for a file that could not be written: named by its place in the output, with
    // the system's reason when the output's disk takes nothing more, else reason.
    [[noreturn]] void failWriting(Step step, const fs::path& file, const std::string& reason) const
    {
        const std::string fault = outputWriteFault();
        throw StepError(step, shownInOutput(file).string(),
                        "cannot be written: " + (fault.empty() ? reason : fault));
    }

    void caseFiles()
    {
        const fs::path& folder = m_options.caseFolder;
        if (!fs::is_directory(folder))
            throw StepError(Step::CaseFiles, folder.string(), "no such folder");
        const fs::path description = folder / "case.xml";
        int order = savedOrderNumber(folder);
        const bool saved = order != 0;
        if (saved)
            copySavedCaseFiles(folder, m_pool);
        else if (fs::exists(fs::symlink_status(description)))
        {
            const CaseDescription described = readCaseDescription(description);
            order = described.number;
            try
            {
                writeCaseFiles(described, m_pool);
            }
            catch (const StepError& e)
            {
                // The disk, or a text of the description the case files cannot hold; never the
                // private pool's name.
                if (const std::string fault = outputWriteFault(); !fault.empty())
                    throw StepError(Step::CaseFiles, shownInOutput(e.file()).string(),
                                    "cannot be written: " + fault);
                throw StepError(Step::CaseFiles, description.string(), e.reason());
            }
            for (const DescribedTooth& tooth : described.teeth)
                if (tooth.placed)
                    m_placed.push_back(tooth);
            m_description = description;
        }
        else
            throw StepError(Step::CaseFiles, folder.string(),
                            "no order: neither \"<N>.qmf\" nor \"case.xml\"");
        m_order = std::to_string(order);
        openLog();
        // The input the errors of the later steps name: the case folder's order file or description.
        m_orderFile = (saved ? folder / (m_order + ".qmf") : description).string();
        // A load error names the case folder's file; the written files only the pool holds.
        loadCaseFiles(order, m_pool, saved ? folder : m_pool);
        // The inspection and the set-up read the cast features: a run without them checks nothing.
        readCastFeatures(order, folder / (m_order + "-dfd2.xml"));
        copyCasts(folder);
        m_text << "Case " << m_order << " (" << folder.string() << ")\n";
    }

    // The program's log goes on in the staged output as "<N>-run.log", kept with it.
    void openLog()
    {
        try
        {
            m_logFile = openRunLog(m_staged->folder(), m_order);
        }
        catch (const std::exception& e)
        {
            failWriting(Step::CaseFiles, *m_staged / (m_order + "-run.log"), e.what());
        }
    }

    // The scans to the data root's scans folder, the cast features to its models folder.
    void copyCasts(const fs::path& folder)
    {
        const fs::path scans = fs::path(KTV::DataPaths::scans()) / m_order;
        const fs::path models = fs::path(KTV::DataPaths::models("")) / m_order;
        fs::create_directories(scans);
        fs::create_directories(models);
        const auto copy = [this](const fs::path& from, const fs::path& to, bool required)
        {
            const fs::file_status status = fs::symlink_status(from);
            if (!fs::exists(status))
            {
                if (required)
                    throw StepError(Step::CaseFiles, from.string(), "no such file");
                return;
            }
            if (!fs::is_regular_file(status))
                return; // the casts step names it
            if (const std::string reason = unreadableReason(from); !reason.empty())
                throw StepError(Step::CaseFiles, from.string(), reason);
            // A cast no scanner makes goes no further, a huge one not into the data root.
            if (from.extension() == ".stl")
                if (const std::string fault = castFileFault(from); !fault.empty())
                    throw StepError(Step::CaseFiles, from.string(), fault);
            std::error_code error;
            fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
            if (error)
            {
                if (const std::string fault = outputWriteFault(); !fault.empty())
                    throw StepError(Step::CaseFiles, shownInOutput(to).string(),
                                    "cannot be written: " + fault);
                throw StepError(Step::CaseFiles, from.string(), "cannot be copied: " + error.message());
            }
        };
        for (const std::string cast : {"-upper.stl", "-lower.stl", "-lower-cut.stl"})
            copy(folder / m_order / (m_order + cast), scans / (m_order + cast), cast != "-lower-cut.stl");
        copy(folder / (m_order + "-dfd2.xml"), models / (m_order + "-dfd2.xml"), false);
        copy(folder / "library-CSRD.xml", models / "library-CSRD.xml", false);
    }

    // Reads the casts, writes their octree caches and measures the clearance; the lines go to text.
    void casts(std::ostream& text)
    {
        const fs::path folder = m_options.caseFolder / m_order;
        // Both casts at once, each with its report lines and failure; the lower one's failure
        // is told first, and the lines keep the lower-then-upper order.
        std::optional<Cast> casts[2];
        HeldBytes held[2];
        std::ostringstream lines[2];
        std::exception_ptr failures[2], placements[2];
        const auto load = [&](int k)
        {
            const std::string side = k == 0 ? "lower" : "upper";
            try
            {
                const fs::path file = folder / (m_order + "-" + side + ".stl");
                casts[k].emplace(castOf(file, side, lines[k], k == 1));
                if (k == 0)
                    checkCutCast(folder / (m_order + "-lower-cut.stl"));
                // Told after the casts' own faults and their facing each other.
                try
                {
                    checkPlacements(*casts[k], file, k == 1);
                }
                catch (...)
                {
                    placements[k] = std::current_exception();
                }
                // Counted whole, then what the clearance does not read goes on this worker: the
                // lower cast's octree, the upper cast's mesh.
                held[k] = heldByCasts(*casts[k], Cast());
                if (k == 0)
                    casts[k]->octree.reset();
                else
                    casts[k]->mesh.reset();
            }
            catch (...)
            {
                failures[k] = std::current_exception();
            }
        };
        if (KTV::Config::getBool("Multithreading", "Enable"))
        {
            KTV::runBoth([&] { load(0); }, [&] { load(1); });
        }
        else
            for (int k = 0; k < 2; ++k)
                if (!failures[0])
                    load(k);
        for (const std::exception_ptr& failure : failures)
            if (failure)
                std::rethrow_exception(failure);
        text << lines[0].str() << lines[1].str();
        const Cast& lower = *casts[0];
        const Cast& upper = *casts[1];
        m_held = HeldBytes{held[0].casts + held[1].casts, held[0].octrees + held[1].octrees, 0, 0};
        const double clearance = occlusalClearance(lower, upper);
        std::ostringstream line;
        line.setf(std::ios::fixed);
        line.precision(3);
        if (!std::isfinite(clearance))
            throw StepError(Step::Casts, (folder / (m_order + "-lower.stl")).string(),
                            "the arches do not face each other: no point of this cast faces the upper cast " +
                                m_order + "-upper.stl above it");
        for (const std::exception_ptr& failure : placements)
            if (failure)
                std::rethrow_exception(failure);
        line << "Smallest occlusal clearance between the arches: " << clearance << " mm\n";
        text << line.str();
        // The casts go with the scope, untrimmed: malloc_trim would hold each heap's lock while it
        // returns pages, the open's heap beside it too; the workers' heaps serve the later steps.
    }

    // Each placed unit of the cast's arch (the upper one 1-16) lies on the cast: its origin, an
    // implant's platform or a pontic's ridge, at most kPlacementReach from the cast's surface.
    void checkPlacements(const Cast& cast, const fs::path& file, bool upper) const
    {
        for (const DescribedTooth& tooth : m_placed)
        {
            if ((tooth.number <= 16) != upper)
                continue;
            const KTV::Point3 origin(tooth.origin[0], tooth.origin[1], tooth.origin[2]);
            const double distance = distanceToCast(cast, origin, kPlacementReach);
            if (distance <= kPlacementReach)
                continue;
            std::ostringstream reason;
            reason.imbue(std::locale::classic());
            reason << "tooth " << tooth.number << ": the placement's origin " << tooth.origin[0] << " "
                   << tooth.origin[1] << " " << tooth.origin[2] << " lies " << std::fixed
                   << std::setprecision(1) << distance << " mm from the cast " << file.filename().string()
                   << " (at most " << kPlacementReach << " mm)";
            throw StepError(Step::Casts, m_description.string(), reason.str());
        }
    }

    // The cast of the side; forRays: its octree's ray index made too (the upper one's, for the
    // clearance).
    Cast castOf(const fs::path& file, const std::string& side, std::ostream& report, bool forRays)
    {
        if (const std::string reason = unreadableReason(file); !reason.empty())
            throw StepError(Step::Casts, file.string(), reason);
        try
        {
            return loadCast(file, *m_staged / (m_order + "-" + side + "-octree.bin"), report, forRays);
        }
        catch (const std::exception& e)
        {
            const fs::path cache = *m_staged / (m_order + "-" + side + "-octree.bin");
            const std::string unwritten = "cannot be written";
            if (const std::string reason = reasonOf(e, cache); reason.rfind(unwritten, 0) == 0)
                failWriting(Step::Casts, cache,
                            reason.size() > unwritten.size() + 2 ? reason.substr(unwritten.size() + 2)
                                                                 : "its writing failed");
            throw StepError(Step::Casts, file.string(), reasonOf(e, file));
        }
    }

    // The lower cut cast, which the editor reads in place of the lower one when the case has it:
    // refused as the others are.
    static void checkCutCast(const fs::path& file)
    {
        if (!fs::exists(fs::symlink_status(file)))
            return;
        if (const std::string reason = unreadableReason(file); !reason.empty())
            throw StepError(Step::Casts, file.string(), reason);
        try
        {
            checkCastFile(file);
        }
        catch (const std::exception& e)
        {
            throw StepError(Step::Casts, file.string(), reasonOf(e, file));
        }
    }

    // Opens the case in the case editor; the lines go to text.
    void open(std::ostream& text)
    {
        brandel::CommandManager::setCurrent(&m_bus);
        // The statistical crowns, as the front end allows them.
        brandel::SessionData::getInstance().anatomicalCrownModelsAllowed = true;
        m_editor = std::make_unique<RunCaseEditor>("Editor");
        brandel::OpenCaseCommand command(std::stoi(m_order));
        try
        {
            m_bus.send(command, m_editor->getName());
        }
        catch (const std::exception& e)
        {
            throw StepError(Step::Open, m_orderFile, e.what());
        }
        if (!m_editor->getCaseModel())
            throw StepError(Step::Open, m_orderFile, "no order");
        takeLog(false);
        checkInstallation(Step::Open);
        text << "Teeth:\n";
        for (const std::string& line : teethLines())
            text << "  " << line << "\n";
        if (!m_untemplated.empty())
        {
            text << "No margin template for tooth";
            for (int tooth : m_untemplated)
                text << " " << tooth;
            text << ": the margin keeps its own contour weights\n";
        }
        if (!m_fallbacks.empty())
        {
            text << "Crowns without an ideal-arch proposal:\n";
            for (const std::string& line : m_fallbacks)
                text << "  " << line << "\n";
        }
    }

    // The proposal: the margins' fits, then the abutments', each fit on a line of the log and the
    // report's lines of those that ended without converging.
    void propose()
    {
        std::vector<std::string> unconverged = fitEach(true);
        for (const std::string& line : fitEach(false))
            unconverged.push_back(line);
        takeLog(false);
        for (const std::string& line : unconverged)
            m_text << line << "\n";
    }

    // Fits each implant tooth's margin to the soft tissue and its neighbours as the margin panel's
    // fit switch does (margins), else each abutment to its crown, in tooth order. Every fit goes to
    // the log and the run's figures; answers the report's lines of those that ended without
    // converging.
    std::vector<std::string> fitEach(bool margins)
    {
        std::vector<std::string> unconverged;
        // Each fit ends with a solve, which reads the cemented crowns' tooth data.
        std::vector<std::pair<int, KTV::AbutmentFitOutcome>> fits;
        namingToothData(
            Step::Propose,
            [&] { fits = margins ? m_editor->fitMarginsToSoftTissue() : m_editor->fitAbutmentsToCrowns(); });
        const KTV::Logger logger("morvane.apps.mainjob");
        for (const auto& [tooth, fit] : fits)
        {
            const std::string number = std::to_string(tooth);
            std::ostringstream line;
            line.imbue(std::locale::classic());
            line << fit.evaluations << " evaluations, cost " << std::setprecision(6) << fit.startCost
                 << " to " << fit.cost << ", " << std::fixed << std::setprecision(3) << fit.seconds
                 << " s: " << fit.status;
            m_fits.push_back("  " + number + (margins ? " margin: " : ": ") + line.str());
            const std::string logged =
                (margins ? "Margin fit (Tooth " : "Fit to crown (Tooth ") + number + "): " + line.str();
            if (fit.converged())
                logger.info(logged);
            else
            {
                logger.warn(logged);
                unconverged.push_back(
                    "The fit of tooth " + number +
                    (margins ? "'s margin to the soft tissue" : "'s abutment to its crown") +
                    " did not converge: " + line.str());
            }
        }
        return unconverged;
    }

    static bool startsWith(const std::string& text, const std::string& prefix)
    {
        return text.compare(0, prefix.size(), prefix) == 0;
    }

    // Sorts the log lines collected since the last look: the crown set-ups that fell back, the
    // rules' violations (when asked for: those of the open's set-up are not the design's) and
    // the installation's template files the editor could not read.
    void takeLog(bool violations)
    {
        const std::string templates = fs::path(KTV::DataPaths::templates()).lexically_normal().string();
        for (const std::string& line : m_log.take())
            if (startsWith(line, kFallbackPrefix))
                m_fallbacks.push_back(line);
            else if (startsWith(line, kNoTemplatePrefix))
                m_untemplated.insert(std::atoi(line.c_str() + kNoTemplatePrefix.size()));
            else if (startsWith(line, kViolationPrefix))
            {
                if (violations)
                    m_violations.push_back(line);
            }
            else if (startsWith(line, kUnreadPrefix))
            {
                const fs::path file = fs::path(line.substr(kUnreadPrefix.size())).lexically_normal();
                if (startsWith(file.string(), templates + "/"))
                    m_unreadTemplates.push_back(file);
            }
    }

    // Ends the run at the step when the editor could not read a template of the installation,
    // naming the first: its highest missing folder, or the file.
    void checkInstallation(Step step)
    {
        if (m_unreadTemplates.empty())
            return;
        const fs::path file = m_unreadTemplates.front();
        const fs::path root = fs::path(KTV::DataPaths::templates()).lexically_normal();
        fs::path missing;
        for (fs::path folder = file.parent_path(); folder.string().size() >= root.string().size();
             folder = folder.parent_path())
        {
            if (!fs::exists(folder))
                missing = folder;
            if (folder == root || folder == folder.parent_path())
                break;
        }
        if (!missing.empty())
            throw StepError(step, missing.string(),
                            "no such folder: the editor reads the installation's template " + file.string() +
                                " from it");
        const std::string reason = unreadableReason(file);
        throw StepError(step, file.string(),
                        "the installation's template cannot be read" + (reason.empty() ? "" : ": " + reason));
    }

    void solve()
    {
        KTV::CSolver* solver = m_editor->getSolver();
        if (!solver)
            throw StepError(Step::Solve, m_orderFile, "the opened case has no solver");
        namingToothData(Step::Solve, [solver] { solver->solve(false); });
        checkParts(Step::Solve);
    }

    // Runs a solve; the cemented crown's "tooth data not found", which names no tooth, becomes
    // a refusal naming the teeth whose cemented crown the toothdata table has no record of.
    template <class F> void namingToothData(Step step, F&& solve)
    {
        try
        {
            solve();
        }
        catch (const std::exception& e)
        {
            if (e.what() != kNoToothData)
                throw;
            std::unique_ptr<KTV::ToothDataDAO> data(KTV::ToothDataDAOFactory::getDAO(""));
            std::vector<int> teeth = m_editor->getToothNumbers();
            std::sort(teeth.begin(), teeth.end());
            std::string missing;
            for (int tooth : teeth)
            {
                bool cemented = false;
                for (int number : {tooth, 200 + tooth, 700 + tooth, 800 + tooth, 900 + tooth})
                    cemented = cemented ||
                               dynamic_cast<KTV::CementedCrownComp*>(m_editor->getComponentByNumber(number));
                if (cemented && data && data->read(tooth).id == -1)
                    missing += (missing.empty() ? "tooth " : ", tooth ") + std::to_string(tooth);
            }
            if (missing.empty())
                throw;
            throw StepError(step, m_orderFile,
                            missing + ": the toothdata table has no record of it, which its cemented "
                                      "crown's design reads");
        }
    }

    // Ends the run at the step when a part of a tooth is invalid, naming the parts and the
    // violations logged since the last look.
    void checkParts(Step step)
    {
        std::vector<std::string> invalid;
        std::vector<std::pair<int, std::string>> messages; // the invalid parts' messages, by tooth
        for (int tooth : m_editor->getToothNumbers())
            for (int number : {tooth, 200 + tooth, 700 + tooth, 800 + tooth, 900 + tooth})
                if (auto* part = dynamic_cast<KTV::ToothPartComp*>(m_editor->getComponentByNumber(number)))
                    if (!part->shiftValid())
                    {
                        invalid.push_back("tooth " + std::to_string(tooth) + ": " + part->getName());
                        if (const KTV::ConstraintMessageComp* message = part->getConstraintMessageComp())
                            messages.emplace_back(tooth, message->getText());
                    }
        takeLog(true);
        // A part found invalid by an earlier pass (an abutment's fit ends with a solve) is not
        // reported again: its message names the violation.
        for (const auto& [tooth, text] : messages)
        {
            const std::string prefix = kViolationPrefix + std::to_string(tooth) + "): ";
            const bool logged =
                std::any_of(m_violations.begin(), m_violations.end(),
                            [&](const std::string& line) { return startsWith(line, prefix); });
            if (!logged && !text.empty())
                m_violations.push_back(prefix + text);
        }
        checkInstallation(step);
        if (!invalid.empty())
        {
            std::string parts;
            for (const std::string& part : invalid)
                parts += (parts.empty() ? "" : "; ") + part;
            for (const std::string& line : m_violations)
                parts += "; " + line;
            throw StepError(step, m_orderFile, "invalid parts: " + parts);
        }
    }

    void save()
    {
        brandel::SaveCaseCommand command;
        m_bus.send(command, m_editor->getName());
        if (!command.succeeded)
        {
            std::string messages;
            for (const auto& [level, text] : command.messages)
                messages += (messages.empty() ? "" : "; ") + text;
            if (const std::string fault = outputWriteFault(); !fault.empty())
                throw StepError(Step::Save, shownInOutput(m_pool / (m_order + ".qmf")).string(),
                                "cannot be written: " + fault);
            throw StepError(Step::Save, m_orderFile, messages.empty() ? "the case was not saved" : messages);
        }
        // The saved case as a case folder this run opens again.
        const fs::path folder = *m_staged / "case";
        try
        {
            fs::create_directories(folder / m_order);
            for (const auto& entry : fs::directory_iterator(m_pool))
                if (entry.is_regular_file() && entry.path().extension() == ".qmf")
                    fs::copy_file(entry.path(), folder / entry.path().filename());
            const fs::path scans = fs::path(KTV::DataPaths::scans()) / m_order;
            for (const auto& entry : fs::directory_iterator(scans))
                if (entry.is_regular_file() && entry.path().extension() == ".stl")
                    fs::copy_file(entry.path(), folder / m_order / entry.path().filename());
            const fs::path models = fs::path(KTV::DataPaths::models("")) / m_order;
            for (const std::string& name : {m_order + "-dfd2.xml", std::string("library-CSRD.xml")})
                if (fs::is_regular_file(models / name))
                    fs::copy_file(models / name, folder / name);
        }
        catch (const fs::filesystem_error& e)
        {
            failWriting(Step::Save, e.path2().empty() ? e.path1() : e.path2(), e.code().message());
        }
        m_text << "Saved the case to case/\n";
    }

    // One export command per tooth on the manager's road; a tooth whose export failed while it
    // reached a pending member waits (its new files are taken out again), any other failure ends
    // the run. The data root's export, viewer and lab folders then move into the staged output.
    void exportTeeth()
    {
        m_editor->createExportManager();
        // As the editor's export does: every part at its export resolution (a cement-retained
        // crown's abutment too), then the design solved once more at it. The crowns' inner
        // abutments take the abutment's resolution here, the occlusal blend with it.
        brandel::SetPropertyCommand resolution(std::string(brandel::kExportResolution), true);
        namingToothData(Step::Export, [&] { m_bus.send(resolution, m_editor->getName()); });
        checkParts(Step::Export);
        const std::vector<fs::path> roots = {KTV::DataPaths::exportDir(), KTV::DataPaths::viewer(),
                                             KTV::DataPaths::labExport(), KTV::DataPaths::ssExport()};
        // An export station's folders; each tooth's files go into a fresh folder below them.
        for (const fs::path& root : roots)
            fs::create_directories(root);
        std::vector<int> teeth = m_editor->getToothNumbers();
        std::sort(teeth.begin(), teeth.end());
        const int order = std::stoi(m_order);
        // A suprastructure bridge order is exported as its restoration's one file, which reports no
        // result: a tooth of it is exported when that file is written again.
        const bool bridge = KTV::DetermineMaterial(order, -1).isQuorvaneSuprastructureBridge();
        const fs::path bridgeFile =
            fs::path(KTV::DataPaths::ssExport()) / m_order / (m_order + "_bridge.stl");
        // The solids a tooth's export refused to write, named in its failure.
        ExportRefusals refusals;
        for (int tooth : teeth)
        {
            refusals.take();
            const std::set<fs::path> before = entriesBelow(roots);
            const std::uint64_t pendingBefore = KTV::detail::pendingCallCount();
            if (bridge)
            {
                std::error_code ignored;
                fs::remove(bridgeFile, ignored);
            }
            brandel::ExportUiProp options;
            options.setCase(order, tooth);
            options.productionFiles = true;
            options.viewerFiles = true;
            options.labFiles = true;
            options.zipPackage = false;
            options.abutmentFiles = true;
            options.revision = "a";
            brandel::ExportCaseCommand command(options);
            m_bus.send(command, m_editor->getName());
            const std::map<int, int> results = m_editor->lastExportResults();
            const auto found = results.find(tooth);
            int code = found == results.end() ? 12 : found->second;
            if (bridge)
                code = fs::is_regular_file(bridgeFile) ? 0 : 12;
            if (code == 0)
            {
                if (bridge || entriesBelow(roots) != before)
                    m_text << "Exported tooth " << tooth << "\n";
                else if (isPontic(tooth))
                    m_text << "Pontic " << tooth << ": no file of its own\n";
                else
                    throw StepError(Step::Export, "tooth " + std::to_string(tooth),
                                    partsOf(tooth) + ": the export reported success and wrote no file");
                continue;
            }
            if (KTV::detail::pendingCallCount() == pendingBefore)
            {
                // A full disk fails the writers with a code that names no cause.
                if (const std::string fault = outputWriteFault(); !fault.empty())
                    throw StepError(Step::Export, shownInOutput(newestEntry(roots, before)).string(),
                                    "cannot be written: " + fault);
                throw StepError(
                    Step::Export, "tooth " + std::to_string(tooth),
                    withRefusals(partsOf(tooth) + ": " + KTV::getExportResultText(code), refusals.take()));
            }
            for (const fs::path& entry : entriesBelow(roots))
                if (!before.count(entry))
                {
                    std::error_code ignored;
                    fs::remove_all(entry, ignored);
                }
            m_waiting[tooth] = KTV::getExportResultText(code) + " (it reached members still being built)";
        }
        // Each tooth's export rebuilt the case's lab packages (the abutment insertion guide's, a
        // scanner's) to hold that tooth alone: rebuilt once more, they hold every tooth exported.
        std::vector<int> exported;
        for (int tooth : teeth)
            if (!m_waiting.count(tooth))
                exported.push_back(tooth);
        if (!bridge && !exported.empty())
        {
            KTV::ExportData packages;
            packages.setUnits(exported);
            m_editor->createLabPackages(order, packages);
        }
        for (const char* name : {"export", "viewer", "labExport", "ssExport"})
        {
            const fs::path from = fs::path(KTV::DataPaths::root()) / name;
            if (fs::is_directory(from) && !fs::is_empty(from))
                fs::rename(from, *m_staged / name);
        }
    }

    // Each tooth's inspection as the case's report holds it after the last solve of the run.
    std::vector<std::string> inspectionOutcome() const
    {
        if (m_options.until >= Step::Solve)
            return inspectionLines(*m_editor);
        std::vector<int> teeth = m_editor->getToothNumbers();
        std::sort(teeth.begin(), teeth.end());
        std::vector<std::string> lines;
        for (int tooth : teeth)
            lines.push_back("tooth " + std::to_string(tooth) +
                            " not inspected: the run stopped before the solve");
        return lines;
    }

    // The tooth is a pontic: its abutment is the null abutment under a pontic crown.
    bool isPontic(int tooth) const
    {
        const auto* part = dynamic_cast<const brandel::ZPRComponent*>(m_editor->getComponentByNumber(tooth));
        return part && part->isA(KTV::TypeIds::NullAbutmentComp);
    }

    // "T: <kind>" for each tooth of the opened case, lowest number first: what is made on it (an
    // implant with its abutment, a crown), a pontic, or its place in a suprastructure bridge.
    std::vector<std::string> teethLines()
    {
        std::vector<int> teeth = m_editor->getToothNumbers();
        std::sort(teeth.begin(), teeth.end());
        const std::set<int> implants = implantTeeth(*m_editor);
        // A suprastructure bridge order's units make one piece, exported as its one file.
        const bool bridge = KTV::DetermineMaterial(std::stoi(m_order), -1).isQuorvaneSuprastructureBridge();
        std::map<int, std::vector<std::string>> parts;
        for (const KTV::ToothPartComp* part : m_editor->getExportableParts())
            parts[part->getToothNumber()].push_back(partKind(part->getName()));
        std::vector<std::string> lines;
        for (int tooth : teeth)
        {
            const bool implant = implants.count(tooth) > 0;
            // The abutment first, the crown on it after.
            std::stable_partition(parts[tooth].begin(), parts[tooth].end(),
                                  [](const std::string& part)
                                  { return part.find("abutment") != std::string::npos; });
            std::string kind;
            for (const std::string& part : parts[tooth])
                kind += (kind.empty() ? "" : " and ") + part;
            if (bridge)
                kind = implant ? "implant under the suprastructure bridge"
                               : "pontic of the suprastructure bridge";
            else if (!kind.empty())
                kind = (implant ? "implant with " : "") + kind;
            else if (isPontic(tooth))
                kind = implant ? "implant without an abutment of its own" : "pontic";
            else
                kind = implant ? "implant, nothing of its own to export" : "nothing of its own to export";
            lines.push_back(std::to_string(tooth) + ": " + kind);
        }
        return lines;
    }

    // Every file and folder below the roots.
    static std::set<fs::path> entriesBelow(const std::vector<fs::path>& roots)
    {
        std::set<fs::path> entries;
        for (const fs::path& root : roots)
        {
            std::error_code error;
            for (fs::recursive_directory_iterator it(root, error);
                 !error && it != fs::recursive_directory_iterator(); it.increment(error))
                entries.insert(it->path());
        }
        return entries;
    }

    // The entry below the roots made last since before (the export's first root without one).
    static fs::path newestEntry(const std::vector<fs::path>& roots, const std::set<fs::path>& before)
    {
        fs::path newest = roots.front();
        fs::file_time_type latest = fs::file_time_type::min();
        for (const fs::path& entry : entriesBelow(roots))
        {
            std::error_code error;
            const fs::file_time_type time = fs::last_write_time(entry, error);
            if (!before.count(entry) && !error && time >= latest)
            {
                latest = time;
                newest = entry;
            }
        }
        return newest;
    }

    // The names of the tooth's exportable parts.
    std::string partsOf(int tooth)
    {
        std::string names;
        for (const KTV::ToothPartComp* part : m_editor->getExportableParts())
            if (part->getToothNumber() == tooth)
                names += (names.empty() ? "" : ", ") + part->getName();
        return names.empty() ? std::string("no exportable part") : names;
    }

    // The summary, the report a technician reads: the lines of the steps (case, casts, teeth,
    // exports), the violations and the teeth whose files wait, the time per step, the files written
    // by group (path, bytes), the log and each tooth's inspection. The run's own figures (memory,
    // the pending members it reached) go to the log.
    void summary()
    {
        std::ostringstream text;
        text << m_text.str();
        if (m_options.until < Step::Export)
            text << "Stopped after the step " << stepName(m_options.until) << ".\n";
        text << "Violations:" << (m_violations.empty() ? " none" : "") << "\n";
        for (const std::string& line : m_violations)
            text << "  " << line << "\n";
        std::ostringstream waiting;
        waiting << "Waiting teeth:" << (m_waiting.empty() ? " none" : "") << "\n";
        for (const auto& [tooth, reason] : m_waiting)
            waiting << "  " << tooth << ": " << reason << "\n";
        if (!m_waiting.empty())
            text << waiting.str();
        text << "Time per step:\n";
        for (const auto& [step, seconds] : m_times)
            text << "Time of " << step << ": " << std::fixed << std::setprecision(3) << seconds << " s\n";
        text << "Files:\n";
        std::map<int, std::pair<std::string, std::vector<std::string>>> groups;
        std::vector<std::pair<std::string, std::uintmax_t>> files;
        for (const auto& entry : fs::recursive_directory_iterator(m_staged->folder()))
            if (entry.is_regular_file() && entry.path() != m_logFile)
                files.emplace_back(fs::relative(entry.path(), m_staged->folder()).generic_string(),
                                   entry.file_size());
        std::sort(files.begin(), files.end());
        for (const auto& [path, bytes] : files)
        {
            std::string title;
            auto& group = groups[fileGroup(path, title)];
            group.first = title;
            group.second.push_back(path + " (" + std::to_string(bytes) + " bytes)");
        }
        for (const auto& [order, group] : groups)
        {
            text << "  " << group.first << ":\n";
            for (const std::string& file : group.second)
                text << "    " << file << "\n";
        }
        if (!m_logFile.empty())
            text << "Log: " << m_logFile.filename().string() << "\n";
        std::ostringstream figures;
        figures << "==== the run's figures\n"
                << memoryLine(peakResidentBytes(), m_held, peakAddressSpaceBytes());
        if (!m_fits.empty())
        {
            figures << "Fits of the margins to the soft tissue and of the abutments to their crowns:\n";
            for (const std::string& line : m_fits)
                figures << line << "\n";
        }
        figures << waiting.str();
        figures << "Pending members reached:";
        std::map<std::string, std::map<std::string, std::vector<std::string>>> pending;
        for (const KTV::detail::PendingMember& member : KTV::detail::reportedPendingMembers())
            pending[member.folder]
                   [member.className.empty() ? std::string("(free functions)") : member.className]
                       .push_back(member.member + " (" + std::to_string(member.calls) + ")");
        figures << (pending.empty() ? " none" : "") << "\n";
        for (const auto& [folder, classes] : pending)
        {
            figures << "  " << folder << "\n";
            for (const auto& [className, members] : classes)
            {
                figures << "    " << className << ":";
                for (const std::string& member : members)
                    figures << " " << member;
                figures << "\n";
            }
        }
        appendToRunLog(figures.str());
        for (const std::string& line : m_inspection)
            text << "Inspection: " << line << "\n";
        if (!m_inspection.empty())
            text << "Inspection: " << inspectionTally(m_inspection) << "\n";
        const fs::path file = *m_staged / (m_order + "-summary.txt");
        std::ofstream out(file);
        out << text.str();
        if (!out.flush())
            failWriting(Step::Summary, file, "its writing failed");
        m_summary = text.str();
    }

    const RunOptions& m_options;
    std::ostream& m_report;
    std::string m_order;
    std::string m_orderFile;
    std::unique_ptr<StagedOutput> m_staged;
    fs::path m_logFile; // the program's log in the staged output, when this run opened it
    fs::path m_work;    // private: the data root and the pools' folder, removed at the end
    fs::path m_pool;
    RunLog m_log{{kViolationPrefix, kFallbackPrefix, kUnreadPrefix, kNoTemplatePrefix}};
    brandel::CommandManager m_bus{"commandManager"};
    std::unique_ptr<RunCaseEditor> m_editor;
    std::vector<std::string> m_fallbacks;    // crowns whose set-up fell back to the defaults
    std::set<int> m_untemplated;             // teeth the set-up found no margin template for
    std::vector<std::string> m_fits;         // "  T: <the fit's figures>" of each abutment fitted
    std::vector<std::string> m_violations;   // "VIOLATION (Tooth n): ..." lines of the solve
    std::map<int, std::string> m_waiting;    // tooth -> why its files wait
    std::vector<std::string> m_inspection;   // "tooth n <outcome>" of each tooth of the opened case
    std::vector<fs::path> m_unreadTemplates; // template files the editor logged it could not read
    fs::path m_description;                  // the case folder's description, when the run read one
    std::vector<DescribedTooth> m_placed;    // its units with a placement
    std::string m_summary;
    std::ostringstream m_text;
    std::vector<std::pair<std::string, double>> m_times; // step name, seconds
    HeldBytes m_held;
};

} // namespace

const char* stepName(Step step)
{
    for (const StepText& s : kSteps)
        if (s.step == step)
            return s.name;
    return "";
}

bool parseUntil(const std::string& text, Step& step)
{
    for (const StepText& s : kSteps)
        if (s.untilTarget && text == s.name)
        {
            step = s.step;
            return true;
        }
    return false;
}

StepError::StepError(Step step, const std::string& file, const std::string& reason)
    : std::runtime_error(std::string(stepName(step)) + ": " + file + ": " + reason), m_step(step),
      m_file(file), m_reason(reason)
{
}

void runMainJob(const RunOptions& options, std::ostream& report)
{
    KTV::ProgramLog::setUp(false);
    // "out/." names the folder "out", as "out" does: the folders beside it take its last name.
    RunOptions named = options;
    named.output = outputFolderOf(options.output);
    // Before anything is touched, the log beside the output too: a folder the run cannot
    // resolve, an output that would replace the case folder, or that names no folder of its own.
    for (const fs::path& folder : {named.caseFolder, named.output})
        if (const std::string fault = unresolvableFolderFault(folder); !fault.empty())
            throw StepError(Step::Start, folder.string(), fault);
    if (const std::string fault = outputFolderFault(named.caseFolder, named.output); !fault.empty())
        throw StepError(Step::Start, named.output.string(), fault);
    Run(named, report).execute();
}

} // namespace KTV::mainjob
