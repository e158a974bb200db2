// The main job on the sample case, phase by phase, beside the least work each phase must do.
// One job runs per process, so each repetition forks: the child runs the whole job into a fresh
// output folder and the parent reads the step times from its summary. The file peers run in the
// parent on the same files afterwards; the solve's peers run in children of their own that open
// the case as the job does and solve its rules directly. The design loop ("edit") runs in a child
// of its own: margin-width changes of one tooth through the case editor's writer after the first
// solve, beside a child that makes the same changes and solves the tooth's rules alone. One
// tooth's margin fit (the margin panel's fit switch right after the open) runs in a child of its
// own each repetition ("main_job/margin_fit_tooth_8", at most 2 s).
#include "PeerRatios.h"

#include "apps/mainjob/MainJob.h"
#include "components/abutments/AbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/outputs/vtkPolyToolComp.h"
#include "components/teeth/ToothPartComp.h"
#include "data/files/Crypto.h"
#include "data/settings/StoredSettingsSource.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/SolverThread.h"
#include "design/solids/AbutmentSolid.h"
#include "design/solids/CementedCrownSolid.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/base/SetComponentPropertyCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"
#include "export/abutment/TitaniumBaseStlView.h"
#include "export/views/ViewerModelStlViewBase.h"
#include "geometry/mesh/TriangleMesh.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/Logger.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for_each.h>

#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSTLReader.h>
#include <vtkSTLWriter.h>
#include <vtkSmartPointer.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;

const char* const phases[] = {"casts", "open", "propose", "solve", "save", "export"};

std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a program with its arguments (no shell) and throws unless it exits 0.
void runProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + arguments.front());
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments.front() + " failed");
}

// The values as raw doubles, and back (a child's answers to the parent).
void writeDoubles(const fs::path& file, const std::vector<double>& values)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(values.data()),
              static_cast<std::streamsize>(values.size() * sizeof(double)));
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}
std::vector<double> readDoubles(const fs::path& file)
{
    const std::string bytes = slurp(file);
    std::vector<double> values(bytes.size() / sizeof(double));
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(values.size() * sizeof(double)),
              reinterpret_cast<char*>(values.data()));
    return values;
}

// How the solve's peers solve the first solve's rules.
enum class RulePass
{
    PlainLoop,
    TbbParallelForEach
};

// The due rules' solve() in list order, as one pass of the case's solver does them; the penalties
// of every rule concatenated in list order.
std::vector<double> solveInPlainLoop(const KTV::CSolver& solver)
{
    std::vector<double> residuals;
    for (const auto& rule : solver.getConstraints())
    {
        if (solver.solveAll || rule->needsSolve())
            rule->solve();
        residuals.insert(residuals.end(), rule->penalties.begin(), rule->penalties.end());
    }
    return residuals;
}

// The same rules with the parallel-safe ones under oneTBB: the others first on this thread in list
// order, then the parallel-safe ones as workers (the actions they leave for the calling thread run
// afterwards in list order), as the multi-threaded solver splits them.
std::vector<double> solveUnderTbb(const KTV::CSolver& solver, std::size_t& parallel)
{
    static const KTV::Logger logger("morvane.bench.mainjob");
    std::vector<KTV::Constraint*> workers;
    for (const auto& rule : solver.getConstraints())
    {
        if (!solver.solveAll && !rule->needsSolve())
            continue;
        if (rule->parallelSafe && !rule->keepOnCallingThread)
            workers.push_back(rule.get());
        else
            rule->solve();
    }
    KTV::DeferredActions deferred;
    tbb::parallel_for_each(workers.begin(), workers.end(),
                           [&deferred](KTV::Constraint* rule)
                           {
                               KTV::SharedTaskQueue<KTV::Constraint> queue;
                               queue.push(rule);
                               KTV::solveFromQueue(queue, &deferred, logger);
                           });
    std::vector<double> residuals;
    for (const auto& rule : solver.getConstraints())
    {
        deferred.runFor(rule.get());
        residuals.insert(residuals.end(), rule->penalties.begin(), rule->penalties.end());
    }
    parallel = workers.size();
    return residuals;
}

// Largest difference between two residual vectors of the same length, relative to the larger
// magnitude (at least 1); infinite when the lengths differ.
double residualDifference(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return std::numeric_limits<double>::infinity();
    double worst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (std::isnan(a[i]) != std::isnan(b[i]))
            return std::numeric_limits<double>::infinity();
        const double scale = std::max({1.0, std::fabs(a[i]), std::fabs(b[i])});
        worst = std::max(worst, std::fabs(a[i] - b[i]) / scale);
    }
    return worst;
}

// The design loop's tooth, the sample's single-implant tooth (a titanium abutment alone), and its
// edits: the window's spin step, the facial margin width 0.1 mm wider, then back, by turns.
constexpr int kEditTooth = 8;
constexpr int kEdits = 5;
const char* const kEditKey = "Margin.Width.Facial";
double editValue(double shown, int edit)
{
    return edit % 2 == 0 ? shown + 0.1 : shown;
}

// The tooth of the component a rule is bound to, from the " [<case>-<number>]" of its name as the
// solver reads it; -1 for a rule of no tooth.
int ruleTooth(const KTV::Constraint& rule)
{
    const std::size_t bracket = rule.name.find(" [");
    const std::size_t dash = bracket == std::string::npos ? bracket : rule.name.find('-', bracket);
    if (dash == std::string::npos)
        return -1;
    const char* digits = rule.name.c_str() + dash + 1;
    char* end = nullptr;
    const long number = std::strtol(digits, &end, 10);
    return end == digits ? -1 : int(number % 100);
}

// Rebuilds, where an input changed, the meshes the tooth's STL export views read (an abutment's
// solid mesh) without writing them; the vertices of all. Throws for an exportable part of the
// tooth whose mesh it does not know, and when the tooth has no mesh.
double updateExportMeshes(brandel::QuorvaneCaseEditor& editor, int tooth)
{
    double vertices = 0;
    for (KTV::ToothPartComp* part : editor.getExportableParts())
    {
        if (part->getToothNumber() != tooth)
            continue;
        auto* abutment = dynamic_cast<KTV::AbutmentComp*>(part);
        KTV::AbutmentSolid* solid = abutment ? abutment->getSolid() : nullptr;
        if (!solid)
            throw std::runtime_error("tooth " + std::to_string(tooth) + ": no mesh known for " +
                                     part->getName());
        const std::shared_ptr<const KTV::TriangleMesh> mesh = solid->getSolidMesh();
        vertices += mesh ? mesh->getNumberOfVertices() : 0;
    }
    if (vertices == 0)
        throw std::runtime_error("tooth " + std::to_string(tooth) + " has no export mesh");
    return vertices;
}

double secondsSince(std::chrono::steady_clock::time_point began)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// The edit's names: the whole edit, the writer's command through the bus (the solve in it), the
// solve alone, and the export meshes' update.
const char* const kEditTimes[] = {"edit", "edit write and solve", "edit solve", "edit meshes"};

// The installed sample and the runs made so far: one per repetition, its step times by name.
struct Sample
{
    fs::path base = fs::temp_directory_path() / ("bench-main-job-" + std::to_string(getpid()));
    fs::path install = base / "install";
    std::vector<std::map<std::string, double>> runs;

    Sample()
    {
        fs::remove_all(base);
        fs::create_directories(base);
        setenv("KTV_WRITE_LSM_TEMPLATES", KTV_WRITE_LSM_TEMPLATES, 1);
        runProgram({"/bin/bash", KTV_INSTALL_SAMPLE, install.string()});
        setenv("QUORVANE_ROOT", install.c_str(), 1);
        setenv("QUORVANE_PUBLIC", (install / "public").c_str(), 1);
        setenv("QUORVANE_APP", "quorvane", 1);
    }
    ~Sample() { fs::remove_all(base); }

    fs::path output(std::size_t run) const { return base / ("out-" + std::to_string(run)); }

    // Runs the job with the options in a child process; its report goes to a file named by tag.
    void runChild(KTV::mainjob::RunOptions options, const std::string& tag) const
    {
        waitChild(startChild(std::move(options), tag, {}), tag);
    }

    // Starts the job with the options in a child process that first closes the descriptors given.
    pid_t startChild(KTV::mainjob::RunOptions options, const std::string& tag,
                     const std::vector<int>& close) const
    {
        const pid_t pid = fork();
        if (pid < 0)
            throw std::runtime_error("fork failed");
        if (pid == 0)
        {
            for (int fd : close)
                ::close(fd);
            std::ofstream report(base / ("report-" + tag + ".txt"));
            try
            {
                KTV::mainjob::runMainJob(options, report);
            }
            catch (const std::exception& e)
            {
                report << e.what() << "\n";
                _exit(1);
            }
            _exit(0);
        }
        return pid;
    }

    void waitChild(pid_t pid, const std::string& tag) const
    {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the main job (" + tag + ") failed: see " + base.string());
    }

    // Runs the job once more in a child process, then the solve's two peers in children of their
    // own right after it, so that the three see the same load; the step times of its summary, the
    // peers' times under "peer plain loop" and "peer tbb". A peer whose residuals differ from those
    // of the job's first solve leaves its time out and its error in peerErrors.
    const std::map<std::string, double>& runOnce()
    {
        const std::string tag = std::to_string(runs.size());
        const fs::path out = output(runs.size());
        const fs::path residuals = base / ("solve-residuals-" + tag + ".bin");
        KTV::mainjob::RunOptions options;
        options.caseFolder = KTV_SAMPLE_CASE;
        options.output = out;
        options.afterSolve = [residuals](brandel::QuorvaneCaseEditor& editor)
        { writeDoubles(residuals, editor.getSolver()->getResiduals()); };
        runChild(options, tag);
        std::map<std::string, double> times;
        std::istringstream summary(slurp(out / "1001-summary.txt"));
        for (std::string line; std::getline(summary, line);)
        {
            const std::string lead = "Time of ";
            const auto colon = line.find(": ");
            if (line.rfind(lead, 0) == 0 && colon != std::string::npos)
                times[line.substr(lead.size(), colon - lead.size())] = std::stod(line.substr(colon + 2));
        }
        const std::vector<double> expected = readDoubles(residuals);
        times["residuals"] = static_cast<double>(expected.size());
        // The two peers take turns going first.
        const bool plainFirst = runs.size() % 2 == 0;
        for (RulePass how : {plainFirst ? RulePass::PlainLoop : RulePass::TbbParallelForEach,
                             plainFirst ? RulePass::TbbParallelForEach : RulePass::PlainLoop})
            solvePeer(how, tag, expected, times);
        runs.push_back(times);
        return runs.back();
    }

    // One tooth's margin fit in a child that opens the case as the job does and fits that margin
    // before the propose (the margin panel's fit switch, its solve included); the child then ends.
    // Seconds, the optimiser's evaluations, start and end cost.
    std::vector<double> marginFit(int tooth)
    {
        const std::string tag = "margin-" + std::to_string(marginFits++);
        const fs::path result = base / ("margin-fit-" + tag + ".bin");
        KTV::mainjob::RunOptions options;
        options.caseFolder = KTV_SAMPLE_CASE;
        options.output = base / ("out-" + tag);
        options.until = KTV::mainjob::Step::Open;
        options.beforePropose = [tooth, result](brandel::QuorvaneCaseEditor& editor)
        {
            const auto began = std::chrono::steady_clock::now();
            const KTV::AbutmentFitOutcome fit = editor.fitMarginToSoftTissue(tooth);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            writeDoubles(result, {seconds, double(fit.evaluations), fit.startCost, fit.cost});
            _exit(fit.ran ? 0 : 1);
        };
        runChild(options, tag);
        return readDoubles(result);
    }

    // One pass of the solve's rules in a child that opens the case as the job does and solves them
    // in the solve step's place; the child then ends without the rest of the run.
    void solvePeer(RulePass how, const std::string& run, const std::vector<double>& expected,
                   std::map<std::string, double>& times)
    {
        const std::string name = how == RulePass::PlainLoop ? "peer plain loop" : "peer tbb";
        const std::string tag = run + (how == RulePass::PlainLoop ? "-plain" : "-tbb");
        const fs::path result = base / ("solve-peer-" + tag + ".bin");
        KTV::mainjob::RunOptions options;
        options.caseFolder = KTV_SAMPLE_CASE;
        options.output = base / ("out-" + tag);
        options.until = KTV::mainjob::Step::Solve;
        options.beforeSolve = [how, result](brandel::QuorvaneCaseEditor& editor)
        {
            const KTV::CSolver& solver = *editor.getSolver();
            std::size_t workers = 0;
            const auto began = std::chrono::steady_clock::now();
            std::vector<double> residuals =
                how == RulePass::PlainLoop ? solveInPlainLoop(solver) : solveUnderTbb(solver, workers);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            residuals.insert(residuals.begin(),
                             {seconds, double(solver.getConstraints().size()), double(workers)});
            writeDoubles(result, residuals);
            _exit(0);
        };
        runChild(options, tag);
        std::vector<double> answer = readDoubles(result);
        if (answer.size() < 3)
        {
            peerErrors[name] = "the solve peer wrote no result";
            return;
        }
        times["rules"] = answer[1];
        if (how == RulePass::TbbParallelForEach)
            times["parallel safe"] = answer[2];
        const double seconds = answer[0];
        answer.erase(answer.begin(), answer.begin() + 3);
        const double difference = residualDifference(answer, expected);
        if (!(difference <= 1e-9))
        {
            peerErrors[name] =
                "the rules' residuals differ from the first solve's: " + std::to_string(answer.size()) +
                " against " + std::to_string(expected.size()) + " values, largest relative difference " +
                std::to_string(difference);
            return;
        }
        times[name] = seconds;
    }

    // The design loop, made once: kEdits edits of the tooth in a child after the job's first solve,
    // then the same edits in a peer child that writes each with the solver off and solves the
    // tooth's due rules in a plain loop. Each edit's times by name in edits (the peer's under
    // "peer edit plain loop" when its residuals equal the edit's solve's); errors in editError.
    void runEdits()
    {
        if (editsMade)
            return;
        editsMade = true;
        const fs::path ours = base / "edits.bin", peer = base / "edits-peer.bin";
        try
        {
            runEditChildren(ours, peer);
        }
        catch (const std::exception& e)
        {
            editError = e.what();
            return;
        }
        std::vector<double> a = readDoubles(ours), b = readDoubles(peer);
        std::size_t i = 0, j = 0;
        for (int k = 0; k < kEdits; ++k)
        {
            // Ours: the four times, the tooth's vertices, the width shown, then the residuals.
            if (a.size() < i + 7 || b.size() < j + 5)
            {
                editError = "an edit child wrote too little";
                return;
            }
            std::map<std::string, double> times;
            for (const char* name : kEditTimes)
                times[name] = a[i++];
            times["vertices"] = a[i++];
            times["width"] = a[i++];
            const std::size_t n = std::size_t(a[i++]);
            const std::vector<double> expected(a.begin() + std::ptrdiff_t(i),
                                               a.begin() + std::ptrdiff_t(i + n));
            i += n;
            // The peer's: its loop's time, the tooth's rules and those it solved, the other rules
            // the pass would solve, then the residuals.
            const double seconds = b[j++];
            times["tooth rules"] = b[j++];
            times["solved rules"] = b[j++];
            times["other due rules"] = b[j++];
            const std::size_t m = std::size_t(b[j++]);
            const std::vector<double> answer(b.begin() + std::ptrdiff_t(j),
                                             b.begin() + std::ptrdiff_t(j + m));
            j += m;
            times["residuals"] = double(n);
            const double difference = residualDifference(answer, expected);
            if (difference <= 1e-9)
                times["peer edit plain loop"] = seconds;
            else if (editError.empty())
                editError = "edit " + std::to_string(k) +
                            ": the tooth's rules leave residuals other than the "
                            "edit's solve: " +
                            std::to_string(m) + " against " + std::to_string(n) +
                            " values, largest relative difference " + std::to_string(difference);
            edits.push_back(times);
        }
    }

    // The two edit children open the case side by side, then make edit k by turns, each waiting for
    // its go from this process and answering when done, so that both see the same load; they take
    // turns going first.
    void runEditChildren(const fs::path& ours, const fs::path& peer) const
    {
        int pipes[4][2]; // go to ours, done from ours, go to the peer, done from the peer
        std::vector<int> all;
        for (auto& p : pipes)
        {
            if (pipe(p) != 0)
                throw std::runtime_error("pipe failed");
            all.insert(all.end(), {p[0], p[1]});
        }
        const auto except = [&all](std::initializer_list<int> keep)
        {
            std::vector<int> others;
            for (int fd : all)
                if (std::find(keep.begin(), keep.end(), fd) == keep.end())
                    others.push_back(fd);
            return others;
        };
        const pid_t a = startChild(editOptions(false, ours, pipes[0][0], pipes[1][1]), "edit",
                                   except({pipes[0][0], pipes[1][1]}));
        const pid_t b = startChild(editOptions(true, peer, pipes[2][0], pipes[3][1]), "edit-peer",
                                   except({pipes[2][0], pipes[3][1]}));
        for (int fd : {pipes[0][0], pipes[1][1], pipes[2][0], pipes[3][1]})
            close(fd);
        const int go[2] = {pipes[0][1], pipes[2][1]}, done[2] = {pipes[1][0], pipes[3][0]};
        // A child that ended early closes its ends: the write fails instead of stopping this process.
        const auto previous = signal(SIGPIPE, SIG_IGN);
        bool inStep = true;
        for (int k = 0; k < kEdits && inStep; ++k)
            for (int side : {k % 2, 1 - k % 2})
            {
                char token = 'e';
                if (write(go[side], &token, 1) != 1 || read(done[side], &token, 1) != 1)
                {
                    inStep = false;
                    break;
                }
            }
        for (int fd : {go[0], go[1], done[0], done[1]})
            close(fd);
        signal(SIGPIPE, previous);
        std::string failed;
        for (const auto& [pid, tag] : {std::pair<pid_t, std::string>{a, "edit"}, {b, "edit-peer"}})
            try
            {
                waitChild(pid, tag);
            }
            catch (const std::exception& e)
            {
                failed = e.what();
            }
        if (!failed.empty() || !inStep)
            throw std::runtime_error(failed.empty() ? "an edit child stopped answering" : failed);
    }

    // Edit k of a child waits for a byte on go and writes one to done after it.
    KTV::mainjob::RunOptions editOptions(bool peer, const fs::path& result, int go, int done) const
    {
        KTV::mainjob::RunOptions options;
        options.caseFolder = KTV_SAMPLE_CASE;
        options.output = base / (peer ? "out-edit-peer" : "out-edit");
        options.until = KTV::mainjob::Step::Solve;
        options.afterSolve = [peer, result, go, done](brandel::QuorvaneCaseEditor& editor)
        {
            brandel::CommandManager& bus = *brandel::CommandManager::current();
            KTV::CSolver& solver = *editor.getSolver();
            const double shown = editor.getMarginWidthFacial(kEditTooth);
            updateExportMeshes(editor, kEditTooth); // the meshes as the first solve left them
            std::vector<double> out;
            // The solve's time from its start and end events: the process-wide timer of the solver
            // stops early when a rule runs a solver of its own.
            std::chrono::steady_clock::time_point solveBegan;
            double solveSeconds = 0;
            bus.registerHandler<brandel::NotifyEventCommand>("MainJobBench",
                                                             [&](const std::string& event, const boost::any&)
                                                             {
                                                                 if (event == "SolverStart")
                                                                     solveBegan =
                                                                         std::chrono::steady_clock::now();
                                                                 else if (event == "SolverEnd")
                                                                     solveSeconds += secondsSince(solveBegan);
                                                             });
            const auto edit = [&](int k)
            {
                brandel::SetComponentPropertyCommand command("ToothUnit", kEditTooth, kEditKey,
                                                             boost::any(editValue(shown, k)));
                if (!peer)
                {
                    solveSeconds = 0;
                    const auto began = std::chrono::steady_clock::now();
                    bus.send(command, editor.getName());
                    const double written = secondsSince(began);
                    const auto meshesBegan = std::chrono::steady_clock::now();
                    const double vertices = updateExportMeshes(editor, kEditTooth);
                    const double meshes = secondsSince(meshesBegan);
                    const double total = secondsSince(began);
                    const double solve = solveSeconds;
                    const std::vector<double>& residuals = solver.getResiduals();
                    out.insert(out.end(),
                               {total, written, solve, meshes, vertices,
                                editor.getMarginWidthFacial(kEditTooth), double(residuals.size())});
                    out.insert(out.end(), residuals.begin(), residuals.end());
                    return;
                }
                solver.enabled = false;
                bus.send(command, editor.getName());
                solver.enabled = true;
                double toothRules = 0, solved = 0;
                const auto began = std::chrono::steady_clock::now();
                for (const auto& rule : solver.getConstraints())
                    if (ruleTooth(*rule) == kEditTooth)
                    {
                        ++toothRules;
                        if (solver.solveAll || rule->needsSolve())
                        {
                            rule->solve();
                            ++solved;
                        }
                    }
                const double seconds = secondsSince(began);
                std::vector<double> residuals;
                double otherDue = 0;
                for (const auto& rule : solver.getConstraints())
                {
                    residuals.insert(residuals.end(), rule->penalties.begin(), rule->penalties.end());
                    if (ruleTooth(*rule) != kEditTooth && (solver.solveAll || rule->needsSolve()))
                        ++otherDue;
                }
                updateExportMeshes(editor, kEditTooth);
                out.insert(out.end(), {seconds, toothRules, solved, otherDue, double(residuals.size())});
                out.insert(out.end(), residuals.begin(), residuals.end());
            };
            for (int k = 0; k < kEdits; ++k)
            {
                char token = 0;
                if (read(go, &token, 1) != 1)
                    _exit(1);
                edit(k);
                if (write(done, &token, 1) != 1)
                    _exit(1);
            }
            writeDoubles(result, out);
            _exit(0);
        };
        return options;
    }

    std::map<std::string, std::string> peerErrors;
    int marginFits = 0;
    bool editsMade = false;
    std::vector<std::map<std::string, double>> edits;
    std::string editError;
};

Sample& sample()
{
    static Sample s;
    return s;
}

// Each phase's repetition k reads run k, made by the first phase that asks for it.
void BM_MainJobPhase(benchmark::State& state, const std::string& phase)
{
    static std::map<std::string, std::size_t> next;
    for (auto _ : state)
    {
        const std::size_t k = next[phase]++;
        while (sample().runs.size() <= k)
            sample().runOnce();
        const auto& times = sample().runs[k];
        const auto found = times.find(phase);
        if (found == times.end())
        {
            state.SkipWithError(("no time of " + phase + " in the summary").c_str());
            return;
        }
        state.SetIterationTime(phase == "open" ? times.at("casts and open") : found->second);
    }
}

std::vector<fs::path> filesBelow(const fs::path& folder, const std::string& extension)
{
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == extension)
                files.push_back(entry.path());
    return files;
}

// What opening must do at least: read the scans and decipher and parse every design file.
void BM_BareReadAndDecipher(benchmark::State& state)
{
    if (sample().runs.empty())
        sample().runOnce();
    KTV::installStoredSettingsSource();
    const std::vector<fs::path> scans = filesBelow(fs::path(KTV_SAMPLE_CASE), ".stl");
    const std::vector<fs::path> designs = filesBelow(sample().output(0) / "case", ".qmf");
    if (scans.empty() || designs.empty())
    {
        state.SkipWithError("no scans or no design files");
        return;
    }
    xercesc::XMLPlatformUtils::Initialize();
    {
        const KTV::Crypto crypto(KTV::getCipherKeyText(), KTV::getCipherIvText());
        for (auto _ : state)
        {
            vtkIdType triangles = 0;
            for (const fs::path& scan : scans)
            {
                vtkNew<vtkSTLReader> reader;
                reader->SetFileName(scan.c_str());
                reader->Update();
                triangles += reader->GetOutput()->GetNumberOfCells();
            }
            for (const fs::path& design : designs)
            {
                std::string text;
                crypto.decrypt(slurp(design), text);
                xercesc::XercesDOMParser parser;
                xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                                  "design");
                parser.parse(source);
                benchmark::DoNotOptimize(parser.getDocument());
            }
            benchmark::DoNotOptimize(triangles);
        }
    }
    xercesc::XMLPlatformUtils::Terminate();
}

// The exported STL files of a run's output by path below it: the export, viewer and lab folders
// own files (the lab package's copies under AIG are the same meshes again and stay out).
std::vector<std::string> exportedMeshFiles(const fs::path& output)
{
    std::vector<std::string> files;
    for (const char* folder : {"export", "viewer", "labExport"})
        for (const fs::path& file : filesBelow(output / folder, ".stl"))
        {
            const std::string relative = fs::relative(file, output).generic_string();
            if (relative.find("/AIG/") == std::string::npos)
                files.push_back(relative);
        }
    std::sort(files.begin(), files.end());
    return files;
}

// The export peer's repetitions and its checks, made once (see exportPeer).
constexpr int kExportPeerRuns = 5;
struct ExportPeer
{
    bool made = false;
    std::vector<double> seconds;
    double files = 0, built = 0;
    std::string error;
};

// The solids the export's STL views read, built again from invalidated state as the export builds
// them, and every exported mesh written once through vtkSTLWriter into folder. Per titanium
// abutment: its solid at the export resolution with the counterbore cut (the core file, placed by
// the export matrix, and with the machining form tools the base file), its variant without the cut
// (the core model file), and at the viewer resolution with the cut, reduced as the viewer model is;
// per cemented crown its solid. The meshes the export composes in its views from these (the other
// abutment and crown files) are written as the export wrote them, read beforehand. Returns the
// number of meshes it built itself.
int buildAndWriteExportMeshes(brandel::QuorvaneCaseEditor& editor, const std::vector<std::string>& files,
                              const std::map<std::string, vtkSmartPointer<vtkPolyData>>& exported,
                              const fs::path& folder)
{
    std::map<std::string, KTV::TriangleMesh> built;
    const auto wanted = [&files](const std::string& file)
    { return std::find(files.begin(), files.end(), file) != files.end(); };
    std::vector<KTV::ToothPartComp*> parts = editor.getExportableParts();
    for (KTV::ToothPartComp* part : parts)
    {
        if (auto* crown = dynamic_cast<KTV::CementedCrownComp*>(part))
        {
            if (KTV::CementedCrownSolid* solid = crown->getSolid())
            {
                solid->forceUpdate = true;
                if (solid->innerSolid)
                    solid->innerSolid->dirty = true;
                solid->update();
            }
            continue;
        }
        auto* abutment = dynamic_cast<KTV::TitaniumAbutmentComp*>(part);
        KTV::AbutmentSolid* solid = abutment && !abutment->isHealing() ? abutment->getSolid() : nullptr;
        if (!solid)
            continue;
        const std::string name =
            std::to_string(part->getCaseIdNumber()) + "-" + std::to_string(part->getToothNumber()) + "a";
        const std::string exportFile = "export/" + name + "/" + name;
        const auto& placement = abutment->getExportMatrix(0);
        solid->dirty = true;
        solid->setCBoreCutEnabled(true);
        if (const std::shared_ptr<const KTV::TriangleMesh> cut = solid->getSolidMesh();
            cut && wanted(exportFile + "_core.stl"))
        {
            KTV::TriangleMesh& core = built[exportFile + "_core.stl"];
            core = *cut;
            core.transform(placement);
            KTV::TriangleMesh& base = built[exportFile + "_base.stl"];
            base = core;
            KTV::TitaniumBaseStlView("peer", abutment).addMachiningFormTools(base);
        }
        solid->setCBoreCutEnabled(false);
        if (const std::shared_ptr<const KTV::TriangleMesh> uncut = solid->getSolidMesh();
            uncut && wanted(exportFile + "_coremodel.stl"))
        {
            KTV::TriangleMesh& model = built[exportFile + "_coremodel.stl"];
            model = *uncut;
            model.transform(placement);
        }
        solid->setCBoreCutEnabled(true);
        const int mode = abutment->getMode();
        abutment->setMode(2);
        solid->dirty = true;
        const std::string viewFile =
            "viewer/" + std::to_string(part->getCaseIdNumber()) + "/" + name + "_view.stl";
        if (const std::shared_ptr<const KTV::TriangleMesh> view = solid->getSolidMesh();
            view && wanted(viewFile))
        {
            KTV::TriangleMesh& reduced = built[viewFile];
            reduced = *view;
            KTV::vtkPolyToolComp().reduceMesh(reduced, KTV::detail::viewModelReduction(0.75), 10.0, 75.0, 1,
                                              1, 0, 0.001, 1, 12);
        }
        abutment->setMode(mode);
    }
    int own = 0;
    for (const std::string& file : files)
    {
        vtkSmartPointer<vtkPolyData> mesh;
        if (const auto found = built.find(file); found != built.end())
        {
            mesh = vtkSmartPointer<vtkPolyData>::New();
            KTV::triangleMeshToPolyData(found->second, mesh);
            ++own;
        }
        else
            mesh = exported.at(file);
        const fs::path target = folder / file;
        fs::create_directories(target.parent_path());
        vtkNew<vtkSTLWriter> writer;
        writer->SetInputData(mesh);
        writer->SetFileTypeToBinary();
        writer->SetFileName(target.c_str());
        writer->Write();
    }
    return own;
}

// Where two binary STL files differ: the triangle count or a corner of a triangle (bit for bit);
// empty when they agree. The normals are left out: the export takes them from the double corners,
// vtkSTLWriter from the float ones.
std::string stlDifference(const std::string& ours, const std::string& theirs)
{
    if (ours.size() != theirs.size() || ours.size() < 84)
        return "the peer wrote " + std::to_string(theirs.size()) + " bytes, the export " +
               std::to_string(ours.size());
    for (std::size_t at = 84, triangle = 0; at + 50 <= ours.size(); at += 50, ++triangle)
        if (ours.compare(at + 12, 36, theirs, at + 12, 36) != 0)
            return "the corners of triangle " + std::to_string(triangle) + " differ";
    return {};
}

// The export peer in a child that runs the job and, after its export, builds and writes the
// export's meshes kExportPeerRuns times (see buildAndWriteExportMeshes) beside the files of run 0,
// which the written files must equal (see stlDifference).
const ExportPeer& exportPeer()
{
    static ExportPeer peer;
    if (peer.made)
        return peer;
    peer.made = true;
    Sample& s = sample();
    if (s.runs.empty())
        s.runOnce();
    const fs::path reference = s.output(0);
    const std::vector<std::string> files = exportedMeshFiles(reference);
    if (files.empty())
    {
        peer.error = "the run exported no mesh";
        return peer;
    }
    const fs::path folder = s.base / "peer-export", result = s.base / "export-peer.bin";
    KTV::mainjob::RunOptions options;
    options.caseFolder = KTV_SAMPLE_CASE;
    options.output = s.base / "out-export-peer";
    options.afterExport = [files, reference, folder, result](brandel::QuorvaneCaseEditor& editor)
    {
        std::map<std::string, vtkSmartPointer<vtkPolyData>> exported;
        for (const std::string& file : files)
        {
            vtkNew<vtkSTLReader> reader;
            reader->MergingOff();
            reader->SetFileName((reference / file).c_str());
            reader->Update();
            exported[file] = reader->GetOutput();
        }
        std::vector<double> out;
        int own = 0;
        for (int k = 0; k < kExportPeerRuns; ++k)
        {
            fs::remove_all(folder);
            const auto began = std::chrono::steady_clock::now();
            own = buildAndWriteExportMeshes(editor, files, exported, folder);
            out.push_back(secondsSince(began));
        }
        out.push_back(own);
        writeDoubles(result, out);
        _exit(0);
    };
    try
    {
        s.runChild(options, "export-peer");
    }
    catch (const std::exception& e)
    {
        peer.error = e.what();
        return peer;
    }
    const std::vector<double> answer = readDoubles(result);
    if (answer.size() != kExportPeerRuns + 1)
    {
        peer.error = "the export peer wrote no result";
        return peer;
    }
    peer.seconds.assign(answer.begin(), answer.begin() + kExportPeerRuns);
    peer.built = answer.back();
    peer.files = double(files.size());
    for (const std::string& file : files)
    {
        const std::string ours = slurp(reference / file), theirs = slurp(folder / file);
        const std::string difference = stlDifference(ours, theirs);
        if (!difference.empty())
        {
            peer.error = file + ": " + difference;
            return peer;
        }
    }
    return peer;
}

// What the export must do at least for its meshes: the same solids built and the same meshes
// written through vtkSTLWriter (see exportPeer).
void BM_BuildAndWriteExportMeshes(benchmark::State& state)
{
    static std::size_t next = 0;
    const ExportPeer& peer = exportPeer();
    for (auto _ : state)
    {
        if (!peer.error.empty() || next >= peer.seconds.size())
        {
            state.SkipWithError(peer.error.empty() ? "no export peer time" : peer.error.c_str());
            return;
        }
        state.SetIterationTime(peer.seconds[next++]);
    }
    state.counters["meshes"] = peer.files;
    state.counters["built"] = peer.built;
}

// What the first solve must do at least: its rules' solve() from the state the open left, run k
// made beside job run k (see Sample::runOnce). The residuals equal those of the job's first solve.
void BM_SolveRules(benchmark::State& state, const std::string& name)
{
    static std::map<std::string, std::size_t> next;
    for (auto _ : state)
    {
        const std::size_t k = next[name]++;
        while (sample().runs.size() <= k)
            sample().runOnce();
        const auto& times = sample().runs[k];
        const auto found = times.find(name);
        if (found == times.end())
        {
            const auto error = sample().peerErrors.find(name);
            state.SkipWithError(error == sample().peerErrors.end() ? "no peer time" : error->second.c_str());
            return;
        }
        state.SetIterationTime(found->second);
        for (const char* counter : {"rules", "parallel safe", "residuals"})
            if (times.count(counter))
                state.counters[counter] = times.at(counter);
    }
}

// Edit k of the design loop (see Sample::runEdits).
void BM_Edit(benchmark::State& state, const std::string& name)
{
    static std::map<std::string, std::size_t> next;
    sample().runEdits();
    for (auto _ : state)
    {
        const std::size_t k = next[name]++;
        const auto& edits = sample().edits;
        const auto found =
            k < edits.size() ? edits[k].find(name) : std::map<std::string, double>::const_iterator();
        if (k >= edits.size() || found == edits[k].end())
        {
            const std::string error = sample().editError.empty() ? "no time of " + name : sample().editError;
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(found->second);
        for (const char* counter :
             {"vertices", "width", "tooth rules", "solved rules", "other due rules", "residuals"})
            if (edits[k].count(counter))
                state.counters[counter] = edits[k].at(counter);
    }
}

// One tooth's margin fit (the sample's single implant), a fresh open each repetition: its time and
// the optimiser's evaluations (the same in every repetition), start and end cost. At most 2 s.
void BM_MarginFit(benchmark::State& state)
{
    for (auto _ : state)
    {
        const std::vector<double> fit = sample().marginFit(kEditTooth);
        if (fit.size() != 4)
        {
            state.SkipWithError("the margin fit wrote no result");
            return;
        }
        state.SetIterationTime(fit[0]);
        state.counters["evals"] = fit[1];
        state.counters["start_cost"] = fit[2];
        state.counters["cost"] = fit[3];
    }
}

const int registered = []
{
    benchmark::RegisterBenchmark("main_job/margin_fit_tooth_8", BM_MarginFit)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    for (const char* phase : phases)
        benchmark::RegisterBenchmark((std::string("main_job/") + phase).c_str(), BM_MainJobPhase,
                                     std::string(phase))
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("peer/bare_read_and_decipher", BM_BareReadAndDecipher)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("peer/build_solids_and_vtk_stl_write_export_meshes",
                                 BM_BuildAndWriteExportMeshes)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(kExportPeerRuns)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("peer/solve_rules_plain_loop", BM_SolveRules, std::string("peer plain loop"))
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("peer/solve_rules_tbb_parallel_for_each", BM_SolveRules,
                                 std::string("peer tbb"))
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    for (const auto& [label, name] : std::vector<std::pair<std::string, std::string>>{
             {"main_job/edit", "edit"},
             {"main_job/edit_write_and_solve", "edit write and solve"},
             {"main_job/edit_solve", "edit solve"},
             {"main_job/edit_export_meshes", "edit meshes"},
             {"peer/edit_tooth_rules_plain_loop", "peer edit plain loop"}})
        benchmark::RegisterBenchmark(label.c_str(), BM_Edit, name)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kEdits)
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

} // namespace

int main(int argc, char** argv)
{
    std::ifstream load("/proc/loadavg");
    std::string average;
    std::getline(load, average);
    benchmark::AddCustomContext("load average", average);
    const double none = std::numeric_limits<double>::infinity();
    const auto job = [](const char* phase)
    { return std::string("main_job/") + phase + "/iterations:1/repeats:5/manual_time"; };
    const auto peer = [](const char* name)
    { return std::string("peer/") + name + "/iterations:1/repeats:5/manual_time"; };
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    KTV::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The solve is held to the faster of its two peers, known once both ran.
    const std::string plain = peer("solve_rules_plain_loop"), tbb = peer("solve_rules_tbb_parallel_for_each");
    const double plainSeconds = reporter.seconds(plain), tbbSeconds = reporter.seconds(tbb);
    const std::string faster =
        tbbSeconds >= 0 && (plainSeconds < 0 || tbbSeconds < plainSeconds) ? tbb : plain;
    // The propose (the margins' and abutments' fits, a step of its own after the open) has no peer
    // doing less and stays reported over the open.
    reporter.printRatios(
        {{job("open"), "peer/bare_read_and_decipher/repeats:5", 2.0, "<= 2"},
         {job("solve"), faster, 1.2, "<= 1.2 of the faster"},
         {job("solve"), plain, none, "reported"},
         {job("solve"), tbb, none, "reported"},
         {job("export"), peer("build_solids_and_vtk_stl_write_export_meshes"), 1.5,
          "<= 1.5 (peer builds and writes)"},
         {job("propose"), job("open"), none, "reported: propose over open"},
         {job("solve"), job("open"), none, "reported: solve over open"},
         {job("save"), job("open"), none, "reported: save over open"},
         {job("edit_write_and_solve"), peer("edit_tooth_rules_plain_loop"), 1.3,
          "<= 1.3 (bus, notification)"},
         {job("edit_solve"), peer("edit_tooth_rules_plain_loop"), none, "reported: the solve alone"},
         {job("edit_solve"), job("edit"), none, "reported: the solve's share"}});
    // The margin fit's bar: at most 2 s a tooth.
    const std::string marginFit = "main_job/margin_fit_tooth_8/iterations:1/repeats:3/manual_time";
    if (const double fit = reporter.seconds(marginFit); fit >= 0)
        std::printf("%-44s %8.1f ms  <= 2000 ms %s (median of %zu runs)\n", marginFit.c_str(), fit * 1e3,
                    fit <= 2.0 ? "met" : "MISSED", reporter.repetitions(marginFit));
    // The design loop's own bar: an edit of the single-implant tooth well inside a frame budget.
    if (const double edit = reporter.seconds(job("edit")); edit >= 0)
    {
        std::ifstream after("/proc/loadavg");
        std::string loadAfter;
        std::getline(after, loadAfter);
        const double solve = reporter.seconds(job("edit_solve"));
        std::printf("%-44s %8.1f ms  < 50 ms %s, the solve %.0f%% of it (medians of %zu runs; load %s)\n",
                    job("edit").c_str(), edit * 1e3, edit < 0.050 ? "met" : "MISSED",
                    solve >= 0 ? 100.0 * solve / edit : std::nan(""), reporter.repetitions(job("edit")),
                    loadAfter.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
