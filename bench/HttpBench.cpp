// HTTP client speed against curl on the same loopback peers: a GET of nginx-light's 256 MiB file into
// memory (curl's output read from a pipe) and into a file (curl -o), and a multipart POST of a 50 MB
// file (curl -F). Sizes are checked on every run; the uploaded bytes of both are checked on a
// recording loopback server before any time counts. Needs the peers of scripts/http-peers.sh
// (scripts/bench.sh starts them). Prints the ratios of the medians and the peak resident memory per
// body byte at the end.
#include <benchmark/benchmark.h>

#include "TimeRecorder.h"

#include "http/HttpGetRequest.h"
#include "http/HttpPostRequest.h"
#include "orderserver/LoopbackServer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

// Times in-process HTTP requests against curl child processes for downloads into memory, downloads
// into files and multipart uploads. main registers the benchmarks, runs them with a TimeRecorder
// as reporter and afterwards looks the times up by benchmark name. Every benchmark first checks
// that the peer URL is set, and the upload pair also sends the file once to a local recording
// server before its timed loop. Temporary files share one folder, made on first use and removed at
// the end of main.
extern char** environ;

namespace
{

// 268,435,456 bytes, the exact length every download must have; a peer serving a big.bin of
// another length turns the GET benchmarks into errors.
const std::size_t bigBytes = std::size_t(256) << 20;
const std::size_t uploadBytes = 50'000'000;

// getenv gives null for an unset variable; the empty string in its place lets callers concatenate
// and test it, so unset and empty count alike.
std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string scratch(const std::string& name)
{
    static const std::string folder = []
    {
        // mkdtemp overwrites the six X in place, which is why the pattern is a writable local
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "ktv-http-bench-XXXXXX").string();
        return std::string(::mkdtemp(&pattern[0]));
    }();
    return folder + "/" + name;
}

// The file is written on the first call only. uploadArrives makes that call before the timed
// loops, so generating the bytes is not measured.
const std::string& uploadFile()
{
    static const std::string path = []
    {
        const std::string file = scratch("upload.bin");
        std::string bytes(uploadBytes, '\0');
        std::mt19937 generator(5);
        for (char& c : bytes)
            c = char(generator());
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    }();
    return path;
}

// Runs the program with its arguments, no shell; true on exit code 0. With output given, its
// standard output is read into it.
bool run(const std::vector<std::string>& arguments, std::string* output = nullptr)
{
    // The pointers refer to the caller's strings, which outlive the spawn; the cast only satisfies
    // the char* signature.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int pipe[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (output)
    {
        // Both pipe ends close in the child on exec, while the duplicate made on its standard
        // output does not carry the flag and stays open.
        if (::pipe2(pipe, O_CLOEXEC) != 0)
            return false;
        ::posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    }
    pid_t child = 0;
    const bool spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    if (output)
    {
        ::close(pipe[1]);
        output->clear();
        std::size_t size = 0;
        // The parent's write end must be closed before this loop, or read would never report the
        // end of the stream. After a failed spawn no writer is left, so the loop ends at once with
        // an empty output.
        for (;;)
        {
            // Keeps at least 1 MiB free for each read and doubles to limit reallocations: an empty
            // string grows to 1 MiB, and after a first read of 64 KiB to 2 MiB.
            if (output->size() < size + (1 << 20))
                output->resize(std::max<std::size_t>(2 * output->size(), size + (1 << 20)));
            const ssize_t got = ::read(pipe[0], &(*output)[size], output->size() - size);
            if (got <= 0)
                break;
            size += std::size_t(got);
        }
        output->resize(size);
        ::close(pipe[0]);
    }
    if (!spawned)
        return false;
    // Waiting comes after draining the pipe: a child with more output than the pipe holds would
    // block on writing while the parent waited for its exit.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An error such as a missing file gives 0, which never equals bigBytes, so callers report it as a
// short file.
std::uintmax_t fileSize(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Peak resident memory since the last reset, in bytes.
void resetPeakResident()
{
    // On Linux, writing 5 here lowers the recorded peak to the current resident size, so memory
    // already in use still counts towards the next peak.
    std::ofstream("/proc/self/clear_refs") << "5";
}
double peakResident()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The line gives kibibytes: for "VmHWM: 2048 kB" stod skips the blanks, stops at the unit and
    // the result is 2048 * 1024 = 2,097,152.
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
    // The peak covers the whole process; 1.0 means it was as large as one body, 2.0 twice that.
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
        if (fileSize(target) != bigBytes)
            state.SkipWithError("short file");
    }
    state.counters["peakRssPerBodyByte"] = peakResident() / double(bigBytes);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bigBytes));
}

// Has no memory counter, because the peak is read from /proc/self and curl's memory belongs to
// another process. The time includes starting curl.
void CurlGetIntoMemory(benchmark::State& state)
{
    if (!peersReady(state))
        return;
    std::string body;
    body.reserve(bigBytes + (1 << 20));
    for (auto _ : state)
    {
        // Without -f curl exits with 0 even on an HTTP error page, so the size check below is what
        // catches that case.
        if (!run({"curl", "-s", env("KTV_TEST_NGINX_URL") + "/big.bin"}, &body))
            state.SkipWithError("curl failed");
        if (body.size() != bigBytes)
            state.SkipWithError("short body");
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bigBytes));
}

void CurlGetIntoFile(benchmark::State& state)
{
    if (!peersReady(state))
        return;
    const std::string target = scratch("curl.bin");
    for (auto _ : state)
    {
        if (!run({"curl", "-s", "-o", target, env("KTV_TEST_NGINX_URL") + "/big.bin"}))
            state.SkipWithError("curl failed");
        if (fileSize(target) != bigBytes)
            state.SkipWithError("short file");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bigBytes));
}

// Sends the upload once to a recording loopback server; true when the file's bytes arrived whole.
bool uploadArrives(benchmark::State& state, const std::function<bool(const std::string& url)>& send)
{
    KTV::orderserver::LoopbackServer server(
        [](const KTV::orderserver::RecordedRequest&)
        { return KTV::orderserver::Answer::http("204 No Content", {}, "", false); });
    std::ifstream in(uploadFile(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool sent = send(server.url("/upload"));
    const auto requests = server.requests();
    // The body is searched, not compared, because the multipart boundaries and part headers
    // surround the file's bytes. Exactly one request must have come, so a repeated send fails too.
    if (sent && requests.size() == 1 && requests[0].body.find(bytes) != std::string::npos)
        return true;
    state.SkipWithError("the uploaded bytes did not arrive whole");
    return false;
}

// Uses the same field name and content type as curlUpload, so both send a comparable form. Only
// status 204 counts as success, from the recording server and the timed peer alike.
bool oursUpload(const std::string& url)
{
    KTV::HttpPostRequest request(url);
    request.addFile("file0[file]", "application/octet-stream", uploadFile());
    return request.send()->status == 204;
}

bool curlUpload(const std::string& url)
{
    // The empty Expect header stops curl from asking for a 100-continue before the large body, and
    // -f turns HTTP errors into a failing exit code.
    return run({"curl", "-s", "-f", "-o", "/dev/null", "-H", "Expect:", "-F",
                "file0[file]=@" + uploadFile() + ";type=application/octet-stream", url});
}

void OursMultipartPost(benchmark::State& state)
{
    if (!peersReady(state) || !uploadArrives(state, oursUpload))
        return;
    for (auto _ : state)
        if (!oursUpload(env("KTV_TEST_NGINX_URL") + "/upload"))
            state.SkipWithError("upload not accepted");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(uploadBytes));
}

void CurlMultipartPost(benchmark::State& state)
{
    if (!peersReady(state) || !uploadArrives(state, curlUpload))
        return;
    for (auto _ : state)
        if (!curlUpload(env("KTV_TEST_NGINX_URL") + "/upload"))
            state.SkipWithError("curl failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(uploadBytes));
}

// Prints "curl / ours" from the medians for every pair that ran.
void printRatios(const KTV::bench::TimeRecorder& recorder)
{
    std::printf("\nRatios (curl time / our time; above 1 means ours is faster):\n");
    // These names must match those registered in main, since they are the lookup keys.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"HttpGet256MiB/Ours/memory", "HttpGet256MiB/Curl/memory"},
        {"HttpGet256MiB/Ours/file", "HttpGet256MiB/Curl/file"},
        {"MultipartPost50MB/Ours", "MultipartPost50MB/Curl"},
    };
    for (const auto& [ours, curl] : pairs)
    {
        const auto a = recorder.find(ours);
        const auto b = recorder.find(curl);
        // A pair is printed only when both times are positive, which also rules out dividing by
        // zero. With curl at 300 ms and ours at 200 ms it prints 1.50.
        if (a > 0 && b > 0)
            std::printf("  %-30s curl/ours = %.2f\n", ours.c_str(), b / a);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const auto add = [](const char* name, void (*function)(benchmark::State&))
    {
        // Wall-clock time is needed because curl works in a child process, whose CPU time is not
        // part of this thread's.
        benchmark::RegisterBenchmark(name, function)
            ->UseRealTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    };
    add("HttpGet256MiB/Ours/memory", OursGetIntoMemory);
    add("HttpGet256MiB/Ours/file", OursGetIntoFile);
    add("HttpGet256MiB/Curl/memory", CurlGetIntoMemory);
    add("HttpGet256MiB/Curl/file", CurlGetIntoFile);
    add("MultipartPost50MB/Ours", OursMultipartPost);
    add("MultipartPost50MB/Curl", CurlMultipartPost);
    benchmark::Initialize(&argc, argv);
    KTV::bench::TimeRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    printRatios(recorder);
    benchmark::Shutdown();
    // The name x is a dummy; only its parent, the shared folder, matters. This has to follow the
    // last benchmark, as it deletes the upload file and both download targets.
    std::filesystem::remove_all(std::filesystem::path(scratch("x")).parent_path());
    return 0;
}
