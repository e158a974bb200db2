// The main job on the sample case, phase by phase, beside the least work each phase must do.
// One job runs per process, so each repetition forks: the child runs the whole job into a fresh
// output folder and the parent reads the step times from its summary. The file peers run in the
// parent on the same files afterwards; the solve's peers run in children of their own that open
// the case as the job does and solve its rules directly.
#include "PeerRatios.h"

#include "apps/mainjob/MainJob.h"
#include "data/files/Crypto.h"
#include "data/settings/StoredSettingsSource.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/SolverThread.h"
#include "editor/caseeditor/QuorvaneCaseEditor.h"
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
        const pid_t pid = fork();
        if (pid < 0)
            throw std::runtime_error("fork failed");
        if (pid == 0)
        {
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

    std::map<std::string, std::string> peerErrors;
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
        state.SetIterationTime(phase == "open" ? found->second + times.at("casts") : found->second);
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

// What the export must do at least to write its meshes: the same meshes through vtkSTLWriter.
void BM_WriteExportMeshes(benchmark::State& state)
{
    if (sample().runs.empty())
        sample().runOnce();
    std::vector<vtkSmartPointer<vtkPolyData>> meshes;
    for (const fs::path& file : filesBelow(sample().output(0) / "export", ".stl"))
    {
        vtkNew<vtkSTLReader> reader;
        reader->SetFileName(file.c_str());
        reader->Update();
        meshes.push_back(reader->GetOutput());
    }
    if (meshes.empty())
    {
        state.SkipWithError("the run exported no mesh");
        return;
    }
    const fs::path folder = sample().base / "peer-export";
    fs::create_directories(folder);
    for (auto _ : state)
        for (std::size_t i = 0; i < meshes.size(); ++i)
        {
            vtkNew<vtkSTLWriter> writer;
            writer->SetInputData(meshes[i]);
            writer->SetFileTypeToBinary();
            writer->SetFileName((folder / (std::to_string(i) + ".stl")).c_str());
            writer->Write();
        }
    state.counters["meshes"] = static_cast<double>(meshes.size());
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

const int registered = []
{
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
    benchmark::RegisterBenchmark("peer/vtk_stl_write_export_meshes", BM_WriteExportMeshes)
        ->Repetitions(5)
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
    // The export peer writes the meshes only; building the solids is not counted on its side. The
    // propose asks the casts no distance (its set-up runs no optimiser phase), so it has no query
    // peer and stays reported over the open.
    reporter.printRatios(
        {{job("open"), "peer/bare_read_and_decipher/repeats:5", 2.0, "<= 2"},
         {job("solve"), faster, 1.2, "<= 1.2 of the faster"},
         {job("solve"), plain, none, "reported"},
         {job("solve"), tbb, none, "reported"},
         {job("export"), "peer/vtk_stl_write_export_meshes/repeats:5", 1.5, "<= 1.5 (peer writes only)"},
         {job("propose"), job("open"), none, "reported: propose over open"},
         {job("solve"), job("open"), none, "reported: solve over open"},
         {job("save"), job("open"), none, "reported: save over open"}});
    benchmark::Shutdown();
    return 0;
}
