// The main job on the sample case, phase by phase, beside the least work each phase must do.
// One job runs per process, so each repetition forks: the child runs the whole job into a fresh
// output folder and the parent reads the step times from its summary. Peers run in the parent on
// the same files afterwards.
#include "PeerRatios.h"

#include "apps/mainjob/MainJob.h"
#include "data/files/Crypto.h"
#include "data/settings/StoredSettingsSource.h"

#include <benchmark/benchmark.h>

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

    // Runs the job once more in a child process; the step times of its summary.
    const std::map<std::string, double>& runOnce()
    {
        const fs::path out = output(runs.size());
        const pid_t pid = fork();
        if (pid < 0)
            throw std::runtime_error("fork failed");
        if (pid == 0)
        {
            std::ofstream report(base / ("report-" + std::to_string(runs.size()) + ".txt"));
            try
            {
                KTV::mainjob::runMainJob({KTV_SAMPLE_CASE, out, KTV::mainjob::Step::Summary}, report);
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
            throw std::runtime_error("the main job failed: see " + base.string());
        std::map<std::string, double> times;
        std::istringstream summary(slurp(out / "1001-summary.txt"));
        for (std::string line; std::getline(summary, line);)
        {
            const std::string lead = "Time of ";
            const auto colon = line.find(": ");
            if (line.rfind(lead, 0) == 0 && colon != std::string::npos)
                times[line.substr(lead.size(), colon - lead.size())] = std::stod(line.substr(colon + 2));
        }
        runs.push_back(times);
        return runs.back();
    }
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
    // The export peer writes the meshes only; building the solids is not counted on its side.
    return KTV::bench::runWithRatios(
        argc, argv,
        {{job("open"), "peer/bare_read_and_decipher/repeats:5", 2.0, "<= 2"},
         {job("export"), "peer/vtk_stl_write_export_meshes/repeats:5", 1.5, "<= 1.5 (peer writes only)"},
         {job("propose"), job("open"), none, "reported: propose over open"},
         {job("solve"), job("open"), none, "reported: solve over open"},
         {job("save"), job("open"), none, "reported: save over open"}});
}
