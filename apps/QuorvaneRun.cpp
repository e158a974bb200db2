// quorvane-run [--until STEP] CASE_FOLDER OUTPUT_FOLDER
// quorvane-run --window [--host-seconds S] [--record FILE] CASE_FOLDER OUTPUT_FOLDER
// Runs the editor's main job on one case folder (KTV::mainjob::runMainJob), as far as this build
// can take it, or up to STEP: case-files, casts, open, solve, save, export. With --window the
// technician's path: the case served by quorvane-orderserver, opened, edited, saved and uploaded in
// pelko-host, then the manufacturing files written from the saved case (KTV::mainjob::runWindowJob).

#include "apps/mainjob/MainJob.h"
#include "apps/mainjob/WindowJob.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <iostream>
#include <string>
#include <vector>

#include <malloc.h>

namespace
{

// "out/" names the folder "out": the run's folders beside the output take its last name.
std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    // Two malloc arenas for all threads unless the environment sets their number: with an arena a
    // thread (the software renderer starts threads a core) the freed memory of each stays resident.
    // The sample's peak is about 10 MiB lower; its steps take no measurably longer.
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (!std::getenv("MALLOC_ARENA_MAX") && (!tunables || !std::strstr(tunables, "arena_max")))
        mallopt(M_ARENA_MAX, 2);
    KTV::mainjob::RunOptions options;
    std::vector<std::string> places;
    bool window = false;
    std::string record;
    int hostSeconds = 150;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--window")
            window = true;
        else if (argument == "--headless")
            window = false;
        else if (argument == "--record" && i + 1 < argc)
            record = argv[++i];
        else if (argument == "--host-seconds" && i + 1 < argc)
            hostSeconds = std::atoi(argv[++i]);
        else if (argument == "--until" && i + 1 < argc)
        {
            if (!KTV::mainjob::parseUntil(argv[++i], options.until))
            {
                std::cerr << "quorvane-run: unknown step " << argv[i]
                          << " (case-files, casts, open, solve, save, export)\n";
                return 2;
            }
        }
        else
            places.push_back(withoutTrailingSlashes(argument));
    }
    if (places.size() != 2)
    {
        std::cerr
            << "usage: quorvane-run [--until STEP] CASE_FOLDER OUTPUT_FOLDER\n"
               "       quorvane-run --window [--host-seconds S] [--record FILE] CASE_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    if (window)
    {
        KTV::mainjob::WindowOptions windowOptions;
        windowOptions.caseFolder = places[0];
        windowOptions.output = places[1];
        windowOptions.recordCopy = record;
        if (hostSeconds < 1)
        {
            std::cerr << "quorvane-run: --host-seconds takes a whole number of seconds\n";
            return 2;
        }
        windowOptions.hostSeconds = hostSeconds;
        std::error_code error;
        windowOptions.programs = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
        try
        {
            KTV::mainjob::runWindowJob(windowOptions, std::cout);
            return 0;
        }
        catch (const std::exception& e)
        {
            std::cerr << "quorvane-run: " << e.what() << "\n";
            std::cerr << "quorvane-run: nothing was written to " << windowOptions.output.string() << "\n";
            return 1;
        }
    }
    options.caseFolder = places[0];
    options.output = places[1];
    try
    {
        KTV::mainjob::runMainJob(options, std::cout);
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "quorvane-run: " << e.what() << "\n";
        std::cerr << "quorvane-run: nothing was written to " << options.output.string() << "\n";
        return 1;
    }
}
