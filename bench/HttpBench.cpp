// HTTP client speed against curl on the same loopback peers: a GET of nginx-light's 256 MiB file
// into memory and streamed into a file (curl -o), and a multipart POST of a 50 MB file (curl -F).
// Needs the peers of scripts/http-peers.sh (scripts/bench.sh starts them). Prints the time ratios
// and the peak resident memory per body byte at the end.
#include <benchmark/benchmark.h>

#include "TimeRecorder.h"

#include "http/HttpGetRequest.h"
#include "http/HttpPostRequest.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace
{

const std::size_t bigBytes = std::size_t(256) << 20;
const std::size_t uploadBytes = 50'000'000;

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string scratch(const std::string& name)
{
    static const std::string folder = []
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ktv-http-bench-XXXXXX").string();
        return std::string(::mkdtemp(&pattern[0]));
    }();
    return folder + "/" + name;
}

const std::string& uploadFile()
{
    static const std::string path = []
    {
        const std::string file = scratch("upload.bin");
        std::string bytes(uploadBytes, '\0');
        std::mt19937 generator(5);
        for (char& c : bytes)
            c = char(generator());
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    }();
    return path;
}

// Runs the program with its arguments, no shell; true on exit code 0.
bool run(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Peak resident memory since the last reset, in bytes.
void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
double peakResident()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0;
    return 0.0;
}

bool peersReady(benchmark::State& state)
{
    if (env("KTV_TEST_NGINX_URL").empty())
    {
        state.SkipWithError("KTV_TEST_NGINX_URL is not set: run through scripts/bench.sh");
        return false;
    }
    return true;
}

void OursGetIntoMemory(benchmark::State& state)
{
    if (!peersReady(state))
        return;
    resetPeakResident();
    for (auto _ : state)
    {
        KTV::HttpGetRequest request(env("KTV_TEST_NGINX_URL") + "/big.bin");
        const auto response = request.send();
        if (response->body.size() != bigBytes)
            state.SkipWithError("short body");
        benchmark::DoNotOptimize(response->body.data());
    }
    state.counters["peakRssPerBodyByte"] = peakResident() / double(bigBytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bigBytes));
}

void OursGetIntoFile(benchmark::State& state)
{
    if (!peersReady(state))
        return;
    resetPeakResident();
    const std::string target = scratch("ours.bin");
    for (auto _ : state)
    {
        KTV::HttpGetRequest request(env("KTV_TEST_NGINX_URL") + "/big.bin");
        request.setBodyFile(target);
        request.send();
        if (std::filesystem::file_size(target) != bigBytes)
            state.SkipWithError("short file");
    }
    state.counters["peakRssPerBodyByte"] = peakResident() / double(bigBytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bigBytes));
}

void CurlGetIntoFile(benchmark::State& state)
{
    if (!peersReady(state))
        return;
    const std::string target = scratch("curl.bin");
    for (auto _ : state)
        if (!run({"curl", "-s", "-o", target, env("KTV_TEST_NGINX_URL") + "/big.bin"}))
            state.SkipWithError("curl failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bigBytes));
}

void OursMultipartPost(benchmark::State& state)
{
    if (!peersReady(state))
        return;
    const std::string& file = uploadFile();
    for (auto _ : state)
    {
        KTV::HttpPostRequest request(env("KTV_TEST_NGINX_URL") + "/upload");
        request.addFile("file0[file]", "application/octet-stream", file);
        if (request.send()->status != 204)
            state.SkipWithError("upload not accepted");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(uploadBytes));
}

void CurlMultipartPost(benchmark::State& state)
{
    if (!peersReady(state))
        return;
    const std::string& file = uploadFile();
    for (auto _ : state)
        if (!run({"curl", "-s", "-f", "-o", "/dev/null", "-H", "Expect:", "-F",
                  "file0[file]=@" + file + ";type=application/octet-stream",
                  env("KTV_TEST_NGINX_URL") + "/upload"}))
            state.SkipWithError("curl failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(uploadBytes));
}

// Prints "curl / ours" for every pair that ran.
void printRatios(const KTV::bench::TimeRecorder& recorder)
{
    std::printf("\nRatios (curl time / our time; above 1 means ours is faster):\n");
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"HttpGet256MiB/Ours/memory", "HttpGet256MiB/Curl/file"},
        {"HttpGet256MiB/Ours/file", "HttpGet256MiB/Curl/file"},
        {"MultipartPost50MB/Ours", "MultipartPost50MB/Curl"},
    };
    for (const auto& [ours, curl] : pairs)
    {
        const auto a = recorder.find(ours);
        const auto b = recorder.find(curl);
        if (a > 0 && b > 0)
            std::printf("  %-30s curl/ours = %.2f\n", ours.c_str(), b / a);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const auto add = [](const char* name, void (*function)(benchmark::State&))
    {
        benchmark::RegisterBenchmark(name, function)
            ->UseRealTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    };
    add("HttpGet256MiB/Ours/memory", OursGetIntoMemory);
    add("HttpGet256MiB/Ours/file", OursGetIntoFile);
    add("HttpGet256MiB/Curl/file", CurlGetIntoFile);
    add("MultipartPost50MB/Ours", OursMultipartPost);
    add("MultipartPost50MB/Curl", CurlMultipartPost);
    benchmark::Initialize(&argc, argv);
    KTV::bench::TimeRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    printRatios(recorder);
    benchmark::Shutdown();
    std::filesystem::remove_all(std::filesystem::path(scratch("x")).parent_path());
    return 0;
}
